#!/usr/bin/env bash
# What the keys that type no character cost on a long list once it is all in the
# drop-down: Delete, Shift+Insert, F4, Enter on a name in no line and Enter on the last
# name (see bench/key_cost_win32.cpp). With --against, another Tavrin.exe (an earlier
# build, say) is measured in the same rounds. Figures only.
#
#   bench/key_cost.sh [--x64] [--lines N] [--rounds R] [--utf8] [--against PATH]
#     (defaults: i686, 1,000,000 lines and one more, 5 rounds, the code page)
set -euo pipefail
source "$(dirname "$0")/bench_env.sh"
bench_arch "$@"
set -- "${bench_args[@]}"
lines=1000000 rounds=5 utf8=0 against=
while [ $# -gt 0 ]; do
  case $1 in
    --lines) lines=$2; shift ;;
    --rounds) rounds=$2; shift ;;
    --utf8) utf8=1 ;;
    --against) against=$(realpath "$2"); shift ;;
    *) echo "usage: bench/key_cost.sh [--x64] [--lines N] [--rounds R] [--utf8] [--against PATH]" >&2; exit 2 ;;
  esac
  shift
done
work=build/bench/keys-$arch
bench_build Tavrin key_cost
mkdir -p "$work/now" "$work/against"
cp "$build/src/Tavrin.exe" "$work/now/"
cp "$build/bench/key_cost.exe" "$work/"
python3 - "$work/now/keys.dat" "$lines" "$utf8" <<'PY'
import sys
path, lines, utf8 = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1"
body = "".join(f"entry{i}=text of entry {i}\r\n" for i in range(lines)) + "zebra=the last one\r\n"
if utf8:
    body = "é=first\r\n" + body  # one character beyond ASCII makes it UTF-8
with open(path, "w", encoding="utf-8" if utf8 else "ascii", newline="") as out:
    out.write(body)
PY
entries=$((lines + 1 + utf8))
commands=(tavrin "now\\Tavrin.exe keys")
if [ -n "$against" ]; then
  cp "$against" "$work/against/Tavrin.exe"
  cp "$work/now/keys.dat" "$work/against/"
  commands=(before "against\\Tavrin.exe keys" "${commands[@]}")
fi

bench_wine
cd "$work"
echo "key_cost ($arch), keys.dat of $entries lines$([ "$utf8" = 1 ] && echo ', UTF-8'); ms, median (min-max)"
"$(wine_for key_cost.exe)" key_cost.exe -r "$rounds" "$entries" zebra "${commands[@]}" | tr -d '\r'
