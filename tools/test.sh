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
  # -noreset: by default the X server resets whenever its last client leaves, and a test that
  # connects during the reset fails to open the display; with tests starting and ending two at a
  # time that happens every few hundred windows.
  xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --output-on-failure -j2 "$@" </dev/null
fi
