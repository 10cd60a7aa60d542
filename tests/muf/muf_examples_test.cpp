// The 24-hour MUF tables as the report shows them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "muf/muf.hpp"

namespace vespra {
namespace {

struct Example {
    const char* name;
    int month;
    int day;
    double sunspots;
    double latT, lonT, latR, lonR;
    std::vector<std::string> hours;  // 00 to 23 GMT
};

// Test lists name an example by its name, not by its bytes.
void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

const Example Examples[] = {
    {"LondonToNewYorkTwoControlPoints", 6, 15, 100, 51.5, -0.1, 40.7, -74.0,
     {"21.0", "19.3", "17.5", "15.9", "15.6", "15.6", "16.6", "16.6", "17.9", "19.5", "20.8", "21.9",
      "22.8", "23.5", "24.1", "24.5", "24.9", "25.1", "25.1", "24.8", "24.4", "23.9", "23.1", "22.2"}},
    {"ParisToRomeOneControlPoint", 3, 15, 50, 48.9, 2.3, 41.9, 12.5,
     {"4.8", "4.6", "4.5", "4.4", "4.3", "7.3", "9.1", "10.1", "10.8", "11.3", "11.6", "11.8",
      "11.8", "11.7", "11.5", "11.2", "10.7", "9.9", "8.8", "6.5", "6.0", "5.6", "5.3", "5.0"}},
};

class MufExample : public testing::TestWithParam<Example> {};

TEST_P(MufExample, ReportShowsEveryHourDigitForDigit) {
    const Example& e = GetParam();
    for (int hour = 0; hour < 24; ++hour) {
        SCOPED_TRACE("hour " + std::to_string(hour));
        const auto muf = MufForHour(e.month, e.day, hour, e.sunspots, e.latT, e.lonT, e.latR, e.lonR);
        ASSERT_TRUE(muf.has_value());
        EXPECT_EQ(MufText(muf), e.hours[static_cast<std::size_t>(hour)]);
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, MufExample, testing::ValuesIn(Examples),
                         [](const testing::TestParamInfo<Example>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vespra
