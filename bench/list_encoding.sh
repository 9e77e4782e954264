#!/usr/bin/env bash
# Prints what finding a list's encoding costs against loading the list, natively and
# optimised, on the 1,000,000-line list of bench/make_lists.py in the code page and
# the same list saved as UTF-8 without a mark (or on the list files given). Figures
# only; nothing passes or fails on a time.
#
#   bench/list_encoding.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build/bench-native -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench-native -j2 --target list_encoding_bench >/dev/null
if [ $# -eq 0 ]; then
  lists=build/bench/lists
  [ -f $lists/list_1000000.dat ] || python3 bench/make_lists.py $lists 1000000
  [ -f $lists/list_1000000_u8.dat ] || iconv -f CP932 -t UTF-8 $lists/list_1000000.dat >$lists/list_1000000_u8.dat
  set -- $lists/list_1000000.dat $lists/list_1000000_u8.dat
fi
build/bench-native/bench/list_encoding_bench "$@"
