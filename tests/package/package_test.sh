#!/usr/bin/env bash
# The Debian package made from this build tree: CPack builds it, dpkg -x unpacks it into a
# temporary root, and the unpacked game runs headless from an unrelated folder. Its frame must be
# the one the in-tree game renders; the package holds no path of the build machine, lintian finds
# no error in it, and the run writes nothing into the installed data.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR. Exits 77 (skipped) where the packaging tools are missing.
set -euo pipefail
build="$1"
source="$2"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/deb" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack"; }
debs=("$tmp"/deb/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, found ${debs[*]}"
dpkg-deb -x "${debs[0]}" "$tmp/root"
game="$tmp/root/usr/games/vesk-gloamer"
[ -x "$game" ] || fail "no usr/games/vesk-gloamer in the package"
if grep -rlF --binary-files=text "$source" "$tmp/root"; then fail "the files above hold the path $source"; fi
# Debian's checks, where they are installed: no lintian error, a valid desktop entry.
if command -v lintian >/dev/null; then
  lintian --fail-on error "${debs[0]}" 2>/dev/null || fail "lintian reports errors"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$tmp/root/usr/share/applications/vesk-gloamer.desktop" || fail "desktop entry"
fi

touch "$tmp/unpacked-at"
sleep 1
mkdir "$tmp/elsewhere"
(cd "$tmp/elsewhere" && "$game" --run_headless </dev/null >"$tmp/unpacked.log" 2>&1) ||
  { cat "$tmp/unpacked.log"; fail "the unpacked game's headless run"; }
(cd "$source" && "$build/vesk-gloamer" --run_headless --filename "$tmp/in-tree" </dev/null >"$tmp/in-tree.log" 2>&1) ||
  { cat "$tmp/in-tree.log"; fail "the in-tree headless run"; }

[ -f "$tmp/elsewhere/screenshot.ppm" ] || fail "no screenshot.ppm in the working directory"
cmp "$tmp/elsewhere/screenshot.ppm" "$tmp/in-tree.ppm" || fail "the unpacked game's frame differs from the in-tree one"
written="$(find "$tmp/root" -newer "$tmp/unpacked-at")"
[ -z "$written" ] || fail "the run wrote into the installed files: $written"
echo "package ${debs[0]##*/}: unpacked game's frame matches the in-tree frame"
