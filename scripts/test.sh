#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the formatting and that folders include each other one
# way, builds everything with warnings as errors (the browser build too, unless
# SWIPEBLADE_WEB=0), runs every test through CTest and a short run of each fuzz target.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
"$ROOT/tools/check_format.sh"
python3 "$ROOT/tools/check_folder_cycles.py"
configure_and_build "$ROOT/build/ci" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_WERROR=ON
# The browser build for the web scenario test: its libraries are built once into a cache
# folder (scripts/web.sh), so after the first run only the game compiles.
if [ "${SWIPEBLADE_WEB:-1}" != 0 ]; then
  install_packages chromium
  bash "$ROOT/scripts/web.sh"
fi
cd "$ROOT/build/ci"
ctest --output-on-failure -j "$(nproc)" --timeout 600
# The whole suite again with every memory fault and undefined behaviour fatal.
if [ "${SWIPEBLADE_SANITIZE:-1}" != 0 ]; then
  bash "$ROOT/scripts/sanitize.sh"
fi
# The readers of outside data under libFuzzer: corpora replayed, 2,000 runs each.
bash "$ROOT/scripts/fuzz.sh"
