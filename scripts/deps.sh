# Installs the Debian packages the build needs, if any is missing. Sourced by play and test.
GOLDIRON_PACKAGES="build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
libsdl2-mixer-dev libsqlite3-dev libpugixml-dev rapidjson-dev libfontconfig-dev fonts-nanum \
libgtest-dev libgmock-dev libbenchmark-dev locales zlib1g-dev xvfb x11-utils xfonts-base python3"

# What ./scripts/bench needs besides: a virtual X display, real mouse input in it, arithmetic,
# the benchmarks' JSON.
GOLDIRON_BENCH_PACKAGES="xvfb xauth xdotool bc jq"

# What ./scripts/web needs besides: Debian's emscripten (with node and its modules), the
# sources' unpacker, the font subsetter, and the browser its tests drive.
GOLDIRON_WEB_PACKAGES="emscripten nodejs dpkg-dev python3-fonttools chromium"

# What ./scripts/package needs besides: Debian's packaging helpers, the manual page maker,
# and the checkers of the package, its software centre file and its menu entry.
GOLDIRON_PACKAGE_PACKAGES="debhelper dpkg-dev help2man lintian appstream desktop-file-utils"

# What tools/package-check needs besides: a minimal Debian root to install the package in.
GOLDIRON_PACKAGE_CHECK_PACKAGES="debootstrap"

# goldiron_install_deps [EXTRA_PACKAGES...]
goldiron_install_deps() {
  local missing=""
  for p in $GOLDIRON_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    # Only a sudo that works without asking: a password prompt in the middle of a build
    # would leave nothing on the screen but sudo's own failures.
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo="sudo"
    else
      echo "goldiron needs these Debian packages, which are not installed:$missing" >&2
      echo "Installing them needs root (or sudo without a password). As root, run:" >&2
      echo "  apt-get install -y --no-install-recommends$missing" >&2
      echo "then start this script again." >&2
      return 1
    fi
  fi
  echo "Installing:$missing"
  $sudo apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}
