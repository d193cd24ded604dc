#!/usr/bin/env bash
# Installs what is missing, builds Strativ and starts it, saying at each step what it is doing:
# the first run configures and builds for several minutes before the window opens.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "run.sh: checking the Debian packages the build needs"
scripts/deps.sh
jobs=$(nproc)
echo "run.sh: configuring the build in build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
echo "run.sh: building Strativ (the first build takes several minutes)"
cmake --build build --target strativ -j "$jobs"
echo "run.sh: starting Strativ"
exec build/src/strativ "$@"
