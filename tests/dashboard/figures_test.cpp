// The dashboard's figures and lines: the same computations as the reports
// (the great circle, the MUF model, sunrise and sunset), and lines that fit
// the strip of either layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dashboard/dashboard.hpp"
#include "muf/muf.hpp"
#include "platform/dos.hpp"
#include "sun/sun.hpp"
#include "text/text.hpp"
#include "zones/zones.hpp"

namespace vespra {
namespace {

// The bundled zone table, as the dashboard reads it from the data disk.
class DashboardFiguresTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dos::MapDrive('H', std::string(VESPRA_SOURCE_DIR) + "/data");
        LoadZoneTable("H:ZONES.DAT");
    }
    static void TearDownTestSuite() { LoadZoneTable(""); }
};
class DashboardLinesTest : public DashboardFiguresTest {};

LocationSlotTable Slots(std::vector<LocationSlot> marks) {
    LocationSlotTable slots;
    for (std::size_t i = 0; i < marks.size(); ++i) slots[static_cast<int>(i) + 1] = marks[i];
    return slots;
}

// 21 June 2026, 14:00 UTC.
const std::int64_t Midsummer = dos::DaysFromCivil(2026, 6, 21) * 86400LL + 14 * 3600;

const LocationSlot NewYork{true, "NEW YORK", 40.7, -74};
const LocationSlot London{true, "LONDON", 51.5, -0.1};
const LocationSlot Tokyo{true, "TOKYO", 35.7, 139.7};

TEST_F(DashboardFiguresTest, AreTheReportsOwnFigures) {
    const DashboardOptions options;
    const std::vector<MarkFigures> f = DashboardFigures(Slots({NewYork, London, Tokyo}), options, Midsummer);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_FALSE(f[0].fromHome);  // home has no path to itself
    // Each mark's wall clock, its zone found from its position.
    const std::vector<std::string> lines = DashboardLines(f, options, 80);
    for (const char* local : {"10:00 EDT -04:00", "15:00 BST +01:00", "23:00 JST +09:00"})
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.find(local) != std::string::npos; }),
                  lines.end())
            << local;
    for (std::size_t i = 1; i < 3; ++i) {
        const LocationSlot& dx = i == 1 ? London : Tokyo;
        SCOPED_TRACE(dx.name);
        ASSERT_TRUE(f[i].fromHome);
        const GreatCircle path = GreatCirclePath(NewYork.latitude, NewYork.longitude, dx.latitude, dx.longitude);
        EXPECT_EQ(f[i].path.bearing, path.bearing);
        EXPECT_EQ(f[i].path.longPath, path.longPath);
        EXPECT_EQ(f[i].path.kilometres, path.kilometres);
        const PathEnds ends{{NewYork.latitude, NewYork.longitude, ""}, {dx.latitude, dx.longitude, ""}};
        EXPECT_EQ(f[i].mufMHz, MufForHour(ends, MonthDay{6, 21}, SolarFigure{100}, 14));
        // Today's sunrise in the place's own zone, as SOLVE computes it.
        ASSERT_TRUE(f[i].local.has_value());
        const double day = DayOfYear(f[i].local->month, f[i].local->day);
        const SunEventTimes rise =
            SunEvent(SunEventKind::Rise, dx.latitude, dx.longitude, day, f[i].local->offsetSeconds);
        ASSERT_TRUE(f[i].sunrise.has_value());
        EXPECT_EQ(*f[i].sunrise, rise.localSeconds);
    }
}

TEST_F(DashboardFiguresTest, SayWhatCannotBeGiven) {
    const DashboardOptions options;
    // North of the arctic circle at midsummer the sun does not set; without
    // a home no DX has a path; ends on the same point have no bearing.
    const LocationSlot arctic{true, "SVALBARD", 78.2, 15.6};
    const std::vector<MarkFigures> noHome = DashboardFigures(Slots({{}, arctic}), options, Midsummer);
    ASSERT_EQ(noHome.size(), 1u);
    EXPECT_FALSE(noHome[0].sunrise.has_value());
    EXPECT_FALSE(noHome[0].sunset.has_value());
    EXPECT_FALSE(noHome[0].fromHome);
    const std::vector<std::string> lines = DashboardLines(noHome, options, 80);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("rise none set none"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "   mark L1, your home, for the beam, the distance and the MUF");

    const std::vector<MarkFigures> same = DashboardFigures(Slots({NewYork, NewYork}), options, Midsummer);
    ASSERT_EQ(same.size(), 2u);
    EXPECT_FALSE(same[1].path.bearingDefined);
    const std::vector<std::string> sameLines = DashboardLines(same, options, 80);
    EXPECT_NE(sameLines[2].find("beam --/-- 0 km"), std::string::npos) << sameLines[2];
    EXPECT_EQ(DashboardLines({}, options, 80),
              std::vector<std::string>{"Mark a LOCATION: L1 is home, L2 and L3 the DX"});
}

TEST_F(DashboardFiguresTest, BandsAreThoseBelowTheMuf) {
    struct Case {
        double muf;
        std::vector<std::string> open;
    };
    const Case cases[] = {{3.0, {}},
                          {3.6, {"80"}},
                          {14.0, {"80", "40", "30"}},  // a band's lower edge must lie below the MUF
                          {21.2, {"80", "40", "30", "20", "17", "15"}},
                          {99.0, {"80", "40", "30", "20", "17", "15", "12", "10"}}};
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const Band& b : BandsBelow(c.muf)) names.emplace_back(b.name);
        EXPECT_EQ(names, c.open) << c.muf;
    }
}

TEST_F(DashboardLinesTest, FitTheStripOfEitherLayoutAndFollowTheOptions) {
    DashboardOptions options;
    const std::vector<MarkFigures> f = DashboardFigures(Slots({NewYork, London, Tokyo}), options, Midsummer);
    for (int columns : {80, 40}) {
        SCOPED_TRACE(columns);
        const std::vector<std::string> lines = DashboardLines(f, options, columns);
        // The rows the strip has for its lines: 6 of 14 pixels, or 11 of 8.
        EXPECT_LE(static_cast<int>(lines.size()), columns == 80 ? 6 : 11);
        for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), columns) << line;
        EXPECT_EQ(lines.front().rfind("L1 NEW YORK", 0), 0u) << lines.front();
        EXPECT_NE(lines.back().find("MUF"), std::string::npos) << lines.back();
    }
    options.units = DistanceUnit::Miles;
    options.mufBands = false;
    options.sunTimes = false;
    const std::vector<std::string> lines = DashboardLines(f, options, 80);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[2].find(" mi"), std::string::npos) << lines[2];
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("MUF"), std::string::npos) << line;
        EXPECT_EQ(line.find("rise"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace vespra
