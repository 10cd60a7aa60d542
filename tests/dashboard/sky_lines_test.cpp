// The sky's lines of the side panel: what they say for dated instants and
// fixed marks (the grey line of each pair, polar skies, the moon's day, the
// date line), that they fit the panel, and that the settings and the marks
// in use choose which lines there are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dashboard/dashboard.hpp"
#include "platform/dos.hpp"
#include "sky/moon.hpp"
#include "zones/zones.hpp"

namespace vespra {
namespace {

// The bundled zone table, which "auto" zones are found in.
class SkyLinesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dos::MapDrive('H', std::string(VESPRA_SOURCE_DIR) + "/data");
        LoadZoneTable("H:ZONES.DAT");
    }
    static void TearDownTestSuite() { LoadZoneTable(""); }
};

LocationSlotTable Slots(const std::vector<LocationSlot>& marks) {
    LocationSlotTable slots;
    for (std::size_t i = 0; i < marks.size(); ++i) slots[static_cast<int>(i) + 1] = marks[i];
    return slots;
}

std::int64_t Gmt(int year, int month, int day, int hour, int minute) {
    return dos::DaysFromCivil(year, month, day) * 86400LL + hour * 3600 + minute * 60;
}

DashboardOptions Edge(NightEdge edge) {
    DashboardOptions o;
    o.nightEdge = edge;
    return o;
}

DashboardOptions SecondMarkIn(const char* zone) {
    DashboardOptions o;
    o.markZones[1] = zone;
    return o;
}

const LocationSlot London{true, "LONDON", 51.5, -0.13}, NewYork{true, "NEW YORK", 40.7, -74.0},
    Wellington{true, "WELLINGTON", -41.3, 174.8}, Tromso{true, "TROMSO", 69.65, 18.96},
    Svalbard{true, "SVALBARD", 78.2, 15.6}, Suva{true, "SUVA", -18.14, 178.44},
    Nukualofa{true, "NUKUALOFA", -21.13, -175.2}, Tokyo{true, "TOKYO", 35.7, 139.7};
const LocationSlot Unused{};

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

struct Case {
    const char* name;
    std::vector<LocationSlot> marks;
    std::int64_t instant;
    DashboardOptions options;
    std::vector<const char*> lines;  // whole lines at 100 columns
};

// clang-format off
const Case Cases[] = {
    // London and Wellington share the grey line twice a day at midwinter:
    // London's morning with Wellington's evening, then London's evening
    // with Wellington's morning, the next day there.
    {"London-Wellington before the first window", {London, Wellington}, Gmt(2026, 12, 21, 6, 0), {},
     {"Grey L1-L2 in 1h54 07:54-08:04 GMT  L1 07:54-08:04 GMT  L2 20:54-21:04 NZDT",
      "L1 moon sets 05:07 GMT  rises 13:09 GMT", "L2 moon sets 02:34 NZDT  rises 17:49 NZDT",
      "EME L1-L2 in 7h09 13:09-14:12 GMT"}},
    {"London-Wellington after it", {London, Wellington}, Gmt(2026, 12, 21, 9, 0), {},
     {"Grey L1-L2 in 7h10 16:10-16:34 GMT  L1 16:10-16:34 GMT  L2 05:10-05:34 NZDT"}},
    // A mark's zone from the settings: its wall clock and its calendar day.
    {"Wellington on the Chatham Islands' clock", {London, Wellington}, Gmt(2026, 12, 21, 6, 0),
     SecondMarkIn("Pacific/Chatham"),
     {"Grey L1-L2 in 1h54 07:54-08:04 GMT  L1 07:54-08:04 GMT  L2 21:39-21:49 +1345"}},
    // London and New York meet only in New York's dusk, and only where
    // London's short night is all twilight: at the astronomical edge.
    {"London-New York, astronomical, June", {London, NewYork}, Gmt(2026, 6, 21, 12, 0),
     Edge(NightEdge::Astronomical),
     {"Sun over 23.4N 0.5E  night edge astronomical", "Moon over 0.1N 85.1E, first quarter, 46% lit",
      "Grey L1-L2 in 12h31 00:31-02:37 GMT  L1 01:31-03:37 BST  L2 20:31-22:37 EDT"}},
    {"inside that window", {London, NewYork}, Gmt(2026, 6, 22, 1, 0), Edge(NightEdge::Astronomical),
     {"Grey L1-L2 now 00:31-02:37 GMT  L1 01:31-03:37 BST  L2 20:31-22:37 EDT"}},
    {"London-New York, civil, June", {London, NewYork}, Gmt(2026, 6, 21, 12, 0), {},
     {"Grey L1-L2 no common window today"}},
    // Tromso in June: the sun never sets; the moon stays up all day in
    // mid-June and down all day late in the month.
    {"Tromso, mid-June", {Tromso, London}, Gmt(2026, 6, 14, 12, 0), {},
     {"Grey L1-L2 polar day at L1", "L1 moon up all day", "EME L1-L2 now 02:19-20:27 GMT"}},
    {"Tromso, late June", {Tromso, London}, Gmt(2026, 6, 27, 12, 0), {},
     {"Grey L1-L2 polar day at L1", "L1 moon down all day", "EME L1-L2 no window today"}},
    {"Svalbard, midwinter", {London, Svalbard}, Gmt(2026, 12, 21, 12, 0), {},
     {"Grey L1-L2 polar night at L2", "L2 moon up all day"}},
    // Across the date line: Tonga's clock is an hour ahead of Fiji's though
    // it lies east of the line, and both are on the next day's dawn.
    {"Suva-Nuku'alofa", {Suva, Nukualofa}, Gmt(2026, 6, 21, 12, 0), Edge(NightEdge::Nautical),
     {"Grey L1-L2 in 5h46 17:46-18:17 GMT  L1 05:46-06:17 +12  L2 06:46-07:17 +13",
      "L1 moon rises 12:04 +12  no set", "L2 moon sets 00:19 +13  rises 12:37 +13"}},
};
// clang-format on

TEST_F(SkyLinesTest, SayTheSkyOfADatedInstant) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = SkyLines(Slots(c.marks), c.options, c.instant, 100);
        for (const char* want : c.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want << "\n"
                                                                                << testing::PrintToString(lines);
    }
}

// Every line fits the panel, none is empty, and at 40 columns the same
// figures are there, wrapped.
TEST_F(SkyLinesTest, FitThePanel) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        for (const int columns : {40, 60, 100}) {
            const std::vector<std::string> lines = SkyLines(Slots(c.marks), c.options, c.instant, columns);
            for (const std::string& line : lines) {
                EXPECT_LE(static_cast<int>(line.size()), columns) << line;
                EXPECT_FALSE(line.empty());
                EXPECT_NE(line.back(), ' ') << line;
            }
        }
        const std::vector<std::string> narrow = SkyLines(Slots(c.marks), c.options, c.instant, 40);
        EXPECT_TRUE(Has(narrow, "Grey L1-L2 "));
        EXPECT_TRUE(Has(narrow, "L1 moon "));
    }
    const std::vector<std::string> narrow =
        SkyLines(Slots({Suva, Nukualofa}), Edge(NightEdge::Nautical), Gmt(2026, 6, 21, 12, 0), 40);
    for (const char* piece : {"Grey L1-L2 in 5h46 17:46-18:17 GMT", "   L1 05:46-06:17 +12", "   L2 06:46-07:17 +13"})
        EXPECT_NE(std::find(narrow.begin(), narrow.end(), piece), narrow.end()) << piece;
}

// Without the zone table a mark has no zone: its clocks are GMT, its moon's
// day the GMT day.
TEST_F(SkyLinesTest, AMarkWithoutAZoneKeepsGmt) {
    LoadZoneTable("");
    const std::vector<std::string> lines = SkyLines(Slots({London, Wellington}), {}, Gmt(2026, 12, 21, 6, 0), 100);
    LoadZoneTable("H:ZONES.DAT");
    for (const char* want : {"Grey L1-L2 in 1h54 07:54-08:04 GMT  L1 07:54-08:04 GMT  L2 07:54-08:04 GMT",
                             "L2 moon rises 04:49 GMT  sets 14:12 GMT"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want << "\n"
                                                                            << testing::PrintToString(lines);
}

// A pair only of marks in use; the EME windows only from home.
TEST_F(SkyLinesTest, MarksNotInUseGiveNoPair) {
    const std::int64_t t = Gmt(2026, 3, 20, 12, 0);
    struct Marks {
        std::vector<LocationSlot> marks;
        std::vector<const char*> present, absent;
    };
    const Marks cases[] = {
        {{London, Unused, Tokyo}, {"Grey L1-L3", "L1 moon", "L3 moon", "EME L1-L3"}, {"L1-L2", "L2-L3", "L2 moon"}},
        {{Unused, NewYork, London}, {"Grey L2-L3", "L2 moon", "L3 moon"}, {"L1-", "L1 moon", "EME"}},
        {{London}, {"L1 moon"}, {"Grey", "EME"}},
        {{}, {"Sun ", "Moon "}, {"Grey", "EME", " moon "}},
    };
    for (const Marks& m : cases) {
        const std::vector<std::string> lines = SkyLines(Slots(m.marks), {}, t, 100);
        for (const char* p : m.present) EXPECT_TRUE(Has(lines, p)) << p << "\n" << testing::PrintToString(lines);
        for (const char* a : m.absent) EXPECT_FALSE(Has(lines, a)) << a << "\n" << testing::PrintToString(lines);
    }
}

// The moon off takes its lines away; the horizon as the night edge bounds
// the grey line at the civil edge and says so; a deeper edge widens it.
TEST_F(SkyLinesTest, FollowTheSkySettings) {
    const LocationSlotTable slots = Slots({London, Wellington, NewYork});
    const std::int64_t t = Gmt(2026, 12, 21, 6, 0);
    DashboardOptions noMoon;
    noMoon.moon = false;
    const std::vector<std::string> without = SkyLines(slots, noMoon, t, 100);
    EXPECT_FALSE(Has(without, "Moon") || Has(without, "moon") || Has(without, "EME"));
    EXPECT_TRUE(Has(without, "Grey L1-L2"));

    const std::vector<std::string> civil = SkyLines(slots, Edge(NightEdge::Civil), t, 100);
    std::vector<std::string> horizon = SkyLines(slots, Edge(NightEdge::Horizon), t, 100);
    ASSERT_EQ(horizon.size(), civil.size());
    EXPECT_EQ(horizon[0], "Sun over 23.4S 89.5E  night edge horizon (grey line civil)");
    EXPECT_EQ(std::vector(horizon.begin() + 1, horizon.end()), std::vector(civil.begin() + 1, civil.end()));

    // London's evening window with Wellington's dawn, 16:10-16:34 at the
    // civil edge, opens at London's sunset and ends at Wellington's sunrise
    // at the nautical one.
    const std::vector<std::string> nautical = SkyLines(slots, Edge(NightEdge::Nautical), Gmt(2026, 12, 21, 9, 0), 100);
    EXPECT_TRUE(Has(nautical, "Grey L1-L2 in 6h53 15:53-16:44 GMT")) << testing::PrintToString(nautical);

    // Display choices leave the lines as they are.
    DashboardOptions plain;
    plain.twilightBands = false;
    plain.wholeWindow = false;
    EXPECT_EQ(SkyLines(slots, plain, t, 100), civil);
}

// Every six hours of a lunar month, the phase's name agrees with the moon's
// own figures: new, full or a quarter near those lit fractions, else waxing
// or waning as it is, a crescent while less than half is lit and a gibbous
// moon while more is; each of the eight names comes in turn.
TEST_F(SkyLinesTest, NameTheMoonsPhase) {
    struct Name {
        const char* name;
        double leastLit, mostLit;
    };
    const Name names[] = {{"new moon", 0, 0.05},      {"waxing crescent", 0, 0.5}, {"first quarter", 0.4, 0.6},
                          {"waxing gibbous", 0.5, 1}, {"full moon", 0.95, 1},      {"waning gibbous", 0.5, 1},
                          {"last quarter", 0.4, 0.6}, {"waning crescent", 0, 0.5}};
    std::vector<int> seen(std::size(names), 0);
    for (int quarterDay = 0; quarterDay < 4 * 30; ++quarterDay) {
        const std::int64_t t = Gmt(2026, 6, 1, 0, 0) + quarterDay * 21600LL;
        const sky::MoonPosition moon = sky::MoonAt(static_cast<double>(t));
        const std::string line = SkyLines(Slots({}), {}, t, 100).at(1);
        SCOPED_TRACE(line);
        int found = 0;
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (!Has({line}, names[i].name)) continue;
            ++found;
            ++seen[i];
            EXPECT_GE(moon.illuminatedFraction, names[i].leastLit);
            EXPECT_LE(moon.illuminatedFraction, names[i].mostLit);
            if (Has({line}, "wax") || Has({line}, "wan")) {
                EXPECT_EQ(moon.waxing, Has({line}, "wax"));
            }
        }
        EXPECT_EQ(found, 1);
    }
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_GT(seen[i], 0) << names[i].name;
    EXPECT_TRUE(Has(SkyLines(Slots({}), {}, Gmt(2026, 6, 14, 12, 0), 100), "new moon, 1% lit"));
}

}  // namespace
}  // namespace vespra
