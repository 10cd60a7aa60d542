"""The stars and their keys, worked out from the entity list.

A star is what one data record holds: a name of at most 25 characters and a
position in whole degrees, north and east positive. There is one star for
each entity of the list, in the list's order, then one for each CQ zone, 1 to
40. Every key names one star; see README.md for the key rules and how two
claims on the same key are settled.
"""
import math
import re
from dataclasses import dataclass
from decimal import Decimal, ROUND_HALF_UP

from ctylist import StripOverrides

KEY_LENGTH = 8
NAME_LENGTH = 25
ZONE_COUNT = 40
TYPABLE = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-. ")
PREFIX = re.compile(r"[A-Z0-9]+")

# Who claims a key, strongest first.
RANK_ZONE = 0          # ZONE 14, ZONE14
RANK_EXACT_NAME = 1    # a name of 8 characters or fewer: CHILE
RANK_MAIN_PREFIX = 2   # the entity's own prefix: CE
RANK_PREFIX = 3        # any other prefix of its list: 3G
RANK_CUT_NAME = 4      # the first 8 characters of a longer name: ARGENTIN
RANK_WORDS = {RANK_ZONE: "zone", RANK_EXACT_NAME: "name", RANK_MAIN_PREFIX: "main prefix",
              RANK_PREFIX: "prefix", RANK_CUT_NAME: "cut name"}

# Where each CQ zone's star stands: at the zone's main entity, or at a fixed
# point. The main entity is the zone's most populous entity, named by its main
# prefix; the zone's star takes that entity's own position, so it stands where
# the entity's star does. A fixed point is used where no entity's position
# serves: the zone's land belongs to a big country whose single position lies
# in another zone (Canada, the United States, Asiatic Russia, China,
# Australia), or the main entity's position falls on a sea cell of the map.
# A mean of the zone's entities was pulled into the sea by polar and remote
# islands (zone 13 towards the South Pole, zone 29 between Cocos and
# Christmas Island), so no zone is averaged.
ZONE_MAIN_ENTITIES = {
    1: "KL",     # Alaska
    6: "XE",     # Mexico
    7: "TG",     # Guatemala
    8: "HH",     # Haiti
    9: "HK",     # Colombia
    10: "OA",    # Peru
    11: "PY",    # Brazil
    12: "CE",    # Chile
    13: "LU",    # Argentina
    14: "DL",    # Germany
    15: "I",     # Italy
    16: "UA",    # European Russia
    17: "UK",    # Uzbekistan
    20: "TA",    # Asiatic Turkey
    21: "AP",    # Pakistan
    22: "VU",    # India
    23: "JT",    # Mongolia
    25: "JA",    # Japan
    33: "7X",    # Algeria
    34: "SU",    # Egypt
    35: "5N",    # Nigeria
    36: "9Q",    # Dem. Rep. of the Congo
    37: "ET",    # Ethiopia
    38: "ZS",    # South Africa
    39: "5R",    # Madagascar
    40: "TF",    # Iceland
}

ZONE_AREAS = {
    2: (62, -75),    # northern Quebec, Labrador, Baffin Island
    3: (42, -118),   # the western United States and British Columbia
    4: (42, -95),    # the central United States and Canada's prairies and Ontario
    5: (40, -75),    # the eastern United States (both countries' positions lie in zone 4)
    18: (58, 90),    # central Siberia
    19: (62, 135),   # eastern Siberia
    24: (32, 113),   # eastern China (China's position, in Qinghai, lies in zone 23)
    26: (21, 106),   # northern Vietnam (Vietnam's position rounds to a sea cell)
    27: (16, 121),   # Luzon (the Philippines' position rounds to a sea cell)
    28: (-7, 111),   # Java (Indonesia's position rounds to a sea cell)
    29: (-32, 116),  # Western Australia near Perth (Australia's position is in the far Northern Territory)
    30: (-33, 147),  # central New South Wales (Australia's position lies in zone 29)
    31: (20, -156),  # Hawaii, the largest island (Hawaii's position rounds to a sea cell)
    32: (-38, 175),  # New Zealand's North Island (its position rounds to a sea cell)
}


@dataclass(frozen=True)
class Star:
    name: str
    latitude: int
    longitude: int


def RoundDegrees(value):
    """Whole degrees, halves away from zero."""
    if isinstance(value, Decimal):
        return int(value.quantize(Decimal(1), rounding=ROUND_HALF_UP))
    return int(math.copysign(math.floor(abs(value) + 0.5), value))


def TypableText(text):
    """Upper case, only what the entry field accepts, blanks run together."""
    kept = "".join(c for c in text.upper() if c in TYPABLE)
    return " ".join(kept.split())


def StarName(name):
    return name[:NAME_LENGTH].rstrip()


def ZonePosition(entities, zone, zoneMains=ZONE_MAIN_ENTITIES, zoneAreas=ZONE_AREAS):
    """The fixed point of the zone, or the position of its main entity, which
    must be an entity of that zone."""
    if (zone in zoneAreas) == (zone in zoneMains):
        raise ValueError(f"CQ zone {zone} needs either a main entity or a fixed point")
    if zone in zoneAreas:
        return zoneAreas[zone]
    main = [e for e in entities if e.mainPrefix.lstrip("*") == zoneMains[zone]]
    if len(main) != 1:
        raise ValueError(f"CQ zone {zone}: no single entity with main prefix {zoneMains[zone]}")
    if main[0].cqZone != zone:
        raise ValueError(f"CQ zone {zone}: {main[0].name} is in zone {main[0].cqZone}")
    return RoundDegrees(main[0].latitude), RoundDegrees(main[0].longitude)


def MainPrefixKey(entity):
    """The main prefix as a key, without the non-DXCC mark "*"; None when it
    cannot be typed (3D2/c)."""
    main = entity.mainPrefix.lstrip("*")
    return main[:KEY_LENGTH] if PREFIX.fullmatch(main) else None


def Claims(entities):
    """Every (key, rank, star number) claim; star numbers count from 1."""
    claims = []
    for number, e in enumerate(entities, 1):
        name = TypableText(e.name)
        if name:
            rank = RANK_EXACT_NAME if len(name) <= KEY_LENGTH else RANK_CUT_NAME
            claims.append((name[:KEY_LENGTH], rank, number))
        main = MainPrefixKey(e)
        if main:
            claims.append((main, RANK_MAIN_PREFIX, number))
        for entry in e.prefixes:
            prefix = StripOverrides(entry)
            if PREFIX.fullmatch(prefix):
                claims.append((prefix[:KEY_LENGTH], RANK_PREFIX, number))
    for zone in range(1, ZONE_COUNT + 1):
        number = len(entities) + zone
        claims.append((f"ZONE {zone}", RANK_ZONE, number))
        claims.append((f"ZONE{zone}", RANK_ZONE, number))
    return claims


@dataclass
class StarList:
    stars: list        # Star, record 1 first
    keys: list         # (key, star number), ascending by key bytes
    dropped: list      # (key, rank, [star numbers]) claims that tied and went to nobody
    overruled: list    # (key, winner, [(rank, star number)]) weaker claims that lost


def BuildStarList(entities, zoneMains=ZONE_MAIN_ENTITIES, zoneAreas=ZONE_AREAS):
    stars = [Star(StarName(e.name), RoundDegrees(e.latitude), RoundDegrees(e.longitude))
             for e in entities]
    for zone in range(1, ZONE_COUNT + 1):
        lat, lon = ZonePosition(entities, zone, zoneMains, zoneAreas)
        stars.append(Star(f"CQ ZONE {zone}", lat, lon))

    best = {}   # key -> {star number: best rank}
    for key, rank, number in Claims(entities):
        ranks = best.setdefault(key, {})
        ranks[number] = min(rank, ranks.get(number, rank))

    keys, dropped, overruled = [], [], []
    for key in sorted(best, key=lambda k: k.encode("ascii")):
        ranks = best[key]
        top = min(ranks.values())
        winners = sorted(n for n, r in ranks.items() if r == top)
        losers = sorted((r, n) for n, r in ranks.items() if r != top)
        if len(winners) > 1:
            dropped.append((key, top, winners))
            continue
        keys.append((key, winners[0]))
        if losers:
            overruled.append((key, winners[0], losers))

    reached = {n for _, n in keys}
    for number, e in enumerate(entities, 1):
        if number not in reached:
            raise ValueError(f"{e.name} ({e.mainPrefix}) has no key left")
        main = MainPrefixKey(e)
        if main and (main, number) not in keys:
            raise ValueError(f"{e.name} lost its main prefix {main}")
    return StarList(stars, keys, dropped, overruled)
