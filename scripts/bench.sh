#!/usr/bin/env bash
# Builds the benchmarks in an optimised build and runs each one (or those named).
# Usage: scripts/bench.sh [bench_Name ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_TESTS=OFF -DORV_BENCHMARKS=ON >/dev/null
cmake --build build/bench -j "$(nproc)"
if (($#)); then names=("$@"); else mapfile -t names < <(cd build/bench/bin && ls bench_* 2>/dev/null); fi
for b in "${names[@]}"; do
  echo "== $b =="
  "build/bench/bin/$b"
done
