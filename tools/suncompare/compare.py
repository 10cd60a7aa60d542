#!/usr/bin/python3
"""Compares SunEvent's sunrise and sunset with an ephemeris (PyEphem).

usage: compare.py DRIVER

DRIVER is the compiled sun_event_driver, which runs the program's SunEvent.
The grid: latitudes -60 to 60 every 5 degrees, longitudes -180 to 165 every
15, every third day of the year (the program's calendar has no leap years;
each day is taken in the years 2023 to 2026, so the leap cycle is covered),
sunrise and sunset. The ephemeris uses the same convention: the sun's centre
50 arc-minutes below the horizon, no refraction of its own.
"""
import datetime
import math
import statistics
import subprocess
import sys

import ephem

MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
YEARS = [2023, 2024, 2025, 2026]
LATITUDES = range(-60, 61, 5)
LONGITUDES = range(-180, 180, 15)
DAYS = range(1, 366, 3)


def month_and_day(day_of_year):
    month = 1
    while day_of_year > MONTH_DAYS[month - 1]:
        day_of_year -= MONTH_DAYS[month - 1]
        month += 1
    return month, day_of_year


def program_times(driver, cases):
    text = "".join(f"{'R' if rise else 'S'} {lat} {lon} {day}\n" for rise, lat, lon, day in cases)
    out = subprocess.run([driver], input=text, capture_output=True, text=True, check=True).stdout.split()
    return [None if v == "none" else float(v) for v in out]


def ephemeris_seconds(observer, sun, rise, lon, year, day):
    """GMT seconds of the event of that kind nearest to 06:00 or 18:00 local
    mean time on the date, as SunEvent looks for it."""
    month, mday = month_and_day(day)
    midnight = datetime.datetime(year, month, mday)
    guess = midnight + datetime.timedelta(hours=(6 if rise else 18) - lon / 15)
    observer.date = ephem.Date(guess - datetime.timedelta(hours=12))
    try:
        when = (observer.next_rising if rise else observer.next_setting)(sun, use_center=True)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    moment = ephem.Date(when).datetime()
    return (moment - datetime.datetime(moment.year, moment.month, moment.day)).total_seconds()


def minutes_apart(a, b):
    d = abs(a - b) % 86400
    return min(d, 86400 - d) / 60


def summary(values):
    values = sorted(values)
    p95 = values[min(len(values) - 1, math.ceil(0.95 * len(values)) - 1)]
    return f"median {statistics.median(values):5.2f}  95% {p95:5.2f}  worst {values[-1]:5.2f}  ({len(values)} events)"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cases = [(rise, lat, lon, day) for rise in (True, False) for lat in LATITUDES
             for lon in LONGITUDES for day in DAYS]
    ours = program_times(sys.argv[1], cases)

    observer = ephem.Observer()
    observer.pressure = 0          # no refraction: the 50' below the horizon include it
    observer.horizon = "-0:50"
    observer.elevation = 0
    sun = ephem.Sun()
    diffs = {"rise": {40: [], 60: []}, "set": {40: [], 60: []}}
    worst = (0, None)
    missing = 0
    for (rise, lat, lon, day), mine in zip(cases, ours):
        observer.lat = str(lat)
        observer.lon = str(lon)
        for year in YEARS:
            theirs = ephemeris_seconds(observer, sun, rise, lon, year, day)
            if mine is None or theirs is None:
                missing += 1
                continue
            d = minutes_apart(mine, theirs)
            kind = "rise" if rise else "set"
            diffs[kind][60].append(d)
            if abs(lat) <= 40:
                diffs[kind][40].append(d)
            if d > worst[0]:
                worst = (d, (kind, lat, lon, day, year))

    print("SunEvent against PyEphem %s, absolute difference in minutes" % ephem.__version__)
    for band, label in ((40, "|lat| <= 40"), (60, "|lat| <= 60")):
        for kind in ("rise", "set"):
            print(f"  {label:11}  {kind:4}  {summary(diffs[kind][band])}")
        print(f"  {label:11}  both  {summary(diffs['rise'][band] + diffs['set'][band])}")
    kind, lat, lon, day, year = worst[1]
    month, mday = month_and_day(day)
    print(f"  worst: sun{kind} at {lat}, {lon} on {year}-{month:02d}-{mday:02d}: {worst[0]:.2f} minutes")
    if missing:
        print(f"  {missing} events without a time on one side")


if __name__ == "__main__":
    main()
