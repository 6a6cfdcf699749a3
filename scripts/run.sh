#!/usr/bin/env bash
# Installs what is missing, builds ORV and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)"
if [ -x build/release/bin/ORV ]; then
  exec build/release/bin/ORV "$@"
fi
echo "The ORV program is not built yet: only the core library ORVCoreU and its tests exist so far."
