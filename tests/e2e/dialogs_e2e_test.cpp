// The entry dialogs through the real program: each shows its texts, a refused
// answer keeps its "CAN`T: ..." message until Esc and the same field is asked
// again, and F9 cancels back to the Main Menu.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

using testing_support::Lines;

// Puts each entry dialog through two scripted runs of the program, with one table row giving the
// keys, the refused answer and the transcript lines to expect. The first run dismisses the refusal
// and cancels; the second leaves the message up and shows that other keys do nothing. Order is
// proved by searching the transcript onward from the previous hit, so the position found by one
// step is the starting point of the next.
struct Case {
    const char* name;
    std::string reach;               // keys from the Main Menu to the dialog's first field
    std::string refused;             // an answer the field refuses
    std::vector<std::string> texts;  // lines the dialog shows, in order
    std::string message;
    std::string prompt;
};

// GoogleTest finds this by its name and argument types and prints the row's name when a case
// fails.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string Start = testing_support::AtMainMenu();
const std::string MainMenuTitle = "G 320 35 Main Menu";

testing_support::RunResult RunKeys(const std::string& keys, const std::string& name) {
    return testing_support::RunProgram({"--headless", "--clock", "12:00:00", "--keys", Start + keys}, name);
}

// Index of the first line equal to `line` at or after `from`; -1 when none.
long Find(const std::vector<std::string>& lines, const std::string& line, long from = 0) {
    for (long i = from; i < static_cast<long>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)] == line) return i;
    return -1;
}

class Dialog : public testing::TestWithParam<Case> {};

TEST_P(Dialog, RefusesUntilEscThenAsksAgainAndF9Cancels) {
    const Case& c = GetParam();
    // Enter submits the refused answer and Esc dismisses the message. Without the Esc, F9 would be
    // swallowed and the dialog would not cancel.
    auto r = RunKeys(c.reach + c.refused + "<Enter><Esc><F9>", c.name);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = Lines(r.transcript);
    long at = 0;
    for (const std::string& text : c.texts) {
        // Searching from the last hit makes the order count: a text that appears only before its
        // predecessor gives -1.
        at = Find(lines, text, at);
        ASSERT_GE(at, 0) << "missing or out of order: " << text << "\n" << r.transcript;
    }
    const long prompt = Find(lines, c.prompt, at);
    const long message = Find(lines, c.message, prompt);
    ASSERT_GE(prompt, 0) << r.transcript;
    ASSERT_GE(message, 0) << r.transcript;
    // The prompt was already drawn once before the message, so only a second drawing after it can
    // match here.
    const long again = Find(lines, c.prompt, message);
    ASSERT_GE(again, 0) << "the field is not asked again";
    // The Main Menu was also drawn on the way in; starting at the repeated prompt keeps that
    // earlier title from counting.
    EXPECT_GE(Find(lines, MainMenuTitle, again), 0) << "F9 did not cancel back to the Main Menu";

    // While the message shows, every key but Esc is swallowed: F9 cancels nothing.
    auto held = RunKeys(c.reach + c.refused + "<Enter>x<F9>", std::string(c.name) + "-held");
    const auto heldLines = Lines(held.transcript);
    const long shown = Find(heldLines, c.message);
    ASSERT_GE(shown, 0);
    // A key that got through would redraw the prompt or the menu after the message, so both
    // searches must come back empty.
    EXPECT_EQ(Find(heldLines, c.prompt, shown), -1);
    EXPECT_EQ(Find(heldLines, MainMenuTitle, shown), -1);
    // The run ends because the script ran out, not because a key made the program quit.
    EXPECT_EQ(heldLines.back(), "END keys");
}

// Numeric answers lie just outside the accepted range, such as month 13 for [1..12] or latitude 91
// for a limit of 90. Find compares whole lines, so the spacing matters: " Hours" after the
// position has a leading blank that "Month:" lacks.
const Case Cases[] = {
    {"LoadCurveDate",
     "C",
     "13",
     {"G 320 45 LOAD CURVE-ENTER DATE", "G 28 124 Please enter a date --", "G 28 141   consisting of Month and Day",
      "G 28 229 a MONTH is entered as a number,", "G 28 246 in the range: [1..12]"},
     "G 2 346 CAN`T: invalid MONTH",
     "G 28 176 Month:"},
    {"SetClockTime",
     "OCS",
     "25",
     {"G 320 45 SET CLOCK-ENTER TIME", "G 28 124 Please enter a time --", "G 28 141   consisting of Hours and Minutes",
      "G 28 159   <current time zone is: GMT >", "G 28 229 HOURS are entered as a number,",
      "G 28 246 in the range: [0..23]"},
     "G 2 346 CAN`T: invalid HOURS",
     "G 28 176  Hours [0..23]:"},
    {"RelativeZone",
     "OCZR",
     "24",
     {"G 320 45 RELATIVE TIME ZONE", "G 28 124 Please enter a time zone --",
      "G 28 141   consisting of a number of Hours", "G 28 159   ahead of Greenwich Mean Time"},
     "G 2 346 CAN`T: invalid HOURS",
     "G 28 176 Relative Time Zone [0..23]:"},
    {"RotateDistance",
     "OWR",
     "25",
     {"G 320 45 ROTATE GLOBE-ENTER DISTANCE", "G 28 124 Please enter a distance --",
      "G 28 141   consisting of Hours and Minutes", "G 28 159   to Turn the Curve to the West"},
     "G 2 346 CAN`T: invalid HOURS",
     "G 28 176  Hours [0..23]:"},
    {"UniqueLocation",
     "L1U",
     "91",
     {"G 320 45 MARK LOCATION-ENTER UNIQUE DATA", "G 28 124 Please enter a unique location --",
      "G 28 141 consisting of Longitude and Latitude", "G 28 229 a LATITUDE is entered as a number of",
      "G 28 246 degrees in NorthSouth Notation:", "G 28 264 [90S..0..90N] or [-90..0..+90]"},
     "G 2 346 CAN`T: invalid LATITUDE",
     "G 28 176  Latitude [90S..0..90N]:"},
    {"Star",
     "L1S",
     "XYZZY",
     {"G 320 45 MARK LOCATION-ENTER STAR", "G 28 124 Please enter a Stored Location --",
      "G 28 229 type in a Country Name,", "G 28 246 DXCC prefix, or \"Zone\" and number."},
     "G 2 346 CAN`T: unknown STAR !",
     "G 28 176  Star Name:"},
};

// The row's name becomes the end of the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Entry, Dialog, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
