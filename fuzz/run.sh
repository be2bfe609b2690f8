#!/bin/sh
# Builds the fuzz targets with clang into build/fuzz and runs the pattern
# reader fuzzer for the given number of seconds (default 600), seeded with
# the factory pattern database and a few small cases.
#   fuzz/run.sh [seconds] [factory database]
# FUZZ_MAX_LEN limits the input size (default 65536; small sizes run faster).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
database=${2:-$root/build/native/generated/tessaform/Textures03.8tx}
build=$root/build/fuzz
work=$build/work

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target pattern_reader_fuzzer make_fuzz_seeds -j1

mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
if [ -f "$database" ]; then
  cp "$database" "$work/seeds/factory.8tx"
  # The first entry alone, and its bare JPEG data (header 104 + thumbnail 4800 bytes before it).
  size=$(od -An -tu4 -j80 -N4 "$database" | tr -d ' ')
  head -c $((4904 + size)) "$database" > "$work/seeds/first_entry.8tx"
  tail -c +4905 "$work/seeds/first_entry.8tx" > "$work/seeds/first_entry.jpg"
fi
printf '' > "$work/seeds/empty"
"$build/make_fuzz_seeds" "$work/seeds"

cd "$work"
exec nice -n 19 "$build/pattern_reader_fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 \
  -max_len="${FUZZ_MAX_LEN:-65536}" -artifact_prefix="$work/artifacts/" -print_final_stats=1 -dict="$root/fuzz/patterns.dict" corpus seeds
