#!/usr/bin/env bash
# Fuzzes the scene loader for a bounded time (default 60 s) with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, starting from every JSON file under content/.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOOM_FUZZ=ON \
  -DGLOOM_BENCH=OFF -DGLOOM_DESKTOP=OFF -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build "$build" --target fuzz_scene_loader
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
find content -name '*.json' -exec cp {} "$corpus/" \;
export ASAN_OPTIONS=detect_leaks=1
"$build/engine/data/fuzz_scene_loader" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus"
