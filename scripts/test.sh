#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the formatting and that folders include each other one
# way, builds everything with warnings as errors and runs every test through CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
"$ROOT/tools/check_format.sh"
python3 "$ROOT/tools/check_folder_cycles.py"
configure_and_build "$ROOT/build/ci" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_WERROR=ON
cd "$ROOT/build/ci"
ctest --output-on-failure -j "$(nproc)" --timeout 600
