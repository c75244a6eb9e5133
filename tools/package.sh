#!/usr/bin/env bash
# Builds the Debian package in the repository root: vesk-gloamer_<version>_<arch>.deb.
# A release build installed below /usr (in build-package/, apart from the development build), packed
# by CPack; the package's dependencies are the libraries the game links (dpkg-shlibdeps).
# Install it with:  sudo apt install ./vesk-gloamer_*.deb      (remove it with: sudo apt remove vesk-gloamer)
set -euo pipefail
cd "$(dirname "$0")/.."
SETUP_PACKAGES_ONLY=1 tools/setup.sh
# Debian's build flags with every hardening option (fortified functions, full RELRO, bind-now),
# and file paths inside the objects made relative to the source tree.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVG_BUILD_TESTS=OFF -DVG_BUILD_BENCH=OFF
cmake --build build-package -j"$(nproc)" --target vesk-gloamer
rm -rf build-package/deb
cpack --config build-package/CPackConfig.cmake -G DEB -B "$PWD/build-package/deb"
for deb in build-package/deb/*.deb; do
  mv -f "$deb" .
  echo "Wrote $(basename "$deb")"
done
