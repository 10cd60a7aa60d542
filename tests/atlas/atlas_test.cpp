// The vector map: the bundled file's picture against places everyone knows,
// the globe's turn and the 180th meridian, the share of land; the file's
// layout and the fill's rules through small maps made here; and each kind of
// damage refused with its message.
#include "atlas/atlas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using vespra::Atlas;
using vespra::AtlasCell;
using vespra::MapRaster;
using vespra::RasterAtlas;
using vespra::ReadAtlas;

const Atlas& BundledAtlas() {
    static const std::optional<Atlas> atlas = [] {
        std::string error;
        auto read =
            vespra::LoadAtlasFile((std::filesystem::path(VESPRA_SOURCE_DIR) / "data" / "WORLD.VEC").string(), error);
        EXPECT_EQ(error, "");
        return read;
    }();
    if (!atlas) std::abort();
    return *atlas;
}

// The pixel of a place on a raster centred on `centre`.
AtlasCell CellAt(const MapRaster& r, double centre, double latitude, double longitude) {
    double x = std::fmod((longitude - (centre - 180)) / 360 * r.width, r.width);
    if (x < 0) x += r.width;
    const int row = std::min(r.height - 1, static_cast<int>(std::floor((90 - latitude) / 180 * r.height)));
    return r.At(static_cast<int>(x), row);
}

bool IsLand(AtlasCell c) { return c != AtlasCell::Sea; }

struct Place {
    const char* name;
    double latitude, longitude;
    bool land;
};

TEST(Atlas, PlacesLieOnLandOrAtSeaAtEverySize) {
    const Place places[] = {
        {"London", 51.51, -0.13, true},       {"Paris", 48.86, 2.35, true},
        {"Sydney", -33.87, 151.0, true},      {"Cairo", 30.04, 31.24, true},
        {"Moscow", 55.75, 37.62, true},       {"Brasilia", -15.8, -47.9, true},
        {"Viti Levu", -17.75, 178.0, true},   {"the South Pole", -89.9, 0, true},
        {"mid-Atlantic", 30.0, -40.0, false}, {"mid-Pacific", 0.0, -150.0, false},
        {"the Caspian", 42.0, 50.5, false},   {"the Mediterranean", 35.0, 18.0, false},
        {"the North Pole", 89.9, 0, false},
    };
    for (const auto& [w, h, centre] : {std::tuple{1920, 960, 0.0}, std::tuple{720, 360, 0.0},
                                       std::tuple{3840, 1920, 150.0}, std::tuple{800, 400, -100.0}}) {
        const MapRaster r = RasterAtlas(BundledAtlas(), w, h, centre);
        ASSERT_EQ(r.cells.size(), static_cast<std::size_t>(w) * h);
        for (const Place& p : places)
            EXPECT_EQ(IsLand(CellAt(r, centre, p.latitude, p.longitude)), p.land)
                << p.name << " at " << w << "x" << h << " centred on " << centre;
    }
}

TEST(Atlas, TurningTheCentreByWholeColumnsTurnsTheColumns) {
    for (const auto& [w, h] : {std::pair{720, 360}, std::pair{1920, 960}, std::pair{1001, 333}}) {
        const MapRaster base = RasterAtlas(BundledAtlas(), w, h, 0);
        for (const int k : {1, 7, w / 2, -250, w - 1, 3 * w + 5}) {
            const MapRaster turned = RasterAtlas(BundledAtlas(), w, h, 360.0 / w * k);
            int differ = 0;
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col)
                    differ += turned.At(col, row) != base.At(((col + k) % w + w) % w, row);
            EXPECT_EQ(differ, 0) << w << "x" << h << " turned by " << k << " columns";
        }
        for (const double same : {360.0, -360.0, 720.0})
            EXPECT_EQ(RasterAtlas(BundledAtlas(), w, h, same).cells, base.cells) << "centre " << same;
    }
}

TEST(Atlas, TheHundredAndEightiethMeridianIsNoEdge) {
    // Chukotka is one ring across it: at a tenth of a degree a pixel, its land
    // runs on across it with no coast, wherever the meridian lies on the map.
    // (Fiji's islands, cut along it, are too small to show it at this size;
    // the small maps below hold their case.)
    for (const double centre : {0.0, 180.0, -179.95}) {
        const MapRaster r = RasterAtlas(BundledAtlas(), 3600, 1800, centre);
        for (const double longitude : {179.95, -179.95}) {
            for (const double latitude : {66.05, 67.05, 68.05})
                EXPECT_EQ(CellAt(r, centre, latitude, longitude), AtlasCell::Land)
                    << "Chukotka " << latitude << " " << longitude << " centred on " << centre;
            EXPECT_EQ(CellAt(r, centre, 0.0, longitude), AtlasCell::Sea) << "the equator " << longitude;
        }
    }
}

TEST(Atlas, LandCoversAboutTwentyNinePercentOfTheGlobe) {
    const MapRaster r = RasterAtlas(BundledAtlas(), 1440, 720, 0);
    double land = 0, all = 0;
    for (int row = 0; row < r.height; ++row) {
        const double weight = std::cos((90 - (row + 0.5) * 180.0 / r.height) * M_PI / 180);
        for (int col = 0; col < r.width; ++col) {
            land += IsLand(r.At(col, row)) ? weight : 0;
            all += weight;
        }
    }
    EXPECT_NEAR(land / all, 0.292, 0.02);
}

// A small file made here: rings then lines, each a list of points in degrees.
using Shape = std::vector<std::pair<double, double>>;  // longitude, latitude

std::vector<std::uint8_t> File(const std::vector<Shape>& rings, const std::vector<Shape>& lines) {
    std::vector<std::uint8_t> b;
    auto u16 = [&](unsigned v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    for (const char c : std::string("VSPWORLD")) b.push_back(static_cast<std::uint8_t>(c));
    u16(1);
    u16(180);
    u32(static_cast<std::uint32_t>(rings.size()));
    u32(static_cast<std::uint32_t>(lines.size()));
    std::uint32_t points = 0;
    for (const auto* shapes : {&rings, &lines})
        for (const Shape& s : *shapes) points += static_cast<std::uint32_t>(s.size());
    u32(points);
    for (const auto* shapes : {&rings, &lines})
        for (const Shape& s : *shapes) u32(static_cast<std::uint32_t>(s.size()));
    for (const auto* shapes : {&rings, &lines})
        for (const Shape& s : *shapes)
            for (const auto& [lon, lat] : s) {
                u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(lon * 180))));
                u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(lat * 180))));
            }
    return b;
}

Atlas Read(const std::vector<std::uint8_t>& bytes) {
    std::string error;
    auto atlas = ReadAtlas(bytes, error);
    EXPECT_TRUE(atlas) << error;
    return atlas ? *atlas : Atlas{};
}

// A box, its sides cut into steps of at most ten degrees (a sound file's
// steps are short); `east` may lie past the 180th meridian, written as its
// longitude west.
Shape Box(double west, double south, double east, double north) {
    const double width = east >= west ? east - west : east + 360 - west;
    const int across = static_cast<int>(std::ceil(width / 10)), up = static_cast<int>(std::ceil((north - south) / 10));
    const auto lon = [&](double share) {
        const double l = west + width * share;
        return l > 180 ? l - 360 : l;
    };
    Shape box;
    for (int i = 0; i < across; ++i) box.push_back({lon(double(i) / across), south});
    for (int i = 0; i < up; ++i) box.push_back({lon(1), south + (north - south) * i / up});
    for (int i = across; i > 0; --i) box.push_back({lon(double(i) / across), north});
    for (int i = up; i > 0; --i) box.push_back({lon(0), south + (north - south) * i / up});
    return box;
}

TEST(Atlas, SmallMapsFillByEvenOddWithCoastsAndBorders) {
    // One degree a pixel. A square with a square hole and a border across
    // it; a square across the 180th meridian; Fiji's case, two squares cut
    // along it; a ring round the South Pole, its points ten degrees apart.
    // The squares' edges lie inside a pixel whose centre is land, but for the
    // south edge of the last square, which runs through pixels whose centre
    // is sea: the land pixels above are its coast all the same.
    Shape polar;
    for (int lon = -180; lon < 180; lon += 10) polar.push_back({lon, -60.3});
    const Atlas atlas =
        Read(File({Box(0.3, 0.3, 40.7, 40.7), Box(10.7, 10.7, 30.3, 30.3), Box(170.3, 50.3, -170.3, 60.7),
                   Box(170.3, -30.3, 180, -20.7), Box(-180, -30.3, -170.3, -20.7), polar, Box(60.3, 70.7, 80.7, 80.7)},
                  {{{5.5, 20.5}, {5.5, 35.5}}}));
    const MapRaster r = RasterAtlas(atlas, 360, 180, 0);
    const struct {
        double latitude, longitude;
        AtlasCell cell;
    } cases[] = {
        {35.5, 20.5, AtlasCell::Land},    {20.5, 20.5, AtlasCell::Sea},     {0.5, 20.5, AtlasCell::Coast},
        {40.5, 20.5, AtlasCell::Coast},   {10.5, 20.5, AtlasCell::Coast},   {30.5, 20.5, AtlasCell::Coast},
        {41.5, 20.5, AtlasCell::Sea},     {-0.5, 20.5, AtlasCell::Sea},     {25.5, 5.5, AtlasCell::Border},
        {5.5, 5.5, AtlasCell::Land},      {55.5, 179.5, AtlasCell::Land},   {55.5, -179.5, AtlasCell::Land},
        {55.5, 0.5, AtlasCell::Sea},      {50.5, 179.5, AtlasCell::Coast},  {-25.5, 179.5, AtlasCell::Land},
        {-25.5, -179.5, AtlasCell::Land}, {-25.5, 170.5, AtlasCell::Coast}, {-70.5, 0.5, AtlasCell::Land},
        {-89.5, 123.5, AtlasCell::Land},  {-70.5, -179.5, AtlasCell::Land}, {-60.5, 90.5, AtlasCell::Coast},
        {-59.5, 90.5, AtlasCell::Sea},    {71.5, 70.5, AtlasCell::Coast},   {70.5, 70.5, AtlasCell::Sea},
        {72.5, 70.5, AtlasCell::Land},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellAt(r, 0, c.latitude, c.longitude), c.cell) << c.latitude << " " << c.longitude;
}

TEST(Atlas, EverySizeAndCentreGivesItsRasterOrNothing) {
    const Atlas atlas = Read(File({Box(-10, -10, 10, 10)}, {}));
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        int width, height;
        double centre;
        bool drawn;
    } cases[] = {
        {1, 1, 0, true},      {8192, 4096, 0, true}, {3, 2, 1e9, true},      {0, 10, 0, false},
        {10, 0, 0, false},    {-5, 10, 0, false},    {8193, 4096, 0, false}, {8192, 4097, 0, false},
        {10, 10, nan, false}, {10, 10, inf, false},  {10, 10, -inf, false},
    };
    for (const auto& c : cases) {
        const MapRaster r = RasterAtlas(atlas, c.width, c.height, c.centre);
        if (c.drawn) {
            EXPECT_EQ(r.width, c.width);
            EXPECT_EQ(r.height, c.height);
            ASSERT_EQ(r.cells.size(), static_cast<std::size_t>(c.width) * c.height);
        } else {
            EXPECT_EQ(r.width, 0);
            EXPECT_EQ(r.height, 0);
            EXPECT_TRUE(r.cells.empty());
        }
    }
    Atlas beyond = atlas;
    beyond.rings.push_back({2, static_cast<std::uint32_t>(atlas.points.size())});
    EXPECT_TRUE(RasterAtlas(beyond, 10, 10, 0).cells.empty()) << "a ring past the points";
    // One pixel: its centre lies on the equator at the centre's longitude,
    // and it has no sea beside it, its own east and west.
    EXPECT_EQ(RasterAtlas(atlas, 1, 1, 0).cells, std::vector<std::uint8_t>{1});
    EXPECT_EQ(RasterAtlas(atlas, 1, 1, 180).cells, std::vector<std::uint8_t>{0});
    EXPECT_EQ(RasterAtlas(atlas, 2, 1, 0).cells, (std::vector<std::uint8_t>{0, 0}));
}

TEST(Atlas, DamagedFilesAreRefusedWithWhy) {
    const std::vector<std::uint8_t> good = File({Box(0, 0, 10, 10)}, {{{1, 1}, {2, 2}}});
    const auto with = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        std::vector<std::uint8_t> b = good;
        std::memcpy(b.data() + at, bytes.data(), bytes.size());
        return b;
    };
    const std::size_t points = 24 + 8;  // the first point's longitude
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "truncated: 0 bytes"},
        {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 23), "truncated: 23 bytes"},
        {"last point cut", std::vector<std::uint8_t>(good.begin(), good.end() - 1), "truncated: the counts need"},
        {"magic", with(0, {'V', 'S', 'P', 'Z'}), "not a world map file"},
        {"version", with(8, {2, 0}), "version 2, only version 1"},
        {"units", with(10, {100, 0}), "100 units a degree"},
        {"rings past the end", with(12, {0xFF, 0xFF, 0xFF, 0xFF}),
         "truncated: the counts need 17179869232 bytes, the file has 56"},
        {"points past the end", with(20, {0, 0, 0, 0x40}), "truncated: the counts need"},
        {"shapes beyond the points", with(24, {9, 0, 0, 0}), "the shapes hold more than the 6 points"},
        {"a line of one", with(28, {1, 0, 0, 0}), "line 1 has 1 points"},
        {"a ring of two", with(24, {2, 0, 0, 0}), "ring 1 has 2 points"},
        {"latitude past the pole", with(points + 2, {0x49, 0x3F}),
         "point 1 lies off the globe: longitude 0.000, latitude 90.006"},
        {"longitude past a half turn", with(points, {0x6F, 0x81}), "point 1 lies off the globe: longitude -180.006"},
        {"a long step", with(points + 4, {0x50, 0x0F}), "ring 1 steps more than 20 degrees after point 1"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadAtlas(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(ReadAtlas(longer, error));
    EXPECT_EQ(error, "1 bytes past the end of the map");
    // More points in the header than the shapes hold, the file as long as the header says.
    std::vector<std::uint8_t> unowned = with(20, {7, 0, 0, 0});
    unowned.insert(unowned.end(), 4, 0);
    EXPECT_FALSE(ReadAtlas(unowned, error));
    EXPECT_EQ(error, "the shapes hold 6 points, the header says 7");
    // Cuts of the bundled file are refused, and so is a file that is not there.
    const std::string path = (std::filesystem::path(VESPRA_SOURCE_DIR) / "data" / "WORLD.VEC").string();
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bundled((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bundled.size(), 1000u);
    for (std::size_t cut = 0; cut < bundled.size(); cut += 997)
        EXPECT_FALSE(ReadAtlas(std::span(bundled.data(), cut), error)) << cut;
    EXPECT_TRUE(ReadAtlas(bundled, error)) << error;
    EXPECT_FALSE(vespra::LoadAtlasFile(path + ".missing", error));
    EXPECT_EQ(error, "cannot open " + path + ".missing");
}

}  // namespace
