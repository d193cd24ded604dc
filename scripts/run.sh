#!/usr/bin/env bash
# Installs what is missing, builds Strativ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target strativ -j "$jobs"
exec build/src/strativ "$@"
