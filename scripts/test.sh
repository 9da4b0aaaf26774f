#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with its services.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
build=${BUILD_DIR:-$top/build}
cd "$build"
"$top/scripts/with-test-services.sh" ctest --output-on-failure -j 2 --timeout 300
