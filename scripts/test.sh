#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tests, benchmarks) and runs every test;
# then a bounded fuzz run of the table reader; then the program and every test (core, platform,
# windows) built again with AddressSanitizer and UndefinedBehaviorSanitizer, and the whole suite
# run so, leak detection included.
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
