# Sourced by ./run, ./test and ./bench: installs the Debian packages that are
# missing and configures and builds one build folder.

# The build's packages, one a line, listed where the README points.
mapfile -t BUILD_PACKAGES < <(sed 's/#.*//; /^[[:space:]]*$/d' "$(dirname "${BASH_SOURCE[0]}")/build-packages.txt")
# The desktop tests on Wayland: GNOME's compositor with Xwayland, its
# remote-desktop portal, Qt's Wayland plugin and the accessibility bus that
# answers the portal's permission dialog; KDE's compositor and portal (which
# is a Qt 5 program and needs Qt 5's Wayland plugin), and wl-copy, through
# which the case changer reaches KDE's Wayland clipboard.
WAYLAND_TEST_PACKAGES=(mutter xwayland xdg-desktop-portal xdg-desktop-portal-gnome qt6-wayland
                       at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi dbus-bin
                       kwin-wayland xdg-desktop-portal-kde qtwayland5 wl-clipboard)

# The file systems of sticks, cards and Windows partitions, made on loop
# devices and mounted through FUSE by the tests of runs on them.
VOLUME_TEST_PACKAGES=(exfat-fuse exfatprogs fusefat dosfstools ntfs-3g fuse3)

# Installs the named Debian packages that are not installed yet.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_tree DIR BUILD_TYPE [cmake options...] [-- targets...]
build_tree() {
  local dir=$1 type=$2 options=() targets=()
  shift 2
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
  [ $# -gt 0 ] && shift && targets=(--target "$@")
  # Where ccache is installed, checkouts of the same tree share their objects.
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$ROOT"
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${options[@]}" >/dev/null
  cmake --build "$dir" "${targets[@]}"
}

# start_private_desktop [FIRST_DISPLAY]: a private Xvfb with openbox on a free
# display number from FIRST_DISPLAY (default 90) on; sets `display`, `xvfb`
# and `wm`, and returns once both answer (the window manager names its check
# window on the root). The caller kills "$wm" and "$xvfb".
start_private_desktop() {
  local first=${1:-90}
  display=:$((first + RANDOM % 100))
  while [ -e "/tmp/.X11-unix/X${display#:}" ]; do display=:$((first + RANDOM % 100)); done
  # -noreset: a server reset when the probe below disconnects would turn the window manager away.
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}
