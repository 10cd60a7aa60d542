#!/usr/bin/python3
"""Checks the star files against the key table.

usage: check.py DATA_DIR KEY_TABLE [ADDED_KEY_TABLE]

Reads RUDEZOD.DAT and RUDEZOD.NDX on their own terms (nothing of the writer is
used) and walks the index from its root page: every page reached once and
every page of the file reached, 1..24 items a page, all leaves at one depth,
pages other than the root at least half full, keys ascending through an
in-order walk, child references and data references inside their files. Then
every key of the table is looked up by the program's search (binary search on
each page, then the left child when high = 0, else the right child of item
high) and must give the table's name and position; a longer text that starts
with an 8-character key must find the same, and the key cut short by one
character must not be found unless it is itself in the table. When the data
directory holds MAPVALC.321 and LATITUDE.DAT, every zone star must also stand
on a land cell of that map, found as the program finds a position's cell.
The star table RUDEZOD.TAB, when there, must have its header, one entity
line for each entity star in order, its callsigns and names sorted and
unique, and star numbers and positions inside their bounds.
Prints the counts; exits with 1 and the first fault found otherwise.
"""
import os
import struct
import sys

KEY_LENGTH = 8
PAGE_ITEMS = 24
PAGE_SIZE = (KEY_LENGTH + 5) * PAGE_ITEMS + 3
DATA_SIZE = 32


class Fault(Exception):
    pass


def Expect(condition, message):
    if not condition:
        raise Fault(message)


def Records(data, size, what):
    Expect(len(data) >= size and len(data) % size == 0,
           f"{what}: {len(data)} bytes is no whole number of {size}-byte records")
    return [data[i:i + size] for i in range(0, len(data), size)]


def ReadPage(raw):
    count, left = struct.unpack_from("<Bh", raw, 0)
    items = []
    for i in range(count):
        ref, right, length = struct.unpack_from("<hhB", raw, 3 + 13 * i)
        Expect(length <= KEY_LENGTH, f"key length {length}")
        key = raw[3 + 13 * i + 5:3 + 13 * i + 5 + length]
        items.append((key, ref, right))
    return count, left, items


def ReadStar(raw):
    length = raw[2]
    Expect(length <= 25, f"name length {length}")
    name = raw[3:3 + length].decode("ascii")
    lat, lon = struct.unpack_from("<hh", raw, 28)
    return name, lat, lon


def SearchKey(pages, root, key):
    """The program's B-tree search; the data reference or None."""
    key = key[:KEY_LENGTH]
    page = root
    while page != 0:
        count, left, items = pages[page]
        low, high = 1, count
        while True:
            middle = (low + high) // 2
            itemKey = items[middle - 1][0]
            if key <= itemKey:
                high = middle - 1
            if key >= itemKey:
                low = middle + 1
            if high < low:
                break
        if low - high > 1:
            return items[middle - 1][1]
        page = left if high == 0 else items[high - 1][2]
    return None


def CheckIndex(ndx, recordCount):
    """Walks the index; returns (pages, root, in-order keys, depth)."""
    records = Records(ndx, PAGE_SIZE, "index")
    first, free, root, word4 = struct.unpack_from("<hhhh", records[0], 0)
    Expect((first, free, word4) == (0, 0, 0), f"index header words {first} {free} {root} {word4}")
    Expect(records[0][8:] == bytes(PAGE_SIZE - 8), "index header past word 4 is not zero")
    pageCount = len(records) - 1
    Expect(0 <= root <= pageCount, f"root page {root} outside 0..{pageCount}")
    Expect((root == 0) == (pageCount == 0), "root page 0 with pages in the file, or the reverse")
    pages = {n: ReadPage(records[n]) for n in range(1, pageCount + 1)}

    seen, keys, leafDepths = set(), [], set()

    def Walk(number, depth):
        Expect(1 <= number <= pageCount, f"child page {number} outside 1..{pageCount}")
        Expect(number not in seen, f"page {number} reached twice")
        seen.add(number)
        count, left, items = pages[number]
        Expect(1 <= count <= PAGE_ITEMS, f"page {number}: {count} items")
        Expect(number == root or count >= PAGE_ITEMS // 2, f"page {number}: only {count} items")
        leaf = left == 0
        for key, ref, right in items:
            Expect(1 <= ref < recordCount, f"page {number}: key {key!r} data reference {ref}")
            Expect((right == 0) == leaf, f"page {number}: mixed leaf and inner items")
        if leaf:
            leafDepths.add(depth)
            keys.extend(key for key, _, _ in items)
            return
        Walk(left, depth + 1)
        for key, ref, right in items:
            keys.append(key)
            Walk(right, depth + 1)

    if root:
        Walk(root, 1)
    Expect(len(seen) == pageCount, f"{pageCount - len(seen)} pages never reached")
    Expect(len(leafDepths) <= 1, f"leaves at depths {sorted(leafDepths)}")
    for a, b in zip(keys, keys[1:]):
        Expect(a < b, f"keys out of order: {a!r} then {b!r}")
    return pages, root, keys, (leafDepths.pop() if leafDepths else 0)


def ReadKeyTable(path):
    table = {}
    with open(path, encoding="ascii", newline="\n") as f:
        for lineNo, line in enumerate(f, 1):
            fields = line.rstrip("\n").split("\t")
            Expect(len(fields) == 4, f"{path}:{lineNo}: {len(fields)} fields")
            key, name, lat, lon = fields
            Expect(1 <= len(key) <= KEY_LENGTH, f"{path}:{lineNo}: key {key!r}")
            Expect(key.encode() not in table, f"{path}:{lineNo}: key {key!r} twice")
            table[key.encode()] = (name, int(lat), int(lon))
    return table


def Real48(b):
    """A six-byte real: exponent biased by 129 (0 is zero), 39-bit fraction, sign bit."""
    if b[0] == 0:
        return 0.0
    fraction = int.from_bytes(b[1:6], "little")
    sign = -1.0 if fraction >> 39 else 1.0
    return sign * (1 + (fraction & ((1 << 39) - 1)) / 2 ** 39) * 2.0 ** (b[0] - 129)


def MapCell(latitudes, latitude, longitude):
    """The program's cell of a position: the nearest row of the latitude table,
    the column of 1.6981132 degrees that holds the longitude."""
    row = 1
    while row <= 155 and not latitudes[row] <= latitude:
        row += 1
    if row > 155:
        row = 155
    elif 1 < row < 155 and abs(latitude - latitudes[row - 1]) < abs(latitude - latitudes[row]):
        row -= 1
    column = (int((longitude + 180) / 1.6981132) - 1) % 212 + 1
    return row, column


def ZonesOnLand(dataDir, stars):
    """How many zone stars stand on land (a pixel other than sea, 0) of the
    320 layout's map; a zone star at sea is a fault. None without the map."""
    mapPath, latPath = os.path.join(dataDir, "MAPVALC.321"), os.path.join(dataDir, "LATITUDE.DAT")
    if not (os.path.exists(mapPath) and os.path.exists(latPath)):
        return None
    with open(mapPath, "rb") as f:
        pixels = f.read()
    with open(latPath, "rb") as f:
        lat = f.read()
    latitudes = [None] + [Real48(lat[6 * i:6 * i + 6]) for i in range(155)]
    onLand = 0
    for name, latitude, longitude in stars[1:]:
        if not name.startswith("CQ ZONE "):
            continue
        row, column = MapCell(latitudes, latitude, longitude)
        byte = pixels[(row - 1) * 53 + (column + 3) // 4 - 1]
        value = (byte >> (2 * (4 * ((column + 3) // 4) - column))) & 3  # leftmost pixel in bits 6-7
        Expect(value != 0, f"{name} at {latitude} {longitude} stands at sea (row {row}, column {column})")
        onLand += 1
    return onLand


def CheckTable(dataDir, stars):
    """The star table's lines; (callsigns, names, call areas), or None without it."""
    path = os.path.join(dataDir, "RUDEZOD.TAB")
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        lines = f.read().decode("ascii").split("\n")
    Expect(lines[-1] == "" and lines[0] == "RUDEZOD.TAB 1", "star table: header or last line end")
    entities = [n for n, (name, _, _) in enumerate(stars[1:], 1) if not name.startswith("CQ ZONE ")]
    kinds = {"E": [], "C": [], "N": [], "A": []}
    order = ""
    for lineNo, line in enumerate(lines[1:-1], 2):
        fields = line.split("\t")
        Expect(fields[0] in kinds, f"star table line {lineNo}: kind {fields[0]!r}")
        if not order.endswith(fields[0]):
            Expect(fields[0] not in order, f"star table line {lineNo}: kinds out of order")
            order += fields[0]
        kinds[fields[0]].append(fields[1:])
    Expect([int(f[0]) for f in kinds["E"]] == entities, "star table: entity lines are not the entity stars")
    for kind in "CN":
        texts = [f[0] for f in kinds[kind]]
        Expect(texts == sorted(set(texts), key=str.encode), f"star table: {kind} lines not sorted and unique")
        Expect(all(int(f[1]) in entities for f in kinds[kind]), f"star table: {kind} line of no entity")
    for f in kinds["A"]:
        Expect(int(f[0]) in entities and -9000 <= int(f[3]) <= 9000 and -18000 <= int(f[4]) <= 18000,
               f"star table: call area {f}")
    return len(kinds["C"]), len(kinds["N"]), len(kinds["A"])


def Check(dataDir, keyTable, addedTable=None):
    with open(os.path.join(dataDir, "RUDEZOD.DAT"), "rb") as f:
        dat = f.read()
    with open(os.path.join(dataDir, "RUDEZOD.NDX"), "rb") as f:
        ndx = f.read()
    records = Records(dat, DATA_SIZE, "data file")
    Expect(records[0] == bytes(DATA_SIZE), "data file header is not all zero")
    stars = [None] + [ReadStar(r) for r in records[1:]]
    for number, (name, lat, lon) in enumerate(stars[1:], 1):
        Expect(-90 <= lat <= 90 and -180 <= lon <= 180, f"record {number}: {lat} {lon}")

    pages, root, keys, depth = CheckIndex(ndx, len(records))
    table = ReadKeyTable(keyTable)
    if addedTable:
        added = ReadKeyTable(addedTable)
        Expect(not set(added) & set(table), "a key in both key tables")
        table.update(added)
    Expect(sorted(table) == keys, "the index keys are not the key tables'")
    used = set()
    for key, wanted in table.items():
        ref = SearchKey(pages, root, key)
        Expect(ref is not None, f"key {key!r} not found")
        Expect(stars[ref] == wanted, f"key {key!r} gives {stars[ref]}, want {wanted}")
        used.add(ref)
        if len(key) == KEY_LENGTH:
            Expect(SearchKey(pages, root, key + b" MORE") == ref, f"{key!r} + more text not cut to the key")
        shorter = key[:-1]
        if shorter and shorter not in table:
            Expect(SearchKey(pages, root, shorter) is None, f"{shorter!r} found, not a key")
    zones = sum(1 for name, _, _ in stars[1:] if name.startswith("CQ ZONE "))
    Expect(len(used) == len(records) - 1, f"{len(records) - 1 - len(used)} records have no key")
    counts = dict(entities=len(records) - 1 - zones, zones=zones, keys=len(keys),
                  pages=len(pages), depth=depth)
    table = CheckTable(dataDir, stars)
    if table is not None:
        counts["table callsigns"], counts["table names"], counts["call areas"] = table
    onLand = ZonesOnLand(dataDir, stars)
    if onLand is not None:
        counts["zones on land"] = onLand
    return counts


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    try:
        counts = Check(*sys.argv[1:])
    except Fault as fault:
        sys.exit(f"check.py: {fault}")
    print("stars ok: " + ", ".join(f"{v} {k}" for k, v in counts.items()))


if __name__ == "__main__":
    main()
