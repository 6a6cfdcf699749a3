#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build and a
# build under AddressSanitizer + UndefinedBehaviorSanitizer. Fails on any failure or report.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

JOBS=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_variant() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
  ctest --test-dir "$dir" -j "$JOBS" --output-on-failure --timeout 600
}

echo "== normal build =="
run_variant build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== sanitizer build =="
run_variant build/asan -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON
