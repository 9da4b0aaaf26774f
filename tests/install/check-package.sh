#!/usr/bin/env bash
# Makes the Debian package from the build, checks its control data, contents and lintian's
# verdict, installs it into a fresh root of its own with dpkg and starts the installed player
# there, on a display of its own, until its window shows and its engines are loaded from the
# installed modules. Nothing outside its scratch folder is changed.
#   check-package.sh BUILD-DIR VERSION
set -uo pipefail
build=$1
version=$2
scripttest_name=package
source "$(dirname "$0")/../support/scripttest.sh"

command -v cpack >/dev/null || missing "cpack"
command -v lintian >/dev/null || missing "lintian"
command -v Xvfb >/dev/null || missing "Xvfb"

(cd "$build" && cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
deb=$(find "$work/cpack" -maxdepth 1 -name '*.deb')
[[ $(basename "$deb") == tarntvradio_${version}_*.deb ]] || { echo "FAIL: package file: ${deb:-none}" >&2; exit 1; }

# Control data: name, version, the libraries found by dpkg-shlibdeps and the pieces the programs call.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == tarntvradio ]] || fail "package name $(field Package)"
[[ $(field Version) == "$version" ]] || fail "version $(field Version), not $version"
depends=$(field Depends)
for library in libqt6widgets6 libqt6dbus6 libmpv2 libgstreamer1.0-0 libpulse0 libmp3lame0 libvorbisenc2 \
               libavcodec59 libxcb1 libc6 pavucontrol; do
  [[ $depends =~ (^|, )$library( |,|$) ]] || fail "Depends lacks $library: $depends"
done
recommends=$(field Recommends)
for plugins in gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav; do
  [[ $recommends == *"$plugins"* ]] || fail "Recommends lacks $plugins: $recommends"
done

# Contents: programs, engine modules, help pages, desktop data and Debian's documentation.
contents=$(dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//')
for path in usr/bin/tarntvradio usr/bin/zededirarerovidor usr/lib/tarntvradio/mpv.so \
            usr/lib/tarntvradio/gstreamer.so usr/lib/tarntvradio/mpris.so \
            usr/share/tarntvradio/tarntvradio_help.html "usr/share/zededirarerovidor/Audio recorder help.html" \
            usr/share/applications/tarntvradio.desktop usr/share/applications/zededirarerovidor.desktop \
            usr/share/icons/hicolor/48x48/apps/tarntvradio.png usr/share/icons/hicolor/scalable/apps/zededirarerovidor.svg \
            usr/share/metainfo/com.tarnbysoftware.tarntvradio.metainfo.xml \
            usr/share/metainfo/com.tarnbysoftware.zededirarerovidor.metainfo.xml \
            usr/share/doc/tarntvradio/copyright usr/share/doc/tarntvradio/changelog.Debian.gz \
            usr/share/man/man1/tarntvradio.1.gz usr/share/man/man1/zededirarerovidor.1.gz; do
  grep -qxF "./$path" <<<"$contents" || fail "package lacks /$path"
done
stray=$(grep -v -E '^\./(usr/(bin|lib/tarntvradio|share/(tarntvradio|zededirarerovidor|applications|icons|metainfo|doc/tarntvradio|man/man1))(/|$)|usr/share/man/?$|usr/(lib|share|share/doc)?/?$|$)' <<<"$contents")
[[ -z $stray ]] || fail "package holds unexpected paths: $stray"

lintian --fail-on error --info "$deb" >"$work/lintian.log" 2>&1 || fail "lintian reports errors: $(cat "$work/lintian.log")"
sed 's/^/lintian: /' "$work/lintian.log"

# Its dependencies are met on this machine (a simulated install, as apt would do it).
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 \
  || fail "apt cannot install it here: $(cat "$work/apt.log")"

# A fresh root with a dpkg database of its own: dpkg installs the package there as on a machine.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --force-not-root --force-depends --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1 \
  || { cat "$work/dpkg.log" >&2; echo "FAIL: dpkg -i into a fresh root" >&2; exit 1; }
[[ $(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status} ${Version}' tarntvradio) == "install ok installed $version" ]] \
  || fail "dpkg does not list the package as installed"

# The installed player on a display of its own, with a home of its own: it shows, loads its
# engines from the installed modules and starts the installed recorder beside it. (The players of
# other tests find their recorders by the window's title: on a shared display one player would end
# another one's recorder.)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
pids+=($!)
waitfor 10 test -s "$work/displayfd" || missing "Xvfb: $(cat "$work/xvfb.log")"
display=":$(head -n 1 "$work/displayfd")"
home=$work/home
mkdir -p "$home/config" "$home/data" "$home/runtime" "$home/Documents"
chmod 700 "$home/runtime"
env -u TARNTVRADIO_MODULES HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_RUNTIME_DIR="$home/runtime" DISPLAY="$display" TARNTVRADIO_SHOWNPROBE=1 QT_QPA_PLATFORM=xcb PATH=/usr/bin:/bin \
  "$root/usr/bin/tarntvradio" >"$work/player.out" 2>"$work/player.err" &
player=$!
pids+=("$player")
installedrecorders() { processesof "$root/usr/bin/zededirarerovidor"; }
recorderruns() { [[ -n $(installedrecorders) ]]; }
recorderended() { [[ -z $(installedrecorders) ]]; }
waitfor 60 grep -qx shown "$work/player.out" || fail "the installed player did not show: $(cat "$work/player.err")"
waitfor 60 grep -q '^engines ' "$work/player.out" || fail "the installed player loaded no engines"
grep -qx 'engines media=1 real=1 remote=.' "$work/player.out" \
  || fail "the installed modules were not loaded: $(grep '^engines' "$work/player.out")"
waitfor 30 recorderruns || fail "the installed player did not start the installed recorder"
for pid in $(installedrecorders); do pids+=("$pid"); done

# Ended as the desktop ends it; the recorder ends with it.
kill -TERM "$player"
waitfor 30 bash -c "! kill -0 $player" || fail "the installed player did not end"
waitfor 30 recorderended || fail "the installed recorder did not end with the player"
finish "package $(basename "$deb") installed into a fresh root, its player shown and ended"
