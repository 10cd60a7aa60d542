#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "disk/disk.hpp"
#include "display/real48.hpp"
#include "display_fixture.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"
#include "stars/stars.hpp"
#include "support/with.hpp"
#include "world/map_cells.hpp"

namespace display_test {
namespace {

using namespace vespra;
namespace fs = std::filesystem;

const fs::path DataDir = fs::path(VESPRA_SOURCE_DIR) / "data";

TEST_F(DisplayTest, PixelValuesAndColours) {
    for (std::uint16_t layout : {Layout320, Layout640}) {
        UseLayout(layout);
        ClearMapTable();
        SetMapByte(1, 1, 0xE4);  // 11 10 01 00
        PlotMap();
        EXPECT_EQ(MapPixel(1, 1), ColourTable()[MapHigh]);
        EXPECT_EQ(MapPixel(2, 1), ColourTable()[MapMid]);
        EXPECT_EQ(MapPixel(3, 1), ColourTable()[MapLow]);
        EXPECT_EQ(MapPixel(4, 1), ColourTable()[MapLow]);
        EXPECT_EQ(MapPixel(5, 1), ColourTable()[MapLow]);
        EXPECT_EQ(MapPixel(1, 2), ColourTable()[MapLow]);
    }
}

// A rotated plot is the plain plot moved round the globe: every column lands
// once, and nothing is left unset.
TEST_F(DisplayTest, GlobeRotationMovesEveryColumnOnce) {
    FillRandomMap(7);
    for (std::uint16_t layout : {Layout320, Layout640}) {
        for (int rotation : {10, -10, 211, 1000, -213}) {
            UseLayout(layout);
            SetWorldOptions(testing_support::With(WorldOptions(), [&](WorldOptionsRecord& r) { r.globeRotation = 0; }));
            PlotMap();
            const std::vector<int> plain = MapPixels();
            SetWorldOptions(
                testing_support::With(WorldOptions(), [&](WorldOptionsRecord& r) { r.globeRotation = rotation; }));
            PlotMap();
            const std::vector<int> turned = MapPixels();
            const int w = Width(), shift = HiRes() ? 2 * rotation : rotation;
            int mismatches = 0, unset = 0;
            for (int y = 1; y <= Height(); ++y)
                for (int x = 1; x <= w; ++x) {
                    const int to = HiRes() ? wrap424(x + shift) : wrap212(x + shift);
                    const std::size_t at = static_cast<std::size_t>(y - 1) * w;
                    if (turned[at + to - 1] != plain[at + x - 1]) ++mismatches;
                    if (turned[at + x - 1] == 0) ++unset;  // the cleared screen
                }
            EXPECT_EQ(mismatches, 0) << layout << " rotation " << rotation;
            EXPECT_EQ(unset, 0) << layout << " rotation " << rotation;
        }
    }
    // The last byte column, 209..212 unturned, lands on 7..10.
    UseLayout(Layout320);
    ClearMapTable();
    SetMapByte(53, 1, 0xE4);
    SetWorldOptions(testing_support::With(WorldOptions(), [&](WorldOptionsRecord& r) { r.globeRotation = 10; }));
    PlotMap();
    EXPECT_EQ(MapPixel(7, 1), ColourTable()[MapHigh]);
    EXPECT_EQ(MapPixel(8, 1), ColourTable()[MapMid]);
    EXPECT_EQ(MapPixel(212, 1), ColourTable()[MapLow]);
}

// Redrawing from the saved image gives the same screen as plotting afresh.
TEST_F(DisplayTest, RedrawFromImageEqualsFreshPlot) {
    FillRandomMap(11);
    for (std::uint16_t layout : {Layout320, Layout640}) {
        UseLayout(layout);
        SetWorldOptions(testing_support::With(WorldOptions(), [&](WorldOptionsRecord& r) { r.globeRotation = 37; }));
        ReserveMapImage();
        ASSERT_TRUE(MapImageReady());
        PlotMap();
        const std::vector<int> plotted = MapPixels();
        SelectDisplayWindow(MapWindow());
        kit::InvertRect(kit::WindowRect());  // spoil the map window

        DrawMap();
        const std::vector<std::uint8_t> restored = kit::Screen().pixels;
        // The equator is the only difference from the plot.
        const std::vector<int> drawn = MapPixels();
        const int equator = HiRes() ? 156 : 78;
        for (int y = 1; y <= Height(); ++y)
            for (int x = 1; x <= Width(); ++x) {
                const int p = plotted[static_cast<std::size_t>(y - 1) * Width() + x - 1];
                ASSERT_EQ(drawn[static_cast<std::size_t>(y - 1) * Width() + x - 1], y == equator ? p ^ InvertMask : p)
                    << layout << " at " << x << "," << y;
            }

        DoWithoutMapImage();
        DrawMap();
        EXPECT_EQ(kit::Screen().pixels, restored) << layout;
    }
}

class MapFileTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        dir = testing_support::TempDir("mapfiles");
        dos::MapDrive('A', dir.string());
        SetDiskAnswers("A", ColourDiskAnswer());
    }
    void CopyData(const std::string& name, std::uintmax_t keep = UINTMAX_MAX) {
        fs::copy_file(DataDir / name, dir / name);
        if (keep < fs::file_size(dir / name)) fs::resize_file(dir / name, keep);
    }
    // The exit code of the I/O error report, or -1 when the load went through.
    static int LatitudeLoadExitCode() {
        try {
            LoadLatitudeTable();
        } catch (const host::ProgramEnd& end) {
            return end.exitCode;
        }
        return -1;
    }
    testing_support::TempDir dir;
};

TEST_F(MapFileTest, TablesLoadAndPlot) {
    for (std::uint16_t layout : {Layout320, Layout640}) {
        UseLayout(layout);
        fs::remove_all(dir);
        fs::create_directories(dir);
        CopyData(HiRes() ? "MAPVALC.641" : "MAPVALC.321");
        CopyData("LATITUDE.DAT");
        const std::string bytes = testing_support::ReadFile(dir / (HiRes() ? "MAPVALC.641" : "MAPVALC.321"));
        const int length = HiRes() ? 106 : 53, rows = HiRes() ? 310 : 155;

        LoadMapTable();
        ASSERT_EQ(PendingIoError(), 0) << layout;
        // Record i is row i, byte j of it byte column j.
        for (auto [j, i] : {std::pair{1, 1}, {length, 1}, {1, rows}, {length, rows}, {17, 100}})
            EXPECT_EQ(MapTable()[j][i],
                      static_cast<std::uint8_t>(bytes[static_cast<std::size_t>((i - 1) * length + j - 1)]))
                << layout << " byte " << j << " row " << i;
        const std::vector<int> plotted = MapPixels();
        EXPECT_EQ(std::count(plotted.begin(), plotted.end(), 0), 0) << "plotted at once";

        EXPECT_EQ(LatitudeLoadExitCode(), -1);
        EXPECT_EQ(LatitudeTable()[1], 90.0);
        EXPECT_EQ(LatitudeTable()[78], 0.0);
        EXPECT_EQ(LatitudeTable()[155], -90.0);
    }
}

// A missing or short map table plots nothing and keeps what the table held;
// the latitude load then ends the program with the map table's error.
TEST_F(MapFileTest, BadMapTableIsReportedByTheLatitudeLoad) {
    struct Case {
        std::uint16_t layout;
        std::uintmax_t keep;  // bytes of the map file kept; 0 for none at all
        int exitCode;
    };
    const Case cases[] = {
        {Layout320, 0, dos::IoFileNotFound}, {Layout320, 8215 - 1, dos::IoReadError},
        {Layout640, 0, dos::IoFileNotFound}, {Layout640, 32860 - 106, dos::IoReadError},
        {Layout640, 8215, dos::IoReadError},  // the 320 layout's file under the 640 name
    };
    for (const Case& c : cases) {
        UseLayout(c.layout);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string name = HiRes() ? "MAPVALC.641" : "MAPVALC.321";
        if (c.keep > 0) CopyData(name, c.keep);
        CopyData("LATITUDE.DAT");
        ClearMapTable();
        SetMapByte(1, 1, 0x5A);
        const std::vector<std::uint8_t> before = kit::Screen().pixels;

        LoadMapTable();
        EXPECT_EQ(PendingIoError(), c.exitCode) << c.keep;
        EXPECT_EQ(MapTable()[1][1], 0x5A) << c.keep;
        EXPECT_EQ(kit::Screen().pixels, before) << c.keep;
        EXPECT_EQ(PendingIoFile(), "A:" + name);
        EXPECT_EQ(LatitudeLoadExitCode(), c.exitCode) << c.keep;
    }
}

TEST_F(MapFileTest, BadLatitudeTableEndsTheProgram) {
    UseLayout(Layout320);
    EXPECT_EQ(LatitudeLoadExitCode(), dos::IoFileNotFound);
    UseLayout(Layout320);
    CopyData("LATITUDE.DAT", 930 - 3);
    EXPECT_EQ(LatitudeLoadExitCode(), dos::IoReadError);
}

// A table whose latitudes do not fall strictly from +-90 at the top to the
// bottom is damaged: the report of a failed read, and the table kept as it was.
TEST_F(MapFileTest, LatitudeTableThatDoesNotFallWithinNinetyIsDamaged) {
    auto sound = [](int row) { return 90.0 - (row - 1) * 180.0 / 154.0; };
    struct Case {
        const char* what;
        std::function<double(int)> latitude;  // of row 1..155
    };
    const Case cases[] = {
        {"all one value", [](int) { return 10.0; }},
        {"reversed", [&](int row) { return -sound(row); }},
        {"1.7e38 in a row", [&](int row) { return row == 40 ? 1.7e38 : sound(row); }},
        {"top beyond 90", [&](int row) { return row == 1 ? 90.5 : sound(row); }},
        {"bottom beyond -90", [&](int row) { return row == 155 ? -91.0 : sound(row); }},
        {"two rows equal", [&](int row) { return row == 78 ? sound(77) : sound(row); }},
        {"one row rising", [&](int row) { return row == 100 ? sound(98) : sound(row); }},
    };
    UseLayout(Layout320);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes(930);
        for (int row = 1; row <= 155; ++row)
            DoubleToReal48(c.latitude(row), &bytes[static_cast<std::size_t>(row - 1) * 6]);
        testing_support::WriteFile(dir / "LATITUDE.DAT", bytes);
        LatitudeRows sevens{};
        std::fill(sevens.begin(), sevens.end(), 7.0);
        UseLatitudeTable(sevens);
        EXPECT_EQ(LatitudeLoadExitCode(), dos::IoReadError);
        EXPECT_EQ(LatitudeTable()[1], 7.0);
    }
    // The sound table of evenly spaced rows loads.
    std::vector<std::uint8_t> bytes(930);
    for (int row = 1; row <= 155; ++row) DoubleToReal48(sound(row), &bytes[static_cast<std::size_t>(row - 1) * 6]);
    testing_support::WriteFile(dir / "LATITUDE.DAT", bytes);
    EXPECT_EQ(LatitudeLoadExitCode(), -1);
    EXPECT_EQ(LatitudeTable()[1], 90.0);
    EXPECT_EQ(LatitudeTable()[155], -90.0);
}

// Every zone star of the real star file marks a cell of land (or coast) on the
// real 320 map: a zone's star stands where its people are, not in the sea.
TEST_F(MapFileTest, ZoneStarsStandOnLand) {
    UseLayout(Layout320);
    for (const char* name : {"MAPVALC.321", "LATITUDE.DAT", "RUDEZOD.DAT", "RUDEZOD.NDX"}) CopyData(name);
    LoadMapTable();
    ASSERT_EQ(LatitudeLoadExitCode(), -1);
    OpenStarFiles();
    for (int zone = 1; zone <= 40; ++zone) {
        const std::optional<Place> star = LookUpStar("ZONE " + std::to_string(zone));
        ASSERT_TRUE(star.has_value()) << zone;
        const auto& [latitude, longitude, name] = *star;
        const int column = LongitudeToColumn(longitude), row = LatitudeToRow(latitude, LatitudeTable());
        const unsigned byte = MapTable()[(column + 3) / 4][row];
        const unsigned pixel = (byte >> (2 * (4 * ((column + 3) / 4) - column))) & 3u;
        EXPECT_NE(pixel, 0u) << name << " at " << latitude << ", " << longitude << " is at sea";
    }
    CloseStarFiles();
}

// The latitude labels stand level with the rows the real table gives their
// latitudes, in both layouts.
TEST_F(MapFileTest, LatitudeLabelsMeetTheirRows) {
    CopyData("LATITUDE.DAT");
    ASSERT_EQ(LatitudeLoadExitCode(), -1);
    for (std::uint16_t layout : {Layout320, Layout640}) {
        UseLayout(layout);
        StartTextLog();
        ClearAndStrips();
        const kit::Rect strip = kit::WindowScreenRect(LeftStrip()), map = kit::WindowScreenRect(MapWindow());
        int labels = 0;
        for (const Drawn& d : TextLog) {
            if (d.x > strip.right) continue;
            double latitude = std::stod(d.text);
            if (d.text.back() == 'S') latitude = -latitude;
            // The label's row on the screen is the (lowest) screen row of its map cell.
            const int cellRow = HiRes() ? (d.y - map.top + 1 + 1) / 2 : d.y - map.top + 1;
            EXPECT_EQ(LatitudeToRow(latitude, LatitudeTable()), cellRow) << layout << " " << d.text;
            if (HiRes()) {
                EXPECT_EQ((d.y - map.top + 1) % 2, 0) << d.text;
            }
            ++labels;
        }
        EXPECT_EQ(labels, 13);
    }
}

}  // namespace
}  // namespace display_test
