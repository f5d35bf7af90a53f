#!/usr/bin/env bash
# The package test: makes the Debian package of the build with CPack (into a temporary folder),
# checks what a distribution expects of it (the program in /usr/games, stripped; the manual page
# made from --help; copyright and changelog; an extended description) and, where lintian is
# installed, that lintian reports no error and no warning.
# Usage: package-test.sh CPACK BUILD_DIR
set -euo pipefail
cpack_bin=$1 build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zarbix-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

(cd "$build" && "$cpack_bin" -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/zarbix_*.deb)
dpkg-deb -x "$deb" "$work/root"
for f in usr/games/zarbix usr/share/man/man6/zarbix.6.gz usr/share/doc/zarbix/copyright \
         usr/share/doc/zarbix/changelog.Debian.gz usr/share/zarbix/settings.json; do
  [ -e "$work/root/$f" ] || fail "the package has no /$f"
done
[ -e "$work/root/usr/bin" ] && fail "the package has a /usr/bin; the game belongs in /usr/games"
readelf -S "$work/root/usr/games/zarbix" | grep -q "\.symtab" && fail "the program is not stripped (it has a symbol table)"
# The manual page is the program's --help: every option the help names is on the page.
page=$(zcat "$work/root/usr/share/man/man6/zarbix.6.gz")
for option in $("$build/src/zarbix" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "${option//-/\\\\-}" <<<"$page" || fail "the manual page does not name $option"
done
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 2 ] || fail "the package has no extended description"

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian finds faults"; }
  grep -E '^(E|W):' "$work/lintian.log" && fail "lintian finds faults"
  echo "package test: lintian is clean"
else
  echo "package test: lintian is not installed; its checks were skipped"
fi
echo "package test: ok"
