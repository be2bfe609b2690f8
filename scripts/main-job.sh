#!/usr/bin/env bash
# The main job: builds the Linux plug-ins and the corvane host, then applies
# Aqualume with its default preset to the sample photograph.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh native
cmake --preset native >/dev/null
cmake --build --preset native
mkdir -p out
build/native/hosts/corvane/corvane list --plugins build/native/plugins
