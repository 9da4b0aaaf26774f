#!/usr/bin/env bash
# Builds the catalogue reader's libFuzzer target with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs it: scripts/fuzz-catalogue.sh [seconds] (default 60).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
out=${FUZZ_DIR:-$top/build-fuzz}
mkdir -p "$out/corpus"
sources=(
  "$top/fuzz/catalogue_fuzzer.cpp"
  "$top"/player/catalogue/{cataloguefile,stationrec,stationtable}.cpp
  "$top"/common/{codepage,decimal,paths}.cpp
)
clang++ -std=c++20 -O1 -g -I"$top" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "${sources[@]}" -o "$out/catalogue_fuzzer"
# Seeds: an empty catalogue header, a small valid catalogue and an old-form file.
printf '\x05:2.14' | head -c 858 > "$out/corpus/header" || true
python3 - "$out/corpus" <<'PY'
import sys, os
d = sys.argv[1]
def short(text, room):
    b = text.encode('cp1252')[:room]
    return bytes([len(b)]) + b + bytes(room - len(b))
header = short(':2.14', 100).ljust(858, b'\0')
rec = (short('Jazz One', 100) + short('http://a.test/s', 254) + short('http://a.test', 254) + short('English', 30)
       + short('France', 30) + short('Jazz', 30) + short('128k', 10) + short('desc', 100) + b'\0\1'
       + (45000.5).hex().encode()[:0] + bytes(8) + b'\1' + short('', 30))
open(os.path.join(d, 'small'), 'wb').write(header + rec * 3)
old = short('hdr', 100) + short('', 254) + short('', 254)
old += short('Old', 100) + short('http://o.test', 254) + short('', 254)
open(os.path.join(d, 'old'), 'wb').write(old)
PY
"$out/catalogue_fuzzer" -max_total_time="$seconds" -max_len=1300000 -rss_limit_mb=4096 "$out/corpus"
