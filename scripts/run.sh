#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tavrin Norvane.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
exec "${TN_BUILD_DIR:-$root/build}/bin/tavrin-norvane"
