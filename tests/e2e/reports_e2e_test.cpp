// The MUF report and the great-circle report, end to end: the points typed
// in as unique locations, the figures read back from the transcript.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/run_program.hpp"
#include "support/worked_examples.hpp"

namespace {

using testing_support::HasLine;
using testing_support::Lines;
using testing_support::RunProgram;
using testing_support::TimesDrawn;

const std::string Start = testing_support::AtMainMenu();

// The clock is fixed at 12:00:00, so the reports do not depend on the time of day. An empty
// deviceOption is left out altogether, so the program never gets an empty argument.
testing_support::RunResult RunKeys(const std::string& keys, const std::string& name,
                                   const std::string& deviceOption = "") {
    std::vector<std::string> args{"--headless", "--clock", "12:00:00", "--keys", Start + keys};
    if (!deviceOption.empty()) args.push_back(deviceOption);
    return RunProgram(args, name);
}

// Screen positions of base coordinates in the two layouts, as the
// transcript gives them.
struct Layout {
    const char* name;
    const char* deviceOption;
    bool wide;
    int X(int x) const { return wide ? 2 * x : x; }
    // The cast drops the fraction: y 50 is 87.5 on the wide layout and becomes 87.
    int Y(int y) const { return wide ? static_cast<int>(1.75 * y) : y; }
    // The trailing space ends the y figure, so a prefix match on "G 20 87 " cannot also take a
    // line at y 870. At(10, 50) gives that text on the wide layout and "G 10 50 " on the narrow
    // one.
    std::string At(int x, int y) const { return "G " + std::to_string(X(x)) + " " + std::to_string(Y(y)) + " "; }
};

const Layout Wide{"640", "", true};
const Layout Narrow{"320", "/E:1", false};

// The lines of the report that starts with the heading, up to the next
// heading of the same report (or the end).
std::vector<std::vector<std::string>> Reports(const std::string& transcript, const std::string& heading) {
    // The heading line itself is not kept. The last report runs to the end of the transcript, so
    // it also holds the closing END line.
    std::vector<std::vector<std::string>> reports;
    for (const std::string& line : Lines(transcript)) {
        // The size test has to come first: on a line shorter than the heading the subtraction
        // would wrap around and compare would throw.
        if (line.size() > heading.size() && line.compare(line.size() - heading.size(), heading.size(), heading) == 0 &&
            line.rfind("G ", 0) == 0) {
            reports.emplace_back();
            continue;
        }
        // Lines drawn before the first heading belong to no report and are dropped.
        if (!reports.empty()) reports.back().push_back(line);
    }
    return reports;
}

// The text of a line at the position, or nothing.
bool TextAt(const std::string& line, const std::string& head, std::string& text) {
    // On a mismatch text keeps its old value, so callers read it only after a true result.
    if (line.rfind(head, 0) != 0) return false;
    text = line.substr(head.size());
    return true;
}

// ---- the MUF report

// The MUF table as drawn: hours in drawing order, and the MUF of each hour
// 00..23 taken from the line drawn right after its hour.
struct MufTable {
    std::vector<std::string> hoursInOrder;
    // An hour that is never drawn, or has no MUF line right after it, stays an empty string and so
    // shows up in a comparison of the whole column.
    std::vector<std::string> mufs = std::vector<std::string>(24);
};

MufTable ReadMufTable(const std::vector<std::string>& report, const Layout& layout) {
    MufTable table;
    for (std::size_t i = 0; i < report.size(); ++i)
        for (int hour = 0; hour < 24; ++hour) {
            // Three columns of eight hours, 105 apart, with rows 9 apart. Hour 13 is column 1, row
            // 5: its label is at (135, 165) and its MUF at (195, 165), which the wide layout draws
            // at (270, 288) and (390, 288).
            const int column = hour / 8, y = 120 + 9 * (hour % 8);
            std::string text;
            if (!TextAt(report[i], layout.At(30 + 105 * column, y), text)) continue;
            // The text as drawn is stored, not the hour worked out from the position, so a wrong
            // label or a second drawing changes the list.
            table.hoursInOrder.push_back(text);
            if (i + 1 < report.size() && TextAt(report[i + 1], layout.At(90 + 105 * column, y), text))
                table.mufs[static_cast<std::size_t>(hour)] = text;
        }
    return table;
}

using testing_support::MufExample;
using testing_support::MufExamples;

struct MufRun {
    MufExample example;
    Layout layout;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of MufRun;
// failures then name the example and layout.
void PrintTo(const MufRun& r, std::ostream* os) { *os << r.example.name << " on " << r.layout.name; }

std::string MufKeys(const MufExample& e) { return "M" + testing_support::Keys(MufAnswers(e), "<Enter>") + "<Esc>"; }

class MufReportEndToEnd : public testing::TestWithParam<MufRun> {};

TEST_P(MufReportEndToEnd, WorkedExampleDigitForDigit) {
    const MufExample& e = GetParam().example;
    const Layout& layout = GetParam().layout;
    auto r = RunKeys(MufKeys(e), std::string("muf-") + e.name + layout.name, layout.deviceOption);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto reports = Reports(r.transcript, " MUF REPORT");
    ASSERT_EQ(reports.size(), 1u) << r.transcript;
    const std::vector<std::string>& report = reports[0];
    const auto has = [&](const std::string& line) {
        for (const std::string& l : report)
            if (l == line) return true;
        return false;
    };
    EXPECT_TRUE(has(layout.At(10, 50) + "ON:"));
    EXPECT_TRUE(has(layout.At(110, 50) + "SUNSPOT #:"));
    EXPECT_TRUE(has(layout.At(235, 50) + "MUF in MHZ"));
    EXPECT_TRUE(has(layout.At(10, 60) + "TRANSMITER:  "));
    EXPECT_TRUE(has(layout.At(10, 80) + "  RECEIVER:  "));
    // The leading space makes the match start at a whole word: " 15" is not found at the end of
    // "115".
    const std::string date = std::string(" ") + e.date, sunspot = " " + MufAnswers(e)[2];
    int dates = 0, sunspots = 0;
    for (const std::string& l : report) {
        dates += l.size() > date.size() && l.substr(l.size() - date.size()) == date;
        sunspots += l.size() > sunspot.size() && l.substr(l.size() - sunspot.size()) == sunspot;
    }
    EXPECT_EQ(dates, 1);
    // The sunspot number may also end some other line, so more than one match is accepted, unlike
    // the date.
    EXPECT_GE(sunspots, 1);

    const MufTable table = ReadMufTable(report, layout);
    // The table is drawn row by row across the three columns, so each hour is followed by the one
    // eight hours later.
    EXPECT_EQ(table.hoursInOrder,
              (std::vector<std::string>{"00", "08", "16", "01", "09", "17", "02", "10", "18", "03", "11", "19",
                                        "04", "12", "20", "05", "13", "21", "06", "14", "22", "07", "15", "23"}));
    EXPECT_EQ(table.mufs, e.MufColumn());
    // The script ran out of keys after the report; the program did not quit or fail.
    EXPECT_EQ(report.back(), "END keys");
}

INSTANTIATE_TEST_SUITE_P(Examples, MufReportEndToEnd,
                         testing::Values(MufRun{MufExamples[0], Wide}, MufRun{MufExamples[1], Wide},
                                         MufRun{MufExamples[0], Narrow}, MufRun{MufExamples[1], Narrow}),
                         [](const testing::TestParamInfo<MufRun>& p) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique, hence example and layout together.
                             return std::string(p.param.example.name) + "On" + p.param.layout.name;
                         });

TEST(MufCommandEndToEnd, EqualPointsAreRefusedAndOppositeOnesShowPlaceholders) {
    // Slot 1 marked, then chosen for both ends; the same star for both;
    // then a path to the antipode, which has no bearing: every hour shows
    // "--" and the report completes.
    auto r = RunKeys(
        "L1U10N<Enter>20E<Enter>q"
        "M6<Enter>15<Enter>100<Enter>11<Esc>"
        "M6<Enter>15<Enter>100<Enter>SJapan<Enter>SJapan<Enter><Esc>"
        "M6<Enter>15<Enter>100<Enter>U0<Enter>0<Enter>U0<Enter>180E<Enter><Esc>",
        "muf-degenerate");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first two M commands are refused, so only the third leaves a report to count below.
    EXPECT_EQ(TimesDrawn(r.transcript, "G 2 346 CAN`T: Transmitter=Receiver"), 2) << r.transcript;
    const auto reports = Reports(r.transcript, " MUF REPORT");
    ASSERT_EQ(reports.size(), 1u);
    // No device option was passed, so the positions are those of the wide layout.
    EXPECT_EQ(ReadMufTable(reports[0], Wide).mufs, std::vector<std::string>(24, "--"));
    EXPECT_TRUE(HasLine(r.transcript, "G 2 346 press <ESC> to continue"));
    EXPECT_EQ(r.transcript.find("NAN"), std::string::npos);
    EXPECT_EQ(r.transcript.find("INF"), std::string::npos);
}

// ---- the great-circle report

std::vector<std::string> ReadFigures(const std::vector<std::string>& report, const Layout& layout) {
    std::vector<std::string> shown;
    // The outer loop goes over positions, so the figures come out in this order whatever the
    // drawing order. A missing figure shortens the list and one drawn twice lengthens it.
    for (const auto& [x, y] : {std::pair{10, 100}, {10, 110}, {10, 130}, {20, 140}, {20, 150}, {20, 160}})
        for (const std::string& line : report) {
            std::string text;
            if (TextAt(line, layout.At(x, y), text)) shown.push_back(text);
        }
    return shown;
}

TEST(GreatCircleReportEndToEnd, TheExamplesThroughTheReport) {
    const auto& examples = testing_support::PathExamples;
    // All examples go through a single run, each closed with Esc, so report i belongs to example
    // i.
    std::string keys;
    for (const testing_support::PathExample& e : examples)
        keys += "G" + testing_support::Keys(PathAnswers(e), "<Enter>") + "<Esc>";
    for (const Layout& layout : {Wide, Narrow}) {
        SCOPED_TRACE(layout.name);
        auto r = RunKeys(keys, std::string("great-circle-") + layout.name, layout.deviceOption);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto reports = Reports(r.transcript, " GREAT CIRCLE BEARING");
        // This must stop the test on a mismatch, since the loop uses the same index for both
        // lists.
        ASSERT_EQ(reports.size(), std::size(examples));
        for (std::size_t i = 0; i < reports.size(); ++i) {
            SCOPED_TRACE(examples[i].name);
            EXPECT_EQ(ReadFigures(reports[i], layout), FigureLines(examples[i]));
        }
        EXPECT_TRUE(HasLine(r.transcript, layout.At(10, 50) + "TRANSMITER:  "));
        EXPECT_TRUE(HasLine(r.transcript, layout.At(10, 70) + "  RECEIVER:  "));
        EXPECT_TRUE(HasLine(r.transcript, layout.At(100, 60) + "( 35N, 139E )"));
    }
}

TEST(GreatCircleReportEndToEnd, CancellingTheReceiverShowsNoReport) {
    auto r = RunKeys("GU40N<Enter>74W<Enter>XD", "great-circle-cancel");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Reaching this menu shows that the transmitter was accepted, so the X after it cancels the
    // receiver.
    EXPECT_TRUE(HasLine(r.transcript, "G 320 35 RECEIVER Where Menu"));
    EXPECT_TRUE(Reports(r.transcript, " GREAT CIRCLE BEARING").empty());
    EXPECT_TRUE(HasLine(r.transcript, "G 320 35 Main Menu")) << r.transcript;
}

}  // namespace
