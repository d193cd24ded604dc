#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tests, benchmarks) and runs every test,
# every benchmark for a moment and the walk on a few hundred further seeds; then a bounded fuzz
# run of the table reader; then the program and every test (core, platform, windows) built again
# with AddressSanitizer and UndefinedBehaviorSanitizer, and the whole suite run so, leak
# detection included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# ccache, where installed, only shortens repeated runs.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Every benchmark of both programs for a moment (a minimal time; the installed Google Benchmark
# takes it in seconds as a plain number), so that a set-up that no longer makes what a benchmark
# measures stops the test command rather than a later measurement.
for bench in build/bench/strativ_bench build/bench/strativ_ui_bench; do
  out="build/$(basename "$bench").json"
  "$bench" --benchmark_min_time=0.01 --benchmark_out="$out" --benchmark_out_format=json >/dev/null
  if grep -q '"error_occurred": true' "$out"; then
    echo "$bench: a benchmark stopped with an error:" >&2
    awk '/"name":/ { name = $2 } /"error_message":/ { $1 = ""; print "  " name $0 }' "$out" >&2
    exit 1
  fi
done

# The walk through the joins on further seeds (5000 on) than the fixed ones ctest ran, one
# process a core, each taking its share of the seeds (about 0.4 s of one core a seed of 150 steps:
# 600 seeds take about two minutes on two cores). STRATIV_WALK_EXTRA_SEEDS sets how many.
walk_seeds="${STRATIV_WALK_EXTRA_SEEDS:-600}"
walk_filter='*JoinWalk*/Seed5???:*JoinWalk*/Seed6???:*JoinWalk*/Seed7???:*JoinWalk*/Seed8???:*JoinWalk*/Seed9???'
mkdir -p build/walk
pids=()
for ((shard = 0; shard < jobs; ++shard)); do
  STRATIV_WALK_SEEDS="$walk_seeds" STRATIV_WALK_STEPS=150 GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX="$shard" \
    build/tests/gui_tests --gtest_filter="$walk_filter" >"build/walk/shard$shard.log" 2>&1 &
  pids+=($!)
done
walk_failed=0
for shard in "${!pids[@]}"; do
  if ! wait "${pids[$shard]}"; then
    walk_failed=1
    echo "walk shard $shard failed:" >&2
    grep -v 'propagateSizeHints' "build/walk/shard$shard.log" | grep -A60 -E 'Failure|FAILED|signal|Segmentation' >&2 ||
      tail -n 40 "build/walk/shard$shard.log" >&2
  fi
done
[ "$walk_failed" -eq 0 ] || exit 1
echo "walk: $walk_seeds further seeds of 150 steps on $jobs processes passed"

# The table reader takes every file a user opens: a minute of fuzzing with AddressSanitizer.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRATIV_SANITIZE=ON \
  "${launcher[@]}" >/dev/null
cmake --build build-fuzz --target labelled_table_fuzz -j "$jobs"
rm -rf build-fuzz/fuzz-new && mkdir -p build-fuzz/fuzz-new
build-fuzz/fuzz/labelled_table_fuzz -max_total_time="${STRATIV_FUZZ_SECONDS:-60}" -print_final_stats=1 \
  build-fuzz/fuzz-new fuzz/corpus 2>&1 | tail -n 3

# Optimised a little (-O1) and with line tables only (-g1): the build and the run stay short, and
# a report still names every function and line.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DSTRATIV_SANITIZE=ON \
  "${launcher[@]}" >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
