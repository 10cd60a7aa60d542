#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "entry/entry.hpp"
#include "support/worked_examples.hpp"

namespace vespra {
namespace {

// A parse gives its value when the text is valid, and nothing otherwise.
void ExpectParsed(const std::optional<int>& parsed, bool valid, int value) {
    EXPECT_EQ(parsed, valid ? std::optional<int>(value) : std::nullopt);
}
void ExpectParsed(const std::optional<double>& parsed, bool valid, double value) {
    ASSERT_EQ(parsed.has_value(), valid);
    if (parsed) {
        EXPECT_DOUBLE_EQ(*parsed, value);
    }
}

// valid is the expected opposite of InvalidFlag. In refused rows value is a filler 0 and is not
// compared.
struct WholeCase {
    std::string text;
    int defaultValue, minimum, maximum;
    bool valid;
    int value;
};

TEST(ParseWholeNumber, SyntaxBoundsAndDefault) {
    const std::string blanks19(19, ' '), blanks20(20, ' ');
    const std::vector<WholeCase> cases = {
        {"", 7, 1, 12, true, 7},
        {"", 0, 0, 23, false, 0},
        {"", -3, -5, 5, false, 0},    // only a default above 0 counts
        {"   ", 7, 1, 12, false, 0},  // blanks are not empty
        {"3", 7, 1, 12, true, 3},
        {"12 ", 0, 0, 23, false, 0},
        {" 12", 0, 0, 23, true, 12},
        {"+7", 0, 0, 23, true, 7},
        {"-7", 0, -10, 10, true, -7},
        {"007", 0, 0, 23, true, 7},
        {"0", 0, 0, 23, true, 0},
        {"23", 0, 0, 23, true, 23},
        {"24", 0, 0, 23, false, 0},
        {"-1", 0, 0, 23, false, 0},
        {"+-5", 0, 0, 23, false, 0},
        {"+", 0, 0, 23, false, 0},
        {"5+", 0, 0, 23, false, 0},
        {"1 2", 0, 0, 23, false, 0},
        {"1.0", 0, 0, 23, false, 0},
        {"1E1", 0, 0, 23, false, 0},
        {"X", 0, 0, 23, false, 0},
        {"2147483647", 0, INT_MIN, INT_MAX, true, INT_MAX},
        {"-2147483648", 0, INT_MIN, INT_MAX, true, INT_MIN},
        {"2147483648", 0, INT_MIN, INT_MAX, false, 0},
        {"99999999999999999999", 0, 0, 23, false, 0},
        {"-9999999999999999999", 0, INT_MIN, INT_MAX, false, 0},
        {blanks19 + "5", 0, 0, 23, true, 5},
        {blanks20 + "5", 0, 0, 23, false, 0},
        {"00000000000000000005"
         "9",
         0, 0, 23, false, 0},  // a digit past the 20th character is refused, never cut off
        {"5" + blanks20, 0, 0, 23, false, 0},
    };
    for (const WholeCase& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" default " + std::to_string(c.defaultValue));
        ExpectParsed(ParseWholeNumber(c.text, c.defaultValue, c.minimum, c.maximum), c.valid, c.value);
    }
}

struct RealCase {
    std::string text;
    bool valid;
    double value;
};

TEST(ParseRealNumber, SyntaxAndInclusiveBounds) {
    const std::vector<RealCase> cases = {
        {"45", true, 45},        {"+45", true, 45},   {"-45.5", true, -45.5}, {"4E1", true, 40},    {" 45", true, 45},
        {"4E-1", true, 0.4},     {"4E+1", true, 40},  {"1.5E1", true, 15},    {"90", true, 90},     {"-90", true, -90},
        {"007.50", true, 7.5},   {"1E-999", true, 0}, {"", false, 0},         {"45 ", false, 0},    {"45.", false, 0},
        {".5", false, 0},        {"4 5", false, 0},   {"4E", false, 0},       {"4E-", false, 0},    {"E1", false, 0},
        {"4E1.0", false, 0},     {"4E 1", false, 0},  {"4e1", false, 0},      {"-", false, 0},      {"1..5", false, 0},
        {"90.000001", false, 0}, {"-90.5", false, 0}, {"1E999", false, 0},    {"-1E999", false, 0}, {"INF", false, 0},
        {"0X10", false, 0},      {"1,5", false, 0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        ExpectParsed(ParseRealNumber(c.text, 0, -90, 90), c.valid, c.value);
    }
}

TEST(ParseRealNumber, DefaultOnlyForAnEmptyText) {
    EXPECT_EQ(ParseRealNumber("", 2.5, 0, 10), 2.5);
    EXPECT_EQ(ParseRealNumber(" ", 2.5, 0, 10), std::nullopt);
    EXPECT_EQ(ParseRealNumber("3", 2.5, 0, 10), 3.0);
}

using RealParser = std::optional<double> (*)(std::string_view);

void CheckReals(RealParser parse, const std::vector<RealCase>& cases) {
    for (const RealCase& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        ExpectParsed(parse(c.text), c.valid, c.value);
    }
}

// S negates the number, so a minus sign together with a letter is refused, while "+45S" still
// gives -45. Blanks around the whole text are dropped, but one between number and letter is an
// error.
TEST(ParseLatitude, HemisphereLettersAndSignedDegrees) {
    CheckReals(ParseLatitude, {
                                  {"45N", true, 45},       {"45S", true, -45}, {"-45", true, -45}, {"+45", true, 45},
                                  {" 45.5N ", true, 45.5}, {"90S", true, -90}, {"90N", true, 90},  {"-90", true, -90},
                                  {"4E1N", true, 40},      {"N", false, 0},    {"45 N", false, 0}, {"-45N", false, 0},
                                  {"+45S", true, -45},     {"91N", false, 0},  {"91", false, 0},   {"-90.5", false, 0},
                                  {"45X", false, 0},       {"45E", false, 0},  {"", false, 0},     {"    ", false, 0},
                              });
}

// A closing E is the hemisphere here, not the start of an exponent: "75E" is 75, although
// ParseRealNumber refuses "4E".
TEST(ParseLongitude, HemisphereLettersAndSignedDegrees) {
    CheckReals(ParseLongitude, {
                                   {"75W", true, -75},
                                   {"75E", true, 75},
                                   {"-75", true, -75},
                                   {"180W", true, -180},
                                   {"180E", true, 180},
                                   {"180", true, 180},
                                   {" 12.25E", true, 12.25},
                                   {"181E", false, 0},
                                   {"-181", false, 0},
                                   {"75 W", false, 0},
                                   {"-75E", false, 0},
                                   {"75N", false, 0},
                                   {"W", false, 0},
                                   {"", false, 0},
                               });
}

// Only 20 characters are looked at, and anything but blanks after them is
// refused rather than cut off, since the cut would change the value: a
// hemisphere letter, a digit, an F.
TEST(ParseLatitude, AnythingBeyondTwentyCharactersIsRefusedNotCutOff) {
    CheckReals(ParseLatitude, {
                                  {std::string(17, ' ') + "45S", true, -45},
                                  {std::string(18, ' ') + "45S", false, 0},
                                  {std::string(19, ' ') + "45S", false, 0},
                                  {"33.86881234567890123S", false, 0},
                                  {"45S" + std::string(30, ' '), true, -45},
                              });
    CheckReals(ParseLongitude,
               {{"151.2093123456789012E", false, 0}, {"151.209312345678901E", true, 151.209312345678901}});
    CheckReals(ParseSunspot, {{"150.0000000000000000F", false, 0}, {"150.000000000000000F", true, 104.96}});
    CheckReals([](std::string_view t) { return ParseRealNumber(t, 0, 0, 100); }, {{"1.000000000000000000"
                                                                                   "5",
                                                                                   false, 0}});
}

// F accepts 66 to 245 and refuses 65 and 245.5; with N or no letter the number is kept, up to 250.
// EXPECT_DOUBLE_EQ allows a few rounding steps of a double, so the converted value itself must
// come rounded to two decimals, as in 104.96.
TEST(ParseSunspot, FluxConvertedSunspotNumbersKept) {
    CheckReals(ParseSunspot,
               {
                   {"66F", true, 1.41},    {"70F", true, 7.01},   {"100F", true, 46.65},   {"150F", true, 104.96},
                   {"200F", true, 156.54}, {"245F", true, 200.0}, {" 100F ", true, 46.65}, {"1E2F", true, 46.65},
                   {"0N", true, 0},        {"250N", true, 250},   {"120", true, 120},      {"12.5", true, 12.5},
                   {"65F", false, 0},      {"245.5F", false, 0},  {"251N", false, 0},      {"-5", false, 0},
                   {"100 F", false, 0},    {"F", false, 0},       {"N", false, 0},         {"100X", false, 0},
                   {"", false, 0},
               });
}

TEST(ParseDay, LengthOfTheMonthAndDefault) {
    struct DayCase {
        std::string text;
        int defaultDay, month;
        bool valid;
        int day;
    };
    const DayCase cases[] = {
        {"28", 0, 2, true, 28},
        {"29", 0, 2, false, 0},
        {"31", 0, 4, false, 0},
        {"30", 0, 4, true, 30},
        {"31", 0, 1, true, 31},
        {"31", 0, 12, true, 31},
        {"30", 0, 11, true, 30},
        {"0", 0, 1, false, 0},
        {"", 15, 6, true, 15},
        {"", 0, 6, false, 0},
        {"1", 0, 13, false, 0},
        {"1", 0, 0, false, 0},
        // A default past the month's end is its last day; a typed day is still checked.
        {"", 31, 4, true, 30},
        {"31", 31, 2, false, 0},
        {"", 31, 13, false, 0},
    };
    std::vector<DayCase> all(std::begin(cases), std::end(cases));
    for (const testing_support::OfferedDate& d : testing_support::OfferedDates)
        all.push_back({"", d.curveDay, d.month, true, d.day});
    for (const DayCase& c : all) {
        SCOPED_TRACE("\"" + c.text + "\" month " + std::to_string(c.month));
        ExpectParsed(ParseDay(c.text, c.defaultDay, c.month), c.valid, c.day);
    }
}

}  // namespace
}  // namespace vespra
