// Marking locations and solving for sunrise and sunset, end to end.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/worked_examples.hpp"

namespace {

using testing_support::HasLine;
using testing_support::Lines;
using testing_support::RunProgram;

const std::string Start = testing_support::AtMainMenu();

testing_support::RunResult RunKeys(const std::string& keys, const std::string& name) {
    return RunProgram({"--headless", "--clock", "12:00:00", "--keys", Start + keys}, name);
}

// Each solution report's two columns as they read: rise GMT, rise local,
// set GMT, set local; and the zone's label.
struct Report {
    std::array<std::string, 4> times;
    std::string zone;
    // Compares the four times and the zone, which lets whole vectors of reports be checked with
    // one EXPECT_EQ.
    bool operator==(const Report&) const = default;
};

// GoogleTest prints a mismatch through this, for example 12:20/07:20 21:39/16:39 EST.
std::ostream& operator<<(std::ostream& os, const Report& r) {
    return os << r.times[0] << "/" << r.times[1] << " " << r.times[2] << "/" << r.times[3] << " " << r.zone;
}

// What a line "G x y text" holds at the position, or nothing.
bool TextAt(const std::string& line, const std::string& position, std::string& text) {
    // The closing blank ends the position, so "120 21" cannot match a line drawn at "120 210".
    const std::string head = "G " + position + " ";
    // Searching backwards from index 0 can match only at the start of the line, which makes this a
    // prefix test. On a mismatch the caller's text stays as it was.
    if (line.rfind(head, 0) != 0) return false;
    text = line.substr(head.size());
    return true;
}

std::vector<Report> Reports(const std::string& transcript) {
    std::vector<Report> reports;
    for (const std::string& line : Lines(transcript)) {
        // Each title line opens a new report, and the lines after it fill that one until the next
        // title.
        if (line == "G 320 35 SOLUTION REPORT") reports.emplace_back();
        // Lines before the first title belong to other screens and have no report to go into.
        if (reports.empty()) continue;
        // Taken afresh for each line, because emplace_back may move the reports and leave an older
        // reference dangling.
        Report& r = reports.back();
        std::string text;
        if (TextAt(line, "120 210", text)) r.times[0] = text;
        if (TextAt(line, "120 227", text)) r.times[1] = text;
        if (TextAt(line, "360 210", text)) r.times[2] = text;
        if (TextAt(line, "360 227", text)) r.times[3] = text;
        // The label beside the local times, in row 227. The GMT label in row 210 is not read.
        if (TextAt(line, "560 227", text)) r.zone = text;
    }
    return reports;
}

// The zone keys from the Main Menu: Options, Clock, Zone, then G for GMT or
// S and a letter for a standard zone.
const std::string Est = "OCZSE";
// With this zone the local times repeat the GMT ones, as in 04:04 and 04:04.
const std::string Gmt = "OCZG";

TEST(Locations, TheSunriseTableThroughTheSolutionReport) {
    struct Case {
        std::string zone, month, day, latitude, longitude;
        Report expected;
    };
    // When the sun does not rise or set that day, as at 70N in June and December, the report puts
    // NO in the GMT row and PHENOMENON in the local row.
    const std::string no = "NO", phenomenon = "PHENOMENON";
    // EST is five hours behind GMT, so 12:20 reads 07:20 and a set at 00:30 wraps back to 19:30.
    const Case cases[] = {
        {Est, "1", "1", "40.7N", "74W", {{"12:20", "07:20", "21:39", "16:39"}, "EST"}},
        {Est, "6", "21", "40.7N", "74W", {{"09:24", "04:24", "00:30", "19:30"}, "EST"}},
        {Est, "12", "22", "40.7N", "74W", {{"12:16", "07:16", "21:32", "16:32"}, "EST"}},
        {Gmt, "7", "19", "51.5N", "0", {{"04:04", "04:04", "20:07", "20:07"}, "GMT"}},
        {Gmt, "4", "10", "33.9S", "151.2E", {{"20:13", "20:13", "07:39", "07:39"}, "GMT"}},
        {Gmt, "3", "22", "0", "0", {{"06:03", "06:03", "18:10", "18:10"}, "GMT"}},
        {Gmt, "6", "21", "70N", "20E", {{no, phenomenon, no, phenomenon}, "GMT"}},
        {Gmt, "12", "22", "70N", "20E", {{no, phenomenon, no, phenomenon}, "GMT"}},
        {Gmt, "6", "21", "90N", "0", {{no, phenomenon, no, phenomenon}, "GMT"}},
    };
    std::string keys;
    std::vector<Report> expected;
    for (const Case& c : cases) {
        // The first case becomes OCZSES1<Enter>1<Enter>U40.7N<Enter>74W<Enter><Esc>. All cases
        // share one run, so each sets its own zone, which would otherwise carry over from the case
        // before, and the final Esc leaves the report ready for the next.
        keys += c.zone + "S" + c.month + "<Enter>" + c.day + "<Enter>U" + c.latitude + "<Enter>" + c.longitude +
                "<Enter><Esc>";
        expected.push_back(c.expected);
    }
    auto r = RunKeys(keys, "sunrise-table");
    ASSERT_EQ(r.exitCode, 0);
    // Comparing the whole vectors also catches a missing, extra or misplaced report.
    EXPECT_EQ(Reports(r.transcript), expected);
    EXPECT_TRUE(HasLine(r.transcript, "G 320 45 UNIQUE-ENTER UNIQUE DATA"));
    EXPECT_TRUE(HasLine(r.transcript, "G 60 122 UNIQUE"));
}

TEST(Locations, MarkedSlotsShowOnTheDisplayAndServeTheReport) {
    // Slot 1 typed in, slot 3 a star; each marking ends on the display, and
    // a key there leads back to the Main Menu.
    auto r = RunKeys(Est + "L1U40.7N<Enter>74W<Enter>qL3Sjapan<Enter>qS1<Enter>1<Enter>1<Esc>", "marked");
    ASSERT_EQ(r.exitCode, 0);
    for (const char* line : {"G 320 35 Location Nr Menu",
                             "G 240 50 1  location 1",
                             "G 320 35 Location Type Menu",
                             "G 320 45 MARK LOCATION-ENTER UNIQUE DATA",
                             "G 320 45 MARK LOCATION-ENTER STAR",
                             "G 494 143 L1",
                             "G 494 161  UNIQUE",
                             "G 502 178 41N",
                             "G 562 178  74W",
                             "G 494 279 L3",
                             "G 494 297  Japan",
                             "G 502 314 36N",
                             "G 562 314 138E",
                             "G 320 35 SOLUTION Where Menu",
                             "G 20 87 ON:  ",
                             "G 60 87 JAN 01",
                             "G 20 122 AT:  ",
                             "G 60 122 Location 1",
                             "G 200 140 ( 41N,  74W )",
                             "G 120 175 Rise:",
                             "G 360 175 Set:",
                             "G 560 210 GMT"})
        EXPECT_TRUE(HasLine(r.transcript, line)) << line;
    EXPECT_FALSE(HasLine(r.transcript, "G 494 211 L2"));  // slot 2 stays empty: no panel
    // The same place, date and zone as the first row of the sunrise table, so the times must agree
    // although the panel shows the latitude as 41N.
    EXPECT_EQ(Reports(r.transcript), (std::vector<Report>{{{"12:20", "07:20", "21:39", "16:39"}, "EST"}}));
}

TEST(Locations, TheLoadedCurvesDateIsOfferedAndSolvedFor) {
    // The curve of January 31 offers day 31; February has no 31st, so Enter
    // at the day takes February 28 rather than rolling into March.
    for (const testing_support::OfferedDate& d : testing_support::OfferedDates) {
        SCOPED_TRACE(d.name);
        // A monthTyped of 0 leaves the field blank, so the Enter that follows accepts the month on
        // offer.
        const std::string month = d.monthTyped ? std::to_string(d.monthTyped) : "";
        // The day is left blank in every case, so the offered day is what gets solved for. With
        // the curve of January 31 and month 2 the keys are
        // C1<Enter>31<Enter>xS2<Enter><Enter>U0<Enter>0<Enter><Esc>.
        auto r = RunKeys("C" + std::to_string(d.curveMonth) + "<Enter>" + std::to_string(d.curveDay) + "<Enter>xS" +
                             month + "<Enter><Enter>U0<Enter>0<Enter><Esc>",
                         std::string("offered-date-") + d.name);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(HasLine(r.transcript, std::string("G 28 176 ") + d.monthPrompt)) << r.transcript;
        EXPECT_TRUE(HasLine(r.transcript, std::string("G 28 194 ") + d.dayPrompt)) << r.transcript;
        EXPECT_TRUE(HasLine(r.transcript, std::string("G 60 87 ") + d.shown)) << r.transcript;
        EXPECT_EQ(Reports(r.transcript).size(), 1u);
    }
}

TEST(Locations, AStarAndAnEmptySlotInTheWhereMenu) {
    // The first solve picks slot 2, which was never marked, and Esc clears the refusal. The second
    // starts over from S and names a star instead.
    auto r = RunKeys("S1<Enter>1<Enter>2<Esc>S1<Enter>1<Enter>SJapan<Enter><Esc>", "where");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(HasLine(r.transcript, "G 2 346 CAN`T: no Location 2")) << r.transcript;
    EXPECT_TRUE(HasLine(r.transcript, "G 320 45 SOLUTION-ENTER STAR"));
    EXPECT_TRUE(HasLine(r.transcript, "G 60 122 Japan"));
    // Only the name was typed; the coordinates come from the stored location.
    EXPECT_TRUE(HasLine(r.transcript, "G 200 140 ( 36N, 138E )"));
    EXPECT_EQ(Reports(r.transcript).size(), 1u);  // none for the empty slot
}

}  // namespace
