#!/usr/bin/env bash
# Fuzzes every parser of a file a person or another program can change, with libFuzzer,
# AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, one target after another for
# SECONDS each (default 60). Each corpus starts from the shipped content of its kind and the seeds
# under fuzz/seeds/, and grows in build-fuzz/corpus/<target>; a crash, leak or hang is written to
# build-fuzz/crashes/<target>/ and makes the script exit non-zero.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: the names in fuzz/CMakeLists.txt (default: all)
# Line coverage of a target's corpus: scripts/fuzz_coverage.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
all=(scene_loader level_template house state_machine sfx scenario nav_cache sprite_atlas gltf feed_document)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
build=build-fuzz
# clang 14 cannot emit the function-type check for coroutine frames with coverage on ("cannot
# represent a difference across sections"), so that one check of UBSan stays off here.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined"
# GLOOM_FUZZ_NO_BUILD=1 skips the build (to run several targets at once from one build).
if [ -z "${GLOOM_FUZZ_NO_BUILD:-}" ]; then
scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOOM_FUZZ=ON \
  -DGLOOM_BENCH=OFF -DGLOOM_DESKTOP=OFF \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"${GLOOM_JOBS:-6}" $(printf -- '--target fuzz_%s ' "${targets[@]}")
fi

seed() {  # seed <target> <files...>: copies the files that exist into the target's corpus
  local dir="$build/corpus/$1"
  shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/"; done
  return 0
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  case "$t" in
    scene_loader) seed "$t" content/scenes/*.json content/levels/*.json content/house/*.json ;;
    level_template) seed "$t" content/levels/*.json ;;
    house) seed "$t" content/house/*.json ;;
    state_machine) seed "$t" content/animation/*.json ;;
    sfx) seed "$t" content/sounds/*.sfx ;;
    scenario) seed "$t" content/scenarios/*.scenario ;;
    feed_document) seed "$t" content/crosspromo/*.plist content/crosspromo/banner_*.png ;;
    nav_cache) mkdir -p "$corpus"; GLOOM_FUZZ_SEEDS="$corpus" "$build/fuzz/fuzz_$t" -runs=0 "$corpus" >/dev/null 2>&1 ;;
    *) mkdir -p "$corpus" ;;
  esac
  [ -d "fuzz/seeds/$t" ] && seed "$t" fuzz/seeds/"$t"/*
  mkdir -p "$build/crashes/$t"
  echo "== fuzz_$t for ${seconds}s"
  if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$t/" "$corpus" 2>"$build/fuzz_$t.log"; then
    failed+=("$t")
    tail -40 "$build/fuzz_$t.log"
  fi
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)" \
    "$build/fuzz_$t.log" | tr '\n' ' '
  echo
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]} (inputs in $build/crashes/)" >&2
  exit 1
fi
