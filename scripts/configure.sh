#!/usr/bin/env bash
# Configures the shared build folder with the project's settings (quietly; a configured
# folder takes a second).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DLOUDMERE_WERROR=ON -DLOUDMERE_BUILD_TESTS=ON -DLOUDMERE_BUILD_BENCH=ON \
  --log-level=WARNING >/dev/null
