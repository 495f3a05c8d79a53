#!/usr/bin/env bash
# Builds the fuzz targets with clang's sanitizers and runs each over its seed corpus for a
# fixed number of runs with a fixed seed, so a run repeats exactly. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
# About a minute of fuzzing on a two-core machine; the time limit only guards a much slower
# one, which then stops early instead of holding up the test run.
RUNS=${LOUDMERE_FUZZ_RUNS:-700000}
MAX_SECONDS=${LOUDMERE_FUZZ_MAX_SECONDS:-150}
# Configured every time, so a newly added target is picked up; cheap once cached.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DLOUDMERE_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING >/dev/null
# Only the fuzz targets: the game and the tests are built and run elsewhere.
targets=()
for source in fuzz/fuzz_*.cpp; do
  targets+=(--target "$(basename "$source" .cpp)")
done
./scripts/run-quiet.sh cmake --build build-fuzz "${targets[@]}" -j"$(nproc)"
for target in build-fuzz/fuzz/fuzz_*; do
  name=$(basename "$target")
  corpus="fuzz/corpus/${name#fuzz_}"
  options=(-seed=1 -runs="$RUNS" -max_total_time="$MAX_SECONDS" -max_len=4096)
  if [ -f "fuzz/${name#fuzz_}.dict" ]; then
    options+=(-dict="fuzz/${name#fuzz_}.dict")
  fi
  work=$(mktemp -d)
  cp -r "$corpus"/. "$work"/
  if ! "$target" "${options[@]}" -artifact_prefix="$work/" "$work" \
      >"$work.log" 2>&1; then
    tail -n 60 "$work.log"
    echo "FUZZ FAILED: $name (inputs kept in $work)" >&2
    exit 1
  fi
  echo "fuzz $name: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second\(s\)' "$work.log")"
  rm -rf "$work" "$work.log"
done
