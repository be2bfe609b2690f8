#!/usr/bin/env bash
# Builds everything (Linux, Windows 64-bit and 32-bit) and runs every test:
# the native suites, a short run of every fuzz target (FUZZ_SECONDS each,
# default 10), the static checks of both Windows builds, and the 64-bit
# Windows programs under Wine compared with the native build.
set -euo pipefail
cd "$(dirname "$0")/.."

step() {  # step NAME COMMAND...: runs a step and reports how long it took
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

step "dependencies" bash scripts/install-deps.sh all
for preset in native win64 win32; do
  step "configure $preset" cmake --preset "$preset" --log-level=WARNING
  step "build $preset" cmake --build --preset "$preset"
done
# A test that failed runs once more, alone, and shows its output: the
# real-window tests share one loaded machine with everything else, and a
# window that comes up late once is no fault of the build. Whatever fails
# again fails the run.
run_tests() {  # run_tests CTEST_ARGUMENTS...
  ctest "$@" -j 2 || {
    echo "== some tests failed; running those once more"
    ctest "$@" --rerun-failed --output-on-failure
  }
}
step "tests native" run_tests --preset native
step "fuzz targets (short runs)" bash fuzz/run.sh "${FUZZ_SECONDS:-10}"
step "tests win64 (static checks and Wine)" run_tests --preset win64
step "tests win32 (static checks)" ctest --test-dir build/win32 --output-on-failure -j 2
echo "== all tests passed in $SECONDS s"
