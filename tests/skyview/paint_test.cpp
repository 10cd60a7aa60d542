// The sky painted on a picture: the sun's band at each pixel, the chosen
// edge of night drawn where the altitude crosses it, the sun, the moon and
// the marks where they stand, and the map's absence said in the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "sky/moon.hpp"
#include "sky/sun_position.hpp"
#include "skyview/skyview.hpp"

namespace vespra {
namespace {

constexpr std::int64_t December21At2030 = 1798230600;  // 2026-12-21 20:30 GMT

struct Picture {
    int width, height;
    std::vector<canvas::Rgb> pixels;
    explicit Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0xABCDEF) {}
    canvas::Target Target() { return {width, height, pixels.data(), width}; }
    canvas::Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu; }
};

Atlas Bundled() {
    std::string error;
    std::optional<Atlas> atlas =
        LoadAtlasFile((std::filesystem::path(VESPRA_SOURCE_DIR) / "data" / "WORLD.VEC").string(), error);
    EXPECT_TRUE(atlas) << error;
    return atlas ? *atlas : Atlas{};
}

// The map's pixel of a place in a picture 720 wide with the whole map (360 high, no panel lines).
int X(double longitude) { return static_cast<int>(std::floor((longitude + 180) * 2)); }
int Y(double latitude) { return static_cast<int>(std::floor((90 - latitude) * 2)); }

SkyScene Scene(NightEdge edge = NightEdge::Civil, bool bands = true) {
    SkyScene scene;
    scene.unixSeconds = December21At2030;
    scene.nightEdge = edge;
    scene.twilightBands = bands;
    scene.moon = false;
    return scene;
}

double Altitude(double latitude, double longitude) {
    return *sky::SunAltitude(*sky::SunAt(static_cast<double>(December21At2030)), latitude, longitude);
}

class SkyPaint : public ::testing::Test {
protected:
    void SetUp() override {
        const Atlas atlas = Bundled();
        raster = RasterAtlas(atlas, 720, 360, 0);
        SetSkyAtlas(atlas, "");
    }
    void TearDown() override { SetSkyAtlas(std::nullopt, ""); }
    // The kind of map pixel (sea, land, coast, border) at a pixel.
    std::uint8_t Cell(int x, int y) const { return raster.cells[static_cast<std::size_t>(y) * 720 + x]; }
    MapRaster raster;
};

TEST_F(SkyPaint, EachPixelTakesTheBandOfTheSunsAltitudeThere) {
    Picture p(720, 400);
    PaintSky(p.Target(), Scene());
    // Away from the graticule and the edge: day over Brazil, night over the Sahara,
    // the open ocean in the civil, nautical and astronomical bands found along 10N.
    EXPECT_EQ(p.At(X(-50.3), Y(-10.3)), SkyColour(1, sky::SkyBand::Day, NightEdge::Civil, true));
    EXPECT_EQ(p.At(X(15.3), Y(20.3)), SkyColour(1, sky::SkyBand::Night, NightEdge::Civil, true));
    int seen[5] = {};
    for (double lon = -179.75; lon < 180; lon += 0.5) {
        const int x = X(lon), y = Y(10.3);
        if (std::fmod(std::fabs(lon) + 0.25, 30.0) < 1) continue;  // the meridians
        const sky::SkyBand band = sky::BandAt(Altitude(10.25, lon));
        const canvas::Rgb c = p.At(x, y);
        if (c == SkyColour(Cell(x, y), band, NightEdge::Civil, true)) ++seen[static_cast<int>(band)];
    }
    for (int band = 0; band < 5; ++band) EXPECT_GT(seen[band], 0) << "band " << band;
}

TEST_F(SkyPaint, TheChosenEdgeIsDrawnWhereTheAltitudeCrossesItAndTheBandsCanBeHidden) {
    for (const auto& [edge, altitude] :
         {std::pair{NightEdge::Horizon, sky::DayLowest}, std::pair{NightEdge::Civil, sky::CivilLowest},
          std::pair{NightEdge::Astronomical, sky::AstronomicalLowest}}) {
        Picture p(720, 400);
        PaintSky(p.Target(), Scene(edge));
        constexpr canvas::Rgb line = 0xFFD24A;
        // Along the row of 10N the line stands once in the evening and once in the morning,
        // each within a pixel of where the altitude crosses the edge.
        std::vector<int> crossings;
        for (int x = 1; x < 720; ++x)
            if ((Altitude(10.25, -180 + (x + 0.5) / 2) < altitude) !=
                (Altitude(10.25, -180 + (x - 0.5) / 2) < altitude))
                crossings.push_back(x);
        ASSERT_EQ(crossings.size(), 2u);
        for (int x : crossings) {
            bool drawn = false;
            for (int dx = -1; dx <= 1; ++dx) drawn = drawn || p.At(x + dx, Y(10.3)) == line;
            EXPECT_TRUE(drawn) << "no edge near column " << x;
        }
    }
    // Without the bands: day down to the edge, night beyond it, nothing between.
    Picture p(720, 400);
    PaintSky(p.Target(), Scene(NightEdge::Nautical, false));
    for (double lon = -179.75; lon < 180; lon += 0.5) {
        if (std::fmod(std::fabs(lon) + 0.25, 30.0) < 1) continue;
        const double a = Altitude(10.25, lon);
        if (std::fabs(a - sky::NauticalLowest) < 1) continue;  // the line itself
        const canvas::Rgb c = p.At(X(lon), Y(10.3));
        EXPECT_EQ(c,
                  SkyColour(Cell(X(lon), Y(10.3)), a >= sky::NauticalLowest ? sky::SkyBand::Day : sky::SkyBand::Night,
                            NightEdge::Nautical, false))
            << lon;
    }
}

TEST_F(SkyPaint, TheSunTheMoonAndTheMarksStandOverTheirPoints) {
    Picture p(720, 400);
    SkyScene scene = Scene();
    scene.moon = true;
    scene.marks = {{1, 41.7, -72.7}, {3, -33.9, 151.2}};
    PaintSky(p.Target(), scene);
    const sky::SunPosition sun = *sky::SunAt(static_cast<double>(December21At2030));
    EXPECT_EQ(p.At(X(sun.subsolarLongitude), Y(sun.subsolarLatitude)), 0xFFD700u);
    const sky::MoonPosition moon = sky::MoonAt(static_cast<double>(December21At2030));
    EXPECT_EQ(p.At(X(moon.sublunarLongitudeDeg), Y(moon.sublunarLatitudeDeg)), 0xF4F0DCu) << "93% lit: bright";
    EXPECT_EQ(p.At(X(-72.7), Y(41.7)), 0xFFB040u);
    EXPECT_EQ(p.At(X(151.2), Y(-33.9)), 0xFF70C8u);
}

TEST(SkyPaintAnyShape, EveryShapeOfPictureIsPaintedWholeWithOrWithoutTheMapAndWithoutItTheSeaAlone) {
    for (const bool withMap : {true, false}) {
        SetSkyAtlas(withMap ? std::optional<Atlas>(Bundled()) : std::nullopt,
                    withMap ? "" : "World map: no WORLD.VEC file");
        for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{2, 4000}, std::pair{5000, 3},
                                   std::pair{320, 240}, std::pair{720, 400}, std::pair{333, 777}}) {
            Picture p(w, h);
            SkyScene scene = Scene();
            scene.moon = true;
            scene.marks = {{2, 89.9, 179.99}};
            scene.paths = {{{{0, -179.9}, {0, 179.9}, {89.99, 0}}, true}};
            PaintSky(p.Target(), scene);
            for (canvas::Rgb c : p.pixels) ASSERT_NE(c, 0xABCDEFu) << w << "x" << h << ": a pixel left unpainted";
        }
    }
    Picture p(720, 400);
    PaintSky(p.Target(), Scene());
    EXPECT_EQ(p.At(X(-50.3), Y(-10.3)), SkyColour(0, sky::SkyBand::Day, NightEdge::Civil, true));
    SetSkyAtlas(std::nullopt, "");
}

}  // namespace
}  // namespace vespra
