#!/usr/bin/env bash
# Installs the Debian packages a build needs, only those that are missing.
#   install-deps.sh native   compilers, CMake, test and image libraries
#   install-deps.sh all      the above plus the Windows cross toolchains, Wine, and
#                            access to Debian's source packages (the Windows builds
#                            compile libjpeg-turbo and libpng from them)
set -euo pipefail
what=${1:-native}

packages=(build-essential cmake ninja-build pkg-config python3
          libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
          libsdl2-dev libfreetype-dev libcairo2-dev fonts-dejavu-core fp-utils)
if [ "$what" = all ]; then
  packages+=(g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
             libz-mingw-w64-dev wine64 xvfb xauth clang libclang-rt-14-dev dpkg-dev
             xdotool x11-apps imagemagick)
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# deb-src entries mirroring the Debian archive entries that apt already uses,
# so that `apt-get source` works; added once.
need_update=0
if [ "$what" = all ]; then
  src_list=/etc/apt/sources.list.d/corvane-deb-src.sources
  legacy_list=/etc/apt/sources.list.d/corvane-deb-src.list
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${sudo_cmd[@]}" tee "$src_list" >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
      grep -E '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        "${sudo_cmd[@]}" tee "$legacy_list" >/dev/null
    fi
    need_update=1
  fi
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ $need_update -eq 0 ] && exit 0

"${sudo_cmd[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
