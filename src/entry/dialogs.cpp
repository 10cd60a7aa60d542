// The entry dialogs for dates, clock times, distances to turn, relative time
// zones and sunspot activity.
#include <optional>
#include <string>

#include "entry/asking_loop.hpp"
#include "entry/entry.hpp"
#include "text/text.hpp"

namespace vespra {

std::optional<int> AskMonth(int defaultMonth) {
    WriteWindowLine(8, "a MONTH is entered as a number,");
    WriteWindowLine(9, "in the range: [1..12]");
    const std::string prompt = defaultMonth > 0 ? "Month (" + IntegerText(defaultMonth) + "):" : "Month:";
    return AskUntilValid(5, prompt, "CAN`T: invalid MONTH",
                         [&](const std::string& text) { return ParseWholeNumber(text, defaultMonth, 1, 12); });
}

std::optional<int> AskDay(int defaultDay, int month) {
    // A default past the month's end (the 31st offered for February) would
    // be taken unchecked on Enter and roll into the next month: offer the
    // month's last day instead.  Typed days are checked against the month.
    if (defaultDay > MonthLength(month)) defaultDay = MonthLength(month);
    ClearWindowLower();
    WriteWindowLine(8, "a DAY is entered as a number,");
    // The help line keeps [1..31] whatever the month allows.
    WriteWindowLine(9, "in the range: [1..31]");
    // Without a default the prompt ends in a blank, unlike the month's.
    const std::string prompt = defaultDay > 0 ? "Day (" + IntegerText(defaultDay) + "):" : "Day: ";
    return AskUntilValid(6, prompt, "CAN`T: invalid DAY",
                         [&](const std::string& text) { return ParseDay(text, defaultDay, month); });
}

std::optional<MonthDay> AskDate(const std::string& title, double defaultDate) {
    int defaultMonth = 0, defaultDay = 0;
    MonthAndDay(defaultDate, defaultMonth, defaultDay);
    OpenEntryWindow(title + "-ENTER DATE");
    WriteWindowLine(2, "Please enter a date --");
    WriteWindowLine(3, "  consisting of Month and Day");
    const std::optional<int> month = AskMonth(defaultMonth);
    if (!month) return std::nullopt;
    const std::optional<int> day = AskDay(defaultDay, *month);
    if (!day) return std::nullopt;
    return MonthDay{*month, *day};
}

std::optional<int> AskHours() {
    WriteWindowLine(8, "HOURS are entered as a number,");
    WriteWindowLine(9, "in the range: [0..23]");
    return AskUntilValid(5, " Hours [0..23]:", "CAN`T: invalid HOURS",
                         [](const std::string& text) { return ParseWholeNumber(text, 0, 0, 23); });
}

std::optional<int> AskMinutes() {
    ClearWindowLower();
    WriteWindowLine(8, "MINUTES are entered as a number,");
    WriteWindowLine(9, "in the range: [0..59]");
    return AskUntilValid(6, " Minutes [0..59]:", "CAN`T: invalid MINUTES",
                         [](const std::string& text) { return ParseWholeNumber(text, 0, 0, 59); });
}

namespace {

struct HoursAndMinutes {
    int hours = 0;
    int minutes = 0;
};

// Hours then minutes, in a window with a three-line introduction.
std::optional<HoursAndMinutes> AskHoursAndMinutes(const std::string& title, const std::string& row2,
                                                  const std::string& row4) {
    OpenEntryWindow(title);
    WriteWindowLine(2, row2);
    WriteWindowLine(3, "  consisting of Hours and Minutes");
    WriteWindowLine(4, row4);
    const std::optional<int> hours = AskHours();
    if (!hours) return std::nullopt;
    const std::optional<int> minutes = AskMinutes();
    if (!minutes) return std::nullopt;
    return HoursAndMinutes{*hours, *minutes};
}

}  // namespace

std::optional<double> AskTime(const std::string& title, const std::string& zoneLabel) {
    const std::optional<HoursAndMinutes> time = AskHoursAndMinutes(title + "-ENTER TIME", "Please enter a time --",
                                                                   "  <current time zone is: " + zoneLabel + " >");
    if (!time) return std::nullopt;
    return time->minutes * 60.0 + time->hours * 3600.0;
}

std::optional<double> AskDistance(const std::string& title) {
    const std::optional<HoursAndMinutes> distance =
        AskHoursAndMinutes(title + "-ENTER DISTANCE", "Please enter a distance --", "  to Turn the Curve to the West");
    if (!distance) return std::nullopt;
    return distance->hours + distance->minutes / 60.0;
}

std::optional<RelativeZone> AskRelativeZone() {
    OpenEntryWindow("RELATIVE TIME ZONE");
    WriteWindowLine(2, "Please enter a time zone --");
    WriteWindowLine(3, "  consisting of a number of Hours");
    WriteWindowLine(4, "  ahead of Greenwich Mean Time");
    const std::optional<int> hours =
        AskUntilValid(5, "Relative Time Zone [0..23]:", "CAN`T: invalid HOURS",
                      [](const std::string& text) { return ParseWholeNumber(text, 0, 0, 23); });
    if (!hours) return std::nullopt;
    return RelativeZone{(*hours < 10 ? "U+ " : "U+") + IntegerText(*hours), -*hours};
}

std::optional<double> AskSunspot(const std::string& title) {
    OpenEntryWindow(title + "-ENTER SUNSPOT #");
    WriteWindowLine(2, "Please enter a sunspot activity --");
    WriteWindowLine(6, "SUNSPOT ACTIVITY is entered as a");
    WriteWindowLine(7, "number in either");
    WriteWindowLine(8, "   Solar Flux Notation: [66F..245F]");
    WriteWindowLine(9, "or Sunspot Notation: [0N..250N]");
    return AskUntilValid(5, " Sunspot Activity:", "CAN`T: invalid SUNSPOT",
                         [](const std::string& text) { return ParseSunspot(text); });
}

}  // namespace vespra
