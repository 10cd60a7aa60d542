// Loading a curve: which file a date picks, what the file gives the curve
// state, files that cannot be read, LINKAGE, and the "Load a CURVE" command.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clock/clock.hpp"
#include "menu/menu.hpp"
#include "platform/dos.hpp"
#include "sun/curve_fixture.hpp"
#include "sun/sun.hpp"
#include "support/with.hpp"
#include "world/map_cells.hpp"

namespace vespra {
namespace {

using curve_test::CurveBytes;
using curve_test::CurveTest;
using curve_test::Esc;
using curve_test::F9;
using curve_test::Point;

// Follows a date to a loaded curve: the date gives a file date, the file date gives a name, and
// the file's points fill CurveState. The loading tests write small curve files, call LoadCurve or
// LoadCurveCommand, and then look at the global state they leave. Tests set that state through
// owners:: and read it back by the plain name. Keys have to be typed ahead, before the call that
// uses them. A failed load sets CancelFlag and must leave CurveState alone, so the failing cases
// compare it before and after.
TEST(CurveFileChoice, NearestFileOfTheDate) {
    struct Case {
        int month, day;
        const char* name;
    };
    // The cases stand on both sides of each switch: day 7 still goes back to the 1st, days 8 to 23
    // take the 15th, and from the 24th the 1st of the next month is nearer. After December the
    // month wraps, so 12/24 gives 0101.
    const Case cases[] = {{3, 1, "CURV0301.DXS"},   {3, 7, "CURV0301.DXS"},   {3, 8, "CURV0315.DXS"},
                          {3, 23, "CURV0315.DXS"},  {3, 24, "CURV0401.DXS"},  {1, 31, "CURV0201.DXS"},
                          {11, 30, "CURV1201.DXS"}, {12, 15, "CURV1215.DXS"}, {12, 24, "CURV0101.DXS"},
                          {12, 31, "CURV0101.DXS"}};
    for (const Case& c : cases) {
        int fileMonth = 0, fileDay = 0;
        CurveFileDate(c.month, c.day, fileMonth, fileDay);
        EXPECT_EQ(CurveFileName(fileMonth, fileDay), c.name) << c.month << "/" << c.day;
    }
}

class LoadCurveTest : public CurveTest {
protected:
    // What a load may change, to compare before and after.
    static std::vector<double> Snapshot() {
        std::vector<double> s = {CurveState().loaded ? 1.0 : 0.0,
                                 CurveState().fileDate,
                                 CurveState().enteredDate,
                                 CurveState().offsetHours,
                                 static_cast<double>(CurveState().shiftColumns),
                                 static_cast<double>(CurveState().pointCount)};
        for (int i = 1; i <= CurveState().pointCount; ++i) {
            s.push_back(CurveState().points[i].x);
            s.push_back(CurveState().points[i].y);
        }
        return s;
    }
};

TEST_F(LoadCurveTest, LoadSetsTheWholeStateFromTheFile) {
    WriteCurve("CURV0415.DXS", CurveBytes({{1, 100}, {-1, 32767}, {212, 155}}));
    SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) {
        r.offsetHours = -5.5;
        r.shiftColumns = 164;
    }));
    EXPECT_TRUE(LoadCurve(4, 20));
    EXPECT_TRUE(CurveState().loaded);
    EXPECT_EQ(CurveState().fileDate, 105);
    EXPECT_EQ(CurveState().enteredDate, 110);
    EXPECT_EQ(CurveState().dateLabel, "APR 20");
    EXPECT_EQ(CurveState().offsetHours, 0);
    EXPECT_EQ(CurveState().shiftColumns, 0);
    ASSERT_EQ(CurveState().pointCount, 3);
    EXPECT_EQ(CurveState().points[1].x, 1);
    EXPECT_EQ(CurveState().points[1].y, 100);
    EXPECT_EQ(CurveState().points[2].x, -1);  // draws nothing, whatever its row
    EXPECT_EQ(CurveState().points[3].x, 212);
    EXPECT_EQ(CurveState().points[3].y, 155);
}

TEST_F(LoadCurveTest, LateDecemberLoadsJanuaryFirst) {
    WriteCurve("CURV0101.DXS", CurveBytes({{5, 5}}));
    LoadCurve(12, 24);
    EXPECT_EQ(CurveState().fileDate, 1);
    EXPECT_EQ(CurveState().enteredDate, 358);
    EXPECT_EQ(CurveState().dateLabel, "DEC 24");
}

// The count decides how many records are read; records after them are ignored.
TEST_F(LoadCurveTest, CountsOfNoneNegativeAndMoreThanHeld) {
    std::vector<Point> many;
    for (int i = 1; i <= 600; ++i) many.push_back({i % 212 + 1, i % 150 + 2});
    struct Case {
        int count;
        std::vector<Point> points;
        int held;
    };
    const std::vector<Case> cases = {
        {0, {{1, 1}, {2, 2}}, 0}, {-4, {}, 0}, {2, {{1, 1}, {2, 2}, {3, 3}}, 2}, {600, many, 511}, {511, many, 511}};
    for (const Case& c : cases) {
        WriteCurve("CURV0301.DXS", CurveBytes(c.count, c.points));
        EXPECT_TRUE(LoadCurve(3, 1)) << "count " << c.count;
        EXPECT_TRUE(CurveState().loaded);
        ASSERT_EQ(CurveState().pointCount, c.held) << "count " << c.count;
        if (c.held > 0) {
            const CurvePoint& last = CurveState().points[c.held];
            EXPECT_EQ(last.x, c.points[static_cast<std::size_t>(c.held - 1)].first);
            EXPECT_EQ(last.y, c.points[static_cast<std::size_t>(c.held - 1)].second);
        }
    }
}

TEST_F(LoadCurveTest, AFileThatCannotBeReadLeavesTheCurveAsItWas) {
    WriteCurve("CURV0601.DXS", CurveBytes({{10, 20}, {11, 21}}));
    LoadCurve(6, 1);
    SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) {
        r.offsetHours = 3;
        r.shiftColumns = HoursToColumn(3);
    }));
    const std::vector<double> before = Snapshot();
    const std::string label = CurveState().dateLabel;

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;  // empty: no file at all
        const char* message;
    };
    std::vector<unsigned char> cut = CurveBytes(3, {{1, 1}, {2, 2}});
    std::vector<unsigned char> halfPoint = CurveBytes({{1, 1}, {2, 2}});
    halfPoint.resize(halfPoint.size() - 2);
    const std::vector<Case> cases = {
        {"missing", {}, "CAN`T: find CURV0715.DXS"},
        {"no count", {0, 0, 0, 0, 2, 0}, "CAN`T: read CURV0715.DXS"},
        {"fewer points than counted", cut, "CAN`T: read CURV0715.DXS"},
        {"last point cut short", halfPoint, "CAN`T: read CURV0715.DXS"},
        // Points off the map's 212 columns and 155 rows, after sound ones.
        {"row 32767", CurveBytes({{1, 1}, {5, 32767}}), "CAN`T: read CURV0715.DXS"},
        {"row -32768", CurveBytes({{1, 1}, {5, -32768}}), "CAN`T: read CURV0715.DXS"},
        {"row 0", CurveBytes({{1, 1}, {5, 0}}), "CAN`T: read CURV0715.DXS"},
        {"row 156", CurveBytes({{1, 1}, {5, 156}}), "CAN`T: read CURV0715.DXS"},
        {"column 0", CurveBytes({{1, 1}, {0, 50}}), "CAN`T: read CURV0715.DXS"},
        {"column 213", CurveBytes({{1, 1}, {213, 50}}), "CAN`T: read CURV0715.DXS"},
        {"column 32767", CurveBytes({{1, 1}, {32767, 50}}), "CAN`T: read CURV0715.DXS"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "CURV0715.DXS");
        if (!c.bytes.empty()) WriteCurve("CURV0715.DXS", c.bytes);
        testing_support::DrawnTexts.clear();
        Type(Esc);
        EXPECT_FALSE(LoadCurve(7, 10)) << c.what;
        EXPECT_TRUE(Drew(c.message)) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
        EXPECT_EQ(CurveState().dateLabel, label) << c.what;
    }
    // A directory of the curve's name cannot be read either.
    std::filesystem::remove(dir / "CURV0715.DXS");
    std::filesystem::create_directory(dir / "CURV0715.DXS");
    Type(Esc);
    EXPECT_FALSE(LoadCurve(7, 10));
    EXPECT_TRUE(Drew("CAN`T: read CURV0715.DXS"));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(LoadCurveTest, LinkageMakesTheGmtClockRead1200WithoutReadingTheClockAgain) {
    WriteCurve("CURV0301.DXS", CurveBytes({{1, 1}}));
    struct Case {
        std::int32_t zoneSeconds;
        double shown;
    };
    for (const Case& c : {Case{0, 43200}, Case{-5 * 3600, 25200}}) {
        SetClockState({});
        SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) {
            r.linkageOn = true;
            r.zoneSeconds = c.zoneSeconds;
            r.systemSeconds = 1000;  // the last reading
        }));
        dos::SetTimeOfDayForTest(5000);
        LoadCurve(3, 2);
        EXPECT_EQ(ClockState().clockCorrection, 43200 - 1000);
        EXPECT_EQ(ClockState().clockSeconds, c.shown);
    }
    // Without LINKAGE the clock is left alone.
    SetClockState({});
    SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) {
        r.clockCorrection = 77;
        r.clockSeconds = 123;
    }));
    LoadCurve(3, 2);
    EXPECT_EQ(ClockState().clockCorrection, 77);
    EXPECT_EQ(ClockState().clockSeconds, 123);
}

TEST_F(LoadCurveTest, CommandAsksForTheDateAndGoesToTheDisplay) {
    WriteCurve("CURV0315.DXS", CurveBytes({{1, 1}}));
    Type("3\r10\r");
    LoadCurveCommand();
    EXPECT_TRUE(Drew("LOAD CURVE-ENTER DATE"));
    EXPECT_TRUE(DisplayRequested());
    EXPECT_TRUE(CurveState().loaded);
    EXPECT_EQ(CurveState().dateLabel, "MAR 10");
}

TEST_F(LoadCurveTest, CommandEndsWithoutTheDisplayWhenCancelledOrUnreadable) {
    WriteCurve("CURV0315.DXS", CurveBytes({{1, 1}}));
    LoadCurve(3, 10);
    const std::vector<double> before = Snapshot();

    Type("3\r" + F9);
    LoadCurveCommand();
    EXPECT_FALSE(DisplayRequested());
    EXPECT_EQ(Snapshot(), before);

    Type("5\r1\r" + Esc);  // no CURV0501.DXS in the directory
    LoadCurveCommand();
    EXPECT_TRUE(Drew("CAN`T: find CURV0501.DXS"));
    EXPECT_FALSE(DisplayRequested());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(KeysLeft());
}

}  // namespace
}  // namespace vespra
