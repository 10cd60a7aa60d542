#include "text/text.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace vespra {
namespace {

// NaN compares unequal even to itself, so it serves only as an input here; what is compared is
// text, or integers left untouched.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(TextTrimBlanks, RemovesOuterBlanksOnly) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The two rows of 79 blanks fix the order of the steps. Cutting first leaves 79 blanks and the
    // 'x', hence "x"; trimming first would give "xy". In the next row the cut leaves 80 blanks,
    // hence an empty text.
    const Case cases[] = {
        {"  a b  ", "a b"},
        {"   ", ""},
        {"", ""},
        {"abc", "abc"},
        {" x", "x"},
        {"x ", "x"},
        // Only the space character is a blank.
        {"\tx \t", "\tx \t"},
        // Cut to 80 before trimming: the 'y' lies past the 80th character.
        {std::string(79, ' ') + "xy", "x"},
        {std::string(79, ' ') + " y", ""},
        {std::string(90, 'z'), std::string(80, 'z')},
    };
    for (const Case& c : cases) {
        // The quotes make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE("input \"" + c.in + "\"");
        EXPECT_EQ(TrimBlanks(c.in), c.out);
    }
}

TEST(TextIntegerText, WritesSignAndDigits) {
    EXPECT_EQ(IntegerText(-12), "-12");
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(32767), "32767");
    // Both ends of the signed 16-bit range are covered; the lower one has no positive counterpart
    // in 16 bits.
    EXPECT_EQ(IntegerText(-32768), "-32768");
}

TEST(TextTwoDigitText, PadsOnlySingleDigits) {
    struct Case {
        int n;
        const char* out;
    };
    // Only 0 to 9 gain a zero. A negative single digit stays "-5", and 100 keeps its three digits.
    const Case cases[] = {
        {0, "00"}, {9, "09"}, {10, "10"}, {59, "59"}, {100, "100"}, {-5, "-5"}, {-12, "-12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(TwoDigitText(c.n), c.out);
    }
}

TEST(TextRealText, RoundsDecimalDigitsHalfAwayFromZero) {
    struct Case {
        double x;
        int width;
        int decimals;
        const char* out;
    };
    // Rounding happens twice: to 11 significant digits, then to the decimals asked for, both half
    // away from zero. So 2.675, stored slightly below the tie, first becomes 2.6750000000 and then
    // "2.68". The sign comes from the value before rounding: -0.04 gives "-0.0", while negative
    // zero gives "0.0". In the 20-character limit the minus sign counts, which costs -1e30 one
    // more zero than 1e30.
    const Case cases[] = {
        {12.25, 6, 1, "12.3"},  // exact in binary; a tie rounded up, not to even
        {7.5, 4, 0, "8"},
        {44.5, 4, 0, "45"},
        {-44.5, 4, 0, "-45"},
        {0.15, 6, 1, "0.2"},  // 0.1499999... in binary, 0.15000000000 in 11 digits
        {2.675, 6, 2, "2.68"},
        {1.005, 6, 2, "1.01"},
        {9.96, 6, 1, "10.0"},  // carry through the point
        {99.5, 4, 0, "100"},   // carry adds a digit
        {0.4, 4, 0, "0"},
        {0.5, 4, 0, "1"},   // first dropped digit is the leading one
        {0.05, 4, 0, "0"},  // first dropped digit is a zero ahead of the digits
        {0.0, 6, 1, "0.0"},
        {0.0, 4, 0, "0"},
        {3.0, 6, 2, "3.00"},
        {0.000123, 8, 5, "0.00012"},
        {1e-300, 6, 2, "0.00"},
        {-0.04, 6, 1, "-0.0"},
        {-0.0, 6, 1, "0.0"},
        {17.0, 4, -3, "17"},  // negative decimals count as 0
        // Only 11 significant digits are carried.
        {123456789012.0, 4, 0, "123456789010"},
        {0.123456789012345, 20, 14, "0.12345678901000"},
        // A tie at the 11th digit goes away from zero too (not to even).
        {123456789025.0, 4, 0, "123456789030"},
        {-123456789025.0, 4, 0, "-123456789030"},
        {99999999999.5, 4, 0, "100000000000"},  // the carry adds a digit
        // Results are cut to 20 characters.
        {1e30, 4, 0, "10000000000000000000"},
        {-1e30, 4, 0, "-1000000000000000000"},
        {NaN, 6, 1, "NAN"},
        {Inf, 6, 1, "INF"},
        {-Inf, 6, 1, "-INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " width " << c.width << " decimals " << c.decimals);
        EXPECT_EQ(RealText(c.x, c.width, c.decimals), c.out);
    }
}

TEST(TextRealText, WidthNeverChangesTheText) {
    // The widths run from narrower than the four characters of "12.3" to far wider; the text is
    // neither cut nor padded to fit.
    for (int width : {0, 1, 4, 6, 20, 79, 80, 81, 200}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(RealText(12.25, width, 1), "12.3");
        EXPECT_EQ(RealText(-7.5, width, 0), "-8");
    }
}

// Quarters are exact in binary, so every other one is a tie at one decimal;
// compare with rounding done in integers.
TEST(TextRealText, QuartersAgreeWithIntegerRounding) {
    for (int k = -2000; k <= 2000; ++k) {
        // Adding 2, half the divisor, rounds the quotient half up. For k = 1 (0.25) it is 12 / 4 =
        // 3, so "0.3"; for k = -3 (-0.75) it is 32 / 4 = 8, so "-0.8".
        const int tenths = (std::abs(k) * 10 + 2) / 4;  // |k| * 2.5, half up
        // The sign is kept apart because integer division would lose it for values between -1 and
        // 0.
        std::string expected = k < 0 ? "-" : "";
        expected += std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        SCOPED_TRACE(k);
        // ASSERT ends the test at the first mismatch, so a rounding error does not print thousands
        // of failures.
        ASSERT_EQ(RealText(k * 0.25, 6, 1), expected);
    }
}

// Real texts start from the value's first 40 significant digits, written by
// std::to_chars; printf's "%.39e" wrote them before, and the two agree on
// every kind of value: any bit pattern, whole numbers, exact halves and
// quarters (ties), the figures the screens show, the smallest and largest.
TEST(TextRealText, DigitsAreThoseOfPrintf) {
    const auto same = [](double x) {
        char printed[64], converted[64];
        std::snprintf(printed, sizeof printed, "%.39e", x);
        *std::to_chars(converted, converted + sizeof converted - 1, x, std::chars_format::scientific, 39).ptr = '\0';
        return std::string(printed) == converted;
    };
    std::mt19937_64 random(19);
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFull;
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) continue;
        ASSERT_TRUE(same(x)) << bits;
        const double figure = static_cast<double>(random() % 36000001) / 100000.0;  // 0..360, 5 decimals
        ASSERT_TRUE(same(figure)) << figure;
        ASSERT_TRUE(same(static_cast<double>(random() % 1000000) / 1024.0));
    }
    for (double x : {0.0, 0.15, 0.5, 12.25, 1e22, 1e23, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308})
        EXPECT_TRUE(same(x)) << x;
}

TEST(TextMonthTable, MonthsTileTheYear) {
    // The day on which the next month must start. January ends on 31, so February must start on
    // 32; a gap or overlap shows at once.
    int next = 1;
    for (int month = 1; month <= 12; ++month) {
        const MonthEntry& m = MonthTable[month];
        SCOPED_TRACE(month);
        EXPECT_EQ(m.firstDay, next);
        EXPECT_EQ(m.lastDay, m.firstDay + m.days - 1);
        EXPECT_EQ(MonthLength(month), m.days);
        EXPECT_EQ(m.text.size(), 4u);
        // The trailing blank separates month and day when DateText joins them, as in "MAR 10".
        EXPECT_EQ(m.text.back(), ' ');
        next = m.lastDay + 1;
    }
    EXPECT_EQ(next, DaysInYear + 1);
    EXPECT_EQ(MonthLength(2), 28);
    // Months outside 1 to 12 have length 0.
    EXPECT_EQ(MonthLength(0), 0);
    EXPECT_EQ(MonthLength(13), 0);
    EXPECT_EQ(MonthLength(-1), 0);
}

TEST(TextDayOfYear, KnownDates) {
    struct Case {
        int month;
        int day;
        double out;
    };
    // The year has no leap day, so March 1 is 60. A month below 1 adds no days and one above 12
    // adds the full 365, which makes 13/1 come out as 366.
    const Case cases[] = {
        {1, 1, 1},
        {2, 28, 59},
        {3, 1, 60},
        {12, 31, 365},
        {8, 1, 213},
        {4, 30, 120},
        {11, 30, 334},
        // Unchecked arguments stay harmless.
        {0, 5, 5},
        {13, 1, 366},
        {99, 0, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day);
        EXPECT_EQ(DayOfYear(c.month, c.day), c.out);
    }
}

// Every date of the year maps to the next day of year, and back again.
TEST(TextDayOfYear, EveryDateRoundTrips) {
    double expected = 1;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= MonthLength(month); ++day) {
            SCOPED_TRACE(testing::Message() << month << "/" << day);
            const double n = DayOfYear(month, day);
            ASSERT_EQ(n, expected);
            // Starting from -1, which no date uses, exposes a call that writes nothing.
            int m = -1;
            int d = -1;
            // The added fractions, here and for DateText below, must be dropped, not rounded into
            // the next day.
            MonthAndDay(n + 0.5, m, d);
            EXPECT_EQ(m, month);
            EXPECT_EQ(d, day);
            EXPECT_EQ(DateText(n + 0.999), std::string(MonthTable[month].text) + TwoDigitText(day));
            expected += 1;
        }
    }
    EXPECT_EQ(expected, DaysInYear + 1);
}

TEST(TextMonthAndDay, ZeroClearsOutOfRangeLeavesAlone) {
    struct Case {
        double dayOfYear;
        int month;
        int day;
    };
    constexpr int Keep = -7;  // marks "left as it was"
    const Case cases[] = {
        {0, 0, 0},          {0.7, 0, 0},         {-0.5, 0, 0},  // truncated toward zero
        {1, 1, 1},          {59.9, 2, 28},       {60, 3, 1},           {365, 12, 31},
        {365.99, 12, 31},   {366, Keep, Keep},   {400, Keep, Keep},    {-1, Keep, Keep},
        {-400, Keep, Keep}, {1e300, Keep, Keep}, {-1e300, Keep, Keep}, {NaN, Keep, Keep},
        {Inf, Keep, Keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayOfYear);
        // Reset for each row, since MonthAndDay may leave both arguments as they were.
        int month = Keep;
        int day = Keep;
        MonthAndDay(c.dayOfYear, month, day);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
    }
}

TEST(TextDateText, MonthTextAndTwoDigitDay) {
    struct Case {
        double dayOfYear;
        const char* out;
    };
    const Case cases[] = {
        {1, "JAN 01"},
        {32, "FEB 01"},
        {59, "FEB 28"},
        {59.99, "FEB 28"},
        {60, "MAR 01"},
        {69, "MAR 10"},
        {213, "AUG 01"},
        {365, "DEC 31"},
        {365.5, "DEC 31"},
        // Outside the year: empty.
        {0, ""},
        {0.5, ""},
        {366, ""},
        {-3, ""},
        {NaN, ""},
        {1e300, ""},
        {-Inf, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayOfYear);
        EXPECT_EQ(DateText(c.dayOfYear), c.out);
    }
}

TEST(TextTimeText, HoursAndMinutesTruncated) {
    struct Case {
        double seconds;
        const char* out;
    };
    // Seconds are dropped, never rounded up: 45296 is 12 hours, 34 minutes and 56 seconds, giving
    // "12:34". Hours do not wrap at 24, and stop at 32767.
    const Case cases[] = {
        {0, "00:00"},
        {59.9, "00:00"},
        {599.9, "00:09"},
        {3599.99, "00:59"},
        {3600, "01:00"},
        {45296, "12:34"},
        {86399, "23:59"},
        {86399.99, "23:59"},
        {90000, "25:00"},
        // Never produced by the callers; harmless texts.
        {-1, "00:00"},
        {-1e300, "00:00"},
        {NaN, "00:00"},
        {1e300, "32767:59"},
        {Inf, "32767:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeText(c.seconds), c.out);
    }
}

TEST(TextLatitudeText, RoundedDegreesWithHemisphere) {
    struct Case {
        double latitude;
        const char* out;
    };
    // Degrees are rounded half away from zero and right-aligned in two places. Since the letter
    // ignores the rounding, 0.3 gives " 0N", and only a true zero has no letter.
    const Case cases[] = {
        {40.7, "41N"},
        {-33.9, "34S"},
        {5.2, " 5N"},
        {89.5, "90N"},
        {90, "90N"},
        {-90, "90S"},
        {9.5, "10N"},
        {-9.5, "10S"},
        {44.5, "45N"},
        {-44.5, "45S"},
        // The letter follows the unrounded value.
        {0, " 0"},
        {-0.0, " 0"},
        {0.3, " 0N"},
        {-0.4, " 0S"},
        {1e-9, " 0N"},
        {-0.5, " 1S"},
        // Three digits widen the field.
        {123.4, "123N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        EXPECT_EQ(LatitudeText(c.latitude), c.out);
    }
}

TEST(TextLongitudeText, RoundedDegreesWithHemisphere) {
    struct Case {
        double longitude;
        const char* out;
    };
    // The field is three places wide. Longitudes are not brought into a range: 180 and -180 keep
    // their own letters, and 1000 is written out.
    const Case cases[] = {
        {-74, " 74W"}, {151.2, "151E"}, {-179.6, "180W"}, {180, "180E"}, {-180, "180W"}, {0, "  0"},
        {7.5, "  8E"}, {-7.5, "  8W"},  {99.5, "100E"},   {0.2, "  0E"}, {-0.2, "  0W"}, {1000, "1000E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longitude);
        EXPECT_EQ(LongitudeText(c.longitude), c.out);
    }
}

TEST(TextDegreesText, UndefinedAnglesStayShort) {
    // NaN is neither above nor below zero, so it gets no letter; for minus infinity the letter
    // stands in for the sign.
    EXPECT_EQ(LatitudeText(NaN), "NAN");
    EXPECT_EQ(LongitudeText(-Inf), "INFW");
    // The size is that of the whole result, so the letter cannot push it past NumberTextMax.
    EXPECT_EQ(LatitudeText(1e300).size(), NumberTextMax);
    EXPECT_EQ(LongitudeText(-1e300).size(), NumberTextMax);
}

}  // namespace
}  // namespace vespra
