// Data entry: the entry window, the message line, the parsing of typed
// values and the dialogs that ask for them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "menu/menu.hpp"
#include "platform/kit.hpp"
#include "text/text.hpp"
#include "world/place.hpp"

namespace vespra {

// The entry window's rectangle in device pixels; its top is the rule under the title.
const kit::Rect& EntryWindowRect();

// Clears and frames the entry window inside MenuArea and writes the title
// (at most 80 characters) over a rule; rows count from that rule.
void OpenEntryWindow(const std::string& title);
// One line of text on a row of the entry window.
void WriteWindowLine(int row, const std::string& text);
// The keys a field takes beyond letters, digits, "+", "-", "." and blank:
// a star prompt's takes "/" as well, for callsigns such as W1AW/KH6.
enum class FieldKeys { Plain, StarName };
// Writes the prompt on the row and collects what is typed after it: letters
// (upper case), digits, "+", "-", "." and blanks (and "/" for StarName), at
// most 80; Backspace takes the last one back, other keys are ignored.  Enter
// gives the text, F9 nothing (cancelled).
std::optional<std::string> EditField(int row, const std::string& prompt, FieldKeys keys = FieldKeys::Plain);
// Erases the entry window from row 8 down (the help lines of a field).
void ClearWindowLower();
// Shows the text (at most 80 characters) on the message line, swallows keys
// until Esc, then empties the line and makes the previous window current.
void ShowMessage(const std::string& text);
// ShowMessage of "press <ESC> to continue".
void PressEscToContinue();

// "CONFIRM PROGRAM END": true when the user answers Y.
bool ConfirmQuit();

// ---- parsers of typed values
//
// Each gives the value, or nothing when it refuses the text.  Each looks only
// at the first 20 characters of the text (ParsedTextMax) and refuses a text
// with anything but blanks after them, whose meaning the cut would change.
// A default above 0 is the value of an empty text; a default of 0 means
// there is none.
constexpr std::size_t ParsedTextMax = 20;

// Leading blanks, at most one sign, digits and nothing after them; the value
// within minimum..maximum.
std::optional<int> ParseWholeNumber(std::string_view text, int defaultValue, int minimum, int maximum);
// As ParseWholeNumber, the digits optionally followed by "." and digits and
// then by "E" and a signed or unsigned exponent: 45, +45, -45.5, 4E1.
std::optional<double> ParseRealNumber(std::string_view text, double defaultValue, double minimum, double maximum);
// Degrees, north positive: 45N, 45S, or a signed number in -90..90.
// Surrounding blanks are dropped, but none may stand before the letter.
std::optional<double> ParseLatitude(std::string_view text);
// Degrees, east positive: 75E, 75W, or a signed number in -180..180.
std::optional<double> ParseLongitude(std::string_view text);
// A sunspot number: a solar flux 66F..245F converted (rounded to hundredths),
// or 0N..250N, or a plain number 0..250.
std::optional<double> ParseSunspot(std::string_view text);
// A day of the month (1..12): 1 to 31, 30 or 28 (never February 29th).  A
// default past the month's end stands for its last day.
std::optional<int> ParseDay(std::string_view text, int defaultDay, int month);

// ---- the entry dialogs
//
// Each opens the entry window (the single-field ones draw into the window
// their caller opened), explains what it wants, and asks each field until
// the answer is valid: a refusal shows its "CAN`T: invalid ..." message until
// Esc and asks the same field again.  Each gives what was entered, or nothing
// when F9 cancelled it, which ends the dialog at once; no dialog touches the
// menu's flags.  A title argument is followed in the window's title by the
// dialog's own suffix ("-ENTER DATE").

// Month 1..12 on row 5; a default above 0 is offered in the prompt.
std::optional<int> AskMonth(int defaultMonth);
// Day of the month on row 6, after erasing the month's help lines.
std::optional<int> AskDay(int defaultDay, int month);
// Month and day; the defaults come from a day of year (0 for none).
std::optional<MonthDay> AskDate(const std::string& title, double defaultDate);
// Hours 0..23 on row 5.
std::optional<int> AskHours();
// Minutes 0..59 on row 6, after erasing the hours' help lines.
std::optional<int> AskMinutes();
// A time of day in the shown zone, whose label the window names, in seconds.
std::optional<double> AskTime(const std::string& title, const std::string& zoneLabel);
// A distance to turn the curve west, in hours (hours + minutes / 60).
std::optional<double> AskDistance(const std::string& title);
// A zone of whole hours ahead of GMT, as SetZone takes it.
struct RelativeZone {
    std::string label;    // "U+" with the hours in two places: "U+ 5"
    int hoursBehind = 0;  // 0..-23
};
// Hours 0..23 ahead of GMT.
std::optional<RelativeZone> AskRelativeZone();
// Latitude on row 5, degrees north positive.
std::optional<double> AskLatitude();
// Longitude on row 6, degrees east positive, after erasing the latitude's help lines.
std::optional<double> AskLongitude();
// A position typed in, the latitude then the longitude: a Place named "UNIQUE".
std::optional<Place> AskUniqueLocation(const std::string& title);
// A sunspot number; a solar flux typed with F comes back converted.
std::optional<double> AskSunspot(const std::string& title);
// A stored location by name, asked until the star file knows it: the star's
// Place, named as stored.
std::optional<Place> AskStar(const std::string& title);

}  // namespace vespra
