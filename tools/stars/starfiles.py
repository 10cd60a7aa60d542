"""Writes the star data file and its B-tree index.

Both are files of fixed-length records, record 0 a header whose first four
16-bit little-endian words are: first free record (0), free record count (0),
root page (index) or 0 (data file), and 0. Everything else in record 0 is 0.

Data file, 32-byte records from 1 on: status word 0, the name as one length
byte and 25 characters (zero-padded), latitude and longitude as 16-bit signed
whole degrees, north and east positive.

Index file, 315-byte pages from 1 on: item count (1..24), left child word,
then 24 items of 13 bytes: data reference word, right child word, the key as
one length byte and 8 characters (zero-padded). Unused items are zeroes.
"""
import struct
from dataclasses import dataclass, field

KEY_LENGTH = 8
PAGE_ITEMS = 24
PAGE_SIZE = (KEY_LENGTH + 5) * PAGE_ITEMS + 3     # 315
ITEM_SIZE = KEY_LENGTH + 5                        # 13
DATA_SIZE = 32
NAME_LENGTH = 25
WORD_MAX = 0x7FFF


@dataclass
class Page:
    items: list                   # (key bytes, data reference)
    children: list = field(default_factory=list)   # Page objects, len(items) + 1, or [] on a leaf
    number: int = 0


def SplitLevel(items, children):
    """Cuts one level's items into pages of at most PAGE_ITEMS.

    With n items a level needs p = ceil((n + 1) / (PAGE_ITEMS + 1)) pages: each
    page but the last is followed by one separator item that moves up to the
    parent level. The n - (p - 1) items left are shared out as evenly as
    possible, the first pages taking one more when it does not come out even;
    so every page of a level of two or more pages holds at least 12 items.
    children, when not empty, holds the n + 1 pages below these items.
    Returns this level's pages and the separators (items for the level above).
    """
    n = len(items)
    pageCount = max(1, -(-(n + 1) // (PAGE_ITEMS + 1)))
    base, extra = divmod(n - (pageCount - 1), pageCount)
    pages, separators = [], []
    pos = 0
    for j in range(pageCount):
        count = base + (1 if j < extra else 0)
        page = Page(items[pos:pos + count], children[pos:pos + count + 1] if children else [])
        pages.append(page)
        pos += count
        if j < pageCount - 1:
            separators.append(items[pos])
            pos += 1
    assert pos == n
    return pages, separators


def BuildTree(keyRefs):
    """keyRefs: (key bytes, data reference), strictly ascending by key.
    Returns the pages numbered from 1 (the root first, then each level down,
    left to right) and the root page number (0 when there are no keys)."""
    for (a, _), (b, _) in zip(keyRefs, keyRefs[1:]):
        if not a < b:
            raise ValueError(f"keys not strictly ascending: {a!r} then {b!r}")
    if not keyRefs:
        return [], 0
    levels = []
    items, children = list(keyRefs), []
    while True:
        pages, items = SplitLevel(items, children)
        levels.append(pages)
        if not items:
            break
        children = pages
    ordered = [page for level in reversed(levels) for page in level]
    for number, page in enumerate(ordered, 1):
        page.number = number
    if len(ordered) > WORD_MAX:
        raise ValueError("too many index pages for 16-bit page numbers")
    return ordered, 1


def Header(recordSize, rootPage=0):
    return struct.pack("<hhhh", 0, 0, rootPage, 0).ljust(recordSize, b"\0")


def PageBytes(page):
    out = bytearray(PAGE_SIZE)
    left = page.children[0].number if page.children else 0
    struct.pack_into("<Bh", out, 0, len(page.items), left)
    for i, (key, ref) in enumerate(page.items):
        if not 0 < ref <= WORD_MAX or len(key) > KEY_LENGTH:
            raise ValueError(f"bad item {key!r} -> {ref}")
        right = page.children[i + 1].number if page.children else 0
        struct.pack_into("<hhB8s", out, 3 + ITEM_SIZE * i, ref, right, len(key), key)
    return bytes(out)


def IndexBytes(keyRefs):
    pages, root = BuildTree(keyRefs)
    return Header(PAGE_SIZE, root) + b"".join(PageBytes(p) for p in pages)


def DataBytes(stars):
    if len(stars) > WORD_MAX:
        raise ValueError("too many stars for 16-bit record numbers")
    out = [Header(DATA_SIZE)]
    for star in stars:
        name = star.name.encode("ascii")
        if len(name) > NAME_LENGTH:
            raise ValueError(f"name too long: {star.name}")
        if not (-90 <= star.latitude <= 90 and -180 <= star.longitude <= 180):
            raise ValueError(f"position out of range: {star}")
        out.append(struct.pack("<hB25shh", 0, len(name), name, star.latitude, star.longitude))
    return b"".join(out)
