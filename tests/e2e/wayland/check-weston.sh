#!/usr/bin/env bash
# Both programs in a Wayland session of their own (weston, headless), started as a desktop starts
# them (QT_QPA_PLATFORM unset):
#   - with Xwayland: both run on X11 (their windows are Xwayland's), the player says nothing about
#     docking; whether the recorder got docked is printed (weston places X11 windows itself);
#   - without X11: both run as Wayland clients and the player's status line says once that docking
#     is not available.
# Each case ends the player as the desktop does and then the recorder.
#   check-weston.sh PLAYER RECORDER MODULE-FOLDER
set -uo pipefail
player=$1
recorder=$2
modules=$3
scripttest_name=weston
source "$(dirname "$0")/../../support/scripttest.sh"

command -v weston >/dev/null || missing "weston"
command -v Xwayland >/dev/null || missing "Xwayland"
# weston makes Xwayland's socket in the folder that every X server shares (an X server of the test
# services has made it).
[[ -d /tmp/.X11-unix ]] || missing "/tmp/.X11-unix (made by the test services' X server)"

# The programs from a folder of their own, so that only this test's recorder is ever looked at: the
# player finds the recorder beside itself.
mkdir -p "$work/bin" "$work/run" "$work/home"
chmod 700 "$work/run"
cp "$player" "$recorder" "$work/bin/"
recorderpath=$work/bin/$(basename "$recorder")

socket=tarn-weston-$$
XDG_RUNTIME_DIR="$work/run" weston --backend=headless-backend.so --use-pixman --xwayland --socket="$socket" \
  --idle-time=0 --width=1280 --height=1024 >"$work/weston.log" 2>&1 &
weston=$!
pids+=("$weston")
waitfor 20 grep -q 'xserver listening on display :[0-9]' "$work/weston.log" \
  || { cat "$work/weston.log" >&2; missing "weston with Xwayland (its log above)"; }
x11=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | head -n 1 | awk '{print $NF}')
waitfor 20 test -S "$work/run/$socket" || { cat "$work/weston.log" >&2; missing "weston's Wayland socket"; }

recorders() { processesof "$recorderpath"; }
recorderruns() { [[ -n $(recorders) ]]; }
recorderended() { [[ -z $(recorders) ]]; }
# The X11 window of that title on Xwayland's display: "left top width height", or nothing.
x11window() {
  DISPLAY=$x11 xwininfo -root -tree 2>/dev/null | grep -F "\"$1\": (\"" \
    | sed -E 's/.* ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\3 \4 \1 \2/' | head -n 1
}
onx11() { [[ -n $(x11window "$1") ]]; }
playertitle="Tarnby's Duririva RO raz Evere Player"
recordertitle="Tarnby's Audio Recorder"
notice="status Docking the recorder is not available in this session: it has no X11 (Xwayland)."

# runcase NAME DISPLAY: starts the player in the session (DISPLAY empty: none), waits until its
# window shows and the recorder runs, and leaves the player's output in $work/NAME.out.
runcase() {
  local name=$1 display=$2
  local home=$work/home/$name
  mkdir -p "$home/config" "$home/data" "$home/Documents"
  local environment=(env -u QT_QPA_PLATFORM -u DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config"
                     XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$work/run" WAYLAND_DISPLAY="$socket"
                     XDG_SESSION_TYPE=wayland TARNTVRADIO_SHOWNPROBE=1 TARNTVRADIO_MODULES="$modules")
  [[ -n $display ]] && environment+=(DISPLAY="$display")
  "${environment[@]}" "$work/bin/$(basename "$player")" >"$work/$name.out" 2>"$work/$name.err" &
  playerpid=$!
  pids+=("$playerpid")
  waitfor 60 grep -qx shown "$work/$name.out" || fail "$name: the player did not show: $(cat "$work/$name.err")"
  waitfor 30 recorderruns || fail "$name: the player did not start the recorder"
  for pid in $(recorders); do pids+=("$pid"); done
}

# endboth NAME: ends the player as the desktop does; the recorder it started ends with it, told
# through the recorder's own socket, in any session.
endboth() {
  local name=$1
  kill -TERM "$playerpid"
  waitfor 30 bash -c "! kill -0 $playerpid" || fail "$name: the player did not end"
  if waitfor 10 recorderended; then
    echo "$name: the recorder ended with the player"
  else
    for pid in $(recorders); do kill -TERM "$pid"; done
    fail "$name: the recorder outlived the player"
  fi
}

# With Xwayland: X11 windows, no notice.
runcase xwayland "$x11"
waitfor 20 onx11 "$playertitle" || fail "xwayland: the player's window is not an X11 window"
waitfor 20 onx11 "$recordertitle" || fail "xwayland: the recorder's window is not an X11 window"
grep -qxF "$notice" "$work/xwayland.out" && fail "xwayland: the player says docking is not available"
read -r pl pt pw ph <<<"$(x11window "$playertitle")"
read -r rl rt _ _ <<<"$(x11window "$recordertitle")"
if [[ -n ${pl:-} && -n ${rl:-} ]]; then
  if ((rl == pl + pw - 460 && rt == pt + ph)); then
    echo "xwayland: the recorder is docked under the player"
  else
    echo "xwayland: not docked (player at $pl,$pt ${pw}x$ph, recorder at $rl,$rt): weston places X11 windows itself"
  fi
fi
endboth xwayland

# Without X11: Wayland clients; the player says once that docking is not available.
runcase wayland ""
[[ $(grep -cxF "$notice" "$work/wayland.out") == 1 ]] \
  || fail "wayland: the player did not say once that docking is not available: $(cat "$work/wayland.out")"
[[ -z $(x11window "$playertitle") ]] || fail "wayland: the player's window is on X11"
endboth wayland

finish "weston: both programs ran with and without Xwayland"
