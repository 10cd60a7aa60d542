// The 24 curve files of the data disk, read as the program reads them, with
// the real latitude table in place: their shape, their agreement with the
// program's projection and with SunEvent.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sun/sun.hpp"
#include "text/text.hpp"
#include "world/map_cells.hpp"

namespace vespra {
namespace {

constexpr int Columns = 212;
constexpr int Rows = 155;
constexpr double ColumnWidth = 1.6981132;  // degrees of longitude a column

std::vector<std::uint8_t> ReadBytes(const std::string& name) {
    std::ifstream f(std::string(VESPRA_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

int Int16At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

// A six-byte real of the latitude table (the display's decoder lives in a
// layer above this one).
double SixByteReal(const std::uint8_t* b) {
    if (b[0] == 0) return 0.0;
    std::uint64_t fraction = b[5] & 0x7F;
    for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | b[i];
    const double value = std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -39), b[0] - 129);
    return (b[5] & 0x80) ? -value : value;
}

struct Curve {
    std::string name;
    int month = 0;
    int day = 0;
    double fileDate = 0;
    std::size_t fileSize = 0;
    int count = 0;
    std::vector<std::array<int, 2>> points;  // x, y in file order

    bool NightSouth() const { return fileDate >= 81 && fileDate <= 264; }
    // Every row of column x that holds a point.
    std::set<int> RowsOf(int x) const {
        std::set<int> rows;
        for (const auto& p : points)
            if (p[0] == x) rows.insert(p[1]);
        return rows;
    }
    // Read whole, with a point for every column where the file says.
    bool Complete() const {
        if (points.size() != static_cast<std::size_t>(count) || count < Columns) return false;
        for (int x = 1; x <= Columns; ++x)
            if (points[static_cast<std::size_t>(x - 1)][0] != x) return false;
        return true;
    }
    // The row of the point that shades column x: its first in the file.
    int FirstRow(int x) const {
        for (const auto& p : points)
            if (p[0] == x) return p[1];
        return 0;
    }
};

double ColumnCentre(int x) { return -180 + (x % Columns + 0.5) * ColumnWidth; }

class CurveFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::vector<std::uint8_t> table = ReadBytes("LATITUDE.DAT");
        ASSERT_EQ(table.size(), 6u * Rows);
        for (int i = 1; i <= Rows; ++i) RealTable[i] = SixByteReal(&table[6 * (i - 1)]);

        for (int month = 1; month <= 12; ++month) {
            for (int day : {1, 15}) {
                Curve c;
                c.month = month;
                c.day = day;
                c.fileDate = DayOfYear(month, day);
                c.name = "CURV" + TwoDigitText(month) + TwoDigitText(day) + ".DXS";
                const std::vector<std::uint8_t> b = ReadBytes(c.name);
                c.fileSize = b.size();
                ASSERT_GE(b.size(), 8u) << c.name;
                c.count = Int16At(b, 4);
                for (int i = 0; i < c.count && 8 + 4 * static_cast<std::size_t>(i) + 4 <= b.size(); ++i) {
                    const std::size_t at = 8 + 4 * static_cast<std::size_t>(i);
                    c.points.push_back({Int16At(b, at), Int16At(b, at + 2)});
                }
                AllCurves.push_back(c);
            }
        }
    }
    static void TearDownTestSuite() { AllCurves.clear(); }

    static inline LatitudeRows RealTable{};
    static inline std::vector<Curve> AllCurves;
};

TEST_F(CurveFiles, OnePointAColumnFirstThenAnUnbrokenLine) {
    ASSERT_EQ(AllCurves.size(), 24u);
    for (const Curve& c : AllCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_LE(c.count, 511);
        EXPECT_EQ(c.fileSize, 8 + 4 * static_cast<std::size_t>(c.count));
        ASSERT_TRUE(c.Complete());

        // Inside the map, away from the pole rows, and no point twice (the
        // drawing inverts, so a second copy would wipe out the first).
        std::set<std::array<int, 2>> seen;
        for (const auto& p : c.points) {
            EXPECT_TRUE(p[0] >= 1 && p[0] <= Columns && p[1] > 1 && p[1] < Rows) << p[0] << ", " << p[1];
            EXPECT_TRUE(seen.insert(p).second) << p[0] << ", " << p[1];
        }

        // Each column's cells are one run, touching the next column's run
        // (column 212 is next to column 1).
        for (int x = 1; x <= Columns; ++x) {
            const std::set<int> mine = c.RowsOf(x);
            const std::set<int> next = c.RowsOf(x % Columns + 1);
            EXPECT_EQ(*mine.rbegin() - *mine.begin() + 1, static_cast<int>(mine.size())) << "column " << x;
            EXPECT_LE(*next.begin(), *mine.rbegin() + 1) << "column " << x;
            EXPECT_GE(*next.rbegin(), *mine.begin() - 1) << "column " << x;
        }
    }
}

// The boundary latitude on a meridian at 12:00 GMT, from the solar terms that
// SunEvent uses, evaluated at noon of the file's date.
double BoundaryLatitude(double fileDate, double longitude) {
    constexpr double deg = 0.0174532925;
    const double t = fileDate + 0.5;
    const double m = 0.9856 * t - 3.289;
    double l = m + 1.916 * std::sin(m * deg) + 0.020 * std::sin(2 * m * deg) + 282.634;
    if (l >= 360) l -= 360;
    double ra = std::atan(0.91746 * std::tan(l * deg)) / deg;
    if (ra < 0) ra += 360;
    ra += 90 * std::trunc(l / 90) - 90 * std::trunc(ra / 90);
    const double sinDec = 0.39782 * std::sin(l * deg);
    const double dec = std::atan(sinDec / std::sqrt(1 - sinDec * sinDec)) / deg;
    const double hourAngle = 15 * (12 + 0.06571 * t + 6.622) - ra + longitude;
    auto night = [&](double lat) {
        return std::sin(lat * deg) * std::sin(dec * deg) +
                   std::cos(lat * deg) * std::fabs(std::cos(dec * deg)) * std::cos(hourAngle * deg) + 0.01454 <
               0;
    };
    double south = -90, north = 90;
    const bool southNight = night(south);
    for (int i = 0; i < 100; ++i) {
        const double mid = (south + north) / 2;
        if (mid == south || mid == north) break;
        (night(mid) == southNight ? south : north) = mid;
    }
    return (south + north) / 2;
}

TEST_F(CurveFiles, ColumnPointsAreTheProjectedBoundary) {
    for (const Curve& c : AllCurves) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.Complete());
        for (int x = 1; x <= Columns; ++x) {
            const double longitude = ColumnCentre(x);
            EXPECT_EQ(LongitudeToColumn(longitude), x);
            EXPECT_EQ(c.points[static_cast<std::size_t>(x - 1)][1],
                      LatitudeToRow(BoundaryLatitude(c.fileDate, longitude), RealTable))
                << "column " << x;
        }
    }
}

// The drawing shades each column from the pole to its first point; away from
// the line that must be where SunEvent puts night at 12:00 GMT.
TEST_F(CurveFiles, ShadedSideIsNightAtNoonGmt) {
    for (const Curve& c : AllCurves) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.Complete());
        int checked = 0;
        for (int x = 1; x <= Columns; ++x) {
            const std::set<int> line = c.RowsOf(x);
            const int first = c.FirstRow(x);
            for (int r = 1; r <= Rows; ++r) {
                if (line.count(r) || line.count(r - 1) || line.count(r + 1)) continue;
                const double lat = RealTable[r];
                const double lon = ColumnCentre(x);
                const SunEventTimes rise = SunEvent(SunEventKind::Rise, lat, lon, c.fileDate, 0);
                const SunEventTimes set = SunEvent(SunEventKind::Set, lat, lon, c.fileDate, 0);
                bool night;
                if (rise.found && set.found) {
                    const double a = rise.gmtSeconds, b = set.gmtSeconds, noon = 43200;
                    night = a < b ? !(a <= noon && noon <= b) : !(noon >= a || noon <= b);
                } else if (!rise.found && !set.found) {
                    night = c.NightSouth() ? lat < 0 : lat > 0;  // polar night or midnight sun
                } else {
                    continue;
                }
                const bool shaded = c.NightSouth() ? r > first : r < first;
                EXPECT_EQ(shaded, night) << "column " << x << " row " << r;
                ++checked;
            }
        }
        EXPECT_GT(checked, Columns * (Rows - 20));
    }
}

// Turned by the positioning rule for a sunrise or sunset at a place, the
// curve passes through the place: within a row of the line in the place's
// column or a neighbour (the place's column and the turn are whole columns).
TEST_F(CurveFiles, CurveTurnedForAnEventPassesThroughThePlace) {
    for (const Curve& c : AllCurves) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.Complete());
        for (double lat = -60; lat <= 60; lat += 7.5) {
            for (double lon = -177; lon < 180; lon += 23) {
                for (SunEventKind kind : {SunEventKind::Rise, SunEventKind::Set}) {
                    const SunEventTimes e = SunEvent(kind, lat, lon, c.fileDate, 0);
                    ASSERT_TRUE(e.found) << lat << ", " << lon;
                    const int shift = HoursToColumn((43200 - e.gmtSeconds) / 3600);
                    const int x = wrap212(LongitudeToColumn(lon) - shift);
                    int lo = Rows, hi = 1;
                    for (int dx = -1; dx <= 1; ++dx) {
                        const std::set<int> rows = c.RowsOf(wrap212(x + dx));
                        lo = std::min(lo, *rows.begin());
                        hi = std::max(hi, *rows.rbegin());
                    }
                    const int row = LatitudeToRow(lat, RealTable);
                    EXPECT_TRUE(row >= lo - 1 && row <= hi + 1)
                        << (kind == SunEventKind::Rise ? "rise" : "set") << " at " << lat << ", " << lon << ": row "
                        << row << ", line rows " << lo << " to " << hi << " near column " << x;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vespra
