# The C libraries the browser build links, built for WebAssembly from Debian's source
# packages (emscripten's own ports would download code). Sourced by scripts/web.
#
# goldiron_web_libs DIR: fetches the sources of the packages below with a private apt
# configuration (the system's stays as it is), unpacks them with Debian's patches and
# builds each with emcmake into DIR/prefix. Done once per set of versions and flags: a
# stamp in DIR names what the prefix holds.

# Source package, then the release to fall back on when the newest version's files are gone.
GOLDIRON_WEB_SOURCES="zlib freetype libsdl2 libsdl2-ttf pugixml"
GOLDIRON_WEB_SUITE="bookworm"
GOLDIRON_WEB_LIB_FLAGS="-O2"

goldiron_web_apt() {
  local dir="$1"
  shift
  apt-get -q -o Dir::Etc::SourceList="$dir/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt/cache" \
    -o APT::Sandbox::User=root "$@"
}

# Unpacks the newest source of $1 into $dir/src/$1 (or the release's when its files are gone).
goldiron_web_fetch() {
  local dir="$1" pkg="$2"
  local work="$dir/download/$pkg"
  rm -rf "$work" && mkdir -p "$work"
  if ! (cd "$work" && goldiron_web_apt "$dir" source --download-only "$pkg" >/dev/null 2>&1); then
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && goldiron_web_apt "$dir" source --download-only "$pkg/$GOLDIRON_WEB_SUITE" >/dev/null) ||
      { echo "error: cannot fetch the Debian source package $pkg" >&2; return 1; }
  fi
  local dsc
  dsc="$(ls "$work"/*.dsc)"
  rm -rf "$dir/src/$pkg"
  dpkg-source --no-check -x "$dsc" "$dir/src/$pkg" >/dev/null
  basename "$dsc" .dsc >>"$dir/versions.new"
}

goldiron_web_cmake() {
  local dir="$1" name="$2"
  shift 2
  local build="$dir/build/$name"
  rm -rf "$build"
  emcmake cmake -S "$dir/src/$name" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$GOLDIRON_WEB_LIB_FLAGS" -DCMAKE_CXX_FLAGS_RELEASE="$GOLDIRON_WEB_LIB_FLAGS" \
    -DCMAKE_INSTALL_PREFIX="$dir/prefix" -DCMAKE_PREFIX_PATH="$dir/prefix" \
    -DCMAKE_FIND_ROOT_PATH="$dir/prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/log/$name.configure" 2>&1 ||
    { echo "error: configuring $name failed, see $dir/log/$name.configure" >&2; return 1; }
  cmake --build "$build" -j"${GOLDIRON_JOBS:-8}" >"$dir/log/$name.build" 2>&1 ||
    { echo "error: building $name failed, see $dir/log/$name.build" >&2; return 1; }
  cmake --install "$build" >>"$dir/log/$name.build" 2>&1
}

# zlib's own configure: its CMake wants Windows resource files the Debian source leaves out.
goldiron_web_zlib() {
  local dir="$1"
  rm -rf "$dir/build/zlib" && mkdir -p "$dir/build" && cp -r "$dir/src/zlib" "$dir/build/zlib"
  (cd "$dir/build/zlib" && CFLAGS="$GOLDIRON_WEB_LIB_FLAGS" emconfigure ./configure --static \
    --prefix="$dir/prefix" && emmake make -j"${GOLDIRON_JOBS:-8}" libz.a && emmake make install) \
    >"$dir/log/zlib.build" 2>&1 || { echo "error: building zlib failed, see $dir/log/zlib.build" >&2; return 1; }
}

goldiron_web_libs() {
  local dir
  dir="$(realpath -m "$1")"
  local want="flags $GOLDIRON_WEB_LIB_FLAGS; emcc $(emcc --version | head -1); sources $GOLDIRON_WEB_SOURCES; script $(sha256sum <"${BASH_SOURCE[0]}" | cut -c1-16)"
  if [ -f "$dir/stamp" ] && [ "$(head -1 "$dir/stamp")" = "$want" ]; then return 0; fi
  echo "Building the browser's libraries from Debian's sources into $dir (once)"
  rm -rf "$dir/prefix" "$dir/build" "$dir/src" "$dir/log" "$dir/versions.new" "$dir/stamp"
  mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/src" "$dir/log"
  {
    echo "deb-src http://deb.debian.org/debian $GOLDIRON_WEB_SUITE main"
    echo "deb-src http://deb.debian.org/debian $GOLDIRON_WEB_SUITE-updates main"
    echo "deb-src http://deb.debian.org/debian-security $GOLDIRON_WEB_SUITE-security main"
  } >"$dir/apt/sources.list"
  goldiron_web_apt "$dir" update >"$dir/log/apt-update" 2>&1 ||
    { echo "error: cannot read Debian's source lists, see $dir/log/apt-update" >&2; return 1; }
  local pkg
  for pkg in $GOLDIRON_WEB_SOURCES; do goldiron_web_fetch "$dir" "$pkg" || return 1; done

  goldiron_web_zlib "$dir" || return 1
  goldiron_web_cmake "$dir" freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON || return 1
  # FreeType on the zlib above (its own copy would clash with it).
  # SDL: the software renderer and its surfaces, events and timers; the page does the rest.
  goldiron_web_cmake "$dir" libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOADSO=OFF \
    -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_THREADS=OFF -DSDL_CCACHE=OFF || return 1
  goldiron_web_cmake "$dir" libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF || return 1
  goldiron_web_cmake "$dir" pugixml -DPUGIXML_BUILD_TESTS=OFF || return 1
  # The tests that run under node: GoogleTest from libgtest-dev's sources, without threads.
  rm -rf "$dir/src/googletest" && cp -r /usr/src/googletest "$dir/src/googletest"
  goldiron_web_cmake "$dir" googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON || return 1
  # Header-only: rapidjson-dev's headers, beside the others (not the system's include folder).
  cp -r /usr/include/rapidjson "$dir/prefix/include/"

  { echo "$want"; cat "$dir/versions.new"; } >"$dir/stamp"
  rm -f "$dir/versions.new"
}
