#!/usr/bin/env bash
# The main job: builds the Linux plug-ins and the corvane host, then applies
# Aqualume with its default factory preset (Griddle) to the sample photograph.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh native
cmake --preset native >/dev/null
cmake --build --preset native
mkdir -p out
build/native/hosts/corvane/corvane run Aqualume samples/coffee.png out/coffee-aqualume.png \
  --preset Griddle --plugins build/native/plugins
echo "Wrote out/coffee-aqualume.png"
