// The parsers of typed values: whole and real numbers within bounds, days of
// a month, latitudes, longitudes and sunspot activity.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "entry/entry.hpp"
#include "text/text.hpp"

namespace vespra {

namespace {

bool Invalid = false;  // the verdict of the last parse

std::string_view Cut(std::string_view text) { return text.substr(0, std::min(text.size(), ParsedTextMax)); }

// Something other than blanks past the characters looked at: the cut text
// would mean another value (33.86881234567890123S read as north), so the
// text is refused instead.
bool LostByTheCut(std::string_view text) {
    return text.size() > ParsedTextMax && text.find_first_not_of(' ', ParsedTextMax) != std::string_view::npos;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Moves `at` past a run of digits; false when there is none.
bool SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at > start;
}

// Leading blanks, then at most one sign; `at` ends on the first character
// after them and `negative` tells the sign.
void SkipBlanksAndSign(std::string_view text, std::size_t& at, bool& negative) {
    while (at < text.size() && text[at] == ' ') ++at;
    negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
}

// Blanks, a sign, digits and nothing else.  The value saturates far beyond
// the 32-bit range, so comparing it with any int bound is exact.
bool ScanWholeNumber(std::string_view text, long long& value) {
    std::size_t at = 0;
    bool negative = false;
    SkipBlanksAndSign(text, at, negative);
    const std::size_t digitsStart = at;
    if (!SkipDigits(text, at) || at != text.size()) return false;
    constexpr long long Ceiling = 1'000'000'000'000LL;
    long long magnitude = 0;
    for (std::size_t i = digitsStart; i < at; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > Ceiling) magnitude = Ceiling;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// Blanks, a sign, digits, optionally "." and digits, optionally "E" with a
// signed or unsigned exponent, and nothing else.  Values too large for a
// double become infinite and values too small become zero, so that the
// bounds judge them.
bool ScanRealNumber(std::string_view text, double& value) {
    std::size_t at = 0;
    bool negative = false;
    SkipBlanksAndSign(text, at, negative);
    const std::size_t numberStart = at;
    if (!SkipDigits(text, at)) return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!SkipDigits(text, at)) return false;
    }
    bool exponentNegative = false;
    if (at < text.size() && text[at] == 'E') {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            exponentNegative = text[at] == '-';
            ++at;
        }
        if (!SkipDigits(text, at)) return false;
    }
    if (at != text.size()) return false;

    double magnitude = 0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + text.size();
    const std::from_chars_result r = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // At most 20 characters: only a large exponent gets out of range, and its sign tells which way.
        magnitude = exponentNegative ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (r.ec != std::errc() || r.ptr != last) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// The text without its last character; the caller has made sure there is one.
std::string_view WithoutLast(std::string_view text) { return text.substr(0, text.size() - 1); }

// A latitude or longitude: a number with a hemisphere letter after it
// (positive, negative), or a signed number.
double ParseAngle(std::string_view text, char positive, char negative, double limit) {
    const std::string trimmed = TrimBlanks(Cut(text));
    Invalid = false;
    if (trimmed.empty() || LostByTheCut(text)) {
        Invalid = true;
        return 0;
    }
    const char last = trimmed.back();
    if (last == positive) return ParseRealNumber(WithoutLast(trimmed), 0, 0, limit);
    if (last == negative) return -ParseRealNumber(WithoutLast(trimmed), 0, 0, limit);
    if (IsDigit(last)) return ParseRealNumber(trimmed, 0, -limit, limit);
    Invalid = true;
    return 0;
}

}  // namespace

const bool& InvalidFlag = Invalid;
bool& owners::InvalidFlag = Invalid;

int ParseWholeNumber(std::string_view text, int defaultValue, int minimum, int maximum) {
    const std::string_view cut = Cut(text);
    Invalid = false;
    long long value = 0;
    if (!ScanWholeNumber(cut, value) || value > maximum || value < minimum || LostByTheCut(text)) Invalid = true;
    if (defaultValue > 0 && cut.empty()) {
        Invalid = false;
        return defaultValue;
    }
    // Out of bounds the value means nothing; it is only kept inside int.
    if (Invalid) return 0;
    return static_cast<int>(value);
}

double ParseRealNumber(std::string_view text, double defaultValue, double minimum, double maximum) {
    const std::string_view cut = Cut(text);
    Invalid = false;
    double value = 0;
    if (!ScanRealNumber(cut, value) || value > maximum || value < minimum || LostByTheCut(text)) Invalid = true;
    if (defaultValue > 0 && cut.empty()) {
        Invalid = false;
        return defaultValue;
    }
    return value;
}

double ParseLatitude(std::string_view text) { return ParseAngle(text, 'N', 'S', 90); }

double ParseLongitude(std::string_view text) { return ParseAngle(text, 'E', 'W', 180); }

double ParseSunspot(std::string_view text) {
    const std::string trimmed = TrimBlanks(Cut(text));
    Invalid = false;
    if (trimmed.empty() || LostByTheCut(text)) {
        Invalid = true;
        return 0;
    }
    const char last = trimmed.back();
    if (last == 'F') {
        const double flux = ParseRealNumber(WithoutLast(trimmed), 0, 66, 245);
        if (Invalid) return 0;
        // The flux-to-sunspot polynomial, summed in this order, then rounded to hundredths.
        const double r = ((1.797429 * flux - 103.7767) - 3.384356e-3 * flux * flux) + 4.525515e-6 * flux * flux * flux;
        return std::trunc(r * 100 + 0.5) / 100;
    }
    if (last == 'N') return ParseRealNumber(WithoutLast(trimmed), 0, 0, 250);
    if (IsDigit(last)) return ParseRealNumber(trimmed, 0, 0, 250);
    Invalid = true;
    return 0;
}

int ParseDay(std::string_view text, int defaultDay, int month) {
    // February never has a 29th; a month outside 1..12 has no days at all.
    // A default is taken unchecked for an empty text, so one past the
    // month's end becomes its last day.
    const int largest = MonthLength(month);
    return ParseWholeNumber(text, std::min(defaultDay, largest), 1, largest);
}

}  // namespace vespra
