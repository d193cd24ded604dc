#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tests, benchmarks) and runs every test:
# the whole suite, then the widget-free core's tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, with a bounded fuzz run of the table reader between.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The table reader takes every file a user opens: a minute of fuzzing with AddressSanitizer.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRATIV_SANITIZE=ON >/dev/null
cmake --build build-fuzz --target labelled_table_fuzz -j "$jobs"
rm -rf build-fuzz/fuzz-new && mkdir -p build-fuzz/fuzz-new
build-fuzz/fuzz/labelled_table_fuzz -max_total_time="${STRATIV_FUZZ_SECONDS:-60}" -print_final_stats=1 \
  build-fuzz/fuzz-new fuzz/corpus 2>&1 | tail -n 3

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSTRATIV_SANITIZE=ON >/dev/null
cmake --build build-sanitize --target core_tests -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L core
