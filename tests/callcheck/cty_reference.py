"""Which entity of the country list a callsign belongs to, read from cty.csv.

This is the test's own reading of the list, written from the file's format
and the rules below; it shares no code with the star file generator, so the
two can only agree by both being right.

cty.csv has one line per entity and ten comma-separated fields: main prefix,
name, DXCC number, continent, CQ zone, ITU zone, latitude (north positive),
longitude (west positive), UTC offset, and a blank-separated list of entries
ending in ";". An entry is a prefix, or "=" and one exact callsign; either may
carry marks that override the entity's figures: (CQ zone), [ITU zone],
<lat/lon>, {continent}, ~UTC offset~. A main prefix starting with "*" is an
entity that counts for other awards only, not for the DXCC list.

A callsign is resolved by these rules:

1. the whole callsign as one of the list's exact callsigns ("/" and all);
   a callsign listed by two entities goes to the DXCC one;
2. with "/": /MM and /AM after the callsign leave it without a place; parts
   that name no place are dropped (/P, /M, /QRP, /A and the like, numbers of
   two digits or more such as /70, and parts after the callsign that no
   prefix of the list begins);
   a single digit moves the call area (UA3DFM/9 is read as UA9DFM);
   otherwise the part that is a prefix or a call area names the place
   (DL/W1AW, W1AW/KH6, VP2E/W1AW), and what is left is one callsign resolved
   as below;
3. the callsign as an exact callsign of the list, else its longest beginning
   that the list names as a prefix.
"""

import decimal
import re

# Override marks of an entry: (cq), [itu], <lat/lon>, {continent}, ~offset~.
_MARKS = re.compile(r"\([^)]*\)|\[[^\]]*\]|<[^>]*>|\{[^}]*\}|~[^~]*~")

# Parts after "/" that say how a station works, not where it is.
NO_PLACE_PARTS = {"P", "M", "A", "B", "C", "J", "R", "X", "Z", "QRP", "QRPP", "LH", "YOTA", "FF", "AG", "AE", "KT"}
# Parts that put the station on no land at all: maritime and aeronautical mobile.
NOWHERE_PARTS = {"MM", "AM"}

STAR_NAME_LENGTH = 25


class Entity:
    """One line of the list."""

    def __init__(self, fields):
        self.main_prefix = fields[0]
        self.name = fields[1]
        self.dxcc = not fields[0].startswith("*")
        self.latitude = decimal.Decimal(fields[6])
        self.longitude_west = decimal.Decimal(fields[7])

    def star_name(self):
        """The name as a star holds it: cut to 25 characters, no trailing blank."""
        return self.name[:STAR_NAME_LENGTH].rstrip(" ")

    def star_position(self):
        """Whole degrees, north and east positive, halves away from zero."""

        def whole(value):
            return int(value.quantize(decimal.Decimal(1), rounding=decimal.ROUND_HALF_UP))

        return whole(self.latitude), whole(-self.longitude_west)

    def __repr__(self):
        return "Entity(%s, %s)" % (self.main_prefix, self.name)


class CountryList:
    def __init__(self, lines):
        self.entities = []
        self.prefixes = {}  # prefix -> Entity
        self.exact = {}  # callsign -> [Entity, ...]
        for number, line in enumerate(lines, 1):
            line = line.strip()
            if not line:
                continue
            fields = line.split(",", 9)
            if len(fields) != 10 or not fields[9].endswith(";"):
                raise ValueError("cty.csv line %d: not ten fields ending in ';'" % number)
            entity = Entity(fields)
            self.entities.append(entity)
            for entry in fields[9][:-1].split():
                entry = _MARKS.sub("", entry)
                if entry.startswith("="):
                    self.exact.setdefault(entry[1:], []).append(entity)
                elif entry:
                    # A prefix listed twice would make the list ambiguous.
                    if entry in self.prefixes and self.prefixes[entry] is not entity:
                        raise ValueError("cty.csv: prefix %s is listed by two entities" % entry)
                    self.prefixes[entry] = entity
        self.longest_prefix = max(len(p) for p in self.prefixes)

    @classmethod
    def read(cls, path):
        with open(path, encoding="ascii") as f:
            return cls(f.readlines())

    def exact_entity(self, call):
        listed = self.exact.get(call)
        if not listed:
            return None
        # Listed twice: the DXCC entity rather than the one for other awards.
        dxcc = [e for e in listed if e.dxcc]
        return (dxcc or listed)[0]

    def prefix_entity(self, text):
        for n in range(min(len(text), self.longest_prefix), 0, -1):
            entity = self.prefixes.get(text[:n])
            if entity:
                return entity
        return None

    def callsign_entity(self, call):
        return self.exact_entity(call) or self.prefix_entity(call)

    def is_prefix(self, part):
        return part in self.prefixes

    def resolve(self, call):
        """The Entity of a callsign, or None when it has no place."""
        call = call.strip().upper()
        if not call:
            return None
        found = self.exact_entity(call)
        if found or "/" not in call:
            return found or self.prefix_entity(call)
        parts = call.split("/")
        # Maritime or aeronautical mobile after the callsign: on no land.
        if any(p in NOWHERE_PARTS for p in parts[1:]):
            return None
        # How the station works, after the callsign (M/DL1ABC is England).
        parts = parts[:1] + [p for p in parts[1:] if p not in NO_PLACE_PARTS and not (len(p) > 1 and p.isdigit())]
        parts = [p for p in parts if p]
        areas = [p for p in parts if len(p) == 1 and p.isdigit()]
        parts = [p for p in parts if not (len(p) == 1 and p.isdigit())]
        # After the callsign, a part no prefix of the list begins (/E) names
        # no place either.
        parts = parts[:1] + [p for p in parts[1:] if self.prefix_entity(p)]
        if not parts:
            return None
        if len(parts) == 1:
            home = parts[0]
            if areas:
                return self.prefix_entity(moved_to_area(home, areas[-1]))
            return self.callsign_entity(home)
        return self.prefix_entity(place_part(parts, self.is_prefix))


def moved_to_area(call, digit):
    """The callsign with its call-area digit replaced: UA3DFM and 9 give UA9DFM.

    The area digit is the last digit of the first run of digits that follows a
    letter (4X5KE: 5; A61AB: 1).
    """
    match = re.match(r"^([0-9]?[A-Z]+[0-9]*)([0-9])", call)
    if not match:
        return call
    return match.group(1) + digit + call[match.end() :]


def call_shaped(part):
    """A station's own callsign: letters after a digit (W1AW, 4X5KE, DL2JRM)."""
    return re.search(r"[0-9][A-Z0-9]*[A-Z]$", part) is not None and re.search(r"[A-Z]", part[:-1]) is not None


def place_part(parts, is_prefix):
    """Of the parts of a portable callsign, the one that names the place.

    A part the list names as a prefix wins (VP2E in VP2E/W1AW), then a part that
    is not a callsign of its own (an area such as W7 or DU1), then the shorter
    part, and of two alike the first one.
    """
    listed = [p for p in parts if is_prefix(p)]
    if len(listed) == 1:
        return listed[0]
    areas = [p for p in parts if not call_shaped(p)]
    if len(areas) == 1:
        return areas[0]
    pool = listed or areas or parts
    return min(pool, key=len)
