#!/bin/sh
# Builds the skill-choice screenshot driver in the game's CMake build folder $1 (default
# build); the driver lands in that folder as `skillshot`, beside the game and its assets.
set -e
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
B=$(cd "${1:-$ROOT/build}" && pwd)
cmake --build "$B" --target skillshot
echo "$B/skillshot"
