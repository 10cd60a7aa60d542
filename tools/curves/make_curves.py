#!/usr/bin/python3
"""Writes the 24 day-night curve files CURV0101.DXS ... CURV1215.DXS.

Each file holds the boundary between day and night at 12:00 GMT on its date
(the 1st or the 15th of a month), for the sun's centre 50 arc-minutes below
the horizon, in map columns and rows of the program's projection. The solar
model is the one the program's sunrise and sunset computation uses, with the
same constants. See README.md in this directory for the method and the point
order.

usage: make_curves.py DATA_DIR [--preview OUT_DIR]

DATA_DIR must hold LATITUDE.DAT (and MAPVALC.321 for the preview); the curve
files are written there. Standard library only.
"""
import math
import os
import struct
import sys
import zlib

# ---- the program's constants

DEG = 0.0174532925          # degrees to radians, as the program has it
HORIZON = -0.01454          # cosine of the zenith distance 90 degrees 50 minutes
COLUMN_WIDTH = 1.6981132    # degrees of longitude per map column (360 / 212)
COLUMNS = 212
ROWS = 155
MAX_POINTS = 511
MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def sin_deg(x):
    return math.sin(x * DEG)


def cos_deg(x):
    return math.cos(x * DEG)


# ---- the projection, as the program computes it

def real48(b):
    """A six-byte real: exponent biased by 129, 39-bit fraction, sign bit."""
    if b[0] == 0:
        return 0.0
    fraction = b[5] & 0x7F
    for i in range(4, 0, -1):
        fraction = (fraction << 8) | b[i]
    value = math.ldexp(1.0 + math.ldexp(fraction, -39), b[0] - 129)
    return -value if b[5] & 0x80 else value


def read_latitudes(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 6 * ROWS:
        sys.exit(f"{path}: short file")
    return [None] + [real48(data[6 * i:6 * i + 6]) for i in range(ROWS)]  # rows 1..155


def wrap212(n):
    while n > COLUMNS:
        n -= COLUMNS
    while n <= 0:
        n += COLUMNS
    return n


def longitude_to_column(lon):
    return wrap212(math.trunc((lon + 180) / COLUMN_WIDTH))


def latitude_to_row(table, lat):
    i = 1
    while i <= ROWS and not table[i] <= lat:
        i += 1
    if i > ROWS:
        return ROWS
    if 1 < i < ROWS and abs(lat - table[i - 1]) < abs(lat - table[i]):
        return i - 1
    return i


def column_centre(x):
    """Middle longitude of map column x (column 212 is the one west of 1)."""
    return -180 + (x % COLUMNS + 0.5) * COLUMN_WIDTH


def column_east_edge(x):
    """Longitude of the edge between column x and the column east of it."""
    return -180 + (x % COLUMNS + 1) * COLUMN_WIDTH


# ---- the sun

def day_of_year(month, day):
    return sum(MONTH_DAYS[:month - 1]) + day


def sun_at(t):
    """Declination and the Greenwich hour angle offset at day number t.

    The same terms as the sunrise and sunset computation: mean anomaly, true
    longitude, right ascension in the quadrant of the true longitude, and the
    declination. The hour angle of the sun at longitude lon and GMT hour u is
    15 * (u + 0.06571 t + 6.622) - RA + lon, which is the computation's local
    mean time relation T = H/15 + RA/15 - 0.06571 t - 6.622 turned round.
    """
    m = 0.9856 * t - 3.289
    lon = m + 1.916 * sin_deg(m) + 0.020 * sin_deg(2 * m) + 282.634
    if lon >= 360:
        lon -= 360
    ra = math.atan(0.91746 * math.tan(lon * DEG)) / DEG
    if ra < 0:
        ra += 360
    ra += 90 * math.trunc(lon / 90) - 90 * math.trunc(ra / 90)
    sin_dec = 0.39782 * sin_deg(lon)
    dec = math.atan(sin_dec / math.sqrt(1 - sin_dec * sin_dec)) / DEG
    return dec, ra


def noon_hour_angle(t, ra):
    """Hour angle of the sun at Greenwich at 12:00 GMT, degrees."""
    return 15 * (12 + 0.06571 * t + 6.622) - ra


def night_margin(lat, dec, hour_angle):
    """Cosine of the sun's zenith distance less that of 90 degrees 50 minutes:
    below zero is night."""
    return sin_deg(lat) * sin_deg(dec) + cos_deg(lat) * abs(cos_deg(dec)) * cos_deg(hour_angle) - HORIZON


def boundary_latitude(dec, hour_angle):
    """The latitude where the boundary crosses the meridian of this hour angle.

    When the declination is farther from zero than the 50 minutes, the two
    poles lie on opposite sides and every meridian crosses the boundary
    exactly once, so halving the interval finds it.
    """
    south, north = -90.0, 90.0
    south_night = night_margin(south, dec, hour_angle) < 0
    for _ in range(100):
        mid = (south + north) / 2
        if mid == south or mid == north:
            break
        if (night_margin(mid, dec, hour_angle) < 0) == south_night:
            south = mid
        else:
            north = mid
    return (south + north) / 2


# ---- the curve of one date

def night_is_south(file_day):
    """The drawing's rule for the night side."""
    return 81 <= file_day <= 264


def curve_points(table, month, day):
    file_day = day_of_year(month, day)
    t = file_day + 0.5  # 12:00 GMT of the file's date
    dec, ra = sun_at(t)
    h0 = noon_hour_angle(t, ra)

    # The poles must lie on opposite sides, the night pole where the drawing
    # expects it.
    if abs(sin_deg(dec)) <= -HORIZON:
        sys.exit(f"{month:02d}/{day:02d}: declination {dec:.3f} too near zero")
    if (dec > 0) != night_is_south(file_day):
        sys.exit(f"{month:02d}/{day:02d}: night side does not match the drawing's rule")

    def row_at(lon):
        r = latitude_to_row(table, boundary_latitude(dec, h0 + lon))
        if not 1 < r < ROWS:
            sys.exit(f"{month:02d}/{day:02d}: boundary reaches a pole row")
        return r

    main = [row_at(column_centre(x)) for x in range(1, COLUMNS + 1)]
    extra = {x: set() for x in range(1, COLUMNS + 1)}
    for x in range(1, COLUMNS + 1):
        east = x % COLUMNS + 1
        r1, r2 = main[x - 1], main[east - 1]
        if abs(r2 - r1) <= 1:
            continue
        step = 1 if r2 > r1 else -1
        # The rows between the two go to the column on whose side of the
        # shared edge they lie.
        edge = min(max(row_at(column_east_edge(x)), min(r1, r2)), max(r1, r2))
        for r in range(r1 + step, r2, step):
            if (r - edge) * step <= 0:
                extra[x].add(r)
            else:
                extra[east].add(r)

    points = [(x, main[x - 1]) for x in range(1, COLUMNS + 1)]
    gaps = []
    for x in range(1, COLUMNS + 1):
        rows = extra[x] - {main[x - 1]}
        # Outward from the column's own point.
        gaps += [(x, r) for r in sorted(rows, key=lambda r: (abs(r - main[x - 1]), r))]
    room = MAX_POINTS - len(points)
    if len(gaps) > room:
        # Thin evenly: keep `room` of them, spread over the whole list.
        gaps = [gaps[(i * len(gaps)) // room] for i in range(room)]
    return points + gaps, dec, h0


def curve_bytes(points):
    out = bytearray(4)                            # record 0: not read
    out += struct.pack("<hh", len(points), 0)     # record 1: the count
    for x, y in points:
        out += struct.pack("<hh", x, y)
    return bytes(out)


def file_dates():
    return [(m, d) for m in range(1, 13) for d in (1, 15)]


# ---- checks and pictures

def unbroken(points):
    """Every column's cells are one run, and neighbouring columns touch."""
    rows = {}
    for x, y in points:
        rows.setdefault(x, set()).add(y)
    for x in range(1, COLUMNS + 1):
        mine = sorted(rows[x])
        if mine != list(range(mine[0], mine[-1] + 1)):
            return False
        theirs = rows[x % COLUMNS + 1]
        if min(theirs) > mine[-1] + 1 or max(theirs) < mine[0] - 1:
            return False
    return True


def shaded_night(points, file_day):
    """Night cells as the drawing shades them: from the pole to the row next
    to the first point of each column."""
    south = night_is_south(file_day)
    night = set()
    seen = set()
    for x, y in points:
        if x in seen:
            continue
        seen.add(x)
        rows = range(y + 1, ROWS + 1) if south else range(1, y)
        night.update((x, r) for r in rows)
    return night


def write_png(path, width, height, rgb_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\x00" + bytes(row) for row in rgb_rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def read_map(data_dir):
    with open(os.path.join(data_dir, "MAPVALC.321"), "rb") as f:
        data = f.read()
    cells = {}
    for i in range(ROWS):
        for j in range(53):
            byte = data[i * 53 + j]
            for k in range(4):
                cells[(4 * (j + 1) - k, i + 1)] = (byte >> (2 * k)) & 3
    return cells


def preview(data_dir, out_dir, curves):
    """One picture per file and a sheet of all 24 (four to a row, January at
    the top left): land green, sea blue, night darker, the curve red, the
    point under the sun yellow."""
    os.makedirs(out_dir, exist_ok=True)
    cells = read_map(data_dir)
    table = read_latitudes(os.path.join(data_dir, "LATITUDE.DAT"))
    day_colour = {0: (40, 80, 200), 1: (40, 80, 200), 2: (220, 200, 120), 3: (60, 170, 60)}
    scale = 2
    tiles = []
    for (month, day), (points, dec, h0) in zip(file_dates(), curves):
        night = shaded_night(points, day_of_year(month, day))
        line = set(points)
        sun_longitude = (180 - h0) % 360 - 180  # where the hour angle is 0
        sun_column = longitude_to_column(sun_longitude)
        sun_row = latitude_to_row(table, dec)
        tile = []
        for r in range(1, ROWS + 1):
            row = []
            for c in range(1, COLUMNS + 1):
                colour = day_colour[cells[(c, r)]]
                if (c, r) in night:
                    colour = tuple(v // 3 for v in colour)
                if (c, r) in line:
                    colour = (230, 30, 30)
                if abs(c - sun_column) <= 1 and abs(r - sun_row) <= 1:
                    colour = (255, 240, 0)
                row.append(colour)
            tile.append(row)
        tiles.append(tile)
        big = [[v for px in row for _ in range(scale) for v in px] for row in tile for _ in range(scale)]
        write_png(os.path.join(out_dir, f"CURV{month:02d}{day:02d}.png"), COLUMNS * scale, ROWS * scale, big)
    gap = 4
    width = 4 * COLUMNS + 3 * gap
    sheet = []
    for band in range(6):
        for r in range(ROWS):
            row = []
            for k in range(4):
                row += [v for px in tiles[band * 4 + k][r] for v in px]
                if k < 3:
                    row += [255] * (3 * gap)
            sheet.append(row)
        if band < 5:
            sheet += [[255] * (3 * width) for _ in range(gap)]
    write_png(os.path.join(out_dir, "all.png"), width, len(sheet), sheet)


def check(table, curves):
    """Points in range, unbroken lines, and shading that agrees with the sun
    except along the line itself."""
    for (month, day), (points, dec, h0) in zip(file_dates(), curves):
        name = f"CURV{month:02d}{day:02d}.DXS"
        assert len(points) <= MAX_POINTS, name
        assert [x for x, _ in points[:COLUMNS]] == list(range(1, COLUMNS + 1)), name
        assert len(set(points)) == len(points), name
        assert all(1 <= x <= COLUMNS and 1 < y < ROWS for x, y in points), name
        night = shaded_night(points, day_of_year(month, day))
        line = set(points)
        wrong = 0
        for c in range(1, COLUMNS + 1):
            for r in range(1, ROWS + 1):
                if (c, r) in line:
                    continue
                is_night = night_margin(table[r], dec, h0 + column_centre(c)) < 0
                wrong += is_night != ((c, r) in night)
        print(f"{name}: {len(points)} points, declination {dec:+.2f}, "
              f"{'unbroken' if unbroken(points) else 'BROKEN'}, {wrong} cells shaded against the sun")


def main():
    args = sys.argv[1:]
    if len(args) not in (1, 3) or (len(args) == 3 and args[1] != "--preview"):
        sys.exit(__doc__)
    data_dir = args[0]
    table = read_latitudes(os.path.join(data_dir, "LATITUDE.DAT"))
    curves = [curve_points(table, m, d) for m, d in file_dates()]
    for (month, day), (points, _, _) in zip(file_dates(), curves):
        with open(os.path.join(data_dir, f"CURV{month:02d}{day:02d}.DXS"), "wb") as f:
            f.write(curve_bytes(points))
    if len(args) == 3:
        check(table, curves)
        preview(data_dir, args[2], curves)


if __name__ == "__main__":
    main()
