#!/usr/bin/env bash
# What one key costs while a long list is still going into the drop-down, for the keys
# whose entry the fill has not reached yet: a key that completes to the last name ("z"),
# a paste of the last name (Ctrl+V), and a key that only a bracketed entry matches
# ("q"). Each is typed as soon as the window takes input, against the reference window
# (which shows only once every name is in), interleaved. Figures only.
#
#   bench/fill_keys.sh [--x64] [--lines N] [--rounds R]     (defaults: i686, 300,000, 5)
set -euo pipefail
source "$(dirname "$0")/bench_env.sh"
bench_arch "$@"
set -- "${bench_args[@]}"
lines=300000 rounds=5
while [ $# -gt 0 ]; do
  case $1 in
    --lines) lines=$2; shift ;;
    --rounds) rounds=$2; shift ;;
    *) echo "usage: bench/fill_keys.sh [--x64] [--lines N] [--rounds R]" >&2; exit 2 ;;
  esac
  shift
done
work=build/bench/fill-$arch
bench_build Tavrin window_probe reference_window
mkdir -p "$work"
cp "$build/src/Tavrin.exe" "$build/bench/window_probe.exe" "$build/bench/reference_window.exe" "$work/"
python3 - "$work/fill.dat" "$lines" <<'PY'
import sys
path, lines = sys.argv[1], int(sys.argv[2])
with open(path, "w", newline="") as out:
    out.writelines(f"entry{i}=text of entry {i}\r\n" for i in range(lines))
    out.write("[quux]=bracketed\r\nzebra=the last one\r\n")
PY

bench_wine
wine=$(wine_for "$work/Tavrin.exe")
cd "$work"
echo "Tavrin.exe ($arch), fill.dat of $((lines + 2)) lines; key1 in ms, median (min-max)"
for case in "z:completes to the last name" $'\x16:pastes the last name' "q:a bracketed entry only"; do
  echo "== ${case#*:}"
  "$wine" window_probe.exe -r "$rounds" -w 1 --keys "${case%%:*}" --clipboard zebra \
    reference "reference_window.exe fill.dat" tavrin "Tavrin.exe fill" | tr -d '\r' | grep -E '^(visible|key1) '
done
