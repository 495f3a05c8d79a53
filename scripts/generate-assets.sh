#!/usr/bin/env bash
# Rebuilds the generators and rewrites every picture and sound under data/, with the
# contact sheet and the sound list under docs/. Commit what changes: the test suite checks
# that the committed files are exactly what the generators write.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/configure.sh
./scripts/run-quiet.sh cmake --build build --target loudmere_artgen loudmere_soundgen -j"$(nproc)"
build/tools/loudmere_artgen data docs
build/tools/loudmere_soundgen data docs
