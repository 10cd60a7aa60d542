#!/usr/bin/env python3
"""The moon's position, rises and sets against the PyEphem ephemeris.

Runs the driver (moon_driver, built beside the program) over instants and days
from 2000 to 2050 and compares: the geocentric position of the date (the angle
between the two), the sublunar longitude, the distance and the lit fraction;
the altitude and azimuth at a place, without refraction; the rises and sets of UTC days at latitudes up to 60 degrees north and south.
Both sides take the upper limb at a horizon lowered by 34 minutes of arc for
refraction (PyEphem with pressure 0 and that horizon). Prints the figures and
exits 1 when a position is off by more than 0.1 degree or an event by more
than 2 minutes, 77 when PyEphem cannot be imported.

    moon_check.py DRIVER [--samples N] [--days N]
"""
import argparse
import math
import random
import statistics
import subprocess
import sys

try:
    import ephem
except ImportError:
    print("moon_check: skipped, PyEphem (python3-ephem) cannot be imported")
    sys.exit(77)

EPOCH = ephem.Date("1970/1/1 00:00:00")
START = 946684800  # 2000-01-01
END = 2556144000  # 2051-01-01
AU_KM = 149597870.7
POSITION_LIMIT_DEG = 0.1
EVENT_LIMIT_MIN = 2.0
LATITUDES = (-60, -50, -40, -20, 0, 20, 40, 50, 60)
LONGITUDES = (-150, -75, 0, 105)


class Driver:
    def __init__(self, path):
        self.p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        return self.p.stdout.readline().split()

    def events(self, day, lat, lon):
        self.p.stdin.write(f"riseset {day} {lat} {lon}\n")
        self.p.stdin.flush()
        found = []
        while True:
            words = self.p.stdout.readline().split()
            if not words or words[0] == "end":
                return found
            found.append((words[0], float(words[1])))

    def close(self):
        self.p.stdin.close()
        self.p.wait()


def to_date(unix):
    return ephem.Date(EPOCH + unix / 86400.0)


def to_unix(date):
    return (float(date) - float(EPOCH)) * 86400.0


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def figures(name, values, unit):
    print(f"  {name}: {len(values)} compared, median {statistics.median(values):.4f}, "
          f"95th percentile {percentile(values, 0.95):.4f}, worst {max(values):.4f} {unit}")


def check_positions(driver, samples, rng):
    angles, longitudes, distances, lit = [], [], [], []
    for _ in range(samples):
        t = rng.uniform(START, END)
        ra, dec, dist, _, slon, ill = map(float, driver.ask(f"position {t}"))
        moon = ephem.Moon()
        date = to_date(t)
        moon.compute(date)
        angles.append(math.degrees(ephem.separation((math.radians(ra), math.radians(dec)), (moon.ra, moon.dec))))
        greenwich = ephem.Observer()
        greenwich.date, greenwich.lon, greenwich.lat = date, "0", "0"
        theirs = math.degrees(moon.ra - greenwich.sidereal_time())
        off = (slon - theirs + 180) % 360 - 180
        longitudes.append(abs(off) * math.cos(math.radians(dec)))
        distances.append(abs(dist - moon.earth_distance * AU_KM))
        lit.append(abs(ill - moon.moon_phase))
    print("positions, 2000..2050:")
    figures("position (angle between)", angles, "deg")
    figures("sublunar longitude (on the ground, x cos lat)", longitudes, "deg")
    figures("distance", distances, "km")
    figures("lit fraction", lit, "")
    return max(angles) <= POSITION_LIMIT_DEG and max(longitudes) <= POSITION_LIMIT_DEG


def check_sky(driver, samples, rng):
    """Altitude and azimuth at places up to 80 degrees from the equator."""
    angles = []
    for _ in range(samples):
        t = rng.uniform(START, END)
        lat, lon = rng.uniform(-80, 80), rng.uniform(-180, 180)
        alt, az = map(float, driver.ask(f"sky {t} {lat} {lon}"))
        observer = ephem.Observer()
        observer.lat, observer.lon = str(lat), str(lon)
        observer.elevation, observer.pressure = 0, 0
        observer.date = to_date(t)
        moon = ephem.Moon(observer)
        angles.append(math.degrees(ephem.separation((math.radians(az), math.radians(alt)), (moon.az, moon.alt))))
    print("altitude and azimuth at a place (the parallax taken), 2000..2050:")
    figures("direction (angle between)", angles, "deg")
    return max(angles) <= POSITION_LIMIT_DEG


def ephem_events(day, lat, lon):
    observer = ephem.Observer()
    observer.lat, observer.lon = str(lat), str(lon)
    observer.elevation = 0
    observer.pressure = 0
    observer.horizon = "-0:34"
    moon = ephem.Moon()
    found = []
    for kind, step in (("rise", observer.next_rising), ("set", observer.next_setting)):
        at = to_date(day)
        while True:
            try:
                at = step(moon, start=at)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                break
            unix = to_unix(at)
            if unix >= day + 86400:
                break
            found.append((kind, unix))
            at = ephem.Date(at + 60 * ephem.second)
    return found


def check_events(driver, days, rng):
    differences = []
    unmatched = []
    for _ in range(days):
        day = START + 86400 * rng.randrange((END - START) // 86400)
        lat, lon = rng.choice(LATITUDES), rng.choice(LONGITUDES)
        ours, theirs = driver.events(day, lat, lon), ephem_events(day, lat, lon)
        for side, other in ((ours, theirs), (theirs, ours)):
            for kind, at in side:
                near = [abs(at - t) / 60 for k, t in other if k == kind]
                if near and min(near) <= 30:
                    if side is ours:
                        differences.append(min(near))
                # An event a few seconds from midnight may fall in the next day
                # on one side alone.
                elif min(at - day, day + 86400 - at) > EVENT_LIMIT_MIN * 60:
                    unmatched.append((kind, day, lat, lon, at))
    print(f"rises and sets, UTC days 2000..2050, latitudes {min(LATITUDES)}..{max(LATITUDES)}:")
    figures("event time", differences, "min")
    for kind, day, lat, lon, at in unmatched[:10]:
        print(f"  unmatched {kind} at {to_date(at)} (day {to_date(day)}, {lat}, {lon})")
    return max(differences) <= EVENT_LIMIT_MIN and not unmatched


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--samples", type=int, default=3000)
    parser.add_argument("--days", type=int, default=5000)
    args = parser.parse_args()
    rng = random.Random(22)
    driver = Driver(args.driver)
    print(f"PyEphem {ephem.__version__}")
    good = check_positions(driver, args.samples, rng)
    good = check_sky(driver, args.samples, rng) and good
    good = check_events(driver, args.days, rng) and good
    driver.close()
    print("within the limits" if good else
          f"OUTSIDE the limits ({POSITION_LIMIT_DEG} deg, {EVENT_LIMIT_MIN} min)")
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
