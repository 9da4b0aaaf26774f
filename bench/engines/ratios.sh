#!/usr/bin/env bash
# Runs the engine benchmarks on the test services and prints each embedded engine's time from play
# to playback as a ratio to its command-line player reaching playback of the same address.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../../build/bench/engines/bench_engines}
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$here/../../scripts/with-test-services.sh" "$bin" --benchmark_format=json >"$json"
python3 - "$json" <<'PY'
import json, sys
runs = {}
for b in json.load(open(sys.argv[1]))['benchmarks']:
    name, source = b['run_name'].split('/')[0], b['label']
    runs[(name, source)] = b['real_time']
for source in sorted({s for _, s in runs}):
    print(source)
    for engine, command in (('BM_mpvengine', 'BM_mpvcommand'), ('BM_gstengine', 'BM_gstplaycommand')):
        e, c = runs[(engine, source)], runs[(command, source)]
        print(f"  {engine:14s} {e:8.1f} ms   {command:18s} {c:8.1f} ms   ratio {e / c:.2f}")
PY
