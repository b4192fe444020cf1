#!/usr/bin/env bash
# Line coverage that a fuzz target's corpus (grown by scripts/fuzz.sh in build-fuzz/corpus/<target>)
# reaches in the given source files, from a clang coverage build (build-fuzz-cov).
#   scripts/fuzz_coverage.sh [TARGET] [SOURCE...]
# Default: the scene loader's target over engine/data/scene_loader.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-scene_loader}
shift || true
sources=("$@")
[ ${#sources[@]} -eq 0 ] && sources=(engine/data/scene_loader.cpp)
build=build-fuzz-cov
corpus=build-fuzz/corpus/$target
[ -d "$corpus" ] || { echo "no corpus at $corpus: run scripts/fuzz.sh first" >&2; exit 1; }
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOOM_FUZZ=ON \
  -DGLOOM_BENCH=OFF -DGLOOM_DESKTOP=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fprofile-instr-generate -fcoverage-mapping" \
  -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
cmake --build "$build" -j"${GLOOM_JOBS:-6}" --target "fuzz_$target"
rm -f "$build/$target"-*.profraw
LLVM_PROFILE_FILE="$build/$target-%p.profraw" "$build/fuzz/fuzz_$target" -runs=0 "$corpus" >/dev/null 2>&1
llvm-profdata merge -sparse "$build/$target"-*.profraw -o "$build/$target.profdata"
llvm-cov report "$build/fuzz/fuzz_$target" -instr-profile="$build/$target.profdata" "${sources[@]}"
