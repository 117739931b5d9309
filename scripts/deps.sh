# Installs the Debian packages the build needs, if any is missing. Sourced by play and test.
GOLDIRON_PACKAGES="build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
libsdl2-mixer-dev libsqlite3-dev libpugixml-dev rapidjson-dev libfontconfig-dev fonts-nanum \
libgtest-dev libgmock-dev libbenchmark-dev locales zlib1g-dev xvfb x11-utils xfonts-base"

# What ./scripts/bench needs besides: a virtual X display, real mouse input in it, arithmetic.
GOLDIRON_BENCH_PACKAGES="xvfb xauth xdotool bc"

# goldiron_install_deps [EXTRA_PACKAGES...]
goldiron_install_deps() {
  local missing=""
  for p in $GOLDIRON_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}
