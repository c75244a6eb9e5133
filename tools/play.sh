#!/usr/bin/env bash
# Sets everything up (packages, build) and starts the game from the repository root.
# Without a display the game runs headless under a virtual display with OpenAL's null backend:
# it renders its first frame, writes screenshot.ppm (or the --filename name) and a PNG copy, and exits.
# Arguments go to the game, e.g. tools/play.sh --init_camera my_camera.ini
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh vesk-gloamer
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/vesk-gloamer "$@"
fi
echo "No display: running headless (screenshot.ppm and screenshot.png unless --filename is given)"
ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1920x1080x24" build/vesk-gloamer --run_headless "$@" </dev/null
# The game names the screenshot after the last --filename value.
name=screenshot
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  if [ "${args[$i]}" = "--filename" ]; then name="${args[$((i + 1))]}"; fi
done
if [ -f "$name.ppm" ] && command -v convert >/dev/null; then
  convert "$name.ppm" "$name.png"
  echo "Wrote $name.ppm and $name.png"
fi
