#!/usr/bin/env bash
# The install test: installs the build into a fresh prefix, checks the layout (program, resources,
# desktop entry, hicolor icons, metainfo), validates the desktop files where the validators are
# installed, and runs the installed program headless from an unrelated folder. A second run with
# the phone's sprite sheet data removed from the installed resources must fail naming it, which shows the program
# reads the resources below its prefix and not the build tree's.
# Usage: install-test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake_bin=$1 build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zarbix-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "install test: $*" >&2; exit 1; }

"$cmake_bin" --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }

for f in bin/zarbix share/zarbix/settings.json share/zarbix/img share/zarbix/sfx share/zarbix/music share/zarbix/model \
         share/applications/com.zarbix.zarbix.desktop share/metainfo/com.zarbix.zarbix.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/bin/zarbix" ] || fail "bin/zarbix is not executable"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/zarbix.png
  [ -s "$icon" ] || fail "missing icon $icon"
  # The PNG header holds the width and height as big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "icon $icon is $dims, not ${size}x${size}"
done
[ -e "$prefix/share/zarbix/icons" ] && fail "the icons belong in share/icons, not share/zarbix"
[ -e "$prefix/share/zarbix/.built" ] && fail "the build's stamp file was installed"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/com.zarbix.zarbix.desktop" || fail "desktop-file-validate rejects the entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/com.zarbix.zarbix.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log"; fail "appstreamcli rejects the metainfo"; }
fi

mkdir "$work/elsewhere"
cd "$work/elsewhere"
unset ZARBIX_ASSETS
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
printf 'at 60 screenshot title.png\nat 61 exit\n' >script.txt
"$prefix/bin/zarbix" --headless --data-dir docs --script script.txt >run.log 2>&1 || { cat run.log; fail "the installed program failed"; }
[ -s title.png ] || fail "the installed program wrote no screenshot"
[ -s docs/orbo_persistent ] || fail "the installed program saved nothing in its documents folder"

rm "$prefix/share/zarbix/img/spritesGlobal@2x.json"
status=0
"$prefix/bin/zarbix" --headless --data-dir docs2 --script script.txt >broken.log 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat broken.log; fail "without an installed resource the program ended with $status, not 1"; }
grep -q "spritesGlobal@2x" broken.log || { cat broken.log; fail "the failure does not name the missing resource"; }
echo "install test: ok"
