#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
# Targets to build may be named (the run script builds just the programs); default: everything.
cmake --build "$build" -j "${BUILD_JOBS:-2}" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
