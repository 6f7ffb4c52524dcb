#!/usr/bin/env bash
# Configures and builds into build/ (or $TN_BUILD_DIR): everything, or only the targets
# named in $TN_TARGETS (for instance "tavrin-norvane").
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TN_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${TN_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
targets=()
for t in ${TN_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
