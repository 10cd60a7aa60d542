#!/bin/sh
# Writes the seed corpora of the fuzz targets into fuzz/seeds/TARGET/, from
# the real data files and from small star file pairs built out of the key
# table with our own star file writer (tools/stars/starfiles.py).
# usage: fuzz/make_seeds.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
out="$here/seeds"
for t in star_files_fuzz colour_file_fuzz map_tables_fuzz key_script_fuzz; do mkdir -p "$out/$t"; done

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

# Colour files: the first byte picks the screen and .DAT or .CUS.
colours = os.path.join(os.path.dirname(out), "colour_file_fuzz")
for pick, base in ((0, "COLOR-1"), (1, "COLOR-4"), (3, "COLOR-16"), (7, "COLOR-16")):
    with open(os.path.join(repo, "data", base + ".DAT"), "rb") as f:
        body = f.read()
    with open(os.path.join(colours, f"{base}-{pick}"), "wb") as f:
        f.write(bytes([pick]) + body)

# Map tables: layout byte, map table length and bytes, LATITUDE.DAT.
maps = os.path.join(os.path.dirname(out), "map_tables_fuzz")
latitudes = open(os.path.join(repo, "data", "LATITUDE.DAT"), "rb").read()
for pick, name in ((0, "MAPVALC.321"), (1, "MAPVALC.641"), (7, "MAPVALC.641")):
    table = open(os.path.join(repo, "data", name), "rb").read()
    with open(os.path.join(maps, f"{name}-{pick}"), "wb") as f:
        f.write(bytes([pick]) + struct.pack("<I", len(table)) + table + latitudes)

# Key scripts.
scripts = os.path.join(os.path.dirname(out), "key_script_fuzz")
for n, text in enumerate(["<Enter><Enter>xD", "<ENTER><enter><wait 5>Z", "<F1><F10><Up><Down><Left><Right>",
                          "<Home><End><PgUp><PgDn><Ins><Del><Bksp><Tab><Esc><lt>", "ab\n<wait 999999>\r\ncd",
                          "\u00e9\u00ff<f9>", "<wait 12x>", "<nosuch>", "<Enter"]):
    with open(os.path.join(scripts, f"script-{n}"), "wb") as f:
        f.write(text.encode("utf-8"))
PY
echo "seeds in $out"
