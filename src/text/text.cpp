#include "text/text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vespra {
namespace {

// Significant decimal digits carried by a real before it is rounded.
constexpr int SignificantDigits = 11;
// Most decimals RealText will write; the texts it works in hold 80.
constexpr int MaxDecimals = 80;

std::string Cut(std::string text, std::size_t limit) {
    if (text.size() > limit) text.resize(limit);
    return text;
}

std::string Result(std::string text) { return Cut(std::move(text), NumberTextMax); }

// Fixed-point text of a finite magnitude (a >= 0) with `decimals` places.
// The value is first written to 11 significant digits, and the rounding to
// `decimals` places is then done on those decimal digits, half away from
// zero.  Working on the decimal digits rather than on the binary value is
// what makes 12.25 round to 12.3 and 0.15 (just below 0.15 in binary, but
// 0.15000000000 to 11 digits) round to 0.2.
std::string MagnitudeText(double a, int decimals) {
    // The value to 11 significant digits, halves away from zero like every
    // other rounding here: the decimal expansion is written far past the
    // 11th digit (40 digits, "d.ddd...de+XX"), then cut by hand, since
    // printf itself would round an exact half to even.
    // std::to_chars writes the same correctly rounded digits as printf's
    // "%.39e", at a fraction of its cost.
    constexpr int Written = 40;
    char buf[64];
    *std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, Written - 1).ptr = '\0';
    std::string digits;
    digits.reserve(SignificantDigits + 1);
    digits += buf[0];
    digits.append(buf + 2, SignificantDigits - 1);
    int exponent = std::atoi(buf + Written + 2);
    if (buf[SignificantDigits + 1] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }

    // The digits stand for 0.d1d2...d11 * 10^(exponent + 1); digit i has the
    // place value 10^(exponent + 1 - i).  The kept digits are those down to
    // the place 10^-decimals, so `kept` of them, and they form the integer
    // value * 10^decimals.
    const int kept = exponent + 1 + decimals;
    std::string scaled;
    bool roundUp = false;
    if (kept >= SignificantDigits) {
        scaled = digits + std::string(static_cast<std::size_t>(kept - SignificantDigits), '0');
    } else if (kept <= 0) {
        // Only the first digit can be the first dropped one, and only when
        // it sits right below the last kept place.
        scaled = "0";
        roundUp = kept == 0 && digits[0] >= '5';
    } else {
        scaled = digits.substr(0, static_cast<std::size_t>(kept));
        roundUp = digits[static_cast<std::size_t>(kept)] >= '5';
    }
    if (roundUp) {
        std::size_t i = scaled.size();
        while (i > 0 && scaled[i - 1] == '9') scaled[--i] = '0';
        if (i == 0) scaled.insert(scaled.begin(), '1');
        else ++scaled[i - 1];
    }

    // At least one digit before the point; drop zeros ahead of it (only
    // possible for a zero value).
    const std::size_t minDigits = static_cast<std::size_t>(decimals) + 1;
    const std::size_t firstNonZero = scaled.find_first_not_of('0');
    const std::size_t excess = std::min(firstNonZero == std::string::npos ? scaled.size() : firstNonZero,
                                        scaled.size() > minDigits ? scaled.size() - minDigits : std::size_t{0});
    scaled.erase(0, excess);
    if (scaled.size() < minDigits) scaled.insert(0, minDigits - scaled.size(), '0');

    if (decimals > 0) scaled.insert(scaled.size() - static_cast<std::size_t>(decimals), 1, '.');
    return scaled;
}

// Whole-degree text of an angle: rounded magnitude right-aligned in `field`
// characters, then the letter for the side of zero the unrounded value lies
// on.  NaN writes "NAN" with no letter, an infinity "INF" and its letter.
std::string DegreesText(double angle, std::size_t field, char positive, char negative) {
    std::string text;
    if (std::isnan(angle)) text = "NAN";
    else if (std::isinf(angle)) text = "INF";
    else text = MagnitudeText(std::fabs(angle), 0);
    if (text.size() < field) text.insert(0, field - text.size(), ' ');
    if (angle > 0) text += positive;
    else if (angle < 0) text += negative;
    return Result(std::move(text));
}

}  // namespace

int MonthLength(int month) {
    if (month < 1 || month > 12) return 0;
    return MonthTable[month].days;
}

std::string TrimBlanks(std::string_view text) {
    text = text.substr(0, std::min(text.size(), TrimTextMax));
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string IntegerText(int n) { return Result(std::to_string(n)); }

std::string RealText(double x, int width, int decimals) {
    // The width pads the field with blanks that the final trimming removes,
    // so it has no bearing on the text.
    static_cast<void>(width);
    decimals = std::clamp(decimals, 0, MaxDecimals);
    if (std::isnan(x)) return "NAN";
    std::string text = x < 0 ? "-" : "";
    text += std::isinf(x) ? "INF" : MagnitudeText(std::fabs(x), decimals);
    return Result(TrimBlanks(text));
}

std::string TwoDigitText(int n) {
    if (n >= 0 && n < 10) return Result("0" + IntegerText(n));
    return IntegerText(n);
}

std::string ZoneOffsetText(int seconds) {
    const long minutes = (seconds < 0 ? -static_cast<long>(seconds) : seconds) / 60;
    return (seconds < 0 ? "-" : "+") + TwoDigitText(static_cast<int>(minutes / 60 % 100)) + ":" +
           TwoDigitText(static_cast<int>(minutes % 60));
}

double DayOfYear(int month, int day) {
    double sum = day;
    for (int m = 1; m < month && m <= 12; ++m) sum += MonthLength(m);
    return sum;
}

void MonthAndDay(double dayOfYear, int& month, int& day) {
    // Compare before converting: a huge or NaN value must not reach the cast.
    if (!(dayOfYear > -1.0 && dayOfYear < DaysInYear + 1.0)) return;
    const int n = static_cast<int>(dayOfYear);  // truncates toward zero
    if (n == 0) {
        month = 0;
        day = 0;
        return;
    }
    for (int m = 1; m <= MonthTable.Size(); ++m) {
        if (n >= MonthTable[m].firstDay && n <= MonthTable[m].lastDay) {
            month = m;
            day = n - MonthTable[m].firstDay + 1;
            return;
        }
    }
}

std::string DateText(double dayOfYear) {
    int month = 0;
    int day = 0;
    if (!(dayOfYear >= 1.0 && dayOfYear < DaysInYear + 1.0)) return {};
    MonthAndDay(dayOfYear, month, day);
    return Result(std::string(MonthTable[month].text) + TwoDigitText(day));
}

std::string TimeText(double seconds) {
    // Clamp to the hours a 16-bit count can show; NaN fails the first test.
    constexpr double Latest = 32767.0 * 3600.0 + 3599.0;
    if (!(seconds > 0)) seconds = 0;
    if (seconds > Latest) seconds = Latest;
    const int hours = static_cast<int>(seconds / 3600);
    const int minutes = static_cast<int>((seconds - 3600.0 * hours) / 60);
    return Result(TwoDigitText(hours) + ":" + TwoDigitText(minutes));
}

std::string LatitudeText(double latitude) { return DegreesText(latitude, 2, 'N', 'S'); }

std::string LongitudeText(double longitude) { return DegreesText(longitude, 3, 'E', 'W'); }

}  // namespace vespra
