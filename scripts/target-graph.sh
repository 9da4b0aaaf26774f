#!/usr/bin/env bash
# Prints the programs' targets and their links as a Mermaid graph (for docs/architecture.md),
# from cmake --graphviz over a configured build (BUILD_DIR, default build/); tests, benchmarks and
# outside libraries left out.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
mkdir -p "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$build/CMakeGraphVizOptions.cmake" <<'CMAKE'
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "test" "^bench" "_bench" "fuzz")
CMAKE
cmake -S "$top" -B "$build" --graphviz="$work/targets.dot" >/dev/null
rm -f "$build/CMakeGraphVizOptions.cmake"
python3 - "$work/targets.dot" <<'PY'
import re, sys
names, edges = {}, []
for line in open(sys.argv[1]):
    node = re.match(r'\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"', line)
    if node:
        names[node.group(1)] = node.group(2)
    edge = re.match(r'\s*"(node\d+)"\s*->\s*"(node\d+)"', line)
    if edge:
        edges.append(edge.groups())
print("```mermaid")
print("graph LR")
for a, b in sorted(set(edges)):
    if a in names and b in names:
        print(f"  {names[a]} --> {names[b]}")
print("```")
PY
