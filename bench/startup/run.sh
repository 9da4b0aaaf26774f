#!/usr/bin/env bash
# Builds and runs the start-up benchmark on the test display and prints the player's start-up
# time as a ratio to the minimal window's:  bench/startup/run.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${BUILD_DIR:-$top/build}}
cmake --build "$build" -j1 --target bench_startup >/dev/null
json=$(mktemp /tmp/bench-startup.XXXXXX.json)
trap 'rm -f "$json"' EXIT
"$top/scripts/with-test-services.sh" "$build/bench/startup/bench_startup" \
  --benchmark_out="$json" --benchmark_out_format=json
python3 - "$json" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
player, minimal = runs["BM_PlayerStartup"]["real_time"], runs["BM_MinimalWindowStartup"]["real_time"]
print(f"player start-up {player:.1f} ms, minimal window {minimal:.1f} ms, ratio {player / minimal:.2f}")
PY
