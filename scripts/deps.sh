# Installs the Debian packages the build needs, if any is missing. Sourced by the scripts.
GOLDIRON_PACKAGES="build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libpng-dev \
libsdl2-mixer-dev libsqlite3-dev libpugixml-dev rapidjson-dev libfontconfig-dev fonts-nanum \
libgtest-dev libgmock-dev libbenchmark-dev locales zlib1g-dev xvfb x11-utils xfonts-base python3"

# What ./scripts/bench needs besides: a virtual X display, real mouse input in it, arithmetic,
# the benchmarks' JSON.
GOLDIRON_BENCH_PACKAGES="xvfb xauth xdotool bc jq"

# What ./scripts/web needs besides: Debian's emscripten (the web preset uses its CMake
# toolchain file), the sources' unpacker and the font subsetter; then, as commands, node and
# npm (emscripten's tools, the browser test and its packages) and the browser the test drives.
GOLDIRON_WEB_PACKAGES="emscripten dpkg-dev python3-fonttools node:nodejs npm:npm chromium:chromium"

# What ./scripts/package needs besides: Debian's packaging helpers, the manual page maker,
# and the checkers of the package, its software centre file and its menu entry.
GOLDIRON_PACKAGE_PACKAGES="debhelper dpkg-dev help2man lintian appstream desktop-file-utils"

# What tools/package-check needs besides: a minimal Debian root to install the package in.
GOLDIRON_PACKAGE_CHECK_PACKAGES="debootstrap"

# goldiron_install_deps [PACKAGE | COMMAND:PACKAGE]...: the base packages and these, asked for
# all at once. A COMMAND:PACKAGE is looked for as a command on the PATH and PACKAGE installed
# only when it is missing: a working one is left alone whatever brought it (a nodejs from
# elsewhere bundles its own npm, which Debian's npm conflicts with).
goldiron_install_deps() {
  local missing="" for_commands="" commands="" entry
  for entry in $GOLDIRON_PACKAGES "$@"; do
    if [[ "$entry" == *:* ]]; then
      commands="$commands ${entry%%:*}"
      command -v "${entry%%:*}" >/dev/null 2>&1 && continue
      for_commands="$for_commands${for_commands:+,} ${entry%%:*} from ${entry#*:}"
      entry="${entry#*:}"
    else
      dpkg-query -W -f='${Status}' "$entry" 2>/dev/null | grep -q "install ok installed" && continue
    fi
    [[ " $missing " == *" $entry "* ]] || missing="$missing $entry"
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
      [ -n "$for_commands" ] && echo "(for commands that are not on the PATH:$for_commands)" >&2
      echo "Installing them needs root (or sudo without a password). As root, run:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends$missing" >&2
      echo "then start this script again." >&2
      return 1
    fi
  fi
  echo "Installing:$missing"
  $sudo apt-get update -qq || true
  # Never by removing a package that is there (a nodejs that conflicts with Debian's npm).
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends --no-remove \
    $missing || return 1
  hash -r
  for entry in $commands; do
    command -v "$entry" >/dev/null 2>&1 ||
      { echo "error: still no command $entry on the PATH after installing its package" >&2; return 1; }
  done
}
