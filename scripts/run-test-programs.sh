#!/usr/bin/env bash
# Runs every test program whole, all its cases in one process, as a developer runs
# ./build/test/tests/test_queries: a case that leans on what an earlier one left behind fails
# here, where CTest (one process per case) would not see it. The programs run side by side
# (JOBS at a time, nproc by default), each for at most TEST_PROGRAM_SECONDS (1200). A program
# passes when it ends with status 0 after GoogleTest's summary says that all its cases passed (a
# program that ended half-way says nothing). The output of a program that failed is printed.
# Each program runs once in its cases' own order, then once shuffled for every seed of
# SHUFFLE_SEEDS ("1 2 3" by default): a case must not depend on the cases run before it.
set -uo pipefail
cd "$(dirname "$0")/.."
tests="$(realpath -m "${1:-build/test}")/tests"
jobs="${JOBS:-$(nproc)}"
seconds="${TEST_PROGRAM_SECONDS:-1200}"
seeds="${SHUFFLE_SEEDS-1 2 3}"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

programs=$(find "$tests" -maxdepth 1 -type f -executable -name 'test_*' | sort)
if [ -z "$programs" ]; then
  echo "no test programs in $tests" >&2
  exit 1
fi

# run_one PROGRAM LOGS SECONDS SEED: SEED empty runs the cases in their own order.
run_one() {
  local program="$1" seed="$4" log="$2/$(basename "$1")_${4:-ordered}.log" status order=() how="whole"
  if [ -n "$seed" ]; then
    order=(--gtest_shuffle "--gtest_random_seed=$seed")
    how="shuffled (seed $seed)"
  fi
  (cd "$(dirname "$program")" &&
   QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
   UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 timeout "$3" "$program" --gtest_brief=1 "${order[@]}") \
    > "$log" 2>&1
  status=$?
  if [ "$status" -eq 0 ] && grep -q '^\[  PASSED  \] [0-9]* test' "$log" && ! grep -q '^\[  FAILED  \]' "$log"; then
    echo "$how: $(basename "$program") passed ($(grep -o '^\[  PASSED  \] [0-9]* test' "$log" | grep -o '[0-9]*') cases)"
  else
    echo "$how: $(basename "$program") FAILED (status $status)"
    tail -n 60 "$log"
    return 1
  fi
}
export -f run_one

failed=0
for seed in "" $seeds; do
  echo "$programs" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$logs" "$seconds" "$seed" || failed=1
done
exit "$failed"
