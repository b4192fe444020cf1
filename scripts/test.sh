#!/usr/bin/env bash
# Builds the game and runs every test twice: once in an optimised build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  ( cd "$dir" && ctest --output-on-failure -j "$jobs" )
}

# Line tables are all a failing test's backtrace needs; full debug info would make the two trees
# several times larger (about 16 GB together) and a nearly full disk would fail the run, not a test.
echo "== optimised build =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOOM_WERROR=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"

echo "== sanitizer build =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DGLOOM_WERROR=ON -DGLOOM_SANITIZE=ON -DGLOOM_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1

echo "All tests passed."
