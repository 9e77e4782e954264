#!/usr/bin/env bash
# Unpacks a release zip that scripts/package wrote (win32 or win64) into a folder whose
# name holds a blank, Japanese characters and characters beyond the code page (𠮷,
# Hangul) and uses it under Wine with the stand-in
# editor (tests/package/unpacked_run_test.cpp). package_test.sh runs it for the zip that
# runs here; scripts/test-i686-emulated runs it for the win32 zip through user-mode
# emulation.
#   bash tests/package/unpacked_run.sh win32
set -euo pipefail
cd "$(dirname "$0")/../.."
arch=$1

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "build/$arch/CMakeCache.txt")
cmake --build "build/$arch" -j2 --target unpacked_run_test >/dev/null
unpacked="$PWD/build/package-test/$arch/ツール 置き場/𠮷野 한국/Tavrin"
rm -rf "$unpacked" && mkdir -p "$unpacked"
python3 -m zipfile -e "dist/Tavrin-$version-$arch.zip" "$unpacked"

source scripts/wine-env
ensure_wine_prefix
ensure_display
trap stop_display EXIT
test_exe=build/$arch/tests/package/unpacked_run_test.exe
TAVRIN_UNPACKED="Z:${unpacked//\//\\}" "$(wine_for "$test_exe")" "$test_exe"
echo "package test: ok ($arch zip run from $unpacked)"
