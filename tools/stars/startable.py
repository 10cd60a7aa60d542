"""The star table RUDEZOD.TAB: what the star prompt looks up beside the index.

The B-tree's keys hold at most 8 characters; the table holds what does not
fit there or needs more than one star's position:

- every exact callsign of the list, of any length and with its "/", and the
  star of its entity; a callsign listed by two entities goes to the one on
  the DXCC list (the other's main prefix starts with "*": Scotland, not the
  Shetland Islands; Austria, not the Vienna International Centre);
- every full name of an entity, as typed and with its blanks run together,
  and every alias, longer than a key;
- the short name a callsign's place is named with;
- the call areas of the large entities: a representative point for each
  area digit (callareas.py).

The file is ASCII text, one record a line, fields separated by a tab, each
line ending in a line feed. The first line is "RUDEZOD.TAB 1". Then, each
kind sorted by its text (bytes) and every text unique within its kind:

    E TAB star TAB short name         one line per entity, stars 1 to n
    C TAB callsign TAB star            exact callsigns
    N TAB name TAB star                full names and aliases of 9 or more
                                       characters, and the aliases one
                                       character short of a key
    A TAB star TAB letters TAB digit TAB latitude TAB longitude
                                       call areas; letters "*" for any, else
                                       the letters before the digit; degrees
                                       times 100 as whole numbers
"""
import re

from ctylist import StripOverrides
from starlist import ALIASES, KEY_LENGTH, TABLE_ALIASES, MainPrefixKey, TypableText, TypedText

HEADER = "RUDEZOD.TAB 1"
CALL = re.compile(r"[A-Z0-9/]+")
# The longest text the entry field takes.
TEXT_LENGTH = 80
# The widest name a location panel shows whole (17 characters after its blank).
PANEL_NAME = 17

# Short names for entities whose names are long: a callsign's place is named
# by the callsign and the short name when both fit the panel, else by the
# callsign alone. By main prefix.
SHORT_NAMES = {
    "K": "USA", "DL": "Germany", "UA": "Eu. Russia", "UA9": "As. Russia",
    "HL": "Korea", "P5": "DPR Korea", "A6": "UAE", "9Q": "DR Congo", "TN": "Congo",
    "TL": "CAR", "HI": "Dominican Rep.", "GI": "N. Ireland", "OK": "Czechia",
    "OM": "Slovakia", "E7": "Bosnia", "Z3": "N. Macedonia", "Z6": "Kosovo",
    "Z8": "South Sudan", "TA": "Turkey", "TA1": "Eu. Turkey", "9Y": "Trinidad",
    "P2": "PNG", "ZS": "S. Africa", "3C": "Eq. Guinea", "1A": "SMOM",
    "4U1U": "UN HQ", "VP2V": "BVI", "KP2": "USVI", "FR": "Reunion", "CT3": "Madeira",
    "EA8": "Canaries", "EA6": "Balearics", "3DA": "Eswatini", "4W": "Timor-Leste",
    "V8": "Brunei", "S9": "Sao Tome", "V2": "Antigua", "V4": "St. Kitts",
    "9M2": "W. Malaysia", "9M6": "E. Malaysia",
}


def ExactCalls(entities):
    """call -> star number; a call listed by two entities goes to the DXCC one."""
    claims = {}
    for number, e in enumerate(entities, 1):
        for entry in e.exactCalls:
            call = StripOverrides(entry)
            if CALL.fullmatch(call) and len(call) <= TEXT_LENGTH:
                claims.setdefault(call, set()).add(number)
    calls = {}
    for call, numbers in claims.items():
        dxcc = [n for n in numbers if not entities[n - 1].mainPrefix.startswith("*")]
        if len(numbers) > 1 and len(dxcc) != 1:
            raise ValueError(f"callsign {call} is listed by " + ", ".join(entities[n - 1].name for n in sorted(numbers))
                             + ": no single DXCC entity among them")
        calls[call] = dxcc[0] if len(numbers) > 1 else next(iter(numbers))
    return calls


def FullNames(entities, aliases=ALIASES, tableAliases=TABLE_ALIASES):
    """name -> star number: the full names, as typed and with blanks run
    together, and the aliases, each longer than a key; and the aliases that
    the index must not find."""
    names = {}
    byPrefix = {MainPrefixKey(e): number for number, e in enumerate(entities, 1)}
    texts = [(TypedText(e.name), n) for n, e in enumerate(entities, 1)]
    texts += [(TypableText(e.name), n) for n, e in enumerate(entities, 1)]
    texts += [(alias, byPrefix[prefix]) for alias, prefix in aliases]
    texts = [(t, n) for t, n in texts if len(t) > KEY_LENGTH]
    texts += [(alias, byPrefix[prefix]) for alias, prefix in tableAliases]
    for text, number in texts:
        if names.get(text, number) != number:
            raise ValueError(f"full name {text!r} of two entities")
        names[text] = number
    return names


def ShortName(entity):
    """The short name, or the name; empty when even a one-letter callsign
    could not stand before it in the panel."""
    short = SHORT_NAMES.get(entity.mainPrefix.lstrip("*"), entity.name)
    return short if len(short) <= PANEL_NAME - 2 else ""


def CallAreas(entities, areas):
    byPrefix = {MainPrefixKey(e): number for number, e in enumerate(entities, 1)}
    rows = []
    for prefix, letters, digit, lat, lon in areas:
        if prefix not in byPrefix:
            raise ValueError(f"call area of {prefix}: no such entity")
        rows.append((byPrefix[prefix], letters, digit, lat, lon))
    if len({r[:3] for r in rows}) != len(rows):
        raise ValueError("a call area listed twice")
    return sorted(rows)


def TableText(entities, starCount, areas, aliases=ALIASES, tableAliases=TABLE_ALIASES):
    for e in entities:
        short = ShortName(e)
        if "\t" in short or len(short) > PANEL_NAME:
            raise ValueError(f"short name {short!r}")
    lines = [HEADER]
    lines += [f"E\t{n}\t{ShortName(e)}" for n, e in enumerate(entities, 1)]
    calls = ExactCalls(entities)
    lines += [f"C\t{c}\t{calls[c]}" for c in sorted(calls, key=str.encode)]
    names = FullNames(entities, aliases, tableAliases)
    lines += [f"N\t{t}\t{names[t]}" for t in sorted(names, key=str.encode)]
    for number, letters, digit, lat, lon in CallAreas(entities, areas):
        if not 1 <= number <= starCount:
            raise ValueError("call area of no star")
        lines.append(f"A\t{number}\t{letters}\t{digit}\t{lat}\t{lon}")
    return "".join(line + "\n" for line in lines)
