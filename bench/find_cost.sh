#!/usr/bin/env bash
# What finding by words costs on a long list, against the reference window (the same
# combo box and names, nothing of Tavrin's own), the two interleaved round by round
# (see bench/find_cost_win32.cpp). Figures only.
#
#   bench/find_cost.sh [--x64] [--lines N] [--rounds R] [--utf8] [--poll MS] [--cases LIST]
#     (defaults: i686, 1,000,000 lines, 5 rounds, the code page; --poll: see find_cost;
#      LIST: some of words,paste,burst,close, by default all four)
#
# The list, written here: N lines "entryI=text of entry I ..." with texts of 20-200
# bytes of ASCII and Japanese words (Shift-JIS, or UTF-8 with --utf8), the last line
# "zebra=the last one". No name begins with q, w or v, and the words are placed so:
#   quokka     in the texts of 20 lines among the last 2 % of the list (near);
#   walrus     in the texts of 40 lines among the first 10 % (early);
#   vortex     nowhere (none);
#   zebrafish  in the texts of 12 lines from the middle on: "zebraf" is pasted, and
#              Backspace goes back to "zebra", the last name's start (back).
# Each word is typed a key at a time, each key starting a new search; every key is
# timed on both windows, and on Tavrin the last key to the first screenful of found
# entries and to the search's end, then Backspace, then the peak working set (words).
# Then a plain "q" on the empty field, and 10,000 characters of one-letter words
# ("a a a ...") pasted with Ctrl+V and "quo" typed after them: each key to the field
# showing it, on both windows, and WM_NULL sent to the window while the paste's search
# runs (paste). Last, on a Tavrin of its own started beside the stand-in editor for
# each word: walrus (found early) or quokka (found late), Down and Enter in one burst
# of input as soon as the list is in, to the editor receiving the insertion, or the
# count of rounds where nothing was inserted within 10 s (burst). And the close: the
# reference's, WM_CLOSE to its end, against a picker's, "zebra" and Enter to its end,
# beside the stand-in editor (close).
# With close among the cases, every case runs also on a Tavrin whose list has a full
# memory of use beside it (tavrin+usage: 1,000 names used over the last 30 days).
set -euo pipefail
source "$(dirname "$0")/bench_env.sh"
bench_arch "$@"
set -- "${bench_args[@]}"
lines=1000000 rounds=5 utf8=0 poll=5 cases=words,paste,burst,close
while [ $# -gt 0 ]; do
  case $1 in
    --lines) lines=$2; shift ;;
    --rounds) rounds=$2; shift ;;
    --utf8) utf8=1 ;;
    --poll) poll=$2; shift ;;
    --cases) cases=$2; shift ;;
    *) echo "usage: bench/find_cost.sh [--x64] [--lines N] [--rounds R] [--utf8] [--poll MS] [--cases LIST]" >&2
       exit 2 ;;
  esac
  shift
done
work=build/bench/find-$arch
bench_build Tavrin reference_window find_cost stand_in_editor
mkdir -p "$work"
cp "$build/src/Tavrin.exe" "$build/bench/reference_window.exe" "$build/bench/find_cost.exe" \
  "$build/tools/stand_in_editor.exe" "$work/"
measures=()
for case in ${cases//,/ }; do
  case $case in
    words) measures+=(--word near:quokka:20 --word early:walrus:40 --word none:vortex:0 --back zebraf:12) ;;
    paste) measures+=(--paste 10000:quo) ;;
    burst) measures+=(--burst early:walrus --burst near:quokka) ;;
    close) measures+=(--close zebra) ;;
    *) echo "bench/find_cost.sh: no case $case (words, paste, burst, close)" >&2; exit 2 ;;
  esac
done
list=find_$lines reference_utf8=
# A UTF-8 list: the reference holds its names in UTF-16, as a program that shows them must.
[ "$utf8" = 0 ] || list=${list}_u8 reference_utf8="--utf8 "
[ -f "$work/$list.dat" ] || python3 - "$work/$list.dat" "$lines" "$utf8" <<'PY'
import random, sys
path, lines, utf8 = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1"
rng = random.Random(20261215)
ascii_words = ("mail sig addr greet todo date time name tel fax url note memo header footer reply thanks "
               "regards sorry meeting agenda invoice price order ship track bill pay due remind intro outro "
               "hello bye apology confirm cancel update report summary draft code snippet func class loop "
               "cond ret map set key json xml html css sql select insert delete join group sort limit").split()
japanese = "表示 一覧表 ソース ソート 能力 機能 十分 予定 予約 申請 確認 見積 納品 日付 署名 挨拶 住所 会議".split()
pool = [w for w in ascii_words if not set(w) & set("qwv")] * 3 + japanese
# Fillers of many lengths, so that a text is 20-200 bytes with its "text of entry I".
fillers = []
for _ in range(4096):
    target, words = rng.randint(2, 180), []
    while sum(len(w.encode("utf-8")) + 1 for w in words) < target:
        words.append(rng.choice(pool))
    fillers.append(words)
placed = {}
for k in range(20):
    placed[lines - 2 - k * max(1, lines // 1000)] = "Quokka" if k % 2 else "quokka"
for k in range(40):
    placed[1 + k * max(1, lines // 400)] = "WALRUS" if k % 2 else "walrus"
for k in range(12):
    placed[lines // 2 + k * max(1, lines // 25)] = "zebrafish"
out = []
for i in range(lines - 1):
    words = list(fillers[rng.randrange(len(fillers))])
    if i == 0:
        words.insert(0, "見積")  # the first line tells the list's encoding
    if i in placed:
        words.insert(rng.randrange(len(words) + 1), placed[i])
    out.append(f"entry{i}=text of entry {i} {' '.join(words)}\r\n")
out.append("zebra=the last one\r\n")
text = "".join(out)
lower = text.lower()
for word, count in (("quokka", 20), ("walrus", 40), ("vortex", 0), ("zebraf", 12)):
    assert lower.count(word) == count, (word, lower.count(word))
with open(path, "wb") as file:
    file.write(text.encode("utf-8" if utf8 else "cp932"))
PY

# The same list under a name of its own, with a full memory of use beside it.
usage_commands=()
if [[ ",$cases," == *,close,* ]]; then
  ln -f "$work/$list.dat" "$work/${list}_used.dat"
  python3 - "$work/${list}_used.dat.usage" "$lines" <<'PY'
import random, sys, time
path, lines = sys.argv[1], int(sys.argv[2])
rng, now = random.Random(20261215), int(time.time())
entries = [f"{rng.randint(1, 40)}\t{now - rng.randint(0, 30 * 86400)}\t0\tentry{k}\r\n"
           for k in rng.sample(range(lines - 1), min(1000, lines - 1))]
with open(path, "wb") as file:
    file.write(("TavrinUsage 1\r\n" + "".join(entries)).encode("ascii"))
PY
  usage_commands=(tavrin+usage "Tavrin.exe ${list}_used")
fi

bench_wine
cd "$work"
echo "find_cost ($arch), $list.dat of $lines lines$([ "$utf8" = 1 ] && echo ', UTF-8'), $rounds rounds," \
  "item data read at most every $poll ms; ms, median (min-max); load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$(wine_for find_cost.exe)" find_cost.exe -r "$rounds" --poll "$poll" "${measures[@]}" \
  "$lines" reference "reference_window.exe $reference_utf8$list.dat" tavrin "Tavrin.exe $list" "${usage_commands[@]}" | tr -d '\r'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
