#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands where.
set -uo pipefail
build=$1
prefix=$(mktemp -d /tmp/tarn-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

for program in tarntvradio zededirarerovidor; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is not an installed program"
  desktop=$prefix/share/applications/$program.desktop
  metainfo=$prefix/share/metainfo/com.tarnbysoftware.$program.metainfo.xml
  png=$prefix/share/icons/hicolor/48x48/apps/$program.png
  svg=$prefix/share/icons/hicolor/scalable/apps/$program.svg
  for file in "$desktop" "$metainfo" "$png" "$svg"; do
    [[ -f $file ]] || fail "missing ${file#"$prefix"/}"
  done
  if [[ -f $desktop ]]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate $program.desktop"
    grep -qx "Exec=$program" "$desktop" || fail "$program.desktop does not start $program"
    grep -qx "Icon=$program" "$desktop" || fail "$program.desktop does not name its icon"
  fi
  if [[ -f $metainfo ]]; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli validate $program"
    grep -q "<launchable type=\"desktop-id\">$program.desktop</launchable>" "$metainfo" \
      || fail "$program metainfo does not launch its desktop entry"
  fi
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  if [[ -f $png ]]; then
    size=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
    [[ $size == "0 0 0 48 0 0 0 48" ]] || fail "$program.png is not 48x48 ($size)"
  fi
  [[ -f $svg ]] && ! grep -q "<svg" "$svg" && fail "$program.svg is not an SVG"
done

grep -q '^Categories=AudioVideo;Audio;Player;$' "$prefix/share/applications/tarntvradio.desktop" \
  || fail "player categories"
grep -q '^Categories=AudioVideo;Audio;Recorder;$' "$prefix/share/applications/zededirarerovidor.desktop" \
  || fail "recorder categories"
[[ -f $prefix/share/tarntvradio/tarntvradio_help.html ]] || fail "player help page"
[[ -f "$prefix/share/zededirarerovidor/Audio recorder help.html" ]] || fail "recorder help page"
# The player's engines are modules of their own; the program links none of their libraries, not
# even indirectly, and each module its own.
modules=$(cd "$prefix" && find . -path '*/tarntvradio/*.so' -printf '%h\n' | sort -u)
[[ $modules == ./lib*/tarntvradio ]] || fail "engine modules not in one folder under lib: ${modules:-none}"
enginelibs='lib(mpv|gst[a-z0-9_-]*|avcodec|avformat|avutil|avfilter|avdevice|swresample|swscale|postproc)[.-]'
if [[ -x $prefix/bin/tarntvradio ]]; then
  linked=$(ldd "$prefix/bin/tarntvradio" | grep -E "$enginelibs")
  [[ -z $linked ]] || fail "tarntvradio links engine libraries: $linked"
fi
for module in mpv:libmpv gstreamer:libgstreamer mpris:libQt6DBus; do
  file=$prefix/${modules#./}/${module%%:*}.so
  if [[ -f $file ]]; then
    readelf -d "$file" | grep -q "NEEDED.*\[${module#*:}" || fail "${module%%:*}.so does not link ${module#*:}"
  else
    fail "engine module ${module%%:*}.so not installed"
  fi
done

# Nothing is installed outside the prefix's usual folders.
stray=$(cd "$prefix" && find . -mindepth 1 -maxdepth 1 ! -name bin ! -name lib ! -name share)
[[ -z $stray ]] || fail "unexpected top-level entries: $stray"

((failures == 0)) && echo "install tree OK"
exit $((failures > 0))
