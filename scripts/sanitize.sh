#!/usr/bin/env bash
# Builds the game, its generators and the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize, and runs every test there on a virtual
# display of its own. A memory error, a leak or undefined behaviour in any program of the
# run fails the test it happened in.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -DLOUDMERE_WERROR=ON -DLOUDMERE_SANITIZE=ON \
  -DLOUDMERE_BUILD_TESTS=ON -DLOUDMERE_BUILD_BENCH=OFF --log-level=WARNING >/dev/null
./scripts/run-quiet.sh cmake --build build-sanitize -j"$(nproc)"

# The first report ends the program it happened in. Children the tests start (the test
# program again, the game, the generators) inherit these, so a report there fails the
# test that started them: no program ends with 23 by itself, and every test that runs one
# checks its exit code. Both runtimes set the code, so both name it.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:print_stacktrace=1:check_initialization_order=1:exitcode=23:verify_asan_link_order=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=23
# Only what system libraries keep until the end of the process; the file says why for each.
export LSAN_OPTIONS="suppressions=$PWD/tests/leak_suppressions.txt:print_suppressions=0"
# Mesa's OpenGL driver stays loaded from the start of every program to its end (see the
# suppressions file). AddressSanitizer's check that its runtime is the first library
# loaded (verify_asan_link_order above) is off for that reason only.
driver=$(dpkg-query -L libgl1-mesa-dri 2>/dev/null | grep '/swrast_dri\.so$') || {
  echo "Mesa's swrast_dri.so not found: scripts/install-deps.sh installs libgl1-mesa-dri" >&2
  exit 1
}
# Three times the time limits of the plain run (tests/CMakeLists.txt scales its own).
(cd build-sanitize && xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  sh -c 'LOUDMERE_VIRTUAL_DISPLAY="$DISPLAY" LD_PRELOAD="$1" \
    exec ctest --output-on-failure --progress --timeout 900 -j"$(nproc)"' sh "$driver")
