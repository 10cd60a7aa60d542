#!/bin/sh
# Writes the seed corpora of the fuzz targets into fuzz/seeds/TARGET/, from
# the real data files and from small star file pairs built out of the key
# table with our own star file writer (tools/stars/starfiles.py).
# usage: fuzz/make_seeds.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
out="$here/seeds"
mkdir -p "$out/star_files_fuzz"

PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 - "$repo" "$out/star_files_fuzz" <<'PY'
import os, struct, sys
from collections import namedtuple
repo, out = sys.argv[1:]
sys.path.insert(0, os.path.join(repo, "tools", "stars"))
from starfiles import DataBytes, IndexBytes

Star = namedtuple("Star", "name latitude longitude")
rows = []
with open(os.path.join(repo, "tests", "stars", "star_keys.tsv"), encoding="ascii") as f:
    for line in f:
        key, name, lat, lon = line.rstrip("\n").split("\t")
        rows.append((key, Star(name, int(lat), int(lon))))

def Seed(name, data, index, keys):
    blob = struct.pack("<I", len(data)) + data + struct.pack("<I", len(index)) + index
    blob += "\n".join(keys).encode("ascii")
    with open(os.path.join(out, name), "wb") as f:
        f.write(blob)

def Subset(count):
    picked = rows[:: max(1, len(rows) // count)][:count]
    stars, numbers, keyRefs = [], {}, []
    for key, star in picked:
        if star not in numbers:
            stars.append(star)
            numbers[star] = len(stars)
        keyRefs.append((key.encode("ascii"), numbers[star]))
    return DataBytes(stars), IndexBytes(keyRefs), [k for k, _ in picked]

for count in (1, 5, 24, 25, 120, 700):
    data, index, keys = Subset(count)
    probes = keys[:3] + [keys[-1], keys[0] + " ", keys[0].lower(), keys[0][:-1] or "X", "ZZZZZZZZZ"]
    Seed(f"subset-{count}", data, index, probes)

data = open(os.path.join(repo, "data", "RUDEZOD.DAT"), "rb").read()
index = open(os.path.join(repo, "data", "RUDEZOD.NDX"), "rb").read()
Seed("real", data, index, [k for k, _ in rows[::500]] + ["W", "W ", "w"])
PY
echo "seeds in $out"
