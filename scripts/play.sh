#!/usr/bin/env bash
# Builds the game and starts it. Without a display it runs the headless demo scenario.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target gloomling
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || ! build/app/gloomling --can-open-window >/dev/null 2>&1; then
  echo "No display found: running the headless demo instead."
  exec build/app/gloomling --headless --demo "$@"
fi
# With no arguments the window opens at the splash, which loads the menu.
exec build/app/gloomling "$@"
