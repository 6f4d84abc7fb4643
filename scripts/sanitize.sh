#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer at -O1
# (build/asan) and runs the whole suite there, the bot on every shipped level included; any
# finding fails its test. Leaks inside system libraries are suppressed by
# tests/sanitizers/lsan.supp, each with its reason. Part of the test command; extra
# arguments go to ctest (e.g. -R BotLevels to run the bot on every shipped level alone).
# Left out: the benchmarks (timings mean nothing under the sanitizers) and web_scenario,
# which plays the browser build in Chromium, none of it compiled here.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
configure_and_build "$ROOT/build/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DGAME_SANITIZE=ON -DGAME_BENCH=OFF
cd "$ROOT/build/asan"
ctest --output-on-failure -j "$(nproc)" --timeout 900 -E '^web_scenario$' "$@"
