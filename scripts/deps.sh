#!/usr/bin/env bash
# Installs what building and testing the port needs on a Debian machine.
# Idempotent: a second run only checks and returns in a second or two.
#
#   - Debian packages by name (compiler, build tools, test libraries, the
#     development packages SDL3 needs, and what the program uses at run
#     time: Noto Sans, which the build copies beside the program as the
#     modern text's bundled font, and zenity, which SDL's file picker runs
#     on X11 when no desktop portal answers).
#   - SDL3, built from Debian's own source package into a cache prefix
#     outside the clone ($ORBT_DEPS_PREFIX, default ~/.cache/orbt-deps).
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/sdl3.sh"

PACKAGES=(
  g++ clang libclang-rt-14-dev cmake ninja-build ccache pkg-config xz-utils dpkg-dev python3 zip
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev fonts-dejavu-core xvfb xauth
  fonts-noto-core zenity
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxss-dev
  libxfixes-dev libxkbcommon-dev libxtst-dev
  libasound2-dev libpulse-dev libudev-dev libdbus-1-dev
)

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# One dpkg-query for all of them; packages it does not know print nothing.
declare -A installed=()
while read -r name status; do
  if [ "$status" = "install ok installed" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ -f "$SDL_PREFIX/.complete" ]; then
  exit 0
fi

# SDL3 is not packaged for this Debian release: take the source package of
# the next release. The deb-src entry reuses the URI of the machine's own
# Debian source so no host name is written here.
src_list=/etc/apt/sources.list.d/orbt-sdl3-src.sources
if [ ! -f "$src_list" ]; then
  uri=$(grep -h -E '^URIs:.*debian/?$' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1 | awk '{print $2}')
  if [ -z "$uri" ]; then
    uri=$(grep -h -E '^deb +(\[[^]]*\] +)?[a-z]+://[^ ]*debian/? ' /etc/apt/sources.list 2>/dev/null \
          | head -n1 | sed -E 's/^deb +(\[[^]]*\] +)?//' | awk '{print $1}')
  fi
  if [ -z "$uri" ]; then
    echo "deps: no Debian apt source found to take SDL3's source package from" >&2
    exit 1
  fi
  printf 'Types: deb-src\nURIs: %s\nSuites: trixie\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" | as_root tee "$src_list" >/dev/null
  as_root apt-get update -qq
fi

work="$PREFIX/sdl3-build"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
apt-get source --download-only "libsdl3=$SDL_VERSION" >/dev/null 2>&1 || {
  as_root apt-get update -qq
  apt-get source --download-only "libsdl3=$SDL_VERSION"
}
echo "$SDL_ORIG_SHA256  $SDL_ORIG" | sha256sum -c --quiet - || {
  echo "deps: $SDL_ORIG does not have the expected SHA-256" >&2
  exit 1
}
mkdir src
tar -xf "$SDL_ORIG" -C src --strip-components=1
cmake -S src -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$SDL_PREFIX" -DCMAKE_INSTALL_LIBDIR=lib \
  -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF -DSDL_TEST_LIBRARY=OFF -DSDL_STATIC=OFF -DSDL_SHARED=ON \
  -DSDL_WAYLAND=OFF -DSDL_VULKAN=OFF -DSDL_RPATH=ON >/dev/null
cmake --build build
cmake --install build >/dev/null
touch "$SDL_PREFIX/.complete"
cd /
rm -rf "$work"
echo "deps: SDL3 $SDL_VERSION installed in $SDL_PREFIX"
