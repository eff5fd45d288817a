#!/usr/bin/env bash
# Builds the browser build's third-party libraries with Debian's emscripten, from Debian's own
# source packages, into one prefix the game's CMake reads (build/web/prefix/gearyard-web.cmake).
# Run from the checkout root. Each library is built once: a stamp records what it was built from
# and how, so a second run only checks and returns; a changed recipe rebuilds that library and
# those built on it. Sources are fetched once: remove build/web/src to fetch Debian's newest.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(emscripten dpkg-dev nodejs chromium chromium-driver python3 cmake make gcc tcl xz-utils
  libglm-dev nlohmann-json3-dev libstb-dev libcli11-dev libfmt-dev fonts-dejavu-core googletest libtinygltf-dev)
SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-mixer bullet sqlite3 imgui)
SRC_LIST=/etc/apt/sources.list.d/gearyard-src.sources

WEB=$PWD/build/web
SRC=$WEB/src
WORK=$WEB/work
PREFIX=$WEB/prefix
STAMPS=$PREFIX/.stamps
JOBS=$(nproc 2>/dev/null || echo 2)
# Without it emscripten's optimiser cannot find Debian's acorn and every -O2 link fails.
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten cache is read-only, so emcc cannot record a passed sanity check and would
# redo it on each of the hundreds of calls a configure makes: it is checked once, below, instead.
export EMCC_SKIP_SANITY_CHECK=1
# Debian's emscripten runs on Debian's Python, not whichever python3 comes first on PATH (a
# version manager's shim there costs a tenth of a second on each of thousands of calls).
export EMSDK_PYTHON=/usr/bin/python3
CFLAGS_WEB="-O2"

# The deb-src twin of the machine's Debian sources: same mirrors, suites, components and keys.
src_list_content() {
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
  elif [ -f /etc/apt/sources.list ]; then
    # One-line format: turn each active "deb" line into its stanza.
    sed -n 's/^deb \(\[signed-by=\([^]]*\)\] \)\{0,1\}\([^ ]*\) \([^ ]*\) \(.*\)$/Types: deb-src\nURIs: \3\nSuites: \4\nComponents: \5\nSigned-By: \2\n/p' \
      /etc/apt/sources.list | sed '/^Signed-By: $/d'
  else
    echo "no Debian sources found under /etc/apt" >&2
    return 1
  fi
}

have_deb_src() { apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'; }

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  local need_src=0
  have_deb_src || need_src=1
  [ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs, as root:" >&2
    if [ $need_src -eq 1 ]; then
      echo "  a deb-src entry for Debian's source packages, in $SRC_LIST:" >&2
      src_list_content | sed 's/^/    /' >&2
      echo "  then: apt-get update" >&2
    fi
    if [ ${#missing[@]} -gt 0 ]; then
      echo "  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}" >&2
    fi
    exit 1
  fi
  if [ $need_src -eq 1 ]; then
    echo "adding $SRC_LIST"
    src_list_content > "$SRC_LIST"
  fi
  apt-get update -q
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  fi
}

# The unpacked source tree of Debian's source package $1 (with Debian's patches applied).
srcdir() { # srcdir PACKAGE
  local d
  d=$(find "$SRC" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1)
  [ -n "$d" ] || { echo "no source of $1 under $SRC" >&2; return 1; }
  printf '%s\n' "$d"
}

fetch_sources() {
  mkdir -p "$SRC"
  local p
  for p in "${SOURCES[@]}"; do
    if ! find "$SRC" -mindepth 1 -maxdepth 1 -type d -name "$p-[0-9]*" | grep -q .; then
      echo "fetching the source of $p"
      # Fetched and unpacked aside, then moved in whole: an interrupted run leaves no half tree.
      local tmp=$SRC/.fetch-$p d
      rm -rf "$tmp" && mkdir -p "$tmp"
      # As root apt cannot hand the download to its _apt user in a folder it cannot enter.
      (cd "$tmp" && apt-get source -q -o APT::Sandbox::User=root "$p" >"$SRC/$p.log" 2>&1) \
        || { cat "$SRC/$p.log" >&2; exit 1; }
      d=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d -name "$p-[0-9]*" | head -n 1)
      [ -n "$d" ] || { echo "apt-get source $p unpacked nothing" >&2; cat "$SRC/$p.log" >&2; exit 1; }
      mv "$d" "$SRC/"
      rm -rf "$tmp"
    fi
  done
}

# emcmake's CMake arguments shared by every library.
# emscripten's CMake toolchain file, which CMake reads again for every check a configure makes
# (SDL2's makes some 300), asks emcc for its version twice and em-config for its cache each time:
# five Python starts per check. This twin of it is told both versions, and finds an em-config
# first on PATH that answers CACHE at once.
TOOLCHAIN=$WORK/toolchain
make_toolchain() {
  local v clang em cache
  v=$(emcc -v 2>&1)
  clang=$(sed -n 's/.*clang version \([0-9.]*\).*/\1/p' <<<"$v" | head -n 1)
  em=$(sed -n 's/^emcc (.*) \([0-9.]*\).*/\1/p' <<<"$v" | head -n 1)
  cache=$(em-config CACHE)
  [ -n "$clang" ] && [ -n "$em" ] && [ -d "$cache" ] \
    || { echo "cannot read emcc's versions or cache: $v" >&2; exit 1; }
  mkdir -p "$TOOLCHAIN/bin"
  cat > "$TOOLCHAIN/emscripten.cmake" <<EOF
set(CMAKE_C_COMPILER_VERSION $clang)
set(CMAKE_CXX_COMPILER_VERSION $clang)
set(EMSCRIPTEN_VERSION $em)
include($(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake)
EOF
  cat > "$TOOLCHAIN/bin/em-config" <<EOF
#!/bin/sh
if [ "\$#" -eq 1 ] && [ "\$1" = CACHE ]; then echo "$cache"; exit 0; fi
exec "$(command -v em-config)" "\$@"
EOF
  chmod +x "$TOOLCHAIN/bin/em-config"
}

# The optimisation goes in the Release flags only: CMake's checks, each a full emcc link, are
# built without it and take a third less time.
CMAKE_WEB=(-G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN/emscripten.cmake"
  -DCMAKE_CROSSCOMPILING_EMULATOR=node -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
  -DCMAKE_C_FLAGS_RELEASE="$CFLAGS_WEB -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$CFLAGS_WEB -DNDEBUG"
  -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

cmake_build() { # cmake_build NAME SOURCE [cmake args...]: configure, build and install one library
  local name=$1 src=$2; shift 2
  rm -rf "$WORK/$name"
  PATH="$TOOLCHAIN/bin:$PATH" cmake -S "$src" -B "$WORK/$name" "${CMAKE_WEB[@]}" "$@"
  cmake --build "$WORK/$name" -j "$JOBS"
  cmake --install "$WORK/$name"
}

build_sdl2() {
  # Video (WebGL through EGL/GLES), audio, events, timers and the game-controller layer (the
  # browser's Gamepad API); no haptics or sensors.
  cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=ON -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF \
    -DSDL_THREADS=OFF -DSDL_OPENGLES=ON
}

build_freetype() {
  cmake_build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  cmake_build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
    -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a"
}

build_sdl2_mixer() {
  # The game plays only chunks it synthesises: no codec libraries, WAVE stays (built in).
  cmake_build sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
}

build_bullet() {
  # Single precision, as the desktop's libBullet*; only the three libraries the game links.
  local src b=$WORK/bullet
  src=$(srcdir bullet)
  rm -rf "$b"
  PATH="$TOOLCHAIN/bin:$PATH" cmake -S "$src" -B "$b" "${CMAKE_WEB[@]}" -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=ON
  cmake --build "$b" -j "$JOBS" --target LinearMath BulletCollision BulletDynamics
  mkdir -p "$PREFIX/lib" "$PREFIX/include/bullet"
  cp "$b"/src/LinearMath/libLinearMath.a "$b"/src/BulletCollision/libBulletCollision.a \
    "$b"/src/BulletDynamics/libBulletDynamics.a "$PREFIX/lib/"
  # Headers laid out as Debian's /usr/include/bullet: the two umbrella headers and the three trees.
  (cd "$src/src" && cp btBulletCollisionCommon.h btBulletDynamicsCommon.h "$PREFIX/include/bullet/" \
    && find LinearMath BulletCollision BulletDynamics -name '*.h' -exec cp --parents {} "$PREFIX/include/bullet/" \;)
}

build_sqlite3() {
  # The amalgamation is made with the host's compiler and tclsh (it is the same C for any
  # target), then compiled once for the web.
  local src b=$WORK/sqlite3
  src=$(srcdir sqlite3)
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$src/configure" --disable-tcl --disable-readline >configure.log 2>&1 \
    && make -j "$JOBS" sqlite3.c >make.log 2>&1) \
    || { tail -n 30 "$b"/*.log >&2; return 1; }
  emcc $CFLAGS_WEB -DNDEBUG -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  rm -f "$PREFIX/lib/libsqlite3.a"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$src/src/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null || cp "$b/sqlite3.h" "$PREFIX/include/"
}

build_imgui() {
  # Laid out as Debian's /usr/include/imgui: <imgui.h> and <backends/imgui_impl_*.h>.
  # WebGL2 is OpenGL ES 3: the OpenGL3 backend is compiled for ES 3 (shaders "#version 300 es").
  local src b=$WORK/imgui f objs=()
  src=$(srcdir imgui)
  rm -rf "$b" && mkdir -p "$b"
  for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp \
      backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
    objs+=("$b/$(basename "$f" .cpp).o")
    em++ $CFLAGS_WEB -std=c++20 -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$PREFIX/include/SDL2" \
      -c "$src/$f" -o "${objs[-1]}" &
  done
  wait
  for f in "${objs[@]}"; do [ -f "$f" ] || { echo "imgui: $f was not built" >&2; return 1; }; done
  rm -f "$PREFIX/lib/libimgui.a"
  emar rcs "$PREFIX/lib/libimgui.a" "${objs[@]}"
  mkdir -p "$PREFIX/include/imgui/backends"
  cp "$src"/imgui.h "$src"/imconfig.h "$src"/imgui_internal.h "$src"/imstb_*.h "$PREFIX/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h \
    "$src"/backends/imgui_impl_opengl3_loader.h "$PREFIX/include/imgui/backends/"
}

build_gtest() {
  # GoogleTest and GoogleMock for the core's tests under node, from the sources Debian's googletest
  # installs (the same release the desktop's tests use). Exceptions on, as in the code under test;
  # no threads, as in the rest of the browser build.
  cmake_build gtest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
    -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions
}

build_stb() {
  # Debian's libstb is a compiled library (the headers carry no implementation); this is the web's
  # twin, made from the same headers, of the parts the game uses.
  local b=$WORK/stb
  rm -rf "$b" && mkdir -p "$b"
  cat > "$b/stb.c" <<'EOF'
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
EOF
  emcc $CFLAGS_WEB -I"$PREFIX/include/stb" -c "$b/stb.c" -o "$b/stb.o"
  rm -f "$PREFIX/lib/libstb.a"
  emar rcs "$PREFIX/lib/libstb.a" "$b/stb.o"
}

# Header-only libraries come from the host's -dev packages by link, never as -isystem /usr/include,
# which would put glibc's headers in front of emscripten's libc.
link_headers() {
  mkdir -p "$PREFIX/include"
  local d
  for d in glm nlohmann stb CLI fmt; do
    [ -d "/usr/include/$d" ] || { echo "missing /usr/include/$d" >&2; exit 1; }
    ln -sfn "/usr/include/$d" "$PREFIX/include/$d"
  done
  # tinygltf is one header, straight in /usr/include.
  [ -f /usr/include/tiny_gltf.h ] || { echo "missing /usr/include/tiny_gltf.h" >&2; exit 1; }
  ln -sfn /usr/include/tiny_gltf.h "$PREFIX/include/tiny_gltf.h"
}

write_cmake() {
  mkdir -p "$PREFIX/lib"
  cp web/gearyard_web.cmake "$PREFIX/gearyard-web.cmake"
  # The JavaScript helpers SDL2's audio calls, which only emscripten's own SDL2 port pulls in.
  printf '%s\n' '-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]' \
    > "$PREFIX/lib/sdl2_link.rsp"
}

# A library's fingerprint: its recipe, its source tree, the flags and what it is built on.
declare -A FINGERPRINT
fingerprint() { # fingerprint NAME SOURCE-PACKAGE|deb:INSTALLED-PACKAGE|- DEPS...
  local name=$1 pkg=$2; shift 2
  local dep deps="" src=""
  for dep in "$@"; do deps+="${FINGERPRINT[$dep]} "; done
  case $pkg in
    -) ;;
    deb:*) src="${pkg#deb:} $(dpkg-query -W -f='${Version}' "${pkg#deb:}")" ;;  # an installed package's sources
    *) src=$(basename "$(srcdir "$pkg")") ;;
  esac
  FINGERPRINT[$name]=$( { declare -f "build_$name" cmake_build; echo "$src $CFLAGS_WEB $deps";
    echo "${CMAKE_WEB[*]}"; echo "$EMCC_VERSION"; } | sha1sum | cut -c1-16)
}

step() { # step NAME: builds NAME unless its stamp matches its fingerprint; prints its time
  local name=$1
  if [ "$(cat "$STAMPS/$name" 2>/dev/null)" = "${FINGERPRINT[$name]}" ]; then
    echo "$name: up to date"
    return 0
  fi
  mkdir -p "$WORK" "$STAMPS"
  rm -f "$STAMPS/$name"
  local t0=$SECONDS log=$WORK/$name.log
  if ! "build_$name" >"$log" 2>&1; then
    echo "$name: FAILED after $((SECONDS - t0)) s; the end of $log:" >&2
    tail -n 40 "$log" >&2
    return 1
  fi
  printf '%s\n' "${FINGERPRINT[$name]}" > "$STAMPS/$name"
  echo "$name: built in $((SECONDS - t0)) s"
}

steps() { # steps NAME...: one after another, stopping at the first failure
  local name
  for name in "$@"; do step "$name" || return 1; done
}

install_missing
EMCC_VERSION=$(EMCC_SKIP_SANITY_CHECK=0 emcc --version | head -n 1) \
  || { echo "emcc does not run" >&2; exit 1; }
fetch_sources
link_headers
make_toolchain
fingerprint sdl2 libsdl2
fingerprint freetype freetype
fingerprint sdl2_ttf libsdl2-ttf sdl2 freetype
fingerprint sdl2_mixer libsdl2-mixer sdl2
fingerprint bullet bullet
fingerprint sqlite3 sqlite3
fingerprint imgui imgui sdl2
fingerprint stb -
fingerprint gtest deb:googletest
t0=$SECONDS
# SDL2's configure is long and serial: everything that does not need SDL2 is built beside it.
step sdl2 & sdl2_job=$!
steps freetype bullet sqlite3 stb gtest || { wait "$sdl2_job" || true; exit 1; }
wait "$sdl2_job" || exit 1
steps sdl2_ttf sdl2_mixer imgui || exit 1
write_cmake
echo "web prefix ready in $((SECONDS - t0)) s: $PREFIX (include $PREFIX/gearyard-web.cmake)"
