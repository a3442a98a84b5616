# The SDL3 source package the port is built against, and the prefix
# deps.sh installs it in. Sourced by deps.sh, build.sh and fuzz/run.sh.
SDL_VERSION="3.2.10+ds-1"
SDL_ORIG="libsdl3_3.2.10+ds.orig.tar.xz"
SDL_ORIG_SHA256="dede2b1f08d2a7c6c5ec558258de75c846c5e3ea5e5687f8b2f9d896c8467335"
PREFIX="${ORBT_DEPS_PREFIX:-$HOME/.cache/orbt-deps}"
SDL_PREFIX="$PREFIX/sdl3-$SDL_VERSION"
