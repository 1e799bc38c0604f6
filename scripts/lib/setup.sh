# Shared by scripts/run and scripts/test: installs what the build and the tests need from
# Debian's packages (skipping what is present) and configures and builds one build folder.

LN_ROOT=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")/../.." && pwd)

# Build tools and libraries, the real fonts the tests read, and fontTools for the fixtures
# and the cross-check against real fonts.
LN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libfreetype-dev libfontconfig-dev fontconfig nettle-dev
  libgtest-dev libbenchmark-dev
  python3 python3-fonttools
  fonts-dejavu fonts-noto-core fonts-liberation2
  # The GUI test under random input: its own X display, synthetic input, the window closer.
  xvfb xdotool python3-xlib
  # Programs users open our exports with, and the CFF font the reader tests export from
  # (Ghostscript brings it too). LibreOffice and Inkscape are large: only scripts/check-exports
  # installs them.
  librsvg2-bin ghostscript fonts-urw-base35
)

ln_install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ln_configure DIR [cmake options...]: warnings in our own code fail the build here; options
# given later win.
ln_configure() {
  local dir=$1
  shift
  cmake -S "$LN_ROOT" -B "$LN_ROOT/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLN_WERROR=ON "$@"
}

# ln_build DIR [cmake options...]: configure and build everything
ln_build() {
  ln_configure "$@"
  cmake --build "$LN_ROOT/$1"
}
