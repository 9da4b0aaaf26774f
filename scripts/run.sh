#!/usr/bin/env bash
# Installs what is missing, builds, and starts the player. Without a display the player starts on
# a virtual display (Xvfb); a screenshot of its window is written and its path printed, and the
# player keeps running until this script is ended (Ctrl+C).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
BUILD_TARGETS="tarntvradio zededirarerovidor" "$top/scripts/build.sh"
build="${BUILD_DIR:-$top/build}"
player="$build/player/tarntvradio"
# The player looks for the recorder along PATH too: the built one is found there.
export PATH="$build/recorder:$PATH"

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  exec "$player" "$@"
fi

work=$(mktemp -d /tmp/tarn-run.XXXXXX)
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
for n in $(seq 90 120); do
  [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)

"$player" "$@" &
pids+=($!)
title="Tarnby's Duririva RO raz Evere Player"
for _ in $(seq 150); do
  xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\"" && break
  sleep 0.1
done
recorder="Tarnby's Audio Recorder"
for _ in $(seq 150); do
  xwininfo -root -tree 2>/dev/null | grep -qF "\"$recorder\"" && break
  sleep 0.1
done
sleep 3  # the recorder is docked 1.5 s after the player shows; let the paint finish
shots="${SCREENSHOT_DIR:-$top/build}"
mkdir -p "$shots"
import -display "$display" -window root "$shots/desktop.png"
for pair in "player:$title" "recorder:$recorder"; do
  id=$(xwininfo -name "${pair#*:}" 2>/dev/null | awk '/Window id:/ {print $4}')
  [[ -n $id ]] && import -display "$display" -window "$id" -frame "$shots/${pair%%:*}.png"
done
echo "The player runs on the virtual display $display; screenshots in $shots"
echo "Press Ctrl+C to end it."
wait "${pids[-1]}"
