#!/usr/bin/env bash
# Runs a command with the services the tests need, private to this run, and stops them after:
#   - Xvfb on a free display (DISPLAY), with openbox as window manager
#   - a private D-Bus session bus (DBUS_SESSION_BUS_ADDRESS)
#   - a private PulseAudio server (PULSE_SERVER) with
#       nullsink           the default sink, where players play; nullsink.monitor hears them
#       sine               a 440 Hz sine source, the default source. It is not real time: it hands
#                          a new stream about 2 s of backlog at once, then sends in bursts
#       realtime.monitor   "Monitor of Realtime", a real-time source: the monitor of a second null sink into which a
#                          1000 Hz tone plays (module-sine), paced like a microphone
#                          (TARN_REALTIME_SOURCE names it, TARN_REALTIME_HZ its tone)
#     With TEST_SOUND_SERVER=pipewire the same sinks and sources come from PipeWire instead:
#     pipewire, wireplumber and pipewire-pulse, reached through the same Pulse protocol
#     (PULSE_SERVER). There every source is paced in real time, the sine too.
# Each service that cannot start is reported; with CI=true that fails the run.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/tarn-services.XXXXXX)
pids=()

stop_services() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap stop_services EXIT

fail_or_warn() {
  echo "test services: $1" >&2
  [[ "${CI:-}" == "true" ]] && exit 1
}

wait_for() {  # wait_for SECONDS COMMAND...
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS >= deadline)) && return 1
    sleep 0.1
  done
}

# Virtual display, on a number Xvfb picks and tells itself: runs started side by side never share one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 3>"$work/displayfd" &
pids+=($!)
display=""
wait_for 10 test -s "$work/displayfd" && display=":$(head -n 1 "$work/displayfd")"
if [[ -n "$display" ]] && wait_for 10 xdpyinfo -display "$display"; then
  export DISPLAY=$display
  # openbox drops the map requests of windows that appear while it starts: it is ready once it has
  # taken charge of a probe window (a new probe each round, so no request is lost on the old one;
  # each round waits longer, so a probe that is slow to show on a loaded machine gets its chance).
  wm_ready() {
    for round in 1 2 3 3 3 3 3 3 3; do
      xev -name tarn-wm-probe -event structure >/dev/null 2>&1 &
      local probe=$!
      local ready=false
      wait_for "$round" bash -c 'xprop -root _NET_CLIENT_LIST | grep -q "0x"' && ready=true
      kill "$probe" 2>/dev/null; wait "$probe" 2>/dev/null
      $ready && return 0
    done
    return 1
  }
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  if ! wm_ready; then
    # Seen once in many runs on a loaded machine: openbox never took charge. Say what it said and
    # start it once more before giving up.
    echo "test services: openbox not ready; its log:" >&2
    cat "$work/openbox.log" >&2
    kill "${pids[-1]}" 2>/dev/null; wait "${pids[-1]}" 2>/dev/null
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wm_ready || fail_or_warn "openbox did not start"
  fi
  # The probe's window is gone before the tests look at the desktop.
  wait_for 5 bash -c '! xprop -root _NET_CLIENT_LIST | grep -q "0x"'
else
  fail_or_warn "Xvfb did not start"
fi

# Private session bus.
mkdir -p "$work/dbus"
dbus-daemon --session --nofork --address="unix:path=$work/dbus/bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
if wait_for 10 test -S "$work/dbus/bus"; then
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/dbus/bus"
else
  fail_or_warn "dbus-daemon did not start"
fi

# Private sound server, its threads at real-time priority where allowed, as desktops run it: under
# load a sound server at ordinary priority falls behind the clock and every real-time source with it.
start_pulseaudio() {
  mkdir -p "$work/pulse/run" "$work/pulse/home"
  cat >"$work/pulse/test.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/run/native
load-module module-null-sink sink_name=nullsink rate=48000
load-module module-sine-source source_name=sine rate=48000 frequency=440
load-module module-null-sink sink_name=realtime rate=48000 sink_properties=device.description=Realtime
load-module module-sine sink=realtime frequency=$TARN_REALTIME_HZ
set-default-sink nullsink
set-default-source sine
PA
  HOME="$work/pulse/home" PULSE_RUNTIME_PATH="$work/pulse/run" \
    pulseaudio -n -F "$work/pulse/test.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no --high-priority=yes --realtime=yes \
    >"$work/pulse.log" 2>&1 &
  pids+=($!)
  if wait_for 10 env PULSE_SERVER="unix:$work/pulse/run/native" pactl info; then
    export PULSE_SERVER="unix:$work/pulse/run/native"
  else
    fail_or_warn "PulseAudio did not start"
  fi
}

# PipeWire with its session manager and its Pulse server, each private to the run. The sinks and
# the sine's source are null nodes that keep time; two players feed the tones (the sine's feeder
# is linked by hand: the session manager links players to sinks only).
start_pipewire() {
  local run="$work/pipewire/run" config="$work/pipewire/config"
  mkdir -p "$run" "$config/pipewire/pipewire.conf.d" "$work/pipewire/home" "$work/pipewire/state"
  chmod 700 "$run"
  local node
  {
    echo "context.objects = ["
    for node in "sine|Sine source at 440 Hz|Audio/Source/Virtual" "nullsink|Null Output|Audio/Sink" \
                "realtime|Realtime|Audio/Sink"; do
      IFS='|' read -r name description class <<<"$node"
      cat <<NODE
  { factory = adapter
    args = {
      factory.name = support.null-audio-sink
      node.name = $name
      node.description = "$description"
      media.class = $class
      audio.rate = 48000
      audio.position = [ FL FR ]
      object.linger = true
      node.driver = true
      priority.driver = 1000
    }
  }
NODE
    done
    echo "]"
  } >"$config/pipewire/pipewire.conf.d/test-services.conf"
  local environment=(env -u PULSE_SERVER XDG_RUNTIME_DIR="$run" XDG_CONFIG_HOME="$config"
                     XDG_STATE_HOME="$work/pipewire/state" HOME="$work/pipewire/home")
  "${environment[@]}" pipewire >"$work/pipewire.log" 2>&1 &
  pids+=($!)
  wait_for 10 test -S "$run/pipewire-0" || { fail_or_warn "pipewire did not start"; return; }
  "${environment[@]}" wireplumber >"$work/wireplumber.log" 2>&1 &
  pids+=($!)
  "${environment[@]}" pipewire-pulse >"$work/pipewire-pulse.log" 2>&1 &
  pids+=($!)
  local server="unix:$run/pulse/native"
  if ! wait_for 10 env PULSE_SERVER="$server" pactl info; then
    fail_or_warn "pipewire-pulse did not start"
    return
  fi
  PULSE_SERVER="$server" pactl set-default-sink nullsink
  PULSE_SERVER="$server" pactl set-default-source sine
  # The tones at half scale (-6 dBFS), 48 kHz stereo, for a day.
  local feed
  for feed in "sinefeed 440 0" "realtimefeed $TARN_REALTIME_HZ realtime"; do
    read -r name hz target <<<"$feed"
    sox -q -n -r 48000 -c 2 -b 16 -e signed -t raw - synth 86400 sine "$hz" vol 0.5 2>/dev/null \
      | "${environment[@]}" pw-cat --playback --target "$target" -P "{ node.name = $name }" \
          --rate 48000 --channels 2 --format s16 - >>"$work/pipewire-feeds.log" 2>&1 &
    pids+=($!)
  done
  if ! wait_for 10 "${environment[@]}" pw-link sinefeed:output_FL sine:input_FL \
      || ! "${environment[@]}" pw-link sinefeed:output_FR sine:input_FR >/dev/null 2>&1; then
    fail_or_warn "the sine's feeder could not be linked"
  fi
  # The realtime feeder is linked by the session manager once it is there.
  wait_for 10 bash -c "${environment[*]} pw-link -l | grep -q 'realtimefeed:output_FL'" \
    || fail_or_warn "the realtime tone is not playing"
  export PULSE_SERVER="$server"
}

TARN_REALTIME_HZ=1000
case ${TEST_SOUND_SERVER:-pulseaudio} in
  pulseaudio) start_pulseaudio ;;
  pipewire) start_pipewire ;;
  *) fail_or_warn "unknown TEST_SOUND_SERVER: $TEST_SOUND_SERVER (pulseaudio or pipewire)" ;;
esac

# Keep every test away from the user's own settings and data.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export TARN_TEST_SERVICES=1 TARN_REALTIME_SOURCE=realtime.monitor TARN_REALTIME_HZ TARN_TEST_SOUND_SERVER=${TEST_SOUND_SERVER:-pulseaudio}

"$@"
