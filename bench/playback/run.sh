#!/usr/bin/env bash
# Builds and runs the playback benchmarks on the test services and prints their numbers:
#   - from Play to the first sound, and from a dropped connection to sound again, of each embedded
#     engine beside the mpv command line on the same station: median, min and max over the
#     rounds, and each median as a ratio to the command line's;
#   - from a dropped connection to sound again (and to "Playing" again, and to the silence once the
#     engine has played what it held), and from the first "Playing" to sound: median, min and max
#     over the drops, for each embedded engine;
#   - the player's memory while it plays a 128 kbit/s live station, for each engine: growth per
#     hour from a least-squares line through the samples after the warm-up (goal: under 1 MB/h),
#     the first, last and largest sample, and the status lines that interrupted "Playing".
#   bench/playback/run.sh [build folder] [--rounds=10] [--drops=10] [--steady=5] [--duration=1800] [--interval=30] [--warmup=120]
# A short check that it works: bench/playback/run.sh build --drops=2 --duration=180 --interval=10
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$top/build}
if [[ $# -gt 0 && $1 != --* ]]; then
  build=$1
  shift
fi
drop_options=() memory_options=() side_options=()
for option in "$@"; do
  case $option in
    --rounds=*) side_options+=("$option") ;;
    --drops=* | --steady=*) drop_options+=("$option") ;;
    --duration=* | --interval=* | --warmup=*) memory_options+=("$option") ;;
    *) echo "unknown option: $option" >&2; exit 2 ;;
  esac
done
cmake --build "$build" -j1 --target bench_playback_drop bench_playback_memory bench_playback_sidebyside >/dev/null
log=$(mktemp /tmp/bench-playback.XXXXXX)
trap 'rm -f "$log"' EXIT
services="$top/scripts/with-test-services.sh"
echo "play to sound, drop to sound again, beside the mpv command line (ms):"
"$services" "$build/bench/playback/bench_playback_sidebyside" "${side_options[@]}" 2>"$log" | grep '^result' ||
  { cat "$log" >&2; exit 1; }
echo "dropped connection to sound again (ms from the drop):"
"$services" "$build/bench/playback/bench_playback_drop" "${drop_options[@]}" 2>"$log" | grep '^result' ||
  { cat "$log" >&2; exit 1; }
echo "player memory while playing a 128 kbit/s station:"
samples=$(mktemp /tmp/bench-playback-memory.XXXXXX)
trap 'rm -f "$log" "$samples"' EXIT
"$services" "$build/bench/playback/bench_playback_memory" "${memory_options[@]}" >"$samples" 2>"$log" ||
  { cat "$log" >&2; exit 1; }
grep '^result' "$samples"
# What interrupted playing, how often.
grep '^status' "$samples" | sort | uniq -c || true
