// "GREAT Circle Bearing" and its report: the two Where menus, the report's
// lines and places, and points without a bearing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "path/path.hpp"
#include "platform/bios.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/test_screen.hpp"
#include "support/worked_examples.hpp"

namespace vespra {
namespace {

using testing_support::Drawn;
using testing_support::DrawnTexts;
using testing_support::WasDrawn;

// Shows the great-circle report both for points passed in directly and through its command, with
// the keys queued beforehand. The recorded texts are read back by their places: Figures collects
// the six result lines and FiguresOf builds the lines a case expects, so a whole result is
// compared as one list. Command tests pick the points in the two Where menus and then look at
// CancelFlag or at whether the report title appeared.
const std::string& F9 = testing_support::F9Key;
const std::string& Esc = testing_support::EscKey;

using testing_support::At;
using testing_support::TextAfter;

// The six lines of figures, read from their places.
std::vector<std::string> Figures() {
    std::vector<std::string> shown;
    // The list follows these places from top to bottom, not the drawing order, and a line missing
    // from its place makes it shorter.
    for (auto [x, y] : {std::pair{10, 100}, {10, 110}, {10, 130}, {20, 140}, {20, 150}, {20, 160}})
        for (const Drawn& d : DrawnTexts)
            if (d.x == ScaleX(x) && d.y == ScaleY(y)) shown.push_back(d.text);
    return shown;
}

std::vector<std::string> FiguresOf(const std::string& bearing, const std::string& longPath, const std::string& km,
                                   const std::string& nm, const std::string& sm) {
    // The numbers are passed with their leading spaces, since the field widths are part of the
    // text: four characters for a bearing, six for a distance.
    return {"Bearing is:" + bearing + " Degrees",
            "LongPath is:" + longPath + " Degrees",
            "Great Circle distance is:",
            km + " kilometers",
            nm + " nautical miles",
            sm + " statute miles"};
}

bool ReportDrawn() { return WasDrawn({ScreenRect().right / 2, 35, "GREAT CIRCLE BEARING"}); }

class GreatCircleReportTest : public testing::Test {
protected:
    void SetUp() override { testing_support::StartRecordedScreen(0x0220); }
    void TearDown() override { testing_support::EndRecordedScreen(); }
};

TEST_F(GreatCircleReportTest, LayoutOnBothLayouts) {
    for (const std::uint16_t device : {std::uint16_t{0x0220}, std::uint16_t{0x0200}}) {
        SCOPED_TRACE(device);
        testing_support::StartRecordedScreen(device);
        bios::TypeAhead(Esc);
        const testing_support::PathExample& e = testing_support::NewYorkToLondon;
        GreatCircleReport({{e.lat1, e.lon1, "UNIQUE"}, {e.lat2, e.lon2, "Location 1"}});
        EXPECT_TRUE(ReportDrawn());
        EXPECT_TRUE(WasDrawn(At(10, 50, "TRANSMITER:  ")));
        EXPECT_EQ(TextAfter(10, 50), "UNIQUE");
        EXPECT_TRUE(WasDrawn(At(100, 60, "( 40N,  74W )")));
        EXPECT_TRUE(WasDrawn(At(10, 70, "  RECEIVER:  ")));
        EXPECT_EQ(TextAfter(10, 70), "Location 1");
        EXPECT_TRUE(WasDrawn(At(100, 80, "( 51N,   0 )")));
        EXPECT_EQ(Figures(), FigureLines(e));
        EXPECT_EQ(DrawnTexts.back().text, "press <ESC> to continue");
        // The figures are in the text colour, not the labels'.
        const auto count = [](int colour) {
            return testing_support::CountColour(ScaleX(10), ScaleY(100), ScaleX(60), ScaleY(108), colour);
        };
        EXPECT_GT(count(ColourTable()[WindowText]), 0);
        EXPECT_EQ(count(ColourTable()[WindowTitle]), 0);
    }
}

TEST_F(GreatCircleReportTest, FieldsHoldEveryFigure) {
    struct Case {
        const char* what;
        double lat1, lon1, lat2, lon2;
        std::vector<std::string> figures;
    };
    // A bearing of about 359.94 rounds to 360 and is not turned back to 0, while its long path,
    // 179.94, rounds to 180. Ten degrees make 600 nautical miles, 60 to the degree, and antipodes
    // 180 * 60 = 10800. The 0.01 degree at the pole is about 1.1 km, 0.6 nautical or 0.7 statute
    // miles, each of which rounds to 1.
    const Case cases[] = {
        {"due north", 0, 0, 10, 0, FiguresOf("   0", " 180", "  1111", "   600", "   690")},
        {"just west of north reads 360", 0, 0, 10, -0.01, FiguresOf(" 360", " 180", "  1111", "   600", "   690")},
        {"the same point: no bearing", 40.7, -74, 40.7, -74, FiguresOf("  --", "  --", "     0", "     0", "     0")},
        {"antipodes: no bearing", 0, 0, 0, 180, FiguresOf("  --", "  --", " 20000", " 10800", " 12427")},
        {"from 90N to a point 1 km from the pole: no bearing", 90, 0, 89.99, 0,
         FiguresOf("  --", "  --", "     1", "     1", "     1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawnTexts.clear();
        bios::TypeAhead(Esc);
        GreatCircleReport({{c.lat1, c.lon1, "A"}, {c.lat2, c.lon2, "B"}});
        EXPECT_EQ(Figures(), c.figures);
    }
}

// ---- the command

class GreatCircleCommandTest : public GreatCircleReportTest {};

TEST_F(GreatCircleCommandTest, TransmitterThenReceiverThenTheReport) {
    StoreSlot(2, 51, 0, "LONDON");
    bios::TypeAhead("U40N\r74W\r2" + Esc);
    GreatCircleCommand();
    EXPECT_FALSE(CancelFlag());
    const int centre = ScreenRect().right / 2;
    EXPECT_TRUE(WasDrawn({centre, 35, "TRANSMITTER Where Menu"}));
    EXPECT_TRUE(WasDrawn({centre, 35, "RECEIVER Where Menu"}));
    EXPECT_TRUE(ReportDrawn());
    EXPECT_EQ(TextAfter(10, 50), "UNIQUE");
    EXPECT_EQ(TextAfter(10, 70), "Location 2");
    EXPECT_EQ(Figures(), FiguresOf("  51", " 231", "  5641", "  3046", "  3505"));
}

TEST_F(GreatCircleCommandTest, EqualPointsAreReportedNotRefused) {
    StoreSlot(1, 40.7, -74, "NEW YORK");
    bios::TypeAhead("11" + Esc);
    GreatCircleCommand();
    EXPECT_FALSE(CancelFlag());
    EXPECT_TRUE(ReportDrawn());
    EXPECT_EQ(Figures(), FiguresOf("  --", "  --", "     0", "     0", "     0"));
}

TEST_F(GreatCircleCommandTest, CancelsEndQuietlyWithoutAReport) {
    // The lists leave the command in the transmitter's menu, at a typed coordinate and in the
    // receiver's menu. Slot 3 must stay unfilled for the last one, whose Esc comes after the slot
    // is turned down.
    testing_support::ExpectEachCancels(
        {
            {"X for the transmitter", "X"},
            {"F9 in the transmitter's Where menu", F9},
            {"F9 at the transmitter's longitude", "U40N\r" + F9},
            {"X for the receiver", "U40N\r74W\rX"},
            {"an empty slot for the receiver", "U40N\r74W\r3" + Esc},
        },
        GreatCircleCommand, [] { EXPECT_FALSE(ReportDrawn()); });
}

}  // namespace
}  // namespace vespra
