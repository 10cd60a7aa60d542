"""Looks a real call list up through the program's bulk answers and compares
every entity with the test's own reading of cty.csv (cty_reference.py).

    callcheck.py VESPRA [--threshold PERCENT] [--calls FILE] [--cty FILE] [--show N]

The calls are one a line (MASTER.SCP of Debian's hamradio-files; lines
starting with "#" are comments). Each is asked as "star CALL" of
`vespra --batch --format csv -`. Prints the agreement, the disagreements by
class and the first few of them; ends with 1 when the agreement is below the
threshold, 77 (skipped) when the list is not installed, 2 when the program's
answers cannot be read.

How an answer is compared: its name is the callsign, a blank and the entity's
name cut to fit the slot, so only the beginning of the name may be there; its
position is the entity's star position (whole degrees). The entities whose
star name begins with that text are the candidates; of several, the one at
the answer's position, else the nearest one (a call area may be given a
position of its own). An answer at a position that is not whole degrees, with
no entity name, is a locator's square and names no entity.
"""

import argparse
import collections
import csv
import io
import math
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cty_reference  # noqa: E402

LIST_DIR = "/usr/share/hamradio-files"
CHUNK = 1000
SKIPPED = 77


def alnum(text):
    return re.sub(r"[^A-Z0-9]", "", text.upper())


def read_answers(calls, stdout):
    """The program's answers mapped back to the calls asked, by their key.

    Returns {index of the call: (name, latitude, longitude)}. The CSV records
    are read in order; each one's key names its call, so a call without a
    record (refused, or reported on its own line) is skipped over. A header
    line repeated, or a record without figures, answers nothing.
    """
    answers = {}
    at = 0
    for row in csv.DictReader(io.StringIO(stdout)):
        key, name = row.get("key"), row.get("name")
        try:
            latitude, longitude = float(row.get("latitude")), float(row.get("longitude"))
        except (TypeError, ValueError):
            continue
        if key is None or name is None:
            continue
        while at < len(calls) and alnum(calls[at]) != alnum(key):
            at += 1
        if at == len(calls):
            raise RuntimeError("an answer for %r, which was not asked at that point" % key)
        answers[at] = (name, latitude, longitude)
        at += 1
    return answers


def ask_program(vespra, calls):
    """Every call asked once; {index: answer} for the calls the program answered.

    A bad line is named on standard error ("line N"). A run that printed
    nothing is run again without its first bad line, so one unknown call does
    not cost the others' answers; a run that stopped after some answers goes
    on after the last line it answered or named.
    """
    answers = {}
    for start in range(0, len(calls), CHUNK):
        pending = list(range(start, min(start + CHUNK, len(calls))))
        while pending:
            text = "".join("star %s\n" % calls[i] for i in pending)
            run = subprocess.run(
                [vespra, "--batch", "--format", "csv", "-"],
                input=text,
                capture_output=True,
                text=True,
                check=False,
            )
            got = read_answers([calls[i] for i in pending], run.stdout)
            for k, answer in got.items():
                answers[pending[k]] = answer
            if run.returncode == 0:
                break
            bad = sorted({int(n) - 1 for n in re.findall(r"line (\d+)", run.stderr) if 1 <= int(n) <= len(pending)})
            if not got and not bad:
                raise RuntimeError("exit code %d and no answers: %s" % (run.returncode, run.stderr.strip()[:300]))
            if got:
                pending = pending[max(set(got) | set(bad)) + 1 :]
            else:
                del pending[bad[0]]
    return answers


def distance(a, b):
    (lat1, lon1), (lat2, lon2) = [(math.radians(x), math.radians(y)) for x, y in (a, b)]
    c = math.sin(lat1) * math.sin(lat2) + math.cos(lat1) * math.cos(lat2) * math.cos(lon1 - lon2)
    return math.acos(max(-1.0, min(1.0, c)))


class StarTable:
    """What the program's own star table says about naming and placing a
    callsign: the entities' short names and the call areas' points, by star
    number (the entities of cty.csv in order, from 1). Used only to read the
    program's answers back; the expected entity never comes from it. An
    absent table (a program without one) names and places nothing."""

    def __init__(self, lines=()):
        self.short = {}  # star -> short name
        self.areas = collections.defaultdict(set)  # star -> {(latitude, longitude)}
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "E" and len(fields) == 3:
                self.short[int(fields[1])] = fields[2]
            elif fields[0] == "A" and len(fields) == 6:
                self.areas[int(fields[1])].add((int(fields[4]) / 100, int(fields[5]) / 100))

    @classmethod
    def read(cls, path):
        if not path or not os.path.exists(path):
            return cls()
        with open(path, encoding="ascii") as f:
            return cls(f.readlines())


def answered_entities(countries, call, answer, table=StarTable()):
    """The entities the program's answer may stand for: a set of one as a
    rule, empty for a locator, several only when neither the name nor the
    position tells them apart."""
    name, latitude, longitude = answer
    first, _, rest = name.partition(" ")
    text = rest if alnum(first) == alnum(call) else name
    whole = latitude == round(latitude) and longitude == round(longitude)
    star = {id(e): n for n, e in enumerate(countries.entities, 1)}

    def placed(e):
        if whole and e.star_position() == (int(latitude), int(longitude)):
            return True
        return any(abs(latitude - a) < 1e-6 and abs(longitude - b) < 1e-6 for a, b in table.areas[star[id(e)]])

    if not text:
        return {e for e in countries.entities if placed(e)}
    candidates = [e for e in countries.entities if e.star_name().startswith(text) or table.short.get(star[id(e)]) == text]
    if len(candidates) <= 1:
        return set(candidates)
    at = [e for e in candidates if placed(e)]
    if at:
        return set(at)
    nearest = min(candidates, key=lambda e: distance(e.star_position(), (latitude, longitude)))
    return {nearest}


def locator_shaped(call):
    """Two letters, two digits, then letter and digit pairs by turns, perhaps
    ending in half a pair (HB50SH, LZ04RN, AA10N), whether or not the letters
    are in a locator's range."""
    return re.fullmatch(r"[A-Z]{2}[0-9]{2}([A-Z]{2}[0-9]{2})*([A-Z]{2}|[A-Z]|[A-Z]{2}[0-9])?", call) is not None


def disagreement_class(countries, call, answer, got):
    """What kind of call the look-up got wrong, to guide the work on it."""
    listed = countries.exact.get(call, [])
    if len(listed) > 1:
        return "exact call listed twice"
    if listed and "/" in call:
        return "exact call with /"
    if listed and len(call) >= 8:
        return "exact call of 8 characters or more"
    if listed:
        return "exact call"
    if "/" in call:
        parts = call.split("/")
        if any(p in cty_reference.NOWHERE_PARTS for p in parts[1:]):
            return "/MM or /AM: no place"
        if any(len(p) == 1 and p.isdigit() for p in parts[1:]):
            return "/digit: call area moved"
        if len([p for p in parts if countries.prefix_entity(p)]) < 2:
            return "/ suffix naming no place"
        return "/ portable: a prefix or area names the place"
    if locator_shaped(call):
        return "shaped like a locator, refused" if answer is None else "shaped like a locator, answered as one"
    if answer is None:
        return "refused"
    for e in got:
        main = e.main_prefix.lstrip("*")
        if call.startswith(main) and main not in countries.prefixes:
            return "main prefix the list does not list (%s)" % main
    return "longest prefix"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("vespra")
    parser.add_argument("--threshold", type=float, default=0.0, help="lowest agreement that passes, in percent")
    parser.add_argument("--calls", default=os.path.join(LIST_DIR, "MASTER.SCP"))
    parser.add_argument("--cty", default=os.path.join(LIST_DIR, "cty.csv"))
    parser.add_argument("--star-table", help="the program's RUDEZOD.TAB, to read short names and call areas back")
    parser.add_argument("--show", type=int, default=12, help="how many disagreements to list")
    args = parser.parse_args()

    if not (os.path.exists(args.calls) and os.path.exists(args.cty)):
        print("skipped: %s or %s is missing (Debian package hamradio-files; scripts/setup.sh installs it)" % (args.calls, args.cty))
        return SKIPPED

    countries = cty_reference.CountryList.read(args.cty)
    table = StarTable.read(args.star_table)
    with open(args.calls, encoding="ascii", errors="replace") as f:
        calls = [line.strip().upper() for line in f if line.strip() and not line.startswith("#")]
    try:
        answers = ask_program(args.vespra, calls)
    except (RuntimeError, OSError) as e:
        print("the program's answers cannot be read: %s" % e)
        return 2

    agree = 0
    slashed = [0, 0]  # calls with "/": agreeing, all
    classes = collections.Counter()
    examples = collections.defaultdict(list)
    shown = []
    for i, call in enumerate(calls):
        expected = countries.resolve(call)
        answer = answers.get(i)
        got = answered_entities(countries, call, answer, table) if answer else set()
        same = (expected is None and not got) or (expected is not None and expected in got)
        if "/" in call:
            slashed[0] += same
            slashed[1] += 1
        if same:
            agree += 1
            continue
        kind = disagreement_class(countries, call, answer, got)
        classes[kind] += 1
        if len(examples[kind]) < 3:
            examples[kind].append(call)
        if len(shown) < args.show:
            said = "refused" if answer is None else "%s at %g,%g" % answer
            shown.append("  %-14s expected %-28s program: %s  [%s]" % (call, expected.name if expected else "no place", said, kind))

    percent = 100.0 * agree / len(calls)
    print("%d calls of %s, %d answered by the program" % (len(calls), args.calls, len(answers)))
    print("agreement with cty.csv: %d of %d, %.2f %% (threshold %.2f %%)" % (agree, len(calls), percent, args.threshold))
    print("calls with /: %d of %d agree" % tuple(slashed))
    if classes:
        print("disagreements by class:")
        for kind, count in classes.most_common():
            print("  %6d  %s: %s" % (count, kind, " ".join(examples[kind])))
        print("first disagreements:")
        print("\n".join(shown))
    return 0 if percent >= args.threshold else 1


if __name__ == "__main__":
    sys.exit(main())
