// The bundled curves turned for a sunrise or sunset at a place and drawn on
// a blank map: the line passes by the place, with night on the right side.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "menu/menu.hpp"
#include "platform/dos.hpp"
#include "screen/screen.hpp"
#include "sun/curve_fixture.hpp"
#include "sun/sun.hpp"
#include "support/with.hpp"
#include "world/map_cells.hpp"

namespace vespra {
namespace {

using curve_test::CurveTest;
using curve_test::Layout320;
using curve_test::Layout640;

// Checks the drawn map itself, pixel by pixel, against the sunrise and sunset geometry. The suite
// fills LatitudeTable once, and each test then maps drive A to the bundled data. For each layout,
// rotation and date a curve is loaded, then turned to each place's sunrise and sunset, drawn on a
// cleared map and probed around the place. Loading must come before turning, and clearing before
// drawing.
constexpr int Night = 15;  // colour 0 inverted

// A six-byte real of the latitude table (its reader lives above this layer).
double SixByteReal(const unsigned char* b) {
    // A zero exponent byte means the number nought, whatever the other bytes hold.
    if (b[0] == 0) return 0.0;
    std::uint64_t fraction = b[5] & 0x7F;
    for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | b[i];
    // The fraction has 39 bits, 7 from b[5] and 32 from the four bytes below it, with a leading 1
    // that is not stored. With b[0] = 131, b[5] = 0x20 and the rest zero it is 2^37, so the value
    // is (1 + 0.25) * 2^2 = 5.
    const double value = std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -39), b[0] - 129);
    return (b[5] & 0x80) ? -value : value;
}

struct Place {
    const char* name;
    double latitude, longitude;
};

const Place Places[] = {
    {"New York", 40.7, -74.0},    {"Honolulu", 21.3, -157.9},      {"Lima", -12.0, -77.0},
    {"Ushuaia", -54.8, -68.3},    {"London", 51.5, -0.1},          {"Oslo", 59.9, 10.8},
    {"Nairobi", -1.3, 36.8},      {"Cape Town", -33.9, 18.4},      {"Delhi", 28.6, 77.2},
    {"Tokyo", 35.7, 139.7},       {"Singapore", 1.35, 103.8},      {"Perth", -31.95, 115.9},
    {"Wellington", -41.3, 174.8}, {"Reykjavik area", 60.0, -21.9}, {"Falklands", -51.7, -57.9},
};

struct FileDay {
    int month, day;
};
// Each date is itself a file's date, so the entered date and the date used for the event are the
// same.
const FileDay Dates[] = {{1, 15}, {3, 15}, {4, 1}, {6, 15}, {9, 15}, {10, 1}, {12, 15}};

class PositionBoundaryTest : public CurveTest {
protected:
    static void SetUpTestSuite() {
        std::ifstream f(std::string(VESPRA_SOURCE_DIR) + "/data/LATITUDE.DAT", std::ios::binary);
        const std::vector<unsigned char> table{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        ASSERT_EQ(table.size(), 6u * 155);
        for (int i = 1; i <= 155; ++i) Latitudes[i] = SixByteReal(&table[6 * (i - 1)]);
    }
    void SetUp() override {
        CurveTest::SetUp();
        dos::MapDrive('A', std::string(VESPRA_SOURCE_DIR) + "/data");
    }
    static inline LatitudeRows Latitudes{};
    static void ClearMap() {
        SelectDisplayWindow(MapWindow());
        kit::BackColour(0);
        kit::EraseRect(kit::WindowRect());
    }
    // A cell of the line within two cells of (column, row), columns wrapping.
    static bool LineNear(int column, int row) {
        const int curve = static_cast<int>(CurveColour());
        for (int dc = -2; dc <= 2; ++dc)
            for (int dr = -2; dr <= 2; ++dr) {
                const int r = row + dr;
                if (r >= 1 && r <= 155 && CellPixel(wrap212(column + dc), r) == curve) return true;
            }
        return false;
    }
};

TEST_F(PositionBoundaryTest, LinePassesThePlaceWithNightOnTheRightSide) {
    const int rotations[] = {0, 77};
    for (std::uint16_t layout : {Layout320, Layout640}) {
        UseLayout(layout);
        for (int rotation : rotations) {
            globeRotation = rotation;
            for (const FileDay& date : Dates) {
                ASSERT_TRUE(LoadCurve(date.month, date.day));
                ASSERT_TRUE(CurveState().loaded);
                for (const Place& place : Places) {
                    for (SunEventKind kind : {SunEventKind::Rise, SunEventKind::Set}) {
                        const bool rise = kind == SunEventKind::Rise;
                        ASSERT_TRUE(PlaceCurveForEvent(place.latitude, place.longitude, kind)) << place.name;
                        ClearMap();
                        DrawCurve(globeRotation, nightInvert);
                        const int c = wrap212(static_cast<long long>(LongitudeToColumn(place.longitude)) + rotation);
                        const int r = LatitudeToRow(place.latitude, Latitudes);
                        const std::string what = std::string(place.name) + (rise ? " sunrise " : " sunset ") +
                                                 CurveState().dateLabel + (HiRes() ? " at 640" : " at 320") +
                                                 " rotation " + std::to_string(rotation);
                        EXPECT_TRUE(LineNear(c, r)) << what;
                        // At sunrise the night lies to the west, at sunset to the east.
                        const int west = CellPixel(wrap212(c - 8), r), east = CellPixel(wrap212(c + 8), r);
                        EXPECT_EQ(west, rise ? Night : 0) << what << ", west of the place";
                        EXPECT_EQ(east, rise ? 0 : Night) << what << ", east of the place";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vespra
