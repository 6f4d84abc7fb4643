#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang (build/fuzz) and runs each over its corpus: the
# seeds in fuzz/corpus and the shipped files it reads. By default a short fixed number of
# executions each (the test command's run); `--long` runs 1,000,000 each.
#   bash scripts/fuzz.sh            # about a minute
#   bash scripts/fuzz.sh --long     # the long run, all targets side by side
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages

RUNS=2000
[ "${1:-}" = "--long" ] && RUNS=1000000
BUILD="$ROOT/build/fuzz"
if [ ! -f "$BUILD/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DGAME_TESTS=OFF -DGAME_BENCH=OFF -DGAME_FUZZ=ON
fi
TARGETS=(Record Csv Level Animation InputScript)
cmake --build "$BUILD" --target "${TARGETS[@]/#/fuzz_}"

# Seeds of each target; new inputs go to a scratch folder first on the list, so the run
# never writes into the repository.
seeds() {
  case "$1" in
    Record) echo "$ROOT/fuzz/corpus/Record" ;;
    Csv) echo "$ROOT/assets/config $ROOT/fuzz/corpus/Csv" ;;
    Level) echo "$ROOT/assets/levels" ;;
    Animation) echo "$ROOT/assets/anim" ;;
    InputScript) echo "$ROOT/fuzz/corpus/InputScript" ;;
  esac
}

failed=0
failed_count=0
pids=()
for t in "${TARGETS[@]}"; do
  scratch="$BUILD/corpus/$t"
  mkdir -p "$scratch" "$BUILD/artifacts"
  "$BUILD/fuzz/fuzz_$t" -runs="$RUNS" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$BUILD/artifacts/$t-" "$scratch" $(seeds "$t") > "$BUILD/$t.log" 2>&1 &
  pids+=($!)
done
for i in "${!TARGETS[@]}"; do
  t="${TARGETS[$i]}"
  if wait "${pids[$i]}"; then
    echo "fuzz $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/$t.log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "fuzz $t: FAILED (see $BUILD/$t.log and $BUILD/artifacts)"
    tail -30 "$BUILD/$t.log"
    failed=1
    failed_count=$((failed_count + 1))
  fi
done
# One closing line in the plain form test runners end with.
echo "fuzz: $(( ${#TARGETS[@]} - failed_count )) passed, $failed_count failed"
exit $failed
