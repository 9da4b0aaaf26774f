#!/usr/bin/env bash
# Builds and runs the playback benchmarks on the test services and prints their numbers:
#   - from a dropped connection to sound again (and to "Playing" again, and to the silence once the
#     engine has played what it held), and from the first "Playing" to sound: median, min and max
#     over the drops, for each embedded engine;
#   - the player's memory while it plays a 128 kbit/s live station, for each engine: growth per
#     hour from a least-squares line through the samples after the warm-up (goal: under 1 MB/h),
#     the first, last and largest sample, and the status lines that interrupted "Playing".
#   bench/playback/run.sh [build folder] [--drops=10] [--steady=5] [--duration=1800] [--interval=30] [--warmup=120]
# A short check that it works: bench/playback/run.sh build --drops=2 --duration=180 --interval=10
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$top/build}
if [[ $# -gt 0 && $1 != --* ]]; then
  build=$1
  shift
fi
drop_options=() memory_options=()
for option in "$@"; do
  case $option in
    --drops=* | --steady=*) drop_options+=("$option") ;;
    --duration=* | --interval=* | --warmup=*) memory_options+=("$option") ;;
    *) echo "unknown option: $option" >&2; exit 2 ;;
  esac
done
cmake --build "$build" -j1 --target bench_playback_drop bench_playback_memory >/dev/null
log=$(mktemp /tmp/bench-playback.XXXXXX)
trap 'rm -f "$log"' EXIT
services="$top/scripts/with-test-services.sh"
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
