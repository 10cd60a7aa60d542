#!/usr/bin/python3
"""Compares the edges of the grey-line windows with an ephemeris (PyEphem).

usage: grey_line_compare.py VESPRA

A place with itself has its own twilights for windows: the evening's from
sunset (the sun's centre 50 arc-minutes below the horizon) to the end of the
twilight, the morning's from its start to sunrise. For a grid of places
(latitudes -50 to 50 every 10 degrees, longitudes every 30) and days (every
fifteenth day of 2000, 2025 and 2050), `vespra --batch greyline P P DATE
EDGE` gives them for the civil and the astronomical edge; each edge is
compared with the ephemeris' crossing of the same altitude by the sun's
centre, without refraction, nearest to it. Prints the median, 95th
percentile and worst difference in minutes; fails when the worst passes two
minutes (the answers are to the minute); exits 77 (skipped) without
PyEphem (Debian's python3-ephem).
"""
import csv
import datetime
import statistics
import subprocess
import sys

try:
    import ephem
except ImportError:
    print("skipped: no PyEphem (python3-ephem) for this python3")
    sys.exit(77)

HORIZON = "-0:49.98"  # 0.833 degrees
EDGES = {"civil": "-6", "astronomical": "-18"}
LATITUDES = range(-50, 51, 10)
LONGITUDES = range(-180, 180, 30)
DAYS = [datetime.date(year, 1, 1) + datetime.timedelta(days=d) for year in (2000, 2025, 2050)
        for d in range(0, 365, 15)]


def place_text(lat, lon):
    return f"{abs(lat)}{'N' if lat >= 0 else 'S'},{abs(lon)}{'E' if lon >= 0 else 'W'}"


def windows(vespra, lat, lon, edge):
    place = place_text(lat, lon)
    requests = "".join(f"greyline {place} {place} {day.isoformat()} {edge}\n" for day in DAYS)
    out = subprocess.run([vespra, "--batch", "--format", "csv", "-"], input=requests, capture_output=True,
                         text=True, check=True).stdout
    rows = [r for r in csv.DictReader(out.splitlines()) if r["from_gmt"] != "--" and r["from_gmt"] != "from_gmt"]
    return rows


def ephem_crossing(observer, sun, when, horizon, rising):
    """The sun's centre crossing `horizon`, rising or setting, nearest `when`."""
    observer.horizon = horizon
    observer.date = ephem.Date(when - datetime.timedelta(hours=3))
    try:
        found = observer.next_rising(sun, use_center=True) if rising else observer.next_setting(sun, use_center=True)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    return ephem.Date(found).datetime()


def main():
    vespra = sys.argv[1]
    sun = ephem.Sun()
    differences = []
    for edge, depth in EDGES.items():
        for lat in LATITUDES:
            for lon in LONGITUDES:
                observer = ephem.Observer()
                observer.lat, observer.lon = str(lat), str(lon)
                observer.elevation = 0
                observer.pressure = 0  # no refraction: the altitudes are geometric
                for row in windows(vespra, lat, lon, edge):
                    start = datetime.datetime.strptime(row["from_gmt"], "%Y-%m-%d %H:%M")
                    end = datetime.datetime.strptime(row["to_gmt"], "%Y-%m-%d %H:%M")
                    rising = row["side_1"] == "rise"
                    # Morning: the edge, then sunrise; evening: sunset, then the edge.
                    edges = [(start, depth), (end, HORIZON)] if rising else [(start, HORIZON), (end, depth)]
                    for when, horizon in edges:
                        found = ephem_crossing(observer, sun, when, horizon, rising)
                        if found is None:
                            continue
                        differences.append(abs((found - when).total_seconds()) / 60)
    differences.sort()
    median = statistics.median(differences)
    p95 = differences[int(0.95 * (len(differences) - 1))]
    worst = differences[-1]
    print(f"grey-line edges against the ephemeris, {len(differences)} edges: "
          f"median {median:.2f} min, 95 % {p95:.2f} min, worst {worst:.2f} min")
    return 0 if worst <= 2 else 1


if __name__ == "__main__":
    sys.exit(main())
