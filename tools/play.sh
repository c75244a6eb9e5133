#!/usr/bin/env bash
# Sets everything up (packages, build) and starts the game from the repository root.
# Without a display the game runs headless under a virtual display with OpenAL's null backend:
# it renders its first frame, writes screenshot.ppm and a PNG copy, and exits.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/vesk-gloamer "$@"
fi
echo "No display: running headless (screenshot.ppm, screenshot.png)"
ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" build/vesk-gloamer --run_headless "$@" </dev/null
name=screenshot
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  if [ "${args[$i]}" = "--filename" ] && [ $((i + 1)) -lt ${#args[@]} ]; then name="${args[$((i + 1))]}"; fi
done
if [ -f "$name.ppm" ] && [ -x /usr/bin/convert ]; then /usr/bin/convert "$name.ppm" "$name.png"; echo "Wrote $name.png"; fi
