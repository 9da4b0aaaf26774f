#!/usr/bin/env bash
# Builds both programs and writes their Debian package into build/ (or $BUILD_DIR), named
# tarntvradio_<version>-<release>_<architecture>.deb, and prints its path. Install it with
#   sudo apt install ./build/tarntvradio_*.deb
# With lintian installed, the package is checked and lintian's findings are printed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
BUILD_TARGETS="tarntvradio zededirarerovidor tarn_packaging_files" "$top/scripts/build.sh"
work=$(mktemp -d "$build/package.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Installed files belong to root in the package whoever builds it.
(cd "$build" && cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log") \
  || { cat "$work/cpack.log" >&2; exit 1; }
debs=("$work"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "cpack wrote no package" >&2; exit 1; }
deb="$build/$(basename "${debs[0]}")"
mv "${debs[0]}" "$deb"
if command -v lintian >/dev/null; then
  lintian --info --fail-on error "$deb" >&2
fi
echo "$deb"
