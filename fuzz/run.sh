#!/bin/sh
# Builds the fuzz targets with clang into build/fuzz and runs each named
# target (default: all, one after another) for the given number of seconds
# (default 600). The native build's outputs seed them where they help: the
# factory pattern database and the factory preset records.
#   fuzz/run.sh [seconds] [target...]
# Targets: pattern_reader registry_script host_image aqualume_record
#          crestmark_record tessaform_record
# Each keeps its corpus in build/fuzz/work/<target>/corpus between runs; a
# crash or hang stops the script with the fuzzer's exit code and leaves the
# input in build/fuzz/work/<target>/artifacts.
# FUZZ_MAX_LEN overrides the input size limit of every target.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=${*:-pattern_reader registry_script host_image aqualume_record crestmark_record tessaform_record}
native=$root/build/native
build=$root/build/fuzz

launcher=
command -v ccache >/dev/null && launcher="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
# shellcheck disable=SC2086
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $launcher >/dev/null
binaries=make_fuzz_seeds
for target in $targets; do binaries="$binaries ${target}_fuzzer"; done
# shellcheck disable=SC2086
cmake --build "$build" --target $binaries -j2

# seeds TARGET FOLDER: writes the target's seed inputs into FOLDER: inputs
# kept in fuzz/seeds/TARGET (among them those that once found a fault), and
# what the native build offers.
seeds() {
  [ -d "$root/fuzz/seeds/$1" ] && cp "$root/fuzz/seeds/$1"/* "$2/"
  case $1 in
    pattern_reader)
      database=$native/generated/tessaform/Textures03.8tx
      if [ -f "$database" ]; then
        cp "$database" "$2/factory.8tx"
        # The first entry alone, and its bare JPEG data (header 104 + thumbnail 4800 bytes before it).
        size=$(od -An -tu4 -j80 -N4 "$database" | tr -d ' ')
        head -c $((4904 + size)) "$database" > "$2/first_entry.8tx"
        tail -c +4905 "$2/first_entry.8tx" > "$2/first_entry.jpg"
      fi
      printf '' > "$2/empty"
      "$build/make_fuzz_seeds" "$1" "$2" ;;
    registry_script|host_image)
      printf '' > "$2/empty"
      "$build/make_fuzz_seeds" "$1" "$2" ;;
    *_record)
      filter=${1%_record}
      # A factory record over an 11 by 7 image with transparency and a mask.
      for record in "$native"/filters/"$filter"/*_generated/presets/*.bin; do
        [ -f "$record" ] && { printf '\013\007\003'; cat "$record"; } > "$2/$(basename "$record")"
      done
      printf '' > "$2/empty" ;;
  esac
}

# Options of each target: input size limit and dictionary.
options() {
  case $1 in
    pattern_reader) echo "-max_len=${FUZZ_MAX_LEN:-65536} -dict=$root/fuzz/patterns.dict" ;;
    registry_script) echo "-max_len=${FUZZ_MAX_LEN:-65536} -dict=$root/fuzz/registry.dict" ;;
    host_image) echo "-max_len=${FUZZ_MAX_LEN:-65536} -dict=$root/fuzz/image.dict" ;;
    *_record) echo "-max_len=${FUZZ_MAX_LEN:-256}" ;;
  esac
}

for target in $targets; do
  work=$build/work/$target
  mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
  seeds "$target" "$work/seeds"
  echo "== fuzzing $target for $seconds s"
  # shellcheck disable=SC2046
  (cd "$work" && nice -n 19 "$build/${target}_fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25 \
    $(options "$target") -artifact_prefix="$work/artifacts/" -print_final_stats=1 corpus seeds)
done
