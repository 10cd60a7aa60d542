#!/usr/bin/env python3
"""The program's sun held to PyEphem's over 2000..2050.

Every seven days from 2000-01-01, at an hour that walks round the clock
(five hours and seventeen minutes later each step), the program is asked
through `vespra --batch -` (one `sky-sun DATE TIME` request a line, CSV
answers) for the declination and the subsolar longitude, and PyEphem
computes both for the same instant: the sun's apparent geocentric
declination, and its apparent right ascension less the apparent sidereal
time at Greenwich. Prints the largest and the median errors; exits 1 when
either largest error exceeds the limit, 77 when PyEphem is missing.

    sun_check.py VESPRA [--limit DEGREES] [--step-days N]
"""

import argparse
import csv
import datetime
import io
import math
import statistics
import subprocess
import sys

try:
    import ephem
except ImportError:
    print("sun_check: PyEphem (python3-ephem) is not installed; skipped")
    sys.exit(77)


def instants(step_days):
    """The instants compared, whole minutes of 2000..2050."""
    start = datetime.datetime(2000, 1, 1, 0, 0)
    end = datetime.datetime(2051, 1, 1, 0, 0)
    when, walk = start, 0
    while when < end:
        yield when + datetime.timedelta(minutes=walk)
        when += datetime.timedelta(days=step_days)
        walk = (walk + 5 * 60 + 17) % (24 * 60)


def program_answers(vespra, moments):
    requests = "".join("sky-sun " + m.strftime("%Y-%m-%d %H:%M") + "\n" for m in moments)
    run = subprocess.run([vespra, "--batch", "--format", "csv", "-"], input=requests, capture_output=True,
                         text=True, check=False)
    if run.returncode != 0:
        sys.exit("sun_check: the program ended with " + str(run.returncode) + ": " + run.stderr)
    rows = list(csv.DictReader(io.StringIO(run.stdout)))
    if len(rows) != len(moments):
        sys.exit("sun_check: %d answers to %d requests" % (len(rows), len(moments)))
    return rows


def reference(moment):
    """PyEphem's declination and subsolar longitude (degrees, east positive)."""
    date = ephem.Date(moment)
    sun = ephem.Sun(date)
    greenwich = ephem.Observer()
    greenwich.date = date
    greenwich.lon = "0"
    greenwich.lat = "0"
    greenwich.pressure = 0
    longitude = math.degrees(sun.ra - greenwich.sidereal_time())
    return math.degrees(sun.dec), (longitude + 180) % 360 - 180


def angle_between(a, b):
    return abs((a - b + 180) % 360 - 180)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("vespra")
    parser.add_argument("--limit", type=float, default=0.01, help="the largest error allowed, degrees")
    parser.add_argument("--step-days", type=int, default=7)
    args = parser.parse_args()

    moments = list(instants(args.step_days))
    rows = program_answers(args.vespra, moments)
    declination_errors, longitude_errors = [], []
    worst = {}
    for moment, row in zip(moments, rows):
        if row["gmt"] != moment.strftime("%Y-%m-%d %H:%M"):
            sys.exit("sun_check: asked for " + str(moment) + ", answered for " + row["gmt"])
        declination, longitude = reference(moment)
        d = abs(float(row["declination_deg"]) - declination)
        lon = angle_between(float(row["subsolar_lon"]), longitude)
        declination_errors.append(d)
        longitude_errors.append(lon)
        for name, error in (("declination", d), ("subsolar longitude", lon)):
            if error > worst.get(name, (0, None))[0]:
                worst[name] = (error, moment)

    print("sun_check: %d instants 2000..2050, every %d days" % (len(moments), args.step_days))
    failed = False
    for name, errors in (("declination", declination_errors), ("subsolar longitude", longitude_errors)):
        largest = max(errors)
        print("  %-18s  max %.5f deg (%s)  median %.5f deg" %
              (name, largest, worst[name][1].strftime("%Y-%m-%d %H:%M"), statistics.median(errors)))
        if largest > args.limit:
            print("  %s: above the limit of %g deg" % (name, args.limit))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
