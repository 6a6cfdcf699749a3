#!/usr/bin/env bash
# Installs every Debian package that building, running and testing ORV needs.
# Idempotent and quiet; fast when everything is already there.
set -euo pipefail

PACKAGES=(
  # build tools
  cmake ninja-build ccache g++ pkg-config
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev libspdlog-dev
  # fuzzing (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # the dependencies ORV calls
  libboost-dev libboost-thread-dev libboost-date-time-dev libboost-system-dev libboost-regex-dev
  libexpat1-dev libsqlite3-dev zlib1g-dev libloki-dev libjpeg-dev libmbedtls-dev
  libzip-dev libsodium-dev
  # independent readers and writers the tests compare against
  python3 python3-olefile zip unzip
  # time-zone rules read by the zone tests
  tzdata
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
