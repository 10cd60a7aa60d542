// Fuzz target: the parsers of typed values. The first byte picks the parser,
// the next three its default, bounds or month; the rest is the typed text.
// Whatever the text, an accepted value lies within the parser's bounds (a
// day within its month, a latitude within +-90, ...) and is finite, or is
// the default for an empty text; only the first 20 characters count, and a
// text with anything but blanks after them is refused; a refused whole
// number reads 0.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "text/text.hpp"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

// Accepted: within minimum..maximum, or the default of an empty text.
void CheckWithin(double value, double minimum, double maximum, double defaultValue, bool empty) {
    if (vespra::InvalidFlag) return;
    Check(std::isfinite(value));
    if (empty && defaultValue > 0) Check(value == defaultValue);
    else Check(value >= minimum && value <= maximum);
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

    switch (bytes[0] % 7) {
    case 0: {
        const int minimum = a, maximum = a + b;
        const int value = ParseWholeNumber(text, c, minimum, maximum);
        const bool invalid = InvalidFlag;
        CheckWithin(value, minimum, maximum, c, empty);
        if (invalid) Check(value == 0);
        if (lost) Check(invalid);
        else Check(ParseWholeNumber(cut, c, minimum, maximum) == value && InvalidFlag == invalid);
        break;
    }
    case 1: {
        const double minimum = a / 4.0, maximum = minimum + b * 2.5;
        const double value = ParseRealNumber(text, c, minimum, maximum);
        const bool invalid = InvalidFlag;
        CheckWithin(value, minimum, maximum, c, empty);
        if (lost) {
            Check(invalid);
        } else {
            const double again = ParseRealNumber(cut, c, minimum, maximum);
            Check(InvalidFlag == invalid && (invalid || again == value));
        }
        break;
    }
    case 2: {
        const int month = b % 14;  // 0 and 13 have no days
        const int day = ParseDay(text, c, month);
        // Even a default must fit the month.
        if (!InvalidFlag) Check(month >= 1 && month <= 12 && day >= 1 && day <= MonthLength(month));
        break;
    }
    case 3: CheckWithin(ParseLatitude(text), -90, 90, 0, empty); break;
    case 4: CheckWithin(ParseLongitude(text), -180, 180, 0, empty); break;
    case 5: CheckWithin(ParseSunspot(text), 0, 250, 0, empty); break;
    default: {
        // The bounds the dialogs use: months, hours, minutes.
        static constexpr int Maxima[] = {12, 23, 59};
        const int maximum = Maxima[b % 3], minimum = maximum == 12 ? 1 : 0;
        CheckWithin(ParseWholeNumber(text, c % 13, minimum, maximum), minimum, maximum, c % 13, empty);
        break;
    }
    }
    if (lost) Check(InvalidFlag);
    return 0;
}
