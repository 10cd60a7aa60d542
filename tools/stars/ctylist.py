"""Reads the DXCC entity list cty.csv.

One line per entity, ten comma-separated fields:

    main prefix, name, DXCC number, continent, CQ zone, ITU zone,
    latitude (north positive), longitude (WEST positive), UTC offset,
    prefix list

The main prefix starts with "*" for entities that are not on the DXCC list
(they count for other awards, e.g. *IT9 Sicily); it may hold a "/" and a
lower-case letter (3D2/c Conway Reef), which nobody can type. The prefix list
is blank-separated and ends with ";". An entry starting with "=" is one exact
callsign. An entry may carry override marks after the prefix: (n) CQ zone,
[n] ITU zone, <lat/lon> position, {cc} continent, ~n~ UTC offset.
"""
import csv
import re
from dataclasses import dataclass, field
from decimal import Decimal

OVERRIDE_MARKS = re.compile(r"\(\d+\)|\[\d+\]|<[^>]*>|\{[^}]*\}|~[^~]*~")


@dataclass
class Entity:
    mainPrefix: str          # as in the list, "*" and "/x" included
    name: str
    dxcc: int
    cqZone: int
    latitude: Decimal        # north positive, as written in the list
    longitude: Decimal       # EAST positive (the list's sign turned round)
    prefixes: list = field(default_factory=list)   # entries other than "=" ones, marks kept
    exactCalls: list = field(default_factory=list)  # the "=" entries without the "=", marks kept


def ReadEntities(path):
    entities = []
    with open(path, encoding="ascii", newline="") as f:
        for lineNo, row in enumerate(csv.reader(f), 1):
            if not row:
                continue
            if len(row) != 10:
                raise ValueError(f"{path}:{lineNo}: {len(row)} fields, want 10")
            entries = row[9].strip().rstrip(";").split()
            entities.append(Entity(
                mainPrefix=row[0].strip(),
                name=row[1].strip(),
                dxcc=int(row[2]),
                cqZone=int(row[4]),
                latitude=Decimal(row[6]),
                longitude=-Decimal(row[7]),
                prefixes=[e for e in entries if not e.startswith("=")],
                exactCalls=[e[1:] for e in entries if e.startswith("=")],
            ))
    return entities


def StripOverrides(entry):
    """The prefix of a prefix-list entry without its override marks."""
    return OVERRIDE_MARKS.sub("", entry)
