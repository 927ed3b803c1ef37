#!/usr/bin/env bash
# Builds the fuzz targets of the record and preferences readers with clang (libFuzzer) and runs
# each for a short, bounded time. FUZZ_SECONDS sets the time per target (20), FUZZ_BUILD_DIR the build folder
# (build/fuzz).
# A crash or a broken invariant (of the sheet, or of the settings) ends the script with a non-zero status and leaves the input
# that caused it (crash-*) in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath -m "${FUZZ_BUILD_DIR:-build/fuzz}")"
seconds="${FUZZ_SECONDS:-20}"

mkdir -p "$build"
if ! { cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug &&
       ninja -C "$build" -j4; } > "$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log"
  echo "building the fuzz targets failed" >&2
  exit 1
fi

for target in flowsheet clipboard preferences; do
  corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  dict="fuzz/records.dict"
  if [ -f "fuzz/$target.dict" ]; then dict="fuzz/$target.dict"; fi
  echo "fuzz_${target}_reader: ${seconds} s"
  (cd "$build" && ASAN_OPTIONS=detect_leaks=0 "./fuzz_${target}_reader" -max_total_time="$seconds" \
      -max_len=8192 -timeout=10 -dict="$OLDPWD/$dict" -print_final_stats=0 \
      "$corpus" "$OLDPWD/fuzz/corpus/$target" 2>&1 | tail -n 3)
done
