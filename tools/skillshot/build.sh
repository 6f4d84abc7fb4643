#!/bin/sh
# Builds the skill-choice screenshot driver against the game's Ninja build folder $1
# (default build); the driver lands in that folder as `skillshot`.
set -e
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
B=$(cd "${1:-$ROOT/build}" && pwd)
cmake --build "$B" --target game
cd "$B"
c++ -std=c++20 -O1 -DGLM_FORCE_SILENT_WARNINGS -I"$ROOT/src" -isystem /usr/include/SDL2 \
    -c "$ROOT/tools/skillshot/SkillChoiceShot.cpp" -o skillshot.o
ninja -t commands game | tail -n 1 | sed -e 's# [^ ]*main\.cpp\.o# skillshot.o#' -e 's#-o game #-o skillshot #' | sh
echo "$B/skillshot"
