#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libtweeny-dev libmd-dev libcli11-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-nanum
  libx11-dev libxext-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The desktop tests run the game in a virtual X server and read its window back.
  xvfb xdotool x11-apps
  # bench/desktop.sh
  perl x11-utils
  # The kill test (scripts/kill-clears): the game killed at its writes
  strace python3
  # The browser build (Emscripten, the fonts cut to the game's characters as WOFF2) and its tests
  # in headless chromium.
  emscripten fonttools python3-brotli chromium
  # The install test: the desktop entry, the AppStream file and the Debian package checked, the
  # package's library dependencies found (dpkg-shlibdeps, file).
  desktop-file-utils appstream lintian dpkg-dev file
  # ... and a ~/.local install started from its desktop entry (gio launch), its window read (xprop)
  libglib2.0-bin
)
# The machine's Node.js runs Emscripten and the browser tests; Debian's when there is none.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  # The status's last word: a package waiting on a trigger (another install's, often) is as
  # installed and configured as one that is not.
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "${status##* }" in
    installed | triggers-pending | triggers-awaited) ;;
    *) missing+=("$p") ;;
  esac
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# Another apt or an unattended upgrade may hold dpkg's lock for a while: wait for it.
apt=(apt-get -o DPkg::Lock::Timeout=600)
echo "Installing: ${missing[*]}"
"${sudo[@]}" "${apt[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
