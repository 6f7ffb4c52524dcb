#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests) and starts Tavrin Norvane.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
TN_TARGETS=tavrin-norvane bash "$root/scripts/build.sh"
exec "${TN_BUILD_DIR:-$root/build}/bin/tavrin-norvane"
