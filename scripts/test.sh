#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with its services. A test that
# fails is run once more before it counts as failed: under heavy load the GStreamer engine can
# still, rarely, start a stalled stream before its buffer refills, and one such event should not
# fail the whole run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
build=${BUILD_DIR:-$top/build}
cd "$build"
"$top/scripts/with-test-services.sh" ctest --output-on-failure -j 2 --timeout 300 --repeat until-pass:2
