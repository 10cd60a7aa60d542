"""The stars and their keys, worked out from the entity list.

A star is what one data record holds: a name of at most 25 characters and a
position in whole degrees, north and east positive. There is one star for
each entity of the list, in the list's order, then one for each CQ zone, 1 to
40. Every key names one star; see README.md for the key rules and how two
claims on the same key are settled.
"""
import math
import re
from dataclasses import dataclass, field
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
RANK_ALIAS = 5         # an everyday name of the alias table: GERMANY
RANK_EXACT_CALL = 6    # one callsign of the list, in its own key space
RANK_WORDS = {RANK_ZONE: "zone", RANK_EXACT_NAME: "name", RANK_MAIN_PREFIX: "main prefix",
              RANK_PREFIX: "prefix", RANK_CUT_NAME: "cut name", RANK_ALIAS: "alias",
              RANK_EXACT_CALL: "callsign"}

# The key spaces of the callsign lookup. Their first character cannot be typed
# in the entry field, so no typed name ever finds them, and they leave every
# key of the typed names as it was: "/" and a prefix (a main or a listed
# prefix, "/DL"), "=" and one exact callsign of the list ("=4U1UN").
PREFIX_MARK = "/"
CALL_MARK = "="

# Everyday English names that differ from the list's, and names for the
# entities whose names share their first 8 characters with another's
# ("REPUBLIC", "EUROPEAN", "ASIATIC ", "CENTRAL ", "WESTERN "): alias, main
# prefix. An alias is typed as it stands; it must not be a key already.
ALIASES = [
    ("USA", "K"),
    ("GERMANY", "DL"),
    ("RUSSIA", "UA"), ("SIBERIA", "UA9"),
    ("BRITAIN", "G"), ("GREAT BRITAIN", "G"),
    ("ULSTER", "GI"), ("EIRE", "EI"),
    ("HOLLAND", "PA"),
    ("SOUTH KOREA", "HL"), ("KOREA", "HL"), ("NORTH KOREA", "P5"),
    ("KOSOVO", "Z6"), ("SOUTH SUDAN", "Z8"),
    ("CONGO BRAZZAVILLE", "TN"), ("DR CONGO", "9Q"), ("ZAIRE", "9Q"),
    ("TURKEY", "TA"), ("THRACE", "TA1"),
    ("CAR", "TL"), ("CENTRAFRIQUE", "TL"),
    ("KANTON", "T31"), ("PHOENIX ISLANDS", "T31"),
    ("GILBERT ISLANDS", "T30"), ("TARAWA", "T30"),
    ("SAHARA", "S0"),
    ("UAE", "A6"), ("EMIRATES", "A6"),
    ("BURMA", "XZ"), ("IVORY COAST", "TU"), ("CZECHIA", "OK"),
    ("HOLY SEE", "HV"),
    ("UN HQ", "4U1U"),
    ("ST HELENA", "ZD7"),
    ("CZECH", "OK"), ("SLOVAKIA", "OM"), ("BOSNIA", "E7"), ("MACEDONIA", "Z3"),
]

# Everyday names that are a key one character short ("MADEIRA " is the cut
# name of the Madeira Islands), which the index must not find: they are found
# through the star table (startable.py) only, as full names are.
TABLE_ALIASES = [("MADEIRA", "CT3"), ("REUNION", "FR")]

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


def TypedText(text):
    """What the entry field gives when the text is typed as it stands: upper
    case, the characters it does not take dropped, every blank kept
    ("CEUTA & MELILLA" arrives as "CEUTA  MELILLA")."""
    return "".join(c for c in text.upper() if c in TYPABLE).strip()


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


def CallClaims(entities):
    """The (key, rank, star number) claims of the callsign lookup's key
    spaces: every typable main and listed prefix after PREFIX_MARK, every
    typable exact callsign after CALL_MARK; what does not fit the key after
    its mark is left out."""
    claims = []
    for number, e in enumerate(entities, 1):
        entries = [(MainPrefixKey(e), RANK_MAIN_PREFIX)]
        entries += [(StripOverrides(p), RANK_PREFIX) for p in e.prefixes]
        for prefix, rank in entries:
            if prefix and PREFIX.fullmatch(prefix) and len(prefix) < KEY_LENGTH:
                claims.append((PREFIX_MARK + prefix, rank, number))
        for call in e.exactCalls:
            call = StripOverrides(call)
            if PREFIX.fullmatch(call) and len(call) < KEY_LENGTH:
                claims.append((CALL_MARK + call, RANK_EXACT_CALL, number))
    return claims


def TypedNameClaims(entities, aliases):
    """The claims of names typed as they stand and of the alias table."""
    claims = []
    for number, e in enumerate(entities, 1):
        name = TypedText(e.name)
        if name:
            claims.append((name[:KEY_LENGTH], RANK_EXACT_NAME if len(name) <= KEY_LENGTH else RANK_CUT_NAME,
                           number))
    byPrefix = {MainPrefixKey(e): number for number, e in enumerate(entities, 1)}
    for alias, prefix in aliases:
        if TypableText(alias) != alias or prefix not in byPrefix:
            raise ValueError(f"alias {alias!r}: not typable as it stands, or no entity {prefix}")
        claims.append((alias[:KEY_LENGTH], RANK_ALIAS, byPrefix[prefix]))
    return claims


def SettleClaims(claims, taken=()):
    """Each key to the star of its strongest claim; a tie goes to nobody.
    Keys in taken are left alone. Returns keys, dropped, overruled."""
    best = {}   # key -> {star number: best rank}
    for key, rank, number in claims:
        if key in taken:
            continue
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
    return keys, dropped, overruled


def NearMisses(keys):
    """The texts a typed key's lookup must not find: the key one character
    short, and a key shorter than 8 with a blank after it."""
    misses = set()
    for key in keys:
        misses.add(key[:-1])
        if len(key) < KEY_LENGTH:
            misses.add(key + " ")
    return misses - set(keys)


@dataclass
class StarList:
    stars: list        # Star, record 1 first
    keys: list         # (key, star number), ascending by key bytes
    dropped: list      # (key, rank, [star numbers]) claims that tied and went to nobody
    overruled: list    # (key, winner, [(rank, star number)]) weaker claims that lost
    added: list = field(default_factory=list)      # (key, star number): names as typed, aliases, callsign keys
    addedDropped: list = field(default_factory=list)   # the same, ties that went to nobody
    nearMisses: list = field(default_factory=list)     # typed names left out: near misses of a key

    def IndexKeys(self):
        return sorted(self.keys + self.added, key=lambda kn: kn[0].encode("ascii"))


def BuildStarList(entities, zoneMains=ZONE_MAIN_ENTITIES, zoneAreas=ZONE_AREAS, aliases=ALIASES):
    stars = [Star(StarName(e.name), RoundDegrees(e.latitude), RoundDegrees(e.longitude))
             for e in entities]
    for zone in range(1, ZONE_COUNT + 1):
        lat, lon = ZonePosition(entities, zone, zoneMains, zoneAreas)
        stars.append(Star(f"CQ ZONE {zone}", lat, lon))

    keys, dropped, overruled = SettleClaims(Claims(entities))

    # The keys added for names as typed and aliases come after: they take no
    # key of the names above, decided or dropped, and no near miss of one.
    decided = {k for k, _ in keys} | {k for k, _, _ in dropped}
    typed, typedDropped, _ = SettleClaims(TypedNameClaims(entities, aliases), decided)
    misses = NearMisses([k for k, _ in keys])
    nearMisses = [(k, n) for k, n in typed if k in misses]
    typed = [(k, n) for k, n in typed if k not in misses]
    byPrefix = {MainPrefixKey(e): number for number, e in enumerate(entities, 1)}
    for alias, prefix in aliases:
        if (alias[:KEY_LENGTH], byPrefix[prefix]) not in typed:
            raise ValueError(f"alias {alias!r} is a key already or claimed twice")
    calls, callsDropped, _ = SettleClaims(CallClaims(entities))
    reached = {n for _, n in keys}
    for number, e in enumerate(entities, 1):
        if number not in reached:
            raise ValueError(f"{e.name} ({e.mainPrefix}) has no key left")
        main = MainPrefixKey(e)
        if main and (main, number) not in keys:
            raise ValueError(f"{e.name} lost its main prefix {main}")
    aliased = {byPrefix[prefix] for _, prefix in aliases}
    for number, e in enumerate(entities, 1):
        name = TypedText(e.name)[:KEY_LENGTH]
        if name and name not in {k for k, _ in keys + typed} and number not in aliased:
            raise ValueError(f"{e.name} cannot be typed as it is written and has no alias")
    return StarList(stars, keys, dropped, overruled, sorted(typed + calls, key=lambda kn: kn[0].encode("ascii")),
                    typedDropped + callsDropped, nearMisses)
