// Fuzz target: the parsers of typed values. The first byte picks the parser,
// the next three its default, bounds or month; the rest is the typed text.
// Whatever the text, an accepted value lies within the parser's bounds (a
// day within its month, a latitude within +-90, ...) and is finite, or is
// the default for an empty text; only the first 20 characters count, and a
// text with anything but blanks after them is refused.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "entry/entry.hpp"
#include "text/text.hpp"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

// Accepted: within minimum..maximum, or the default of an empty text.
template <typename Number>
void CheckWithin(const std::optional<Number>& value, double minimum, double maximum, double defaultValue, bool empty) {
    if (!value) return;
    Check(std::isfinite(static_cast<double>(*value)));
    if (empty && defaultValue > 0) Check(*value == defaultValue);
    else Check(*value >= minimum && *value <= maximum);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 4) return 0;
    const std::string_view text(reinterpret_cast<const char*>(bytes + 4), size - 4);
    const std::string_view cut = text.substr(0, 20);
    const int a = static_cast<std::int8_t>(bytes[1]), b = bytes[2], c = bytes[3] % 64;
    const bool empty = cut.empty();
    const bool lost = text.size() > 20 && text.find_first_not_of(' ', 20) != std::string_view::npos;
    using namespace vespra;

    bool accepted = false;
    switch (bytes[0] % 7) {
    case 0: {
        const int minimum = a, maximum = a + b;
        const std::optional<int> value = ParseWholeNumber(text, c, minimum, maximum);
        CheckWithin(value, minimum, maximum, c, empty);
        if (!lost) Check(ParseWholeNumber(cut, c, minimum, maximum) == value);
        accepted = value.has_value();
        break;
    }
    case 1: {
        const double minimum = a / 4.0, maximum = minimum + b * 2.5;
        const std::optional<double> value = ParseRealNumber(text, c, minimum, maximum);
        CheckWithin(value, minimum, maximum, c, empty);
        if (!lost) Check(ParseRealNumber(cut, c, minimum, maximum) == value);
        accepted = value.has_value();
        break;
    }
    case 2: {
        const int month = b % 14;  // 0 and 13 have no days
        const std::optional<int> day = ParseDay(text, c, month);
        // Even a default must fit the month.
        if (day) Check(month >= 1 && month <= 12 && *day >= 1 && *day <= MonthLength(month));
        accepted = day.has_value();
        break;
    }
    case 3:
    case 4:
    case 5: {
        const int parser = bytes[0] % 7;
        const std::optional<double> value = parser == 3   ? ParseLatitude(text)
                                            : parser == 4 ? ParseLongitude(text)
                                                          : ParseSunspot(text);
        const double limit = parser == 3 ? 90 : parser == 4 ? 180 : 250;
        CheckWithin(value, parser == 5 ? 0 : -limit, limit, 0, empty);
        accepted = value.has_value();
        break;
    }
    default: {
        // The bounds the dialogs use: months, hours, minutes.
        static constexpr int Maxima[] = {12, 23, 59};
        const int maximum = Maxima[b % 3], minimum = maximum == 12 ? 1 : 0;
        const std::optional<int> value = ParseWholeNumber(text, c % 13, minimum, maximum);
        CheckWithin(value, minimum, maximum, c % 13, empty);
        accepted = value.has_value();
        break;
    }
    }
    if (lost) Check(!accepted);
    return 0;
}
