// The 24-hour MUF tables as the report shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "muf/muf.hpp"
#include "muf_inputs.hpp"
#include "support/worked_examples.hpp"

namespace vespra {
namespace {

using testing_support::MufExample;
using testing_support::MufExamples;

// Runs each worked example through MufForHour for hours 0 to 23 and compares the formatted text
// with the example's expected entry for that hour.
class MufWorkedExample : public testing::TestWithParam<MufExample> {};

TEST_P(MufWorkedExample, ReportShowsEveryHourDigitForDigit) {
    const MufExample& e = GetParam();
    for (int hour = 0; hour < 24; ++hour) {
        SCOPED_TRACE("hour " + std::to_string(hour));
        const auto muf = MufForHour(muf_inputs::Ends(e), muf_inputs::DateOf(e), muf_inputs::SolarOf(e), hour);
        ASSERT_TRUE(muf.has_value());
        EXPECT_EQ(MufText(muf), e.mufs[static_cast<std::size_t>(hour)]);
    }
}

// GoogleTest takes only unique names of letters, digits and underscores here, so each example's
// name has to keep to that.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, MufWorkedExample, testing::ValuesIn(MufExamples),
                         [](const testing::TestParamInfo<MufExample>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vespra
