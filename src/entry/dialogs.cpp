// The entry dialogs for dates, clock times, distances to turn, relative time
// zones and sunspot activity.
#include <string>

#include "entry/asking_loop.hpp"
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "text/text.hpp"
#include "world/records.hpp"

namespace vespra {

// Draws into the window already open. With a default of 0 an empty answer is refused. A refused
// answer still writes 0 to month, so after a cancel the caller must go by CancelFlag, not by the
// value.
void AskMonth(int defaultMonth, int& month) {
    WriteWindowLine(8, "a MONTH is entered as a number,");
    WriteWindowLine(9, "in the range: [1..12]");
    const std::string prompt = defaultMonth > 0 ? "Month (" + IntegerText(defaultMonth) + "):" : "Month:";
    AskUntilValid(5, prompt, "CAN`T: invalid MONTH",
                  [&](const std::string& text) { month = ParseWholeNumber(text, defaultMonth, 1, 12); });
}

void AskDay(int defaultDay, int month, int& day) {
    // A default past the month's end (the 31st offered for February) would
    // be taken unchecked on Enter and roll into the next month: offer the
    // month's last day instead.  Typed days are checked against the month.
    if (defaultDay > MonthLength(month)) defaultDay = MonthLength(month);
    // Erases from row 8 down, so the month's help goes while the month typed on row 5 stays in
    // view.
    ClearWindowLower();
    WriteWindowLine(8, "a DAY is entered as a number,");
    // The help line keeps [1..31] whatever the month allows.
    WriteWindowLine(9, "in the range: [1..31]");
    // Without a default the prompt ends in a blank, unlike the month's.
    const std::string prompt = defaultDay > 0 ? "Day (" + IntegerText(defaultDay) + "):" : "Day: ";
    // ParseDay limits the default in the same way, so the day shown in the prompt is the one Enter
    // gives: 31 offered for February shows and returns 28.
    AskUntilValid(6, prompt, "CAN`T: invalid DAY",
                  [&](const std::string& text) { day = ParseDay(text, defaultDay, month); });
}

// CancelFlag must be clear on entry: EditField stops after a single key when it is already set,
// and the answer is then never judged.
void AskDate(const std::string& title, double defaultDate, int& month, int& day) {
    int defaultMonth = 0, defaultDay = 0;
    MonthAndDay(defaultDate, defaultMonth, defaultDay);
    OpenEntryWindow(title + "-ENTER DATE");
    WriteWindowLine(2, "Please enter a date --");
    WriteWindowLine(3, "  consisting of Month and Day");
    AskMonth(defaultMonth, month);
    // AskMonth ends either cancelled or with a valid month, so AskDay gets a month in 1..12 to
    // look up its length.
    if (!CancelFlag) AskDay(defaultDay, month, day);
}

void AskHours(int& hours) {
    WriteWindowLine(8, "HOURS are entered as a number,");
    WriteWindowLine(9, "in the range: [0..23]");
    // The 0 passed as default means there is none, so midnight has to be typed as 0; Enter on an
    // empty field is refused.
    AskUntilValid(5, " Hours [0..23]:", "CAN`T: invalid HOURS",
                  [&](const std::string& text) { hours = ParseWholeNumber(text, 0, 0, 23); });
}

void AskMinutes(int& minutes) {
    ClearWindowLower();
    WriteWindowLine(8, "MINUTES are entered as a number,");
    WriteWindowLine(9, "in the range: [0..59]");
    AskUntilValid(6, " Minutes [0..59]:", "CAN`T: invalid MINUTES",
                  [&](const std::string& text) { minutes = ParseWholeNumber(text, 0, 0, 59); });
}

namespace {

// Hours then minutes, in a window with a three-line introduction.
void AskHoursAndMinutes(const std::string& title, const std::string& row2, const std::string& row4, int& hours,
                        int& minutes) {
    // Opening erases the window and sets the rule from which rows are counted, so it precedes
    // every line. Row 4 is the last one free above the hours field.
    OpenEntryWindow(title);
    WriteWindowLine(2, row2);
    WriteWindowLine(3, "  consisting of Hours and Minutes");
    WriteWindowLine(4, row4);
    AskHours(hours);
    if (!CancelFlag) AskMinutes(minutes);
}

}  // namespace

void AskTime(const std::string& title, double& seconds) {
    int hours = 0, minutes = 0;
    AskHoursAndMinutes(title + "-ENTER TIME", "Please enter a time --",
                       "  <current time zone is: " + ClockState.zoneLabel + " >", hours, minutes);
    // 14 hours 30 minutes gives 1800 + 50400 = 52200; the largest result is 86340. The time stays
    // in the shown zone, with no conversion to GMT. The sum is also stored after a cancel, when it
    // means nothing.
    seconds = minutes * 60.0 + hours * 3600.0;
}

void AskDistance(const std::string& title, double& hours) {
    int wholeHours = 0, minutes = 0;
    AskHoursAndMinutes(title + "-ENTER DISTANCE", "Please enter a distance --", "  to Turn the Curve to the West",
                       wholeHours, minutes);
    // Dividing by 60.0 keeps the fraction that whole-number division would drop: 6 hours 45
    // minutes gives 6.75. The result stays below 24.
    hours = wholeHours + minutes / 60.0;
}

void AskRelativeZone(std::string& label, int& hoursBehind) {
    OpenEntryWindow("RELATIVE TIME ZONE");
    WriteWindowLine(2, "Please enter a time zone --");
    WriteWindowLine(3, "  consisting of a number of Hours");
    WriteWindowLine(4, "  ahead of Greenwich Mean Time");
    int hours = 0;
    AskUntilValid(5, "Relative Time Zone [0..23]:", "CAN`T: invalid HOURS",
                  [&](const std::string& text) { hours = ParseWholeNumber(text, 0, 0, 23); });
    // The answer is held in a local until here, so a cancelled dialog leaves the caller's label
    // and hours as they were.
    if (CancelFlag) return;
    // The blank keeps the label four characters long: 5 gives "U+ 5" and -5, 14 gives "U+14" and
    // -14. The sign turns because the dialog asks for hours ahead and the caller wants hours
    // behind.
    label = (hours < 10 ? "U+ " : "U+") + IntegerText(hours);
    hoursBehind = -hours;
}

void AskSunspot(const std::string& title, double& sunspot) {
    OpenEntryWindow(title + "-ENTER SUNSPOT #");
    WriteWindowLine(2, "Please enter a sunspot activity --");
    // With a single field on row 5, the help can start on row 6 and stay up throughout.
    WriteWindowLine(6, "SUNSPOT ACTIVITY is entered as a");
    WriteWindowLine(7, "number in either");
    WriteWindowLine(8, "   Solar Flux Notation: [66F..245F]");
    WriteWindowLine(9, "or Sunspot Notation: [0N..250N]");
    // The last character decides the notation: 100F is converted to 46.65, while 100N and a plain
    // 100 both give 100.
    AskUntilValid(5, " Sunspot Activity:", "CAN`T: invalid SUNSPOT",
                  [&](const std::string& text) { sunspot = ParseSunspot(text); });
}

}  // namespace vespra
