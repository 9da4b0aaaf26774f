#!/usr/bin/env bash
# Runs the catalogue benchmarks and prints load and save as ratios to the plain file operations.
set -euo pipefail
bin=${1:-$(dirname "$0")/../../build/bench/catalogue/bench_catalogue}
json=$(mktemp)
"$bin" --benchmark_format=json --benchmark_repetitions=5 --benchmark_report_aggregates_only=true >"$json"
python3 - "$json" <<'PY'
import json, sys
runs = {b['run_name']: b['real_time'] for b in json.load(open(sys.argv[1]))['benchmarks'] if b.get('aggregate_name') == 'median'}
unit = 'ns'
for name, t in runs.items():
    print(f"{name:16s} {t/1000:10.1f} us (median)")
print(f"loaddb / plain read  = {runs['BM_loaddb']/runs['BM_plainread']:.2f}")
print(f"savedb / plain write = {runs['BM_savedb']/runs['BM_plainwrite']:.2f}")
PY
rm -f "$json"
