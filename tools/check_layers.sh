#!/usr/bin/env bash
# Fails when a subsystem folder includes from a folder above it. Order, low to high:
# core, render, effects and world (side by side, neither includes the other), physics, audio,
# game, hud, app. The game's rules, the physics and the sound make no GL call: game/, physics/ and
# audio/ may not include render/gl.h. Prints each offending line.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A rank=([core]=0 [render]=1 [effects]=2 [world]=2 [physics]=3 [audio]=4 [game]=5 [hud]=6 [app]=7)
status=0
for folder in "${!rank[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r line; do
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"${line#*:*:}")
    [ -n "${rank[$target]:-}" ] || continue
    if [ "$target" != "$folder" ] && [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
      echo "$folder/ includes from $target/: $line"
      status=1
    fi
  done < <(grep -rnE '^#include "[a-z]+/' "$folder" --include='*.h' --include='*.cpp' || true)
done
while IFS= read -r line; do
  echo "GL in a folder without GL: $line"
  status=1
done < <(grep -rnE '^#include "render/gl[.]h"' game physics audio --include='*.h' --include='*.cpp' 2>/dev/null || true)
exit $status
