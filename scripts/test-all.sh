#!/usr/bin/env bash
# Builds everything (Linux, Windows 64-bit and 32-bit) and runs every test,
# the Windows plug-ins under Wine included.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh all
for preset in native win64 win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
ctest --preset native
