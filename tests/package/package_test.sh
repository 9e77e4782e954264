#!/usr/bin/env bash
# Checks the release zips that scripts/package writes: both exist, hold exactly the
# shipped files, the programs are the build's own bytes, the guide is Shift-JIS with
# CR LF, and a second run gives the same bytes. Then unpacks the zip that runs here
# into a folder whose name holds a blank, Japanese characters and characters beyond
# the code page (𠮷, Hangul) and uses it under Wine (tests/package/unpacked_run.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/package >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt)
work=build/package-test
rm -rf "$work" && mkdir -p "$work/first"
cp dist/Tavrin-"$version"-win{32,64}.zip "$work/first/"

# Fresh file times on the inputs must not reach the zips.
touch examples/tavrin.dat LICENSE docs/readme.txt
bash scripts/package >/dev/null
for arch in win32 win64; do
  cmp "$work/first/Tavrin-$version-$arch.zip" "dist/Tavrin-$version-$arch.zip" ||
    { echo "package test: two runs gave different $arch zips" >&2; exit 1; }
done

python3 - "$version" <<'PY'
import subprocess, sys, zipfile
version = sys.argv[1]
expected_names = ["Tavrin.exe", "sample.dat", "readme.txt", "LICENSE.txt"]
licence = open("LICENSE", "rb").read().replace(b"\n", b"\r\n")
failures = []
def check(ok, what):
    if not ok: failures.append(what)

for arch in ("win32", "win64"):
    archive = zipfile.ZipFile(f"dist/Tavrin-{version}-{arch}.zip")
    names = archive.namelist()
    check(names == expected_names, f"{arch}: entries {names}")
    if names != expected_names: continue
    check(len({info.date_time for info in archive.infolist()}) == 1, f"{arch}: entries with different times")
    check(archive.read("Tavrin.exe") == open(f"build/{arch}/src/Tavrin.exe", "rb").read(),
          f"{arch}: Tavrin.exe differs from the build's")
    check(archive.read("sample.dat") == open("examples/tavrin.dat", "rb").read(), f"{arch}: sample.dat differs")
    check(archive.read("LICENSE.txt") == licence, f"{arch}: LICENSE.txt is not the licence with CR LF")
    guide = archive.read("readme.txt")
    # iconv refuses any byte sequence that is not Shift-JIS (code page 932).
    decoded = subprocess.run(["iconv", "-f", "CP932", "-t", "UTF-8"], input=guide, capture_output=True)
    check(decoded.returncode == 0, f"{arch}: readme.txt is not valid Shift-JIS")
    check(guide.endswith(b"\r\n") and guide.count(b"\n") == guide.count(b"\r\n") == guide.count(b"\r"),
          f"{arch}: readme.txt has line ends other than CR LF")
    text = decoded.stdout.decode("utf-8", "replace")
    for needed in (f"Tavrin {version}", "外部ツール", "Tavrin.ini", "Ctrl+D", "sample", "MIT"):
        check(needed in text, f"{arch}: readme.txt does not mention {needed}")
for failure in failures: print("package test:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
PY

source scripts/wine-env
if can_run_32bit; then arch=win32; else arch=win64; fi
bash tests/package/unpacked_run.sh "$arch"
