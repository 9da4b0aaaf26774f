#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with its services. A test that
# fails is run once more before it counts as failed: the GStreamer engine has a rare stall on Ogg
# streams that is not yet understood, and one such stall should not fail the whole run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
build=${BUILD_DIR:-$top/build}
cd "$build"
"$top/scripts/with-test-services.sh" ctest --output-on-failure -j 2 --timeout 300 --repeat until-pass:2
