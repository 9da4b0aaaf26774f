#!/usr/bin/env bash
# Builds and runs the start-up benchmarks on the test display and prints, as medians of the
# repetitions, the player's time to its window against the minimal window's, and its time to the
# first "Playing" with the engines loaded after the showing against made with the window:
#   bench/startup/run.sh [build folder] [benchmark options...]
# TARNTVRADIO_BASELINE=<another build's tarntvradio> adds that player to the window's runs, in turn
# with the two others, for a before-and-after in one run.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${BUILD_DIR:-$top/build}}
shift || true
cmake --build "$build" -j1 --target bench_startup >/dev/null
json=$(mktemp /tmp/bench-startup.XXXXXX.json)
trap 'rm -f "$json"' EXIT
"$top/scripts/with-test-services.sh" "$build/bench/startup/bench_startup" \
  --benchmark_out="$json" --benchmark_out_format=json "$@"
python3 - "$json" <<'PY'
import json, math, statistics, sys
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("run_type") == "iteration"]
def medians(name, *counters):
    chosen = [r for r in runs if r["run_name"].split("/")[0] == name and not r.get("error_occurred")]
    return len(chosen), [statistics.median(r[c] for r in chosen) if chosen and c in chosen[0] else float("nan")
                         for c in counters]
count, (player, minimal, baseline) = medians("BM_WindowShown", "player_ms", "minimal_ms", "baseline_ms")
if count:
    print(f"window shown ({count} runs): player {player:.1f} ms, minimal window {minimal:.1f} ms, "
          f"ratio {player / minimal:.2f} (goal 1.3 or less)")
    if not math.isnan(baseline):
        print(f"  baseline player {baseline:.1f} ms, ratio {baseline / minimal:.2f}")
    _, (player, minimal, baseline) = medians("BM_WindowShown", "player_cpu_ms", "minimal_cpu_ms", "baseline_cpu_ms")
    print(f"  main thread's CPU time by then: player {player:.1f} ms, minimal window {minimal:.1f} ms, "
          f"ratio {player / minimal:.2f}" + ("" if math.isnan(baseline) else
                                             f"; baseline player {baseline:.1f} ms, ratio {baseline / minimal:.2f}"))
count, (later, eager) = medians("BM_FirstPlaying", "later_ms", "eager_ms")
if count:
    print(f"first Playing ({count} runs): engines after the showing {later:.1f} ms, made with the window "
          f"{eager:.1f} ms, ratio {later / eager:.3f} (goal 1.05 or less)")
PY
