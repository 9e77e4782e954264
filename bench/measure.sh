#!/usr/bin/env bash
# Measures the built Tavrin.exe against the reference window (bench/reference_window_win32.cpp:
# the same window, manifest, font and names, and nothing else) under Wine, and prints for
# every list the median of the per-round ratios Tavrin / reference, with their range:
# start to visible window, each of three typed keys that no name starts with, peak
# working set, private bytes, and close request to process end. Figures only; nothing
# passes or fails on a time.
#
#   bench/measure.sh [--quick] [--x64] [--rounds N] [--smoke]
#
#   --quick     lists of 1,000 and 100,000 lines only (about a minute; the full run with
#               1,000,000 lines takes about four)
#   --x64       the x86_64 build (build/win64) instead of the i686 one (build/win32)
#   --rounds N  counted rounds for every list (default 15, 9 and 5 by list size)
#   --smoke     one round on the 1,000-line list in the present Wine session and display,
#               unpinned and unbuilt: checks only that figures come out (scripts/test)
#
# The two programs run interleaved (A B A B ...) after one warm-up round (which also
# creates Tavrin.ini), in a Wine prefix of their own (build/wineprefix-bench, with
# Managed=N so that closing does not wait for a window manager) on an Xvfb of their own.
# Xvfb, wineserver, the probe and the programs it starts share one CPU (BENCH_CPU,
# default the last one): wake-ups across CPUs make Wine's timings erratic here.
# The lists are made by bench/make_lists.py into build/bench/lists; Tavrin finds its
# list beside its program file, so both programs are copied beside the lists.
set -euo pipefail
cd "$(dirname "$0")/.."

arguments=("$@")
arch=win32 quick=0 smoke=0 rounds=
while [ $# -gt 0 ]; do
  case $1 in
    --quick) quick=1 ;;
    --x64) arch=win64 ;;
    --smoke) smoke=1 ;;
    --rounds) rounds=$2; shift ;;
    *) echo "usage: bench/measure.sh [--quick] [--x64] [--rounds N] [--smoke]" >&2; exit 2 ;;
  esac
  shift
done
build=build/$arch
work=build/bench/$arch
sizes=(1000 100000 1000000)
[ "$quick" = 1 ] && sizes=(1000 100000)
if [ "$smoke" = 1 ]; then sizes=(1000) rounds=1; fi
cpu=${BENCH_CPU:-$(($(nproc) - 1))}
[ "$smoke" = 1 ] && cpu=unpinned

# Rounds and the pause after the keys (before memory is taken), by list size: a
# program that goes on adding names after its window shows has finished by then.
rounds_for() { if [ -n "$rounds" ]; then echo "$rounds"; else case $1 in 1000) echo 15 ;; 100000) echo 9 ;; *) echo 5 ;; esac; fi; }
settle_for() { case $1 in 1000) echo 200 ;; 100000) echo 1000 ;; *) echo 6000 ;; esac; }

prepare() {
  if [ "$smoke" = 0 ]; then
    bash scripts/setup >/dev/null
    local toolchain=cmake/mingw-i686.cmake
    [ "$arch" = win64 ] && toolchain=cmake/mingw-x86_64.cmake
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_TOOLCHAIN_FILE=$toolchain >/dev/null
    cmake --build "$build" -j2 --target Tavrin window_probe reference_window >/dev/null
  fi
  local missing=()
  for n in "${sizes[@]}"; do [ -f "build/bench/lists/list_$n.dat" ] || missing+=("$n"); done
  [ ${#missing[@]} -eq 0 ] || python3 bench/make_lists.py build/bench/lists "${missing[@]}"
  mkdir -p "$work"
  rm -f "$work/Tavrin.ini"
  cp "$build/src/Tavrin.exe" "$build/bench/window_probe.exe" "$build/bench/reference_window.exe" "$work/"
  for n in "${sizes[@]}"; do
    cmp -s "build/bench/lists/list_$n.dat" "$work/list_$n.dat" || cp "build/bench/lists/list_$n.dat" "$work/"
  done
}

if [ -z "${BENCH_INSIDE:-}" ]; then
  prepare
  if [ "$smoke" = 1 ]; then
    export BENCH_INSIDE=1
  else
    unset DISPLAY
    BENCH_INSIDE=1 BENCH_CPU=$cpu TAVRIN_WINEPREFIX=$PWD/build/wineprefix-bench \
      exec taskset -c "$cpu" "$0" "${arguments[@]}"
  fi
fi

# From here on everything started inherits the CPU (unless --smoke).
source scripts/wine-env
ensure_wine_prefix
ensure_display
if [ "$smoke" = 0 ]; then
  /usr/lib/wine/wineserver -p  # one wineserver for the whole run, ended on exit
  trap '/usr/lib/wine/wineserver -k 2>/dev/null; stop_display' EXIT
else
  # A display of our own goes once Wine's programs on it have ended.
  trap '[ -z "$xvfb_pid" ] || timeout 20 /usr/lib/wine/wineserver -w; stop_display' EXIT
fi
wine=$(wine_for "$work/Tavrin.exe")
results=$PWD/$work/results-$(date +%Y%m%d-%H%M%S).txt
cd "$work"

echo "Tavrin.exe $(stat -c %s Tavrin.exe) bytes ($arch); $("$wine" --version); LC_ALL=$LC_ALL; CPU $cpu" |
  tee "$results"
for n in "${sizes[@]}"; do
  r=$(rounds_for "$n")
  echo "== list_$n.dat, $n lines, rounds: $r; each program's median (min-max), then Tavrin / reference" \
    "per round, median (min-max)" | tee -a "$results"
  completed=1
  "$wine" window_probe.exe -v -r "$r" -w 1 --keys 2qz --settle "$(settle_for "$n")" \
    reference "reference_window.exe list_$n.dat" tavrin "Tavrin.exe list_$n" | tr -d '\r' >>"$results" || completed=0
  figures=$(sed -n '/^== list_'"$n"'\.dat/,$p' "$results" | grep -v '^#' | tail -n +2)
  echo "$figures"
  if [ "$completed" = 0 ]; then echo "(some runs failed; see $results)"; fi
  if [ "$smoke" = 1 ] && { [ "$completed" = 0 ] || ! grep -q '^close .*tavrin/reference [0-9]' <<<"$figures"; }; then
    echo "smoke run: no figures" >&2
    exit 1
  fi
done
echo "all runs: $results"
