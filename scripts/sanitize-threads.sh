#!/usr/bin/env bash
# Builds the multi-threaded tests with a sanitizer in a folder of their own and
# runs them: bash scripts/sanitize-threads.sh thread|address
#   thread   ThreadSanitizer, in build/san-thread
#   address  AddressSanitizer with UndefinedBehaviorSanitizer, in build/san-address
# The workers' tests, the strip-parallel pass of every filter (and the
# corrected source image Tessaform's threads share, and the AVX2 forms of the
# wave and arc tangent rows), the render
# driver's tests, dialogs whose previews run on workers (headless), corvane's
# PNG writing in bands on several threads, and `corvane run` of each filter on
# 4 threads against the plain native build's bytes on one thread (build/native
# must be built).
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-thread}
case "$kind" in
  thread) flags="-fsanitize=thread" ;;
  address) flags="-fsanitize=address,undefined" ;;
  *) echo "usage: $0 thread|address" >&2; exit 2 ;;
esac
dir=build/san-$kind
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  "-DCMAKE_C_FLAGS=$flags -fno-omit-frame-pointer -g" "-DCMAKE_CXX_FLAGS=$flags -fno-omit-frame-pointer -g" \
  "-DCMAKE_EXE_LINKER_FLAGS=$flags" "-DCMAKE_SHARED_LINKER_FLAGS=$flags" "-DCMAKE_MODULE_LINKER_FLAGS=$flags" \
  --log-level=WARNING
ninja -C "$dir" -j 2 platform_tests workbench_tests main_pass_threads_tests tessaform_tests shell_tests aqualume_dialog_tests \
  engine_math_tests aqualume_tests \
  hosts_tests hosts/corvane/corvane \
  plugins/Aqualume.8bf plugins/Crestmark.8bf plugins/Tessaform.8bf plugins/Textures03.8tx

# Some tests ask for more memory than there is on purpose and expect a refusal.
export TSAN_OPTIONS="allocator_may_return_null=1 halt_on_error=1 exitcode=66"
export ASAN_OPTIONS="allocator_may_return_null=1 halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"
"$dir/tests/platform/platform_tests" --gtest_filter='Worker*'
"$dir/tests/workbench/workbench_tests"
"$dir/tests/filters/threads/main_pass_threads_tests"
"$dir/tests/filters/tessaform/tessaform_tests" --gtest_filter='SharedSourceColours.*'
"$dir/tests/engine_math/engine_math_tests" --gtest_filter='EngineMath.Atan2Row*:EngineMath.Avx2*:EngineMath.Results*'
"$dir/tests/filters/aqualume/aqualume_tests" --gtest_filter='EvaluateWaveRow.*'
CORVANE_UI=headless "$dir/tests/shell/shell_tests"
CORVANE_UI=headless "$dir/tests/filters/aqualume/aqualume_dialog_tests"
"$dir/tests/hosts/hosts_tests" --gtest_filter='ImageOutput.*'

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for run in "Aqualume Griddle" "Crestmark Lion Shield" "Tessaform The Wall"; do
  read -r filter preset <<<"$run"
  CORVANE_THREADS=4 "$dir/hosts/corvane/corvane" run "$filter" samples/coffee.png "$out/threads.png" \
    --preset "$preset" --plugins "$dir/plugins"
  CORVANE_THREADS=1 build/native/hosts/corvane/corvane run "$filter" samples/coffee.png "$out/one.png" \
    --preset "$preset" --plugins build/native/plugins
  cmp "$out/threads.png" "$out/one.png"
  echo "$filter $preset: the same bytes on 4 threads"
done
echo "sanitizer $kind: clean"
