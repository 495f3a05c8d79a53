#!/usr/bin/env bash
# Builds the fuzz targets with clang's sanitizers and runs each over its seed corpus for a
# fixed number of runs with a fixed seed, so a run repeats exactly. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${LOUDMERE_FUZZ_RUNS:-200000}
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DLOUDMERE_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING >/dev/null
fi
./scripts/run-quiet.sh cmake --build build-fuzz -j"$(nproc)"
for target in build-fuzz/fuzz/fuzz_*; do
  name=$(basename "$target")
  corpus="fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  cp -r "$corpus"/. "$work"/
  if ! "$target" -seed=1 -runs="$RUNS" -max_len=4096 -artifact_prefix="$work/" "$work" \
      >"$work.log" 2>&1; then
    tail -n 60 "$work.log"
    echo "FUZZ FAILED: $name (inputs kept in $work)" >&2
    exit 1
  fi
  echo "fuzz $name: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second\(s\)' "$work.log")"
  rm -rf "$work" "$work.log"
done
