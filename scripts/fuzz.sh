#!/usr/bin/env bash
# Builds one fuzz target of fuzz/targets/ with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (in build/fuzz, all of ORV with coverage) and runs it for
# SECONDS, starting from its seeds in fuzz/corpus/NAME/. Exits non-zero on a finding; the
# input that caused it is kept in build/fuzz/findings/NAME/. What the run learns goes to
# build/fuzz/corpus/NAME/, so the committed seeds stay as they are.
#
#   scripts/fuzz.sh NAME SECONDS [libFuzzer options...]   e.g. scripts/fuzz.sh Zip 180 -jobs=4
#   scripts/fuzz.sh --list                                 the target names
set -euo pipefail
cd "$(dirname "$0")/.."

targets() { find fuzz/targets -name '*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort; }

if [ "${1:-}" = "--list" ]; then
  targets
  exit 0
fi
if [ $# -lt 2 ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 NAME SECONDS [libFuzzer options...]   (NAME: $(targets | tr '\n' ' '))" >&2
  exit 2
fi
NAME=$1
RUN_SECONDS=$2
shift 2
if [ ! -f "fuzz/targets/$NAME.cpp" ]; then
  echo "fuzz.sh: no target $NAME (there are: $(targets | tr '\n' ' '))" >&2
  exit 2
fi

bash scripts/setup.sh

BUILD=build/fuzz
# Another target's run may be configuring the same folder: one configure and build at a time.
mkdir -p build
exec 9>"$BUILD.lock"
flock 9
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORV_FUZZ=ON -DORV_TESTS=OFF -DORV_WERROR=OFF >/dev/null
cmake --build "$BUILD" --target "fuzz_$NAME"
flock -u 9

WORK="$BUILD/corpus/$NAME"
FINDINGS="$BUILD/findings/$NAME"
mkdir -p "$WORK" "$FINDINGS"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# An input that takes seconds is a finding too: outside input must not stall the program.
exec "$BUILD/bin/fuzz_$NAME" -max_total_time="$RUN_SECONDS" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$FINDINGS/" -print_final_stats=1 "$@" "$WORK" "fuzz/corpus/$NAME"
