#!/usr/bin/env bash
# Sets everything up (packages, build) and runs every test under a virtual display, with OpenAL's
# null backend. Extra arguments go to ctest (for example: -R render).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export ALSOFT_DRIVERS=null
cd build
if [ -n "${DISPLAY:-}" ]; then
  ctest --output-on-failure -j2 "$@" </dev/null
else
  xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j2 "$@" </dev/null
fi
