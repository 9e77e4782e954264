# Sourced by the bench scripts that run Tavrin under Wine: what each of them needs
# before it measures, written once. Sourcing it moves to the repository's root.
#
#   source "$(dirname "$0")/bench_env.sh"
#   bench_arch "$@"; set -- "${bench_args[@]}"  # --x64 taken out: $arch, $build
#   ... the script's own options, its programs and lists ...
#   bench_build TARGET...                        # the targets of $build, built for $arch
#   bench_wine                                   # Wine and a display, ended on exit
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The build: win32 (i686, the default) or, with --x64, win64 (x86_64) in build/$arch.
# The other arguments are left in bench_args, in their order.
bench_arch() {
  arch=win32 bench_args=()
  local argument
  for argument in "$@"; do
    if [ "$argument" = --x64 ]; then arch=win64; else bench_args+=("$argument"); fi
  done
  build=build/$arch
}

# Installs what the machine lacks, configures the build tree and builds the targets.
bench_build() {
  local toolchain=cmake/mingw-i686.cmake
  [ "$arch" = win64 ] && toolchain=cmake/mingw-x86_64.cmake
  bash scripts/setup >/dev/null
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_TOOLCHAIN_FILE=$toolchain >/dev/null
  cmake --build "$build" -j2 --target "$@" >/dev/null
}

# The benches' own Wine prefix (Managed=N: a window closes without waiting 2 s for a
# window manager) and an Xvfb of their own; the wineserver and the display end with
# the script.
bench_wine() {
  export TAVRIN_WINEPREFIX=$PWD/build/wineprefix-bench
  unset DISPLAY
  source scripts/wine-env
  ensure_wine_prefix
  ensure_display
  trap '/usr/lib/wine/wineserver -k 2>/dev/null; stop_display' EXIT
}
