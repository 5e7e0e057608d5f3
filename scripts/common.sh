# Shared by the set-up commands: installs what is missing, then configures and builds.
# Sourced, not run.

QUORVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Everything the build, the programs and the tests need, as Debian 12 packages.
QUORVANE_PACKAGES=(
  cmake ninja-build g++ make pkg-config libcli11-dev
  qt6-base-dev libgl-dev libjpeg-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  avra gcc-avr binutils-avr avr-libc simavr libsimavr-dev gdb-avr avrdude
  fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth xdotool imagemagick x11-utils libxdamage-dev libxtst-dev openbox wmaker
  clang libclang-rt-14-dev valgrind clang-format
  desktop-file-utils appstream dpkg-dev file time groff-base bash-completion
)

# The Windows build of quorvane-cli and the wine that runs its tests: only the test command's
# Windows stage needs them, so the set-up of the programs does without.
QUORVANE_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# configure_and_build PRESET [cmake options...]: configures and builds with a preset of
# CMakePresets.json (dev, asan, fuzz, release), in the preset's folder; the options go to the
# configure step. A folder that was configured with another generator is configured afresh.
configure_and_build() {
  local preset=$1; shift
  local cache
  cache=$QUORVANE_ROOT/$(preset_folder "$preset")/CMakeCache.txt
  if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
    set -- --fresh "$@"
  fi
  cmake --preset "$preset" "$@"
  cmake --build --preset "$preset" -j "$(nproc)"
}

# The folder, under the source tree, that a configure preset builds in: build/ for dev, and
# build-NAME/ for each other one.
preset_folder() {
  if [ "$1" = dev ]; then echo build; else echo "build-$1"; fi
}
