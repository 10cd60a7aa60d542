// MUF paths whose geometry leaves a divisor at or near zero.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "muf/muf.hpp"
#include "muf/muf_model.hpp"
#include "muf_inputs.hpp"

namespace vespra {
namespace {

// The latitude the model turns into pi/2 itself (90 degrees lands a little
// past the pole, since 90 * 0.0174533 > pi/2).
const double ExactPole = 1.5707963267948966 / MufDegreesToRadians;

struct Ends {
    double latT, lonT, latR, lonR;
};

std::string Table(const Ends& e) {
    std::string text;
    for (int hour = 0; hour < 24; ++hour)
        text += MufText(MufForHour(muf_inputs::Ends(e.latT, e.lonT, e.latR, e.lonR), {6, 15}, {100}, hour)) + " ";
    return text;
}

TEST(MufDegenerate, UndefinedPathsGiveNoValue) {
    struct Case {
        const char* what;
        Ends ends;
    };
    const Case cases[] = {
        {"antipodes", {40, -74, -40, 106}},
        {"antipodes on the equator", {0, 0, 0, 180}},
        {"antipodes 100 m apart from exact", {40, -74, -40.0009, 106}},
        {"receiver at the pole", {40, -74, ExactPole, 0}},
        {"receiver at the south pole", {40, -74, -ExactPole, 0}},
        {"one-hop path with its control point on the pole", {72, 180, 72, 0}},
        {"both ends at the pole", {90, 0, 90, 50}},
    };
    const std::string none = [] {
        std::string text;
        for (int hour = 0; hour < 24; ++hour) text += "-- ";
        return text;
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Table(c.ends), none);
    }
}

TEST(MufDegenerate, EndsCloserThanTheModelResolvesMeetTheShortPathLimit) {
    // 200 m apart the arc cosine takes the path as 0 (the control point is
    // the receiver); equal points are the same.  Both read as a path 400 m
    // long, which the model still resolves.
    const std::string resolved = Table({40, -74, 40.0036, -74});
    EXPECT_EQ(Table({40, -74, 40.0018, -74}), resolved);
    EXPECT_EQ(Table({40, -74, 40, -74}), resolved);
    EXPECT_EQ(resolved.find("--"), std::string::npos);
}

TEST(MufDegenerate, EndsTypedAtTheNinetiethParallelAreOrdinary) {
    // At 90 degrees the model's receiver lies a little past the pole, so it
    // keeps a bearing: the table is the one of the reversed path.
    const std::string table = Table({40, -74, 90, 0});
    EXPECT_EQ(table.find("--"), std::string::npos);
    EXPECT_EQ(table, Table({90, 0, 40, -74}));
}

TEST(MufDegenerate, NoNaNOrInfinityOnAnyPath) {
    // Poles, equator, antimeridian, equal and antipodal pairs all among them.
    int computed = 0;
    for (double latT = -90; latT <= 90; latT += 30)
        for (double lonT = -180; lonT <= 180; lonT += 60)
            for (double latR = -90; latR <= 90; latR += 30)
                for (double lonR = -180; lonR <= 180; lonR += 60)
                    for (int hour = 0; hour < 24; hour += 5) {
                        const auto muf = MufForHour(muf_inputs::Ends(latT, lonT, latR, lonR), {12, 21}, {250}, hour);
                        if (!muf) continue;
                        ++computed;
                        ASSERT_TRUE(std::isfinite(*muf)) << latT << " " << lonT << " " << latR << " " << lonR;
                        ASSERT_GT(*muf, 0.0);
                        ASSERT_LE(*muf, 100.0);
                    }
    EXPECT_GT(computed, 0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(MufForHour(muf_inputs::Ends(nan, 0, 10, 10), {6, 15}, {100}, 12).has_value());
    EXPECT_FALSE(MufForHour(muf_inputs::Ends(0, inf, 10, 10), {6, 15}, {100}, 12).has_value());
    EXPECT_FALSE(MufForHour(muf_inputs::Ends(0, 0, 10, 10), {6, 15}, {100}, nan).has_value());
    EXPECT_FALSE(MufForHour(muf_inputs::Ends(0, 0, 10, 10), {6, 15}, {nan}, 12).has_value());
}

}  // namespace
}  // namespace vespra
