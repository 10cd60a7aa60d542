#include <functional>

#include "clock/clock.hpp"
#include "display_fixture.hpp"
#include "locations/locations.hpp"
#include "platform/bios.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"
#include "platform/host_state.hpp"
#include "platform/keyscript.hpp"
#include "sun/sun.hpp"
#include "support/with.hpp"
#include "text/text.hpp"

namespace display_test {
namespace {

using namespace vespra;

// Window coordinates start at 1, so x = 1 is the window's leftmost pixel; hence the - 1.
int StripX(const kit::Window& strip, int x) { return kit::WindowScreenRect(strip).left - 1 + x; }
int StripY(const kit::Window& strip, int y) { return kit::WindowScreenRect(strip).top - 1 + y; }

// An hour label near an edge is drawn a second time one turn away.
TEST_F(DisplayTest, HourLabelsNearTheEdgeAreDrawnTwice) {
    struct Case {
        std::uint16_t layout;
        int rotation;
        std::string label;
        int column, copy;
    };
    const Case cases[] = {
        {Layout320, 16, "22", 210, -2},
        {Layout640, 16, "22", 210, -2},
        {Layout320, -15, "02", 3, 215},
        {Layout640, -15, "02", 3, 215},
    };
    for (const Case& c : cases) {
        UseLayout(c.layout);
        SetWorldOptions(
            testing_support::With(WorldOptions(), [&](WorldOptionsRecord& r) { r.globeRotation = c.rotation; }));
        StartTextLog();
        ClearAndStrips();
        for (int column : {c.column, c.copy}) {
            if (HiRes()) {
                EXPECT_TRUE(Logged(StripX(TopStrip(), 2 * column), StripY(TopStrip(), 2), c.label)) << column;
            } else {
                EXPECT_TRUE(Logged(StripX(TopStrip(), column), StripY(TopStrip(), 2), c.label.substr(0, 1))) << column;
                EXPECT_TRUE(Logged(StripX(TopStrip(), column), StripY(TopStrip(), 10), c.label.substr(1, 1))) << column;
            }
        }
    }
}

// The curve's shift moves the hour labels and ticks; the longitudes stay.
TEST_F(DisplayTest, CurveShiftMovesOnlyTheHourStrip) {
    UseLayout(Layout320);
    const int bottomY = StripY(BottomStrip(), 5);
    StartTextLog();
    ClearAndStrips();
    const std::vector<std::pair<int, std::string>> longitudes = {{35, "120"},  {71, "60"},   {106, "W0E"}, {141, "60"},
                                                                 {177, "120"}, {212, "E|W"}, {0, "E|W"}};
    for (const auto& [column, label] : longitudes)
        EXPECT_TRUE(Logged(StripX(BottomStrip(), column), bottomY, label)) << label << " at " << column;
    EXPECT_TRUE(Logged(StripX(TopStrip(), 106), StripY(TopStrip(), 2), "1"));
    const int tick = ColourTable()[StripText];
    EXPECT_EQ(kit::PixelAt(StripX(TopStrip(), 106), StripY(TopStrip(), 19)), tick);

    SetCurveState(testing_support::With(
        CurveState(), [&](CurveStateRecord& r) { r.shiftColumns = HoursToColumn(-7.0 / 60); }));  // one AUTOSHIFT step
    StartTextLog();
    ClearAndStrips();
    EXPECT_TRUE(Logged(StripX(TopStrip(), 105), StripY(TopStrip(), 2), "1"));
    EXPECT_TRUE(Logged(StripX(TopStrip(), 105), StripY(TopStrip(), 10), "2"));
    EXPECT_FALSE(Logged(StripX(TopStrip(), 106), StripY(TopStrip(), 2), "1"));
    EXPECT_EQ(kit::PixelAt(StripX(TopStrip(), 105), StripY(TopStrip(), 19)), tick);
    EXPECT_NE(kit::PixelAt(StripX(TopStrip(), 106), StripY(TopStrip(), 19)), tick);
    for (const auto& [column, label] : longitudes)
        EXPECT_TRUE(Logged(StripX(BottomStrip(), column), bottomY, label)) << label << " at " << column;
}

// Marks invert cells: the map shows wherever a cell was inverted an even
// number of times.
TEST_F(DisplayTest, MarksInvertTheirCells) {
    struct Place {
        double latitude, longitude;
    };
    using Parity = std::function<int(int column, int row)>;
    auto x5 = [](int c0, int r0) {
        return [c0, r0](int c, int r) {
            const int dc = c - c0, dr = r - r0;
            return (dc == 0 && dr == 0) || ((dc == dr || dc == -dr) && (dc == 1 || dc == -1 || dc == 2 || dc == -2));
        };
    };
    struct Case {
        const char* what;
        std::vector<Place> places;
        bool withX, crosshairs;
        int rotation;
        Parity parity;
    };
    // Latitude 50 is row 50 in the fixture's table; longitude 0 is column 106, 60 east 141.
    const Case cases[] = {
        {"one slot",
         {{50, 0}},
         true,
         true,
         0,
         [&](int c, int r) { return (r == 50) + (c == 106) + x5(106, 50)(c, r); }},
        // Slots at one place (or in one cell) draw one mark; the others'
        // inversions combine with it.
        {"two slots at one place",
         {{50, 0}, {50, 0}},
         true,
         true,
         0,
         [&](int c, int r) { return (r == 50) + (c == 106) + x5(106, 50)(c, r); }},
        {"three slots, the first and the last in one cell",
         {{50, 0}, {50, 60}, {50.2, 0.5}},
         true,
         true,
         0,
         [&](int c, int r) { return 2 * (r == 50) + (c == 106) + (c == 141) + x5(106, 50)(c, r) + x5(141, 50)(c, r); }},
        {"crosshairs on one latitude",
         {{50, 0}, {50, 60}},
         false,
         true,
         0,
         [](int c, int r) { return 2 * (r == 50) + (c == 106) + (c == 141); }},
        {"X at the left edge", {{50, 0}}, true, false, 107, [&](int c, int r) { return int{x5(1, 50)(c, r)}; }},
        {"X in the top corner", {{99, -178}}, true, false, 0, [&](int c, int r) { return int{x5(1, 1)(c, r)}; }},
    };
    FillRandomMap(3);
    for (std::uint16_t layout : {Layout320, Layout640}) {
        for (const Case& c : cases) {
            UseLayout(layout);
            SetWorldOptions(testing_support::With(WorldOptions(), [&](WorldOptionsRecord& r) {
                r.globeRotation = c.rotation;
                r.markWithX = c.withX;
                r.markWithCrosshairs = c.crosshairs;
            }));
            ClearLocationSlots();
            int slot = 0;
            for (const Place& place : c.places) StoreSlot(++slot, place.latitude, place.longitude, "X");
            DrawMap();
            const std::vector<int> plain = MapPixels();
            DrawMarksAndPanels(CurrentMapView());
            const std::vector<int> marked = MapPixels();
            int wrong = 0;
            for (int y = 1; y <= Height(); ++y)
                for (int x = 1; x <= Width(); ++x) {
                    const int column = HiRes() ? (x + 1) / 2 : x, row = HiRes() ? (y + 1) / 2 : y;
                    const std::size_t at = static_cast<std::size_t>(y - 1) * Width() + x - 1;
                    const int expected = c.parity(column, row) % 2 ? plain[at] ^ InvertMask : plain[at];
                    if (marked[at] != expected) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << c.what << " in layout " << layout;
        }
    }
}

// Slots at one place share one mark, and both panels are drawn; the curve's
// inversions still combine with the mark's.
TEST_F(DisplayTest, SlotsAtOnePlaceShareAMarkThatTheCurveStillInverts) {
    FillRandomMap(5);
    for (std::uint16_t layout : {Layout320, Layout640}) {
        UseLayout(layout);
        SetWorldOptions(testing_support::With(WorldOptions(), [&](WorldOptionsRecord& r) {
            r.markWithX = true;
            r.markWithCrosshairs = false;
            r.nightInvert = false;
        }));
        ClearLocationSlots();
        StoreSlot(1, 50, 0, "FN31PR");  // cell (106, 50)
        StoreSlot(3, 50, 0, "W1AW");
        SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) {
            r.loaded = true;
            r.fileDate = 10;
            r.pointCount = 1;
            r.points[1] = {106, 50};  // inverts cells (106, 50) and (107, 50)
        }));
        DrawMap();
        auto cells = [] {
            std::vector<int> v;
            for (const auto& [c, r] : {std::pair{106, 50}, {107, 50}, {104, 48}, {108, 52}, {105, 50}})
                v.push_back(CellPixel(c, r));
            return v;
        };
        const std::vector<int> plain = cells();
        StartTextLog();
        DrawMarksAndPanels(CurrentMapView());
        EXPECT_TRUE(LoggedText(" FN31PR"));
        EXPECT_TRUE(LoggedText(" W1AW"));
        DrawCurve(WorldOptions().globeRotation, WorldOptions().nightInvert);
        const std::vector<int> drawn = cells();
        EXPECT_EQ(drawn[0], plain[0]) << "the mark's centre under the curve, layout " << layout;
        EXPECT_EQ(drawn[1], plain[1] ^ InvertMask) << "the curve alone, layout " << layout;
        EXPECT_EQ(drawn[2], plain[2] ^ InvertMask) << "the X, layout " << layout;
        EXPECT_EQ(drawn[3], plain[3] ^ InvertMask) << "the X, layout " << layout;
        EXPECT_EQ(drawn[4], plain[4]) << "beside the X, layout " << layout;
    }
}

TEST_F(DisplayTest, PanelsOfSlotsInUse) {
    for (std::uint16_t layout : {Layout320, Layout640}) {
        UseLayout(layout);
        ClearLocationSlots();
        StoreSlot(2, 41.7, -72.7, "NEWINGTON CONNECTICUT");
        StoreSlot(3, -0.3, 139.8, "TOKYO");
        StartTextLog();
        DrawMarksAndPanels(CurrentMapView());
        auto at = [](int n, int x, int y) {
            const kit::Window& p = LocationPanel()[n];
            return std::pair{StripX(p, ScaleX(x)), StripY(p, ScaleY(y))};
        };
        auto [lx, ly] = at(2, 1, 10);
        EXPECT_TRUE(Logged(lx, ly, "L2"));
        auto [nx, ny] = at(2, 1, 20);
        EXPECT_TRUE(Logged(nx, ny, " NEWINGTON CONNECTICU"));  // names hold 20 characters
        auto [ax, ay] = at(2, 5, 30);
        EXPECT_TRUE(Logged(ax, ay, "42N"));
        auto [ox, oy] = at(2, 35, 30);
        EXPECT_TRUE(Logged(ox, oy, " 73W"));
        auto [l3x, l3y] = at(3, 1, 10);
        EXPECT_TRUE(Logged(l3x, l3y, "L3"));
        EXPECT_FALSE(Logged(l3x + kit::TextWidth("L3"), l3y, " HOME"));
        auto [t3x, t3y] = at(3, 5, 30);
        EXPECT_TRUE(Logged(t3x, t3y, " 0S"));

        // Panels of free slots keep the cleared screen; used ones their background.
        const kit::Rect free = kit::WindowScreenRect(LocationPanel()[1]),
                        used = kit::WindowScreenRect(LocationPanel()[3]);
        EXPECT_EQ(kit::PixelAt(free.left + 2, free.bottom - 1), 0);
        EXPECT_EQ(kit::PixelAt(used.left + 2, used.bottom - 1), ColourTable()[PanelBack]);
    }
}

// Every pixel of the zoom panel shows the pixel of the source square it scales.
void ExpectMagnified(MapCell centre) {
    const kit::Rect map = kit::WindowScreenRect(MapWindow()), zoom = kit::WindowScreenRect(ZoomPanel());
    ASSERT_EQ(zoom.right - zoom.left + 1, 40);
    int wrong = 0;
    for (int dy = 0; dy < 40; ++dy)
        for (int dx = 0; dx < 40; ++dx) {
            const int source =
                kit::PixelAt(map.left - 1 + centre.column - 10 + dx / 2, map.top - 1 + centre.row - 10 + dy / 2);
            if (kit::PixelAt(zoom.left + dx, zoom.top + dy) != std::max(source, 0)) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << centre.column << "," << centre.row;
}

TEST_F(DisplayTest, MagnifierCopiesTheSquareRoundItsCentre) {
    UseLayout(Layout320);
    FillRandomMap(5);
    DrawMap();
    for (MapCell centre : {MapCell{50, 40}, MapCell{5, 3}, MapCell{212, 155}}) {
        SetZoomCentre(centre);
        DrawMagnifier();
        ExpectMagnified(centre);
    }
}

TEST_F(DisplayTest, MagnifierKeys) {
    struct Case {
        MapCell from;
        int key;
        bool magnifierKey;
        MapCell to;
    };
    const Case cases[] = {
        {{100, 50}, '7', true, {99, 49}},
        {{100, 50}, 199, true, {99, 49}},
        {{100, 50}, '8', true, {100, 49}},
        {{100, 50}, 200, true, {100, 49}},
        {{100, 50}, '9', true, {101, 49}},
        {{100, 50}, 201, true, {101, 49}},
        {{100, 50}, '4', true, {99, 50}},
        {{100, 50}, 203, true, {99, 50}},
        {{100, 50}, '6', true, {101, 50}},
        {{100, 50}, 205, true, {101, 50}},
        {{100, 50}, '1', true, {99, 51}},
        {{100, 50}, 207, true, {99, 51}},
        {{100, 50}, '2', true, {100, 51}},
        {{100, 50}, 208, true, {100, 51}},
        {{100, 50}, '3', true, {101, 51}},
        {{100, 50}, 209, true, {101, 51}},
        {{212, 78}, '4', true, {211, 78}},
        // Off the map: refused, the centre stays.
        {{212, 78}, '6', true, {212, 78}},
        {{1, 1}, '7', true, {1, 1}},
        {{1, 1}, '9', true, {1, 1}},
        {{1, 1}, '1', true, {1, 1}},
        {{1, 155}, 208, true, {1, 155}},
        {{212, 155}, '3', true, {212, 155}},
        // Not magnifier keys.
        {{100, 50}, '5', false, {100, 50}},
        {{100, 50}, 'Q', false, {100, 50}},
        {{100, 50}, 202, false, {100, 50}},
        {{100, 50}, 13, false, {100, 50}},
    };
    for (std::uint16_t layout : {Layout320, Layout640}) {
        UseLayout(layout);
        for (const Case& c : cases) {
            bios::ClearKeyboard();
            bios::TypeAhead("\x1b");  // for the message
            SetZoomCentre(c.from);
            StartTextLog();
            const bool isKey = MoveMagnifier(c.key);
            const bool refused = LoggedText("CAN`T: out of window!");
            if (HiRes()) {
                EXPECT_FALSE(isKey) << c.key;  // the 640 layout has no magnifier
                EXPECT_EQ(ZoomCentre().column, c.from.column);
                EXPECT_EQ(ZoomCentre().row, c.from.row);
                EXPECT_FALSE(refused);
                continue;
            }
            EXPECT_EQ(isKey, c.magnifierKey) << c.key;
            const bool stays = c.to.column == c.from.column && c.to.row == c.from.row;
            EXPECT_EQ(refused, c.magnifierKey && stays) << c.key << " from " << c.from.column << "," << c.from.row;
            EXPECT_EQ(ZoomCentre().column, c.to.column) << c.key << " from " << c.from.column << "," << c.from.row;
            EXPECT_EQ(ZoomCentre().row, c.to.row) << c.key << " from " << c.from.column << "," << c.from.row;
        }
    }
}

TEST_F(DisplayTest, LoopMovesTheMagnifierAndLeavesOnOtherKeys) {
    UseLayout(Layout320);
    FillRandomMap(9);
    SetZoomCentre({212, 78});
    // The first key was typed before the display opened and is not for it;
    // the refused move waits for Esc and the display goes on.
    bios::TypeAhead(std::string("Q6\x1b\0\x4B", 5) + "4X");
    Display();
    EXPECT_EQ(ZoomCentre().column, 210);
    EXPECT_EQ(ZoomCentre().row, 78);
    ExpectMagnified(ZoomCentre());
    EXPECT_FALSE(bios::KeyPressed());
}

TEST_F(DisplayTest, KeyTypedAheadDoesNotCloseTheDisplay) {
    UseLayout(Layout320);
    bios::TypeAhead("Q");
    // With the only key discarded, the display waits for one that never comes.
    EXPECT_THROW(Display(), host::ProgramEnd);

    testing_support::ResetKeyboard();
    // Just one key is discarded on opening, so the second Q is the one that closes the display.
    bios::TypeAhead("QQ");
    EXPECT_NO_THROW(Display());
}

// While the display waits, AUTOSHIFT turns the curve after more than 420
// seconds and the display redraws: the hour strip moves, the longitudes stay.
TEST_F(DisplayTest, AutoshiftRedrawsTheHourStrip) {
    struct Case {
        int wait;
        bool moved;
    };
    for (const Case& c : {Case{420, false}, Case{421, true}}) {
        UseLayout(Layout320);
        dos::SetTimeOfDayForTest(1000);
        SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) {
            r.lastShiftTime = 1000;
            r.autoshiftOn = true;
        }));
        std::vector<host::ScriptItem> items;
        std::string error;
        ASSERT_TRUE(host::ParseKeyScript("<wait " + std::to_string(c.wait) + ">Q", items, error)) << error;
        host::Keyboard().script.assign(items.begin(), items.end());
        Display();
        SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) { r.autoshiftOn = false; }));

        const int tick = ColourTable()[StripText];
        EXPECT_EQ(kit::PixelAt(StripX(TopStrip(), 105), StripY(TopStrip(), 19)) == tick, c.moved) << c.wait;
        EXPECT_EQ(kit::PixelAt(StripX(TopStrip(), 106), StripY(TopStrip(), 19)) == tick, !c.moved) << c.wait;
        EXPECT_EQ(kit::PixelAt(StripX(BottomStrip(), 106), StripY(BottomStrip(), 2)), tick) << c.wait;
    }
}

// The window shows a frame only when the framebuffer's version moves: the
// clock drawn again at the same second, and the magnifier over the same map,
// leave it alone; the next second moves it.
TEST_F(DisplayTest, RedrawingTheSameClockSecondChangesNothingShown) {
    for (std::uint16_t layout : {Layout320, Layout640}) {
        UseLayout(layout);
        FillRandomMap(5);
        dos::SetTimeOfDayForTest(3600);
        DrawMap();
        DrawClockPanel(CurveDateLabel());
        DrawMagnifier();
        const std::uint64_t drawn = kit::Screen().version;
        DrawClockTime();
        DrawMagnifier();
        EXPECT_EQ(kit::Screen().version, drawn) << layout;
        dos::SetTimeOfDayForTest(3601);
        DrawClockTime();
        EXPECT_GT(kit::Screen().version, drawn) << layout;
    }
}

TEST_F(DisplayTest, InTheWideLayoutEveryKeyLeaves) {
    UseLayout(Layout640);
    FillRandomMap(13);
    bios::TypeAhead("Q8");
    Display();
    EXPECT_EQ(ZoomCentre().column, 106);
    EXPECT_EQ(ZoomCentre().row, 78);
    // No magnifier: the zoom panel keeps the cleared screen.
    const kit::Rect zoom = kit::WindowScreenRect(ZoomPanel());
    int drawn = 0;
    for (int y = zoom.top; y <= zoom.bottom; ++y)
        for (int x = zoom.left; x <= zoom.right; ++x) drawn += kit::PixelAt(x, y) != 0;
    EXPECT_EQ(drawn, 0);
}

}  // namespace
}  // namespace display_test
