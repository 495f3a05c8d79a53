#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it from its data folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/configure.sh
./scripts/run-quiet.sh cmake --build build --target loudmere -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Loudmere needs a display and none was found; to run it on a virtual one: xvfb-run -a ./play.sh" >&2
  exit 1
fi
cd data
exec ../build/loudmere
