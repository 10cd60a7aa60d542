// The parsers of typed values: whole and real numbers within bounds, days of
// a month, latitudes, longitudes and sunspot activity.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "entry/entry.hpp"
#include "text/text.hpp"

namespace vespra {

namespace {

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
std::optional<long long> ScanWholeNumber(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    SkipBlanksAndSign(text, at, negative);
    const std::size_t digitsStart = at;
    if (!SkipDigits(text, at) || at != text.size()) return std::nullopt;
    constexpr long long Ceiling = 1'000'000'000'000LL;
    long long magnitude = 0;
    for (std::size_t i = digitsStart; i < at; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > Ceiling) magnitude = Ceiling;
    }
    return negative ? -magnitude : magnitude;
}

// Blanks, a sign, digits, optionally "." and digits, optionally "E" with a
// signed or unsigned exponent, and nothing else.  Values too large for a
// double become infinite and values too small become zero, so that the
// bounds judge them.
std::optional<double> ScanRealNumber(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    SkipBlanksAndSign(text, at, negative);
    const std::size_t numberStart = at;
    if (!SkipDigits(text, at)) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!SkipDigits(text, at)) return std::nullopt;
    }
    bool exponentNegative = false;
    if (at < text.size() && text[at] == 'E') {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            exponentNegative = text[at] == '-';
            ++at;
        }
        if (!SkipDigits(text, at)) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;

    double magnitude = 0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + text.size();
    const std::from_chars_result r = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // At most 20 characters: only a large exponent gets out of range, and its sign tells which way.
        magnitude = exponentNegative ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (r.ec != std::errc() || r.ptr != last) {
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

// The skeleton of both number parsers: the default for an empty text, else
// the scanned value of the cut text when it lies within the bounds.
template <typename Number, typename Scan>
std::optional<Number> ParseWithin(std::string_view text, Number defaultValue, Number minimum, Number maximum,
                                  Scan scan) {
    const std::string_view cut = Cut(text);
    if (defaultValue > 0 && cut.empty()) return defaultValue;
    if (LostByTheCut(text)) return std::nullopt;
    const auto value = scan(cut);
    if (!value || *value > maximum || *value < minimum) return std::nullopt;
    return static_cast<Number>(*value);
}

// The text without its last character; the caller has made sure there is one.
std::string_view WithoutLast(std::string_view text) { return text.substr(0, text.size() - 1); }

// A latitude or longitude: a number with a hemisphere letter after it
// (positive, negative), or a signed number.
std::optional<double> ParseAngle(std::string_view text, char positive, char negative, double limit) {
    const std::string trimmed = TrimBlanks(Cut(text));
    if (trimmed.empty() || LostByTheCut(text)) return std::nullopt;
    const char last = trimmed.back();
    if (last == positive) return ParseRealNumber(WithoutLast(trimmed), 0, 0, limit);
    if (last == negative) {
        const std::optional<double> degrees = ParseRealNumber(WithoutLast(trimmed), 0, 0, limit);
        if (!degrees) return std::nullopt;
        return -*degrees;
    }
    if (IsDigit(last)) return ParseRealNumber(trimmed, 0, -limit, limit);
    return std::nullopt;
}

}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text, int defaultValue, int minimum, int maximum) {
    return ParseWithin(text, defaultValue, minimum, maximum, ScanWholeNumber);
}

std::optional<double> ParseRealNumber(std::string_view text, double defaultValue, double minimum, double maximum) {
    return ParseWithin(text, defaultValue, minimum, maximum, ScanRealNumber);
}

std::optional<double> ParseLatitude(std::string_view text) { return ParseAngle(text, 'N', 'S', 90); }

std::optional<double> ParseLongitude(std::string_view text) { return ParseAngle(text, 'E', 'W', 180); }

std::optional<double> ParseSunspot(std::string_view text) {
    const std::string trimmed = TrimBlanks(Cut(text));
    if (trimmed.empty() || LostByTheCut(text)) return std::nullopt;
    const char last = trimmed.back();
    if (last == 'F') {
        const std::optional<double> parsed = ParseRealNumber(WithoutLast(trimmed), 0, 66, 245);
        if (!parsed) return std::nullopt;
        const double flux = *parsed;
        // The flux-to-sunspot polynomial, summed in this order, then rounded to hundredths.
        const double r = ((1.797429 * flux - 103.7767) - 3.384356e-3 * flux * flux) + 4.525515e-6 * flux * flux * flux;
        return std::trunc(r * 100 + 0.5) / 100;
    }
    if (last == 'N') return ParseRealNumber(WithoutLast(trimmed), 0, 0, 250);
    if (IsDigit(last)) return ParseRealNumber(trimmed, 0, 0, 250);
    return std::nullopt;
}

std::optional<int> ParseDay(std::string_view text, int defaultDay, int month) {
    // February never has a 29th; a month outside 1..12 has no days at all.
    // A default is taken unchecked for an empty text, so one past the
    // month's end becomes its last day.
    const int largest = MonthLength(month);
    return ParseWholeNumber(text, std::min(defaultDay, largest), 1, largest);
}

}  // namespace vespra
