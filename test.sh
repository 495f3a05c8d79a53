#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: unit tests, the
# windowed tests on a virtual display, and a short fuzz run with a fixed seed.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/configure.sh
./scripts/run-quiet.sh cmake --build build -j"$(nproc)"
# One virtual display for the whole run; the windowed tests find it through DISPLAY. It
# must not reset between tests (see scripts/with-display.sh).
(cd build && xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  ctest --output-on-failure --progress -j"$(nproc)")
./scripts/fuzz.sh
