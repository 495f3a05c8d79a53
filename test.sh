#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: unit tests, the
# windowed tests on a virtual display, a short fuzz run with a fixed seed, and every test
# once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/configure.sh
./scripts/run-quiet.sh cmake --build build -j"$(nproc)"
# One virtual display for the whole run, which the windowed tests are pointed at (see
# scripts/with-display.sh). It must not reset between tests.
(cd build && xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  sh -c 'LOUDMERE_VIRTUAL_DISPLAY="$DISPLAY" exec ctest --output-on-failure --progress --timeout 300 -j"$(nproc)"')
./scripts/fuzz.sh
./scripts/sanitize.sh
