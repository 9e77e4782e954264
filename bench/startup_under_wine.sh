#!/usr/bin/env bash
# Prints how long Tavrin takes from its start until its window is visible, for
# snippet lists of several sizes, under Wine on a virtual display of its own.
# Xvfb, wineserver and the program are pinned to one CPU: cross-CPU wake-ups make
# Wine timings erratic on small machines. Figures only; nothing passes or fails.
#   bench/startup_under_wine.sh [build dir, default build/win64] [line counts...]
set -euo pipefail
[ -n "${TAVRIN_PINNED:-}" ] || TAVRIN_PINNED=1 exec taskset -c 0 "$0" "$@"
cd "$(dirname "$0")/.."
build=${1:-build/win64}; shift || true
counts=("$@"); [ ${#counts[@]} -gt 0 ] || counts=(0 1000 10000 100000)

export TAVRIN_WINEPREFIX=${TAVRIN_WINEPREFIX:-$PWD/build/wineprefix-bench}
source scripts/wine-env
ensure_wine_prefix
ensure_display
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
cp "$build/src/Tavrin.exe" "$work/"
wine=$(wine_for "$work/Tavrin.exe")
cd "$work"

for count in "${counts[@]}"; do
  python3 -c "import sys
with open('list$count.dat', 'wb') as f:
    for i in range($count): f.write(b'name%07d=text of snippet %d\r\n' % (i, i))"
  best=
  for run in 1 2 3; do
    start=$(date +%s%N)
    "$wine" Tavrin.exe "list$count" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^Tavrin - \*list$count\$" >/dev/null 2>&1; do sleep 0.01; done
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  printf '%8d lines: window visible after %6d ms (best of 3)\n' "$count" "$best"
done
