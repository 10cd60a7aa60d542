#!/bin/sh
# Writes the seed corpora of the fuzz targets into fuzz/seeds/TARGET/ (or
# OUT/TARGET/), from the real data files, from small star file pairs built
# out of the key table with our own star file writer
# (tools/stars/starfiles.py), and from typical command lines, typed values
# and sessions.
# usage: fuzz/make_seeds.sh [OUT]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
out=${1:-"$here/seeds"}
for t in star_files_fuzz colour_file_fuzz map_tables_fuzz key_script_fuzz curve_file_fuzz number_parsers_fuzz \
         host_options_fuzz session_fuzz zone_table_fuzz path_trace_fuzz settings_fuzz zone_file_fuzz atlas_fuzz; do
  mkdir -p "$out/$t"
done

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

def Seed(name, data, index, keys, table=b""):
    blob = struct.pack("<I", len(data)) + data + struct.pack("<I", len(index)) + index
    blob += struct.pack("<I", len(table)) + table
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
# What the star prompt finds beyond the keys: callsigns, prefixes, locators.
table = open(os.path.join(repo, "data", "RUDEZOD.TAB"), "rb").read()
typed = ["W1AW", "DL1ABC", "dl1abc", "4U1UN", "VK9NS", "KH6ABC", "FN31PR", "fn31", "JO01AA12", "GERMNY", "ZONE41",
         "F1ZZZZZ", "USA", "CEUTA  M", "W1AW/KH6", "UA3DFM/9", "W1AW/6", "W1AW/MM", "TX60CNES", "JJ00ZZ",
         "FN31PR12AB", "DOMINICAN REPUBLIC", "VE3ABC", "VO1AA", "//", "W1AW//P"]
Seed("real-typed", data, index, typed, table)
# The table with a damaged line, a short one and one whose stars lie past a small data file.
lines = table.split(b"\n")
Seed("table-damaged", data, index, typed, b"\n".join(lines[:400] + [b"C\tW1AW\t99999"] + lines[400:]))
Seed("table-short", data, index, typed, table[:5000])
small, smallIndex, _ = Subset(24)
Seed("table-past-the-stars", small, smallIndex, typed, table)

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

def Write(target, name, blob):
    with open(os.path.join(os.path.dirname(out), target, name), "wb") as f:
        f.write(blob)

# Curve files: layout and shading, rotation, shift, then the file.
curve = open(os.path.join(repo, "data", "CURV0115.DXS"), "rb").read()
summer = open(os.path.join(repo, "data", "CURV0615.DXS"), "rb").read()
for pick, rotation, shift in ((0, 0, 0), (1, 0, 0), (2, 100, 5), (3, 211, 250)):
    Write("curve_file_fuzz", f"jan15-{pick}", bytes([pick, rotation, shift]) + curve)
Write("curve_file_fuzz", "jun15", bytes([3, 7, 0]) + summer)
Write("curve_file_fuzz", "short", bytes([1, 0, 0]) + curve[:40])
Write("curve_file_fuzz", "two-points", bytes([0, 0, 0]) + struct.pack("<6h", 0, 0, 2, 0, 1, 155) +
      struct.pack("<2h", -1, 0))

# Typed values: parser, three parameters, the text.
values = [(0, 1, 11, 0, "12"), (0, 0, 23, 5, ""), (0, 0x80, 255, 0, "-00128"), (0, 0, 59, 0, " +59"),
          (1, 0, 100, 0, "4E1"), (1, 0, 10, 3, ""), (1, 0xF0, 60, 0, "-1.5E-300"), (1, 0, 255, 0, "1E99999"),
          (2, 0, 2, 31, ""), (2, 0, 4, 0, "31"), (2, 0, 12, 0, "31"), (2, 0, 13, 5, "1"),
          (3, 0, 0, 0, "45N"), (3, 0, 0, 0, "-90"), (3, 0, 0, 0, "90.5S"), (4, 0, 0, 0, "180W"),
          (4, 0, 0, 0, " 75.25E"), (5, 0, 0, 0, "66F"), (5, 0, 0, 0, "245F"), (5, 0, 0, 0, "120N"),
          (6, 0, 0, 0, "12"), (6, 0, 1, 0, "23"), (6, 0, 2, 7, "")]
for n, (parser, a, b, c, text) in enumerate(values):
    Write("number_parsers_fuzz", f"value-{n}", bytes([parser, a, b, c]) + text.encode("latin-1"))

# Paths on the map: the ends, the way and grid, the rotation, and for some a
# latitude table of their own (the bundled one, one turned upside down).
latitudes = open(os.path.join(repo, "data", "LATITUDE.DAT"), "rb").read()
def Real48(b):
    if b[0] == 0:
        return 0.0
    m = int.from_bytes(b[1:6], "little")
    sign = -1 if m >> 39 else 1
    return sign * (1 + (m & ((1 << 39) - 1)) / 2**39) * 2.0 ** (b[0] - 129)
bundled = [Real48(latitudes[6 * i:6 * i + 6]) for i in range(155)]
paths = [((35.7, 139.7, 37.8, -122.4), 0, 0, bundled), ((35.7, 139.7, 37.8, -122.4), 3, 106, bundled),
         ((60, 10, 60, -170), 0, 0, bundled), ((60, 10, 60, -170), 2, -7, []),
         ((40, -74, -40, 106), 1, 0, bundled), ((40, -74, 40, -74), 3, 211, bundled),
         ((0, 0, 0, 179.9999999), 2, 2**31 - 1, bundled[::-1]), ((1e308, -1e308, 90, 180), 1, -2**31, []),
         ((float("nan"), 0, 0, 0), 0, 0, [])]
for n, (ends, pick, rotation, table) in enumerate(paths):
    Write("path_trace_fuzz", f"path-{n}",
          struct.pack("<4dBi", *ends, pick, rotation) + struct.pack(f"<{len(table)}d", *table))

# Command lines: the arguments after the program's name, split at NUL.
lines = [["--headless", "--clock", "12:00:00", "--keys", "<Enter><Enter>xD", "/H"],
         ["--clock=23:59:59", "--screenshot", "map.png", "--transcript=t.txt"],
         ["--drive", "B=/tmp", "--drive=c=data", "/E:1"], ["--keys-file", "<Enter><Enter>x<wait 5>Z"],
         ["--keys-file=ab\ncd"], ["--help"], ["--version"], ["-h"], ["--clock", "24:00:00"], ["--bogus"],
         ["--keys"], ["--clock", "7:5:3"], ["--keys", "<F1>", "--keys", "<nosuch>"],
         ["--clock", "11:00:00", "--batch", "sun", "--clock", "20:00:00"]]
for n, line in enumerate(lines):
    Write("host_options_fuzz", f"line-{n}", "\0".join(line).encode("utf-8"))
lines = [["--settings", "mine", "--headless"], ["--settings=other", "--batch", "sun", "G", "1", "1", "0"]]
for n, line in enumerate(lines):
    Write("host_options_fuzz", f"settings-{n}", "\0".join(line).encode("utf-8"))

# Settings files: every key once, and a few faults.
settings = ["# the shack\nhome = FN31PR\nshort path = on\nlong path = off\nzone times = on\nsun times = off\n"
            "muf bands = on\nunits = mi\nzone 1 = America/New_York\nzone 2 = auto\nzone 3 = Pacific/Chatham\n"
            "clock zone = Asia/Kathmandu\nsolar = 150F\ndisplay extras = on\n",
            "HOME = 40.7N 74W\r\n  Units=KM\r\n", "home = W1AW/6\nzone 1 = Etc/GMT+5\n",
            "units = km\nunits = mi\n", "colour = red\n", "no equals\n", "zone 2 = Europe/Berln\n",
            "solar = 300\n", "home = 95N 74W\n", "home = \x1b[2J\n"]
for n, text in enumerate(settings):
    Write("settings_fuzz", f"file-{n}", text.encode("latin-1"))

# Zone files of the system's tz database, when it is installed: both
# hemispheres, a zone of 45 minutes, one without transitions.
for name in ("America/New_York", "Australia/Sydney", "Pacific/Chatham", "Europe/Dublin", "Etc/GMT+5"):
    path = os.path.join("/usr/share/zoneinfo", name)
    if os.path.isfile(path):
        Write("zone_file_fuzz", name.replace("/", "-"), open(path, "rb").read())

# Sessions: the device byte (bit 2: the keys answer the start-up questions
# themselves), then the keys. F9 is NUL and 0x43, F10 NUL and 0x44; 0xFF and
# a byte n pass n minutes.
esc, f9, f10 = "\x1b", "\x00\x43", "\x00\x44"
sessions = [(0, "xD" + esc), (1, "xC1\r31\r" + esc + "S2\r\rU0\r0\r" + esc),
            (2, "xGU40N\r74W\rU51N\r0\r" + esc + "GU0\r0\rU0\r180\r" + esc),
            (3, "xM6\r15\r100N\rU40N\r74W\rU51N\r0\r" + esc),
            (0, "xL1U40.7N\r74W\rqL3Sjapan\rqS1\r1\r" + esc),
            (0, "xOCZSEOCL" + f9 + "PT1\r30\r" + esc),
            (1, "xOWRE" + f9 + "xD" + esc), (0, "xC4\r20\rxPS1\r" + esc), (0, "xXN" + f10 + "Z"),
            (4, "B\rA\r\rxXY"), (4, "\r\r x" + f9 + f10),
            (1, "xOCA" + f9 + "C1\r1\r\xff\x08\xff\xf0" + esc),
            (3, "xOCS23\r59\r" + f9 + "D\xff\x02" + esc)]
for n, (device, keys) in enumerate(sessions):
    Write("session_fuzz", f"session-{n}", bytes([device]) + keys.encode("latin-1"))
PY
# Zone tables: the flag byte (1: the checksum is made right first), then the
# file: the real table, and small ones of each kind of child.
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 - "$repo" "$out/zone_table_fuzz" <<'PY'
import os, struct, sys, zlib
repo, out = sys.argv[1:]
Leaf, Picture = 0x80000000, 0x40000000

def Table(names, cells, pictures=b""):
    block = b"".join(bytes([len(n)]) + n.encode("ascii") for n in names)
    body = block + b"".join(struct.pack("<I", c) for c in cells) + pictures
    head = b"VSPZONE1" + struct.pack("<IIII", len(names), len(cells) // 4, len(block), len(pictures))
    return head + struct.pack("<I", zlib.crc32(body)) + body

def Write(name, flag, blob):
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes([flag]) + blob)

halves = bytes([2, 1, 0, 2, 0]) + b"".join(bytes([1 if row == 0 else 0, 0xFF]) for row in range(16))
three = bytes([3, 1, 0, 2, 0, 3, 0]) + bytes([0x24] * 64)
Write("small", 0, Table(["Test/One", "Test/Two"],
                        [Leaf | 1, 1, Leaf, Picture, Leaf | 2, Leaf | 2, Leaf | 2, Leaf], halves))
Write("three-zones", 1, Table(["A/B", "C/D", "E/F"], [Picture, Leaf | 3, 1, Leaf, Picture, Leaf, Leaf, Leaf | 1],
                              three))
Write("sea", 0, Table([], [Leaf, Leaf, Leaf, Leaf]))
Write("real", 0, open(os.path.join(repo, "data", "ZONES.DAT"), "rb").read())
PY

# Vector maps: three bytes for the size and the centre, then the file: the
# real map, and small ones with a hole, the 180th meridian, a ring round a
# pole and a border.
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 - "$repo" "$out/atlas_fuzz" <<'PY'
import os, struct, sys
repo, out = sys.argv[1:]

def Map(rings, lines):
    shapes = rings + lines
    head = b"VSPWORLD" + struct.pack("<HHIII", 1, 180, len(rings), len(lines), sum(len(s) for s in shapes))
    body = b"".join(struct.pack("<I", len(s)) for s in shapes)
    body += b"".join(struct.pack("<hh", round(lon * 180), round(lat * 180)) for s in shapes for lon, lat in s)
    return head + body

def Box(w, s, e, n):
    return [(w, s), (e, s), (e, n), (w, n)]

def Write(name, size, blob):
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes(size) + blob)

polar = [(lon, -60) for lon in range(-180, 180, 10)]
Write("square", (40, 20, 128), Map([Box(0, 0, 10, 10)], []))
Write("hole-and-border", (63, 31, 140), Map([Box(0, 0, 15, 15), Box(5, 5, 10, 10)], [[(1, 1), (14, 14)]]))
Write("meridian", (17, 9, 190), Map([Box(175, -5, -175, 5), Box(170, 10, 180, 20), Box(-180, 10, -170, 20)], []))
Write("polar", (7, 30, 0), Map([polar], []))
Write("real", (63, 31, 128), open(os.path.join(repo, "data", "WORLD.VEC"), "rb").read())
PY

echo "seeds in $out"
