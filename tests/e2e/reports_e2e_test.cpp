// The MUF report and the great-circle report, end to end: the points typed
// in as unique locations, the figures read back from the transcript.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/run_program.hpp"

namespace {

using testing_support::HasLine;
using testing_support::Lines;
using testing_support::RunProgram;
using testing_support::TimesDrawn;

const std::string Start = "<Enter><Enter>x";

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
    int Y(int y) const { return wide ? static_cast<int>(1.75 * y) : y; }
    std::string At(int x, int y) const { return "G " + std::to_string(X(x)) + " " + std::to_string(Y(y)) + " "; }
};

const Layout Wide{"640", "", true};
const Layout Narrow{"320", "/E:1", false};

// The lines of the report that starts with the heading, up to the next
// heading of the same report (or the end).
std::vector<std::vector<std::string>> Reports(const std::string& transcript, const std::string& heading) {
    std::vector<std::vector<std::string>> reports;
    for (const std::string& line : Lines(transcript)) {
        if (line.size() > heading.size() && line.compare(line.size() - heading.size(), heading.size(), heading) == 0 &&
            line.rfind("G ", 0) == 0) {
            reports.emplace_back();
            continue;
        }
        if (!reports.empty()) reports.back().push_back(line);
    }
    return reports;
}

// The text of a line at the position, or nothing.
bool TextAt(const std::string& line, const std::string& head, std::string& text) {
    if (line.rfind(head, 0) != 0) return false;
    text = line.substr(head.size());
    return true;
}

// ---- the MUF report

// The MUF table as drawn: hours in drawing order, and the MUF of each hour
// 00..23 taken from the line drawn right after its hour.
struct MufTable {
    std::vector<std::string> hoursInOrder;
    std::vector<std::string> mufs = std::vector<std::string>(24);
};

MufTable ReadMufTable(const std::vector<std::string>& report, const Layout& layout) {
    MufTable table;
    for (std::size_t i = 0; i < report.size(); ++i)
        for (int hour = 0; hour < 24; ++hour) {
            const int column = hour / 8, y = 120 + 9 * (hour % 8);
            std::string text;
            if (!TextAt(report[i], layout.At(30 + 105 * column, y), text)) continue;
            table.hoursInOrder.push_back(text);
            if (i + 1 < report.size() && TextAt(report[i + 1], layout.At(90 + 105 * column, y), text))
                table.mufs[static_cast<std::size_t>(hour)] = text;
        }
    return table;
}

struct MufExample {
    const char* name;
    std::string month, day, sunspot, latT, lonT, latR, lonR;
    std::string date;
    std::vector<std::string> mufs;  // 00 to 23 GMT
};

const MufExample LondonToNewYork{
    "LondonToNewYork", "6", "15", "100", "51.5N", "0.1W", "40.7N", "74W", "JUN 15",
    {"21.0", "19.3", "17.5", "15.9", "15.6", "15.6", "16.6", "16.6", "17.9", "19.5", "20.8", "21.9",
     "22.8", "23.5", "24.1", "24.5", "24.9", "25.1", "25.1", "24.8", "24.4", "23.9", "23.1", "22.2"}};
const MufExample ParisToRome{
    "ParisToRome", "3", "15", "50", "48.9N", "2.3E", "41.9N", "12.5E", "MAR 15",
    {"4.8", "4.6", "4.5", "4.4", "4.3", "7.3", "9.1", "10.1", "10.8", "11.3", "11.6", "11.8",
     "11.8", "11.7", "11.5", "11.2", "10.7", "9.9", "8.8", "6.5", "6.0", "5.6", "5.3", "5.0"}};

struct MufRun {
    MufExample example;
    Layout layout;
};

void PrintTo(const MufRun& r, std::ostream* os) { *os << r.example.name << " on " << r.layout.name; }

std::string MufKeys(const MufExample& e) {
    return "M" + e.month + "<Enter>" + e.day + "<Enter>" + e.sunspot + "<Enter>U" + e.latT + "<Enter>" + e.lonT +
           "<Enter>U" + e.latR + "<Enter>" + e.lonR + "<Enter><Esc>";
}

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
    int dates = 0, sunspots = 0;
    for (const std::string& l : report) {
        dates += l.size() > e.date.size() && l.substr(l.size() - e.date.size() - 1) == " " + e.date;
        sunspots += l.size() > e.sunspot.size() && l.substr(l.size() - e.sunspot.size() - 1) == " " + e.sunspot;
    }
    EXPECT_EQ(dates, 1);
    EXPECT_GE(sunspots, 1);

    const MufTable table = ReadMufTable(report, layout);
    EXPECT_EQ(table.hoursInOrder,
              (std::vector<std::string>{"00", "08", "16", "01", "09", "17", "02", "10", "18", "03", "11", "19",
                                        "04", "12", "20", "05", "13", "21", "06", "14", "22", "07", "15", "23"}));
    EXPECT_EQ(table.mufs, e.mufs);
    EXPECT_EQ(report.back(), "END keys");
}

INSTANTIATE_TEST_SUITE_P(Examples, MufReportEndToEnd,
                         testing::Values(MufRun{LondonToNewYork, Wide}, MufRun{ParisToRome, Wide},
                                         MufRun{LondonToNewYork, Narrow}, MufRun{ParisToRome, Narrow}),
                         [](const testing::TestParamInfo<MufRun>& p) {
                             return std::string(p.param.example.name) + "On" + p.param.layout.name;
                         });

TEST(MufCommandEndToEnd, EqualPointsAreRefusedAndOppositeOnesShowPlaceholders) {
    // Slot 1 marked, then chosen for both ends; the same star for both;
    // then a path to the antipode, which has no bearing: every hour shows
    // "--" and the report completes.
    auto r = RunKeys("L1U10N<Enter>20E<Enter>q"
                     "M6<Enter>15<Enter>100<Enter>11<Esc>"
                     "M6<Enter>15<Enter>100<Enter>SJapan<Enter>SJapan<Enter><Esc>"
                     "M6<Enter>15<Enter>100<Enter>U0<Enter>0<Enter>U0<Enter>180E<Enter><Esc>",
                     "muf-degenerate");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(TimesDrawn(r.transcript, "G 2 346 CAN`T: Transmitter=Receiver"), 2) << r.transcript;
    const auto reports = Reports(r.transcript, " MUF REPORT");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(ReadMufTable(reports[0], Wide).mufs, std::vector<std::string>(24, "--"));
    EXPECT_TRUE(HasLine(r.transcript, "G 2 346 press <ESC> to continue"));
    EXPECT_EQ(r.transcript.find("NAN"), std::string::npos);
    EXPECT_EQ(r.transcript.find("INF"), std::string::npos);
}

// ---- the great-circle report

struct PathExample {
    const char* name;
    std::string lat1, lon1, lat2, lon2;
    std::vector<std::string> lines;  // the six lines of figures
};

std::vector<std::string> Figures(const std::string& bearing, const std::string& longPath, const std::string& km,
                                 const std::string& nm, const std::string& sm) {
    return {"Bearing is:" + bearing + " Degrees", "LongPath is:" + longPath + " Degrees",
            "Great Circle distance is:", km + " kilometers", nm + " nautical miles", sm + " statute miles"};
}

std::vector<std::string> ReadFigures(const std::vector<std::string>& report, const Layout& layout) {
    std::vector<std::string> shown;
    for (const auto& [x, y] : {std::pair{10, 100}, {10, 110}, {10, 130}, {20, 140}, {20, 150}, {20, 160}})
        for (const std::string& line : report) {
            std::string text;
            if (TextAt(line, layout.At(x, y), text)) shown.push_back(text);
        }
    return shown;
}

TEST(GreatCircleReportEndToEnd, TheExamplesThroughTheReport) {
    const PathExample examples[] = {
        {"New York to London", "40N", "74W", "51N", "0", Figures("  51", " 231", "  5641", "  3046", "  3505")},
        {"London to New York", "51N", "0", "40N", "74W", Figures(" 288", " 108", "  5641", "  3046", "  3505")},
        {"east along the equator", "0", "0", "0", "90E", Figures("  90", " 270", " 10000", "  5400", "  6214")},
        {"west along the equator", "0", "0", "0", "90W", Figures(" 270", "  90", " 10000", "  5400", "  6214")},
        {"due north", "0", "0", "10N", "0", Figures("   0", " 180", "  1111", "   600", "   690")},
        {"due south", "10N", "0", "0", "0", Figures(" 180", "   0", "  1111", "   600", "   690")},
        {"Tokyo to New York", "35N", "139E", "40N", "74W", Figures("  25", " 205", " 11007", "  5944", "  6840")},
        {"the same point", "40.7N", "74W", "40.7N", "74W", Figures("  --", "  --", "     0", "     0", "     0")},
        {"antipodes", "40N", "74W", "40S", "106E", Figures("  --", "  --", " 20000", " 10800", " 12427")},
    };
    std::string keys;
    for (const PathExample& e : examples)
        keys += "GU" + e.lat1 + "<Enter>" + e.lon1 + "<Enter>U" + e.lat2 + "<Enter>" + e.lon2 + "<Enter><Esc>";
    for (const Layout& layout : {Wide, Narrow}) {
        SCOPED_TRACE(layout.name);
        auto r = RunKeys(keys, std::string("great-circle-") + layout.name, layout.deviceOption);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto reports = Reports(r.transcript, " GREAT CIRCLE BEARING");
        ASSERT_EQ(reports.size(), std::size(examples));
        for (std::size_t i = 0; i < reports.size(); ++i) {
            SCOPED_TRACE(examples[i].name);
            EXPECT_EQ(ReadFigures(reports[i], layout), examples[i].lines);
        }
        EXPECT_TRUE(HasLine(r.transcript, layout.At(10, 50) + "TRANSMITER:  "));
        EXPECT_TRUE(HasLine(r.transcript, layout.At(10, 70) + "  RECEIVER:  "));
        EXPECT_TRUE(HasLine(r.transcript, layout.At(100, 60) + "( 35N, 139E )"));
    }
}

TEST(GreatCircleReportEndToEnd, CancellingTheReceiverShowsNoReport) {
    auto r = RunKeys("GU40N<Enter>74W<Enter>XD", "great-circle-cancel");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(HasLine(r.transcript, "G 320 35 RECEIVER Where Menu"));
    EXPECT_TRUE(Reports(r.transcript, " GREAT CIRCLE BEARING").empty());
    EXPECT_TRUE(HasLine(r.transcript, "G 320 35 Main Menu")) << r.transcript;
}

}  // namespace
