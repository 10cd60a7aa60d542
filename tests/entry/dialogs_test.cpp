#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "stars/star_fixture.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/test_screen.hpp"
#include "support/worked_examples.hpp"

namespace vespra {
namespace {

using testing_support::Drawn;
using testing_support::DrawnTexts;
using testing_support::RecordText;
using testing_support::TimesDrawn;
using testing_support::WasDrawn;

const std::string& F9 = testing_support::F9Key;
const std::string& Esc = testing_support::EscKey;

// A screen as start-up leaves it, keys typed ahead, every drawn text recorded.
void StartDialogScreen(std::uint16_t deviceCode) { testing_support::StartRecordedScreen(deviceCode); }
void EndDialogScreen() { testing_support::EndRecordedScreen(); }

// Where a line or a prompt on a row of the open entry window is drawn.
Drawn AtRow(int row, const std::string& text) {
    return {ScaleX(EntryWindowRect().left + 10), ScaleY(10 * row + EntryWindowRect().top), text};
}

// The refusals shown on the message line, in order.
std::vector<std::string> Refusals() {
    std::vector<std::string> shown;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test; a
    // text with the prefix further in is not counted.
    for (const Drawn& d : DrawnTexts)
        if (d.text.rfind("CAN`T: ", 0) == 0) shown.push_back(d.text);
    return shown;
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override { StartDialogScreen(0x0220); }
    void TearDown() override { EndDialogScreen(); }
};

struct WindowCase {
    const char* name;
    std::string keys;           // an answer or two, then F9
    std::function<bool()> ask;  // whether the dialog gave a result
    std::string title;
    std::vector<std::pair<int, std::string>> rows;  // lines, prompts and help lines
};

TEST_F(DialogTest, EachDialogWritesItsTitleLinesPromptsAndHelp) {
    const WindowCase cases[] = {
        {"date",
         "6\r" + F9,
         [] { return AskDate("LOAD CURVE", 0).has_value(); },
         "LOAD CURVE-ENTER DATE",
         {{2, "Please enter a date --"},
          {3, "  consisting of Month and Day"},
          {5, "Month:"},
          {8, "a MONTH is entered as a number,"},
          {9, "in the range: [1..12]"},
          {6, "Day: "},
          {8, "a DAY is entered as a number,"},
          {9, "in the range: [1..31]"}}},
        {"time",
         "13\r" + F9,
         [] { return AskTime("SET CLOCK", "PDT").has_value(); },
         "SET CLOCK-ENTER TIME",
         {{2, "Please enter a time --"},
          {3, "  consisting of Hours and Minutes"},
          {4, "  <current time zone is: PDT >"},
          {5, " Hours [0..23]:"},
          {8, "HOURS are entered as a number,"},
          {9, "in the range: [0..23]"},
          {6, " Minutes [0..59]:"},
          {8, "MINUTES are entered as a number,"},
          {9, "in the range: [0..59]"}}},
        {"distance",
         "2\r" + F9,
         [] { return AskDistance("ROTATE GLOBE").has_value(); },
         "ROTATE GLOBE-ENTER DISTANCE",
         {{2, "Please enter a distance --"},
          {3, "  consisting of Hours and Minutes"},
          {4, "  to Turn the Curve to the West"},
          {5, " Hours [0..23]:"},
          {6, " Minutes [0..59]:"}}},
        {"relative zone",
         F9,
         [] { return AskRelativeZone().has_value(); },
         "RELATIVE TIME ZONE",
         {{2, "Please enter a time zone --"},
          {3, "  consisting of a number of Hours"},
          {4, "  ahead of Greenwich Mean Time"},
          {5, "Relative Time Zone [0..23]:"}}},
        {"unique location",
         "45N\r" + F9,
         [] { return AskUniqueLocation("MARK LOCATION").has_value(); },
         "MARK LOCATION-ENTER UNIQUE DATA",
         {{2, "Please enter a unique location --"},
          {3, "consisting of Longitude and Latitude"},
          {5, " Latitude [90S..0..90N]:"},
          {8, "a LATITUDE is entered as a number of"},
          {9, "degrees in NorthSouth Notation:"},
          {10, "[90S..0..90N] or [-90..0..+90]"},
          {6, " Longitude [180E..0..180W]:"},
          {8, "a LONGITUDE is entered as a number of"},
          {9, "degrees in EastWest Notation:"},
          {10, "[180E..0..180W] or [-180..0..+180]"}}},
        {"sunspot",
         F9,
         [] { return AskSunspot("CALCULATE MUF").has_value(); },
         "CALCULATE MUF-ENTER SUNSPOT #",
         {{2, "Please enter a sunspot activity --"},
          {5, " Sunspot Activity:"},
          {6, "SUNSPOT ACTIVITY is entered as a"},
          {7, "number in either"},
          {8, "   Solar Flux Notation: [66F..245F]"},
          {9, "or Sunspot Notation: [0N..250N]"}}},
        {"star",
         F9,
         [] { return AskStar("MARK LOCATION").has_value(); },
         "MARK LOCATION-ENTER STAR",
         {{2, "Please enter a Stored Location --"},
          {3, "  "},
          {5, " Star Name:"},
          {8, "type in a Country Name,"},
          {9, "DXCC prefix, or \"Zone\" and number."}}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartDialogScreen(0x0220);
        bios::TypeAhead(c.keys);
        EXPECT_FALSE(c.ask());
        EXPECT_FALSE(DoneFlag() || CancelFlag());  // the menus' flags are theirs alone
        ASSERT_FALSE(DrawnTexts.empty());
        EXPECT_EQ(DrawnTexts.front(), (Drawn{ScreenRect().right / 2, 45, c.title}));
        for (const auto& [row, text] : c.rows) EXPECT_TRUE(WasDrawn(AtRow(row, text))) << row << ": " << text;
        EXPECT_TRUE(Refusals().empty());
    }
}

// Every answer is returned as a double, in the order the fields are asked, so that one loop can
// compare dates, times and places alike.
struct AnswerCase {
    const char* name;
    std::string keys;
    std::function<std::vector<double>()> ask;
    std::vector<double> results;
    std::vector<std::string> refusals;
};

// Keys typed while a refusal is showing are swallowed until Esc; the
// "9\r" and "X" below would otherwise be taken as answers.
TEST_F(DialogTest, AcceptedAnswersAndRefusals) {
    // The figures of a result; none when the dialog gave nothing.
    const auto date = [](double preset) {
        return [preset] {
            const std::optional<MonthDay> d = AskDate("SOLVE", preset);
            return d ? std::vector<double>{double(d->month), double(d->day)} : std::vector<double>{};
        };
    };
    const auto single = [](std::function<std::optional<double>()> ask) {
        return [ask] {
            const std::optional<double> value = ask();
            return value ? std::vector<double>{*value} : std::vector<double>{};
        };
    };
    const auto time = single([] { return AskTime("PLACE", "GMT"); });
    const auto distance = single([] { return AskDistance("TURN"); });
    const auto sunspot = single([] { return AskSunspot("MUF"); });
    const auto location = [] {
        const std::optional<Place> place = AskUniqueLocation("WHERE");
        EXPECT_TRUE(!place || place->name == "UNIQUE");
        return place ? std::vector<double>{place->latitude, place->longitude} : std::vector<double>{};
    };
    const AnswerCase cases[] = {
        {"date typed", "12\r31\r", date(0), {12, 31}, {}},
        {"date from the preset", "\r\r", date(166), {6, 15}, {}},
        {"date preset overridden", "1\r2\r", date(166), {1, 2}, {}},
        {"month 13", "13\rX" + Esc + "3\r1\r", date(0), {3, 1}, {"CAN`T: invalid MONTH"}},
        {"empty month without preset", "\r" + Esc + "3\r1\r", date(0), {3, 1}, {"CAN`T: invalid MONTH"}},
        {"February 29", "2\r29\r" + Esc + "28\r", date(0), {2, 28}, {"CAN`T: invalid DAY"}},
        {"a preset day past February's end", "2\r\r", date(31), {2, 28}, {}},
        {"a preset day past April's end", "4\r\r", date(31), {4, 30}, {}},
        {"a typed day past the month's end", "2\r31\r" + Esc + "\r", date(31), {2, 28}, {"CAN`T: invalid DAY"}},
        {"time", "13\r5\r", time, {47100}, {}},
        {"hours and minutes refused",
         "24\r9\r" + Esc + "13\r60\r" + Esc + "5\r",
         time,
         {47100},
         {"CAN`T: invalid HOURS", "CAN`T: invalid MINUTES"}},
        {"midnight", "0\r0\r", time, {0}, {}},
        {"distance", "2\r30\r", distance, {2.5}, {}},
        {"distance refused", "2\r-5\r" + Esc + "45\r", distance, {2.75}, {"CAN`T: invalid MINUTES"}},
        {"flux", "100f\r", sunspot, {46.65}, {}},
        {"sunspot number", "120N\r", sunspot, {120}, {}},
        {"sunspot refused", "300N\r" + Esc + "66F\r", sunspot, {1.41}, {"CAN`T: invalid SUNSPOT"}},
        {"location", "45n\r75w\r", location, {45, -75}, {}},
        // Past the 20th character a hemisphere letter or an F would change
        // the value: refused, not cut off.
        {"location longer than the parser reads",
         "33.86881234567890123S\r" + Esc + "33.8688S\r151.2E\r",
         location,
         {-33.8688, 151.2},
         {"CAN`T: invalid LATITUDE"}},
        {"flux longer than the parser reads",
         "150.0000000000000000F\r" + Esc + "150F\r",
         sunspot,
         {104.96},
         {"CAN`T: invalid SUNSPOT"}},
        {"location refused",
         "45 N\r" + Esc + "45S\r181E\r" + Esc + "-75.5\r",
         location,
         {-45, -75.5},
         {"CAN`T: invalid LATITUDE", "CAN`T: invalid LONGITUDE"}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartDialogScreen(0x0220);
        bios::TypeAhead(c.keys);
        const std::vector<double> results = c.ask();
        ASSERT_EQ(results.size(), c.results.size());
        for (std::size_t i = 0; i < results.size(); ++i) EXPECT_DOUBLE_EQ(results[i], c.results[i]) << i;
        EXPECT_EQ(Refusals(), c.refusals);
        EXPECT_FALSE(bios::KeyPressed());  // every key was used
    }
}

TEST_F(DialogTest, DatePresetShowsInThePromptsAndEnterTakesIt) {
    // A preset past the end of the month asked for is offered as its last day.
    for (const testing_support::OfferedDate& d : testing_support::OfferedDates) {
        SCOPED_TRACE(d.name);
        DrawnTexts.clear();
        bios::TypeAhead((d.monthTyped ? std::to_string(d.monthTyped) : "") + "\r\r");
        const std::optional<MonthDay> date = AskDate("SOLVE", d.curveDate);
        EXPECT_TRUE(WasDrawn(AtRow(5, d.monthPrompt)));
        EXPECT_TRUE(WasDrawn(AtRow(6, d.dayPrompt)));
        EXPECT_EQ(TimesDrawn("Month:") + TimesDrawn("Day: "), 0);
        ASSERT_TRUE(date);
        EXPECT_EQ(date->month, d.month);
        EXPECT_EQ(date->day, d.day);
    }
}

TEST_F(DialogTest, RefusalAsksTheSameFieldAgainUnderTheSameHelp) {
    bios::TypeAhead("2\r29\r" + Esc + "30\r" + Esc + "28\r");
    const std::optional<MonthDay> date = AskDate("SOLVE", 0);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->day, 28);
    EXPECT_EQ(TimesDrawn("Month:"), 1);
    EXPECT_EQ(TimesDrawn("Day: "), 3);
    EXPECT_EQ(TimesDrawn("a DAY is entered as a number,"), 1);
    EXPECT_EQ(Refusals(), (std::vector<std::string>{"CAN`T: invalid DAY", "CAN`T: invalid DAY"}));
    // Each new attempt starts from an empty field: "28" is not typed after "30".
    EXPECT_EQ(TimesDrawn("302"), 0);
    EXPECT_EQ(TimesDrawn("28"), 1);
}

TEST_F(DialogTest, RelativeZoneLabelAndHoursBehind) {
    struct Case {
        std::string keys, label;
        int hoursBehind;
        std::vector<std::string> refusals;
    };
    const Case cases[] = {
        {"5\r", "U+ 5", -5, {}},
        {"23\r", "U+23", -23, {}},
        {"0\r", "U+ 0", 0, {}},
        {"+07\r", "U+ 7", -7, {}},
        {"24\r" + Esc + "5\r", "U+ 5", -5, {"CAN`T: invalid HOURS"}},
        {"\r" + Esc + "3\r", "U+ 3", -3, {"CAN`T: invalid HOURS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StartDialogScreen(0x0220);
        bios::TypeAhead(c.keys);
        const std::optional<RelativeZone> zone = AskRelativeZone();
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->label, c.label);
        EXPECT_EQ(zone->hoursBehind, c.hoursBehind);
        EXPECT_EQ(Refusals(), c.refusals);
    }
}

struct CancelCase {
    const char* name;
    std::string keys;
    std::function<bool()> ask;  // whether the dialog gave a result
    std::string neverAsked;     // a later prompt that must not appear ("" for none)
};

TEST_F(DialogTest, F9EndsTheDialogAtOnceWithoutJudging) {
    const auto date = [] { return AskDate("T", 0).has_value(); };
    const auto time = [] { return AskTime("T", "GMT").has_value(); };
    const auto location = [] { return AskUniqueLocation("T").has_value(); };
    const CancelCase cases[] = {
        {"date at the month", "1" + F9, date, "Day: "},
        {"date at the day", "1\r" + F9, date, ""},
        {"time at the hours", "99" + F9, time, " Minutes [0..59]:"},
        {"time at the minutes", "1\r99" + F9, time, ""},
        {"distance after a refusal", "24\r" + Esc + F9, [] { return AskDistance("T").has_value(); },
         " Minutes [0..59]:"},
        {"location at the latitude", "X" + F9, location, " Longitude [180E..0..180W]:"},
        {"location at the longitude", "1\rX" + F9, location, ""},
        {"sunspot", "300N" + F9, [] { return AskSunspot("T").has_value(); }, ""},
        {"relative zone", "24" + F9, [] { return AskRelativeZone().has_value(); }, ""},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartDialogScreen(0x0220);
        bios::TypeAhead(c.keys + "Z");
        EXPECT_FALSE(c.ask());
        EXPECT_FALSE(CancelFlag());
        if (!c.neverAsked.empty()) {
            EXPECT_EQ(TimesDrawn(c.neverAsked), 0);
        }
        // Only the refusal typed before F9, if any, was shown.
        EXPECT_EQ(Refusals().size(), c.keys.find(Esc) == std::string::npos ? 0u : 1u);
        EXPECT_EQ(ReadKeyCode(), 'Z');  // nothing read after F9
    }
}

// The second field erases the first one's help lines: what stands from row 8
// down afterwards is exactly the second field's help.
class DialogLayoutTest : public testing::TestWithParam<std::uint16_t> {
protected:
    void SetUp() override { StartDialogScreen(GetParam()); }
    void TearDown() override { EndDialogScreen(); }

    static std::vector<int> LowerPixels() {
        const kit::Rect w = EntryWindowRect();
        std::vector<int> pixels;
        for (int y = ScaleY(10 * 8 + w.top) - kit::TextHeight(); y <= w.bottom - 3; ++y)
            for (int x = w.left + 3; x <= w.right - 3; ++x) pixels.push_back(kit::PixelAt(x, y));
        return pixels;
    }
};

// Gives the two runs readable names in the test output; googletest requires such names to be
// unique within the suite.
std::string LayoutName(const testing::TestParamInfo<std::uint16_t>& layout) {
    return layout.param == 0x0200 ? "Low" : "High";
}

INSTANTIATE_TEST_SUITE_P(Layouts, DialogLayoutTest, testing::Values(std::uint16_t{0x0200}, std::uint16_t{0x0220}),
                         LayoutName);

TEST_P(DialogLayoutTest, SecondFieldReplacesTheFirstFieldsHelp) {
    struct Case {
        const char* name;
        std::string keys;
        std::function<void()> ask;
        std::vector<std::string> help;  // rows 8, 9, ...
    };
    const Case cases[] = {
        {"day after month",
         "1\r" + F9,
         [] { AskDate("T", 0); },
         {"a DAY is entered as a number,", "in the range: [1..31]"}},
        {"longitude after latitude",
         "1\r" + F9,
         [] { AskUniqueLocation("T"); },
         {"a LONGITUDE is entered as a number of",
          "degrees in EastWest Notation:", "[180E..0..180W] or [-180..0..+180]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bios::TypeAhead(c.keys);
        c.ask();
        const std::vector<int> after = LowerPixels();
        OpenEntryWindow("T");
        for (std::size_t i = 0; i < c.help.size(); ++i) WriteWindowLine(8 + static_cast<int>(i), c.help[i]);
        EXPECT_EQ(after, LowerPixels());
    }
}

// Star files of three stars on drive I.
class StarDialogTest : public star_fixture::StarFilesTest {
protected:
    // The base fixture comes first and the star files are opened last; TearDown undoes the screen
    // before the base fixture.
    void SetUp() override {
        StarFilesTest::SetUp();
        StartDialogScreen(0x0220);
        using namespace star_fixture;
        // Index keys hold at most eight characters, so AUSTRALIA is filed as AUSTRALI, and the
        // numbers 1 to 3 follow the order of the data records. The dialog must still return the
        // full name.
        Open(DataFileBytes({{"AUSTRALIA", -33, 151}, {"W", 40, -74}, {"ZONE 14", 0, -180}}),
             IndexFileBytes(1, {Page{{{"AUSTRALI", 1, 0}, {"W", 2, 0}, {"ZONE 14", 3, 0}}}}));
    }
    void TearDown() override {
        EndDialogScreen();
        StarFilesTest::TearDown();
    }
};

TEST_F(StarDialogTest, AsksUntilTheStarIsKnown) {
    struct Case {
        const char* name;
        std::string keys;
        int asked;
        std::optional<Place> star;  // nothing when cancelled
    };
    const Case cases[] = {
        {"known", "australia\r", 1, Place{-33, 151, "AUSTRALIA"}},
        {"zone and number", "zone 14\r", 1, Place{0, -180, "ZONE 14"}},
        {"unknown, then known", "XYZ\rW\r" + Esc + "w\r", 2, Place{40, -74, "W"}},
        {"unknown, then cancelled", "XYZ\r" + Esc + "AB" + F9, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnTexts.clear();
        bios::TypeAhead(c.keys);
        const std::optional<Place> star = AskStar("WHERE");
        EXPECT_FALSE(DoneFlag() || CancelFlag());
        ASSERT_EQ(star.has_value(), c.star.has_value());
        if (star) {
            EXPECT_EQ(star->name, c.star->name);
            EXPECT_EQ(star->latitude, c.star->latitude);
            EXPECT_EQ(star->longitude, c.star->longitude);
        }
        EXPECT_EQ(TimesDrawn(" Star Name:"), c.asked);
        EXPECT_EQ(Refusals(), std::vector<std::string>(static_cast<std::size_t>(c.asked - 1), "CAN`T: unknown STAR !"));
    }
}

}  // namespace
}  // namespace vespra
