#!/usr/bin/env python3
"""The GeoJSON answers read by a strict parser and held to RFC 7946.

Runs the program's batch run (the binary is the argument) and checks every
line it writes with --format geojson: strict JSON (no NaN or Infinity, no
duplicate keys), the objects and members RFC 7946 names, positions as
[longitude, latitude] within range, and a path cut at the antimeridian: no
part steps across it, and the parts meet there at the same latitude. The
points are also held to this script's own spherical maths: each lies on the
great circle through the ends, and a cut lies where that circle meets the
antimeridian.
"""

import json
import math
import subprocess
import sys
import unittest

BINARY = None


def strict_loads(text):
    def no_constant(name):
        raise ValueError("not JSON: " + name)

    def no_duplicates(pairs):
        keys = [k for k, _ in pairs]
        if len(keys) != len(set(keys)):
            raise ValueError("duplicate member in " + repr(keys))
        return dict(pairs)

    return json.loads(text, parse_constant=no_constant, object_pairs_hook=no_duplicates)


def run(*args, stdin=""):
    done = subprocess.run([BINARY, "--batch", "--format", "geojson", *args], input=stdin.encode(),
                          capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def unit(lon, lat):
    p, l = math.radians(lat), math.radians(lon)
    return (math.cos(p) * math.cos(l), math.cos(p) * math.sin(l), math.sin(p))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def position_ok(test, pos):
    test.assertIsInstance(pos, list)
    test.assertEqual(len(pos), 2, pos)
    for x in pos:
        test.assertIsInstance(x, (int, float))
        test.assertNotIsInstance(x, bool)
    lon, lat = pos
    test.assertGreaterEqual(lon, -180)
    test.assertLessEqual(lon, 180)
    test.assertGreaterEqual(lat, -90)
    test.assertLessEqual(lat, 90)


def lines_of(test, geometry):
    """The parts of a LineString or MultiLineString, each checked."""
    test.assertEqual(set(geometry), {"type", "coordinates"})
    if geometry["type"] == "LineString":
        parts = [geometry["coordinates"]]
    else:
        test.assertEqual(geometry["type"], "MultiLineString")
        parts = geometry["coordinates"]
        test.assertGreaterEqual(len(parts), 2, "a MultiLineString of one part should be a LineString")
    for part in parts:
        test.assertGreaterEqual(len(part), 2, "a LineString has two positions or more")
        for pos in part:
            position_ok(test, pos)
        for a, b in zip(part, part[1:]):
            # Within a part no step crosses the antimeridian (a step over a
            # pole is 180 degrees of longitude, to the rounding).
            test.assertLessEqual(abs(b[0] - a[0]), 180 + 1e-3, (a, b))
    for a, b in zip(parts, parts[1:]):
        # Cut parts meet at the antimeridian, one on each side.
        test.assertEqual(abs(a[-1][0]), 180)
        test.assertEqual(b[0][0], -a[-1][0])
        test.assertEqual(a[-1][1], b[0][1])
    return parts


def feature_ok(test, feature):
    test.assertEqual(feature["type"], "Feature")
    test.assertEqual(set(feature), {"type", "geometry", "properties"})
    test.assertIsInstance(feature["properties"], dict)
    return feature


def crossing_latitude(a, b):
    """Where the great circle through a and b ([lon, lat]) meets longitude 180 (Napier)."""
    p1, l1, p2, l2 = math.radians(a[1]), math.radians(a[0]), math.radians(b[1]), math.radians(b[0])
    lam = math.pi
    num = math.sin(p1) * math.cos(p2) * math.sin(lam - l2) - math.sin(p2) * math.cos(p1) * math.sin(lam - l1)
    return math.degrees(math.atan(num / (math.cos(p1) * math.cos(p2) * math.sin(l1 - l2))))


class GeoJsonAnswers(unittest.TestCase):
    def paths(self, *args):
        code, out, err = run("path-points", *args)
        self.assertEqual(code, 0, err)
        lines = out.splitlines()
        self.assertEqual(len(lines), 1, "one GeoJSON text for one request")
        collection = strict_loads(lines[0])
        self.assertEqual(set(collection), {"type", "features"})
        self.assertEqual(collection["type"], "FeatureCollection")
        return [feature_ok(self, f) for f in collection["features"]]

    def test_paths_lie_on_the_great_circle_and_are_cut_at_the_antimeridian(self):
        cases = [
            # ends [lon, lat], way, parts of each way
            ("Tokyo to San Francisco", [139.7, 35.7], [-122.4, 37.8], "both", [2, 1]),
            ("San Francisco to Tokyo", [-122.4, 37.8], [139.7, 35.7], "both", [2, 1]),
            ("London to Sydney", [-0.1, 51.5], [151.2, -33.9], "both", None),
            ("Fiji to Samoa, just across", [178.4, -18.1], [-171.8, -13.8], "short", [2]),
            ("along the equator the long way", [0, 0], [1, 0], "long", [2]),
            ("from the antimeridian", [180, 10], [-150, 20], "short", [1]),
        ]
        for what, a, b, way, expected_parts in cases:
            with self.subTest(what):
                features = self.paths("%g,%g" % (a[1], a[0]), "%g,%g" % (b[1], b[0]), way, "250")
                ways = ["short", "long"] if way == "both" else [way]
                self.assertEqual([f["properties"]["way"] for f in features], ways)
                normal = cross(unit(*a), unit(*b))
                norm = math.sqrt(dot(normal, normal))
                normal = tuple(x / norm for x in normal)
                for n, feature in enumerate(features):
                    parts = lines_of(self, feature["geometry"])
                    if expected_parts:
                        self.assertEqual(len(parts), expected_parts[n], feature["properties"]["way"])
                    first, last = parts[0][0], parts[-1][-1]
                    if abs(a[0]) == 180:  # an end on the antimeridian stands on the side the path leaves to
                        self.assertEqual([abs(first[0]), first[1]], [180, a[1]])
                    else:
                        self.assertEqual(first, a)
                    self.assertEqual(last, b)
                    for part in parts:
                        for pos in part:
                            # On the ends' great circle, to the 4 decimals written.
                            self.assertLess(abs(dot(unit(*pos), normal)), 5e-6, pos)
                    for p in parts[:-1]:
                        self.assertAlmostEqual(p[-1][1], crossing_latitude(a, b), delta=1e-4)
                    km = feature["properties"]["km"]
                    self.assertIsInstance(km, int)
                    points = sum(len(p) for p in parts) - (len(parts) - 1) * 2
                    if abs(a[0]) != 180:
                        self.assertEqual(feature["properties"]["points"], points)
                    self.assertIsNone(feature["properties"]["reason"])

    def test_paths_over_a_pole_and_between_opposite_ends(self):
        # Over the north pole along a meridian: no cut, the pole between.
        (over,) = self.paths("60N,10E", "60N,170W", "short", "500")
        (part,) = lines_of(self, over["geometry"])
        self.assertIn([10, 90], part)
        # Opposite ends: the choice of direction is told.
        short, long = self.paths("40N,74W", "40S,106E")
        self.assertIn("northwards", short["properties"]["reason"])
        self.assertIn("southwards", long["properties"]["reason"])
        for feature, pole in ((short, 90), (long, -90)):
            positions = [p for part in lines_of(self, feature["geometry"]) for p in part]
            self.assertEqual({p[0] for p in positions}, {-74, 106}, "along the meridian")
            self.assertLess(abs(max(p[1] * pole / 90 for p in positions) - 90), 1, "past the pole")
        # Equal ends: a short path of the two ends, the long one round the globe.
        short, long = self.paths("10N,20E", "10N,20E")
        self.assertEqual(short["geometry"], {"type": "LineString", "coordinates": [[20, 10], [20, 10]]})
        self.assertEqual(long["properties"]["km"], 40000)

    def test_every_other_answer_and_error_is_a_feature_a_line(self):
        code, out, err = run("-", stdin="sun 40.7N,74W 1 1\npath G JA\nmoon\nstar fn31pr\npath-points G JA short\n")
        self.assertEqual(code, 2, err)
        lines = [strict_loads(line) for line in out.splitlines()]
        self.assertEqual(len(lines), 5)
        sun, path, error, star, points = lines
        feature_ok(self, sun)
        self.assertEqual(sun["geometry"], {"type": "Point", "coordinates": [-74, 40.7]})
        self.assertEqual(sun["properties"]["rise_gmt"], "12:20")
        self.assertIsNone(feature_ok(self, path)["geometry"])
        self.assertIsInstance(path["properties"]["bearing_deg"], int)
        self.assertIsNone(feature_ok(self, error)["geometry"])
        self.assertEqual(set(error["properties"]), {"line", "error"})
        self.assertEqual(error["properties"]["line"], 3)
        self.assertEqual(feature_ok(self, star)["geometry"]["coordinates"], [-72.7083, 41.7292])
        self.assertEqual(points["type"], "FeatureCollection")


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
