#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the browser version of the game into build/web/ (index.html, game.js, game.wasm,
# game.data). Installs Debian's emscripten, fetches the Debian source packages of the
# libraries the game links (SDL2, SDL2_mixer, SDL2_ttf, freetype, Bullet), builds them for
# WebAssembly once into a cache folder, then builds the game from the same sources as the
# desktop. Safe to run again: the libraries are only rebuilt when this script's recipe
# changes, and the game build is incremental.
#
#   bash scripts/web.sh            build the libraries (once) and the game
#   bash scripts/web.sh --deps     only the libraries
#
# The cache lives in $SWIPEBLADE_WEB_CACHE (default ~/.cache/swipeblade/web).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages emscripten dpkg-dev
# Debian's emscripten tools load their JavaScript modules from Debian's node folder.
export NODE_PATH=/usr/share/nodejs

JOBS="${WEB_JOBS:-$(nproc)}"
CACHE_ROOT="${SWIPEBLADE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/swipeblade/web}"
# The recipe below names the cache: changing a library's options builds them all again.
RECIPE_KEY="$(sed -n '/^# --- recipe ---$/,/^# --- end of recipe ---$/p' "${BASH_SOURCE[0]}" |
  cat - <(emcc --version | head -1) | sha1sum | cut -c1-12)"
DEPS="$CACHE_ROOT/deps-$RECIPE_KEY"
PREFIX="$DEPS/prefix"

sudo_cmd() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }

# apt-get source needs deb-src entries; add them beside the machine's own deb entries.
ensure_deb_src() {
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then return 0; fi
  local list=/etc/apt/sources.list.d/swipeblade-src.sources
  echo "Adding Debian source entries ($list)"
  local tmp
  tmp="$(mktemp)"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q '^Types:.*\bdeb\b' "$f" || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp.list" || true
    [ -s "$tmp.list" ] && sudo_cmd cp "$tmp.list" /etc/apt/sources.list.d/swipeblade-src.list
  fi
  [ -s "$tmp" ] && sudo_cmd cp "$tmp" "$list"
  rm -f "$tmp" "$tmp.list"
  sudo_cmd apt-get update -qq
}

# fetch_source PACKAGE: unpacks the Debian source package into $DEPS/src/PACKAGE.
fetch_source() {
  local pkg="$1"
  [ -d "$DEPS/src/$pkg" ] && return 0
  local tmp="$DEPS/src/.fetch-$pkg"
  rm -rf "$tmp" && mkdir -p "$tmp"
  (cd "$tmp" && apt-get source -qq --download-only "$pkg" >/dev/null &&
    dpkg-source --no-check -x ./*.dsc unpacked >/dev/null)
  mv "$tmp/unpacked" "$DEPS/src/$pkg"
  rm -rf "$tmp"
}

# cmake_lib NAME SOURCE [cmake options...]: configures, builds and installs into $PREFIX.
cmake_lib() {
  local name="$1" src="$2"
  shift 2
  local build="$DEPS/build/$name"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$DEPS/log-$name.txt" 2>&1 ||
    { tail -30 "$DEPS/log-$name.txt"; return 1; }
  cmake --build "$build" -j "$JOBS" >>"$DEPS/log-$name.txt" 2>&1 || { tail -30 "$DEPS/log-$name.txt"; return 1; }
  cmake --install "$build" >>"$DEPS/log-$name.txt" 2>&1 || { tail -30 "$DEPS/log-$name.txt"; return 1; }
}

build_deps() {
  [ -f "$DEPS/done" ] && return 0
  local started=$SECONDS
  mkdir -p "$DEPS/src" "$PREFIX"
  ensure_deb_src
  echo "Building the web libraries into $DEPS (once)"
# --- recipe ---
  fetch_source libsdl2
  fetch_source freetype
  fetch_source libsdl2-ttf
  fetch_source libsdl2-mixer
  fetch_source bullet
  echo "  SDL2"
  cmake_lib sdl2 "$DEPS/src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  echo "  freetype"
  cmake_lib freetype "$DEPS/src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  echo "  SDL2_ttf"
  cmake_lib sdl2-ttf "$DEPS/src/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  # The game's sounds are all WAV: every other decoder stays out.
  echo "  SDL2_mixer"
  cmake_lib sdl2-mixer "$DEPS/src/libsdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
  # Only the collision and rigid-body parts the game uses.
  echo "  Bullet"
  local bullet="$DEPS/build/bullet"
  emcmake cmake -S "$DEPS/src/bullet" -B "$bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DINSTALL_LIBS=ON -DCMAKE_INSTALL_PREFIX="$PREFIX" >"$DEPS/log-bullet.txt" 2>&1 ||
    { tail -30 "$DEPS/log-bullet.txt"; return 1; }
  cmake --build "$bullet" -j "$JOBS" --target LinearMath BulletCollision BulletDynamics >>"$DEPS/log-bullet.txt" 2>&1 ||
    { tail -30 "$DEPS/log-bullet.txt"; return 1; }
  mkdir -p "$PREFIX/include/bullet" "$PREFIX/lib"
  (cd "$DEPS/src/bullet/src" && find . -name '*.h' -exec cp --parents {} "$PREFIX/include/bullet/" \;)
  find "$bullet" -name 'lib*.a' -exec cp {} "$PREFIX/lib/" \;
# --- end of recipe ---
  touch "$DEPS/done"
  echo "Web libraries built in $((SECONDS - started)) s"
}

build_game() {
  local out="$ROOT/build/web"
  mkdir -p "$ROOT/build"
  # Optimised for size: a smaller download, and clang 14 crashes on some routines at -O2 and -O3.
  emcmake cmake -S "$ROOT" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DGAME_WERROR=ON \
    -DGAME_TESTS=OFF -DGAME_BENCH=OFF -DGAME_WEB_PREFIX="$PREFIX" >"$out.configure.log" 2>&1 ||
    { cat "$out.configure.log"; return 1; }
  cmake --build "$out" -j "$JOBS"
}

build_deps
[ "${1:-}" = "--deps" ] && exit 0
build_game
