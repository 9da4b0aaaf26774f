#!/usr/bin/env bash
# Runs the kit's benchmarks with the test sound server and prints the level display's CPU per
# second as a ratio to parec's, and the oscilloscope's paint cost by buffer size.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$here/../../scripts/with-test-services.sh" "$build/bench/audiokit/bench_audiokit_levels" --benchmark_format=json >"$json"
python3 - "$json" <<'PY'
import json, sys
runs = {b['run_name'].split('/')[0]: b for b in json.load(open(sys.argv[1]))['benchmarks']}
kit, parec = runs['BM_leveldisplay'], runs['BM_parec']
print(f"level display  {kit['cpu_ms_per_s']:7.2f} ms CPU per s  ({kit['buffers_per_s']:.1f} buffers/s)")
print(f"parec beside   {kit['parec_cpu_ms_per_s']:7.2f} ms CPU per s (same run)")
print(f"ratio          {kit['ratio_to_parec']:7.2f}  (side by side)")
print(f"parec alone    {parec['cpu_ms_per_s']:7.2f} ms CPU per s")
buffer = runs['BM_controlsourcebuffer']
print(f"control source {buffer['cpu_time']:7.1f} {buffer['time_unit']} CPU per 1024-byte 8-bit buffer (convert, split)")
native = runs['BM_controlsourcenativebuffer']
print(f"control source {native['cpu_time']:7.1f} {native['time_unit']} CPU per 0.1 s buffer of its own format (split)")
PY
"$build/bench/audiokit/bench_audiokit_oscilloscope" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
