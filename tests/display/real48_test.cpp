/*
 * Checks the conversion between a double and a six-byte real in both directions, then decodes the
 * delivered latitude table with it and fits that table to the two map files. Encode and Decode
 * wrap the conversion, and Hex turns bytes into text so that a failed comparison shows them. The
 * patterns pin the layout: byte 0 is the exponent plus 129, bytes 1 to 5 hold a 39-bit fraction,
 * low byte first, and the top bit of byte 5 is the sign. The map test takes a row from the decoded
 * latitudes and a column by arithmetic, then reads the two-bit pixels there.
 */
#include "display/real48.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace vespra {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

Bytes Encode(double value) {
    Bytes b{};
    DoubleToReal48(value, b.data());
    return b;
}

double Decode(const Bytes& b) { return Real48ToDouble(b.data()); }

std::string Hex(const Bytes& b) {
    std::string s;
    for (std::uint8_t byte : b) {
        // Two digits, the blank and the ending zero fill the four chars exactly.
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X ", byte);
        s += buf;
    }
    return s;
}

// Exponent byte 0xFF stands for 2^126 and a full fraction for 2 - 2^-39, which gives 2^127 - 2^87.
constexpr double kLargest = (2.0 - 0x1p-39) * 0x1p126;
// Exponent byte 1 stands for 2^(1 - 129). Exponent byte 0 is taken by zero, so no smaller
// magnitude can be stored.
constexpr double kSmallest = 0x1p-128;

TEST(Real48, KnownPatternsBothWays) {
    struct Case {
        double value;
        Bytes bytes;
    };
    // 90 is 1.40625 * 2^6: the exponent byte is 6 + 129 = 0x87, and 0.40625 * 128 = 0x34 lands in
    // the last byte. For -90 the sign bit turns that into 0xB4.
    const Case cases[] = {
        {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {90.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x34}},
        {-90.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0xB4}},
        {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
        {1.5, {0x81, 0x00, 0x00, 0x00, 0x00, 0x40}},
        {3.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0x40}},
        {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        // The lowest fraction bit, in byte 1.
        {1.0 + 0x1p-39, {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {kLargest, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {-kLargest, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {kSmallest, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(Encode(c.value)), Hex(c.bytes)) << c.value;
        // Exact comparison is right here, as each listed value fits in 40 significant bits.
        EXPECT_EQ(Decode(c.bytes), c.value) << Hex(c.bytes);
    }
}

TEST(Real48, FractionIsRoundedToNearest) {
    // 47.123 = 1.47259375 * 2^5; the fraction 0.47259375 * 2^39 rounds to
    // 0x3C7DF3B646.
    const Bytes b = Encode(47.123);
    // The exponent byte is 5 + 129 = 0x86, and the fraction follows with its low byte, 0x46,
    // first.
    EXPECT_EQ(Hex(b), Hex({0x86, 0x46, 0xB6, 0xF3, 0x7D, 0x3C}));
    // Between 32 and 64 one step of the fraction is 2^-34, so rounding to nearest may be off by
    // 2^-35 at most.
    EXPECT_NEAR(Decode(b), 47.123, 32 * 0x1p-40);
    EXPECT_EQ(Hex(Encode(-47.123)), Hex({0x86, 0x46, 0xB6, 0xF3, 0x7D, 0xBC}));

    // Below half a step rounds down, a half rounds away from zero, and a
    // carry out of the fraction moves up the exponent.
    EXPECT_EQ(Decode(Encode(1.0 + 0x1p-41)), 1.0);
    // Exactly half a step above 1.0.
    EXPECT_EQ(Decode(Encode(1.0 + 0x1p-40)), 1.0 + 0x1p-39);
    // One double step below the half. It fails if the fraction is first rounded to fewer bits and
    // then rounded again.
    EXPECT_EQ(Decode(Encode(1.0 + 0x1p-40 - 0x1p-52)), 1.0);
    EXPECT_EQ(Hex(Encode(2.0 - 0x1p-40)), Hex({0x82, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Hex(Encode(-(2.0 - 0x1p-40))), Hex({0x82, 0x00, 0x00, 0x00, 0x00, 0x80}));
}

TEST(Real48, RoundTripKeepsFortySignificantBits) {
    const double values[] = {
        75.0,  -75.0,      60.0, 45.0,    30.0,          15.0,  0.1,     -0.1,       1.0 / 3.0,        47.123,
        1e-30, -123456.75, 1e30, 6.02e23, 89.4968123456, 1e-38, 86400.0, -1.0 / 7.0, std::numbers::pi, -std::numbers::e,
        1e37,  0x1p-127};
    for (double v : values) {
        const double back = Decode(Encode(v));
        // Half a unit in the 40th significant bit.
        EXPECT_LE(std::fabs(back - v), std::fabs(v) * 0x1p-40) << v;
        // A decoded value is exactly representable, so it comes back unchanged.
        EXPECT_EQ(Hex(Encode(back)), Hex(Encode(v))) << v;
        EXPECT_EQ(Decode(Encode(back)), back) << v;
    }
}

// The format has no infinity and no NaN, so too large a magnitude becomes the largest value of its
// sign, while NaN and values too small to store become zero.
TEST(Real48, OutOfRangeValuesAreClamped) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Bytes zero{};
    const Bytes largest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    const Bytes negLargest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

    EXPECT_EQ(Hex(Encode(1e300)), Hex(largest));
    EXPECT_EQ(Hex(Encode(inf)), Hex(largest));
    // One step above kLargest, and the first power of two that no longer fits.
    EXPECT_EQ(Hex(Encode(0x1p127)), Hex(largest));
    EXPECT_EQ(Hex(Encode(-1e300)), Hex(negLargest));
    EXPECT_EQ(Hex(Encode(-inf)), Hex(negLargest));
    // Rounding up past the largest value clamps too.
    EXPECT_EQ(Hex(Encode(0x1p127 - 0x1p86)), Hex(largest));

    EXPECT_EQ(Hex(Encode(nan)), Hex(zero));
    // Comparing the bytes matters here: 0.0 == -0.0 holds for doubles, so only the bytes show that
    // no sign bit is left behind.
    EXPECT_EQ(Hex(Encode(-0.0)), Hex(zero));
    EXPECT_EQ(Hex(Encode(1e-300)), Hex(zero));
    EXPECT_EQ(Hex(Encode(-kSmallest / 2)), Hex(zero));
    EXPECT_EQ(Hex(Encode(std::numeric_limits<double>::denorm_min())), Hex(zero));
    // Just below the smallest value, but rounding to it.
    EXPECT_EQ(Hex(Encode(kSmallest * (1.0 - 0x1p-45))), Hex({0x01, 0, 0, 0, 0, 0}));
}

// The exponent byte alone decides: the fraction and sign bytes are ignored when it is 0.
TEST(Real48, ZeroExponentMeansZero) {
    EXPECT_EQ(Decode({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}), 0.0);
    EXPECT_EQ(Decode({0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0.0);
}

// --- the data files delivered with the program --------------------------

std::vector<std::uint8_t> ReadDataFile(const char* name) {
    const std::string path = std::string(VESPRA_SOURCE_DIR "/data/") + name;
    std::ifstream in(path, std::ios::binary);
    // ASSERT_TRUE cannot be used in a function that returns a value. After a failed open the
    // result is an empty vector, which the callers' size checks then report.
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<double> LatitudeTable() {
    const std::vector<std::uint8_t> raw = ReadDataFile("LATITUDE.DAT");
    std::vector<double> table;
    // Element 0 is row 1. An incomplete record at the end is dropped, so the file size is checked
    // separately.
    for (std::size_t i = 0; i + 6 <= raw.size(); i += 6) table.push_back(Real48ToDouble(&raw[i]));
    return table;
}

TEST(LatitudeDataFile, DescendsWithLabelRowsExact) {
    EXPECT_EQ(ReadDataFile("LATITUDE.DAT").size(), 930u);
    const std::vector<double> table = LatitudeTable();
    ASSERT_EQ(table.size(), 155u);
    for (std::size_t i = 1; i < table.size(); ++i) {
        // Strict descent is what lets a search from the top stop at the first row that is not
        // above the wanted latitude.
        EXPECT_LT(table[i], table[i - 1]) << "row " << i + 1;
    }
    // The rows on which the left strip writes its labels.
    const struct {
        int row;
        double latitude;
    } anchors[] = {{1, 90},   {23, 75},  {38, 60},   {50, 45},   {60, 30},   {69, 15},  {78, 0},
                   {87, -15}, {96, -30}, {106, -45}, {118, -60}, {133, -75}, {155, -90}};
    for (const auto& a : anchors) {
        // Whole degrees are stored without rounding, so the labels' rows must match exactly and
        // not just nearly.
        EXPECT_EQ(table[a.row - 1], a.latitude) << "row " << a.row;
    }
}

TEST(MapDataFiles, HaveTheirRecordSizes) {
    // A byte holds four pixels, so 53 bytes make the 212 columns of a row; the 640 map doubles
    // both directions, to 424 columns and 310 rows.
    EXPECT_EQ(ReadDataFile("MAPVALC.321").size(), 155u * 53u);
    EXPECT_EQ(ReadDataFile("MAPVALC.641").size(), 310u * 106u);
}

// Places far from any coast must show as land or sea in both maps. This
// catches a mirrored or shifted map, a wrong bit order and a latitude table
// that does not fit the map.
TEST(MapDataFiles, ShowKnownLandAndSea) {
    const std::vector<double> lat = LatitudeTable();
    ASSERT_EQ(lat.size(), 155u);
    const std::vector<std::uint8_t> map320 = ReadDataFile("MAPVALC.321");
    const std::vector<std::uint8_t> map640 = ReadDataFile("MAPVALC.641");
    ASSERT_EQ(map320.size(), 155u * 53u);
    ASSERT_EQ(map640.size(), 310u * 106u);

    // The program's own mapping of a position to a map cell.
    auto rowOf = [&](double latitude) {
        // Rows count from 1, so row i is lat[i - 1]. Latitude 75 passes rows 1 to 22 and stops at
        // row 23, which holds 75 itself.
        int i = 1;
        while (i <= 155 && lat[i - 1] > latitude) ++i;
        if (i > 155) i = 155;
        // The search stops at the first row at or below the latitude; the row above wins only if
        // it is strictly nearer. The last row is left out, so the South Pole stays on row 155.
        if (i > 1 && i < 155 && std::fabs(latitude - lat[i - 2]) < std::fabs(latitude - lat[i - 1])) {
            --i;
        }
        return i;
    };
    auto columnOf = [](double longitude) {
        // A column is 360 / 212 degrees wide. Longitude 0 gives column 106 and longitude 2 gives
        // 107.18, cut to 107.
        int n = static_cast<int>(std::trunc((longitude + 180.0) / 1.6981132));
        while (n > 212) n -= 212;
        while (n <= 0) n += 212;
        return n;
    };
    auto pixel = [](const std::vector<std::uint8_t>& map, int bytesPerRow, int row, int column) {
        const std::uint8_t b = map[(row - 1) * bytesPerRow + (column - 1) / 4];
        // The leftmost pixel is in the top two bits. Column 107 is in byte 26 of its row, shifted
        // down by 6 - 2 * 2 = 2.
        return (b >> (6 - 2 * ((column - 1) % 4))) & 3;
    };

    // North and east are positive. The places near 180 fall on columns 210 and 211, at the seam
    // where a shifted map would show.
    const struct {
        const char* place;
        double latitude;
        double longitude;
        bool land;
    } places[] = {
        {"Algerian Sahara", 28, 2, true},
        {"Siberia", 62, 100, true},
        {"Amazon basin", -5, -60, true},
        {"central Australia", -25, 134, true},
        {"Great Plains", 40, -100, true},
        {"Greenland ice", 75, -40, true},
        {"Antarctic plateau", -80, 0, true},
        {"South Pole", -90, 0, true},
        {"Kalahari", -23, 22, true},
        {"Chukotka, near 180", 68, 178, true},
        {"Alaska", 65, -155, true},
        {"equatorial Pacific", 0, -140, false},
        {"North Atlantic", 30, -40, false},
        {"Indian Ocean", -30, 80, false},
        {"North Pacific near 180", 40, 179.5, false},
        {"Arctic Ocean", 88, 0, false},
        {"Southern Ocean", -55, -120, false},
        {"Caspian Sea", 42, 50.5, false},
        {"Hudson Bay", 60, -85, false},
    };
    for (const auto& p : places) {
        const int r = rowOf(p.latitude);
        const int c = columnOf(p.longitude);
        const int small = pixel(map320, 53, r, c);
        if (p.land) {
            // Plain land is 3 here; the value must be exact, unlike in the 640 map below.
            EXPECT_EQ(small, 3) << p.place << " in the 320 map";
        } else {
            EXPECT_EQ(small, 0) << p.place << " in the 320 map";
        }
        // In the 640 map the cell is a 2 x 2 block; land there may carry a
        // border line.
        for (int dr = 0; dr < 2; ++dr) {
            for (int dc = 0; dc < 2; ++dc) {
                // Cell row r covers rows 2r - 1 and 2r, and columns go the same way: row 155
                // becomes 309 and 310, the last two of the map.
                const int big = pixel(map640, 106, 2 * r - 1 + dr, 2 * c - 1 + dc);
                if (p.land) {
                    EXPECT_NE(big, 0) << p.place << " in the 640 map";
                } else {
                    EXPECT_EQ(big, 0) << p.place << " in the 640 map";
                }
            }
        }
    }
}

}  // namespace
}  // namespace vespra
