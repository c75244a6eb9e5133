#!/usr/bin/env bash
# Installs what the game and its tests need on a Debian 12 machine, then configures and builds.
# Quick when nothing changed: apt is skipped when every package is present, and the build is incremental.
# Arguments name the build targets (default: everything, tests included).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ pkg-config make
  libglfw3-dev libglew-dev libglm-dev libstb-dev libinih-dev liblua5.4-dev
  libopenal-dev libsndfile1-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtinyobjloader-dev
  xvfb xauth libgl1-mesa-dri mesa-utils imagemagick sound-theme-freedesktop
  fonts-courier-prime fonts-gnutypewriter fonts-blankenburg
  clang libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# tools/package.sh needs the packages only; it builds in its own folder.
[ "${SETUP_PACKAGES_ONLY:-}" = 1 ] && exit 0

build_type="${BUILD_TYPE:-RelWithDebInfo}"
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE="$build_type"
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
