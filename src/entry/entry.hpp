// Data entry: the entry window, the message line, the parsing of typed
// values and the dialogs that ask for them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "menu/menu.hpp"
#include "platform/kit.hpp"
#include "world/place.hpp"

namespace vespra {

// What was typed in the last field (at most 80 characters).
extern const std::string& InputBuffer;
// The last parse refused the text; written by the parsers alone.
extern const bool& InvalidFlag;
namespace owners {
extern std::string& InputBuffer;  // entry/
extern bool& InvalidFlag;         // entry/
}  // namespace owners
// The entry window's rectangle in device pixels; its top is the rule under the title.
extern const kit::Rect& EntryWindowRect;

// Every shared record, flag and typed text back to how start-up leaves them:
// the records, DoneFlag, CancelFlag, QuitFlag, InvalidFlag, DisplayRequested,
// CommandTitle, MenuKey and InputBuffer. The loaded tables and the screen
// stay. The tests begin from it.
void ResetProgramState();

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
// most 80; Backspace takes the last one back.  Enter sets DoneFlag, F9 sets
// CancelFlag; other keys are ignored.  Clears DoneFlag first.  Returns the
// text also when cancelled.
std::string EditField(int row, const std::string& prompt, FieldKeys keys = FieldKeys::Plain);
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

constexpr std::size_t ParsedTextMax = 20;
//
// Each looks only at the first 20 characters of the text (ParsedTextMax),
// and refuses a text with anything but blanks after them, whose meaning the
// cut would change; each clears InvalidFlag on entry and sets it when it
// refuses the text; the value returned then has no meaning.  A default above 0 is returned, valid, for an empty text; a
// default of 0 means there is none.

// Leading blanks, at most one sign, digits and nothing after them; the value
// within minimum..maximum.
int ParseWholeNumber(std::string_view text, int defaultValue, int minimum, int maximum);
// As ParseWholeNumber, the digits optionally followed by "." and digits and
// then by "E" and a signed or unsigned exponent: 45, +45, -45.5, 4E1.
double ParseRealNumber(std::string_view text, double defaultValue, double minimum, double maximum);
// Degrees, north positive: 45N, 45S, or a signed number in -90..90.
// Surrounding blanks are dropped, but none may stand before the letter.
double ParseLatitude(std::string_view text);
// Degrees, east positive: 75E, 75W, or a signed number in -180..180.
double ParseLongitude(std::string_view text);
// A sunspot number: a solar flux 66F..245F converted (rounded to hundredths),
// or 0N..250N, or a plain number 0..250.
double ParseSunspot(std::string_view text);
// A day of the month (1..12): 1 to 31, 30 or 28 (never February 29th).  A
// default past the month's end stands for its last day.
int ParseDay(std::string_view text, int defaultDay, int month);

// ---- the entry dialogs
//
// Each opens the entry window (the single-field ones draw into the window
// their caller opened), explains what it wants, and asks each field until
// the answer is valid: a refusal shows its "CAN`T: invalid ..." message until
// Esc and asks the same field again.  F9 sets CancelFlag and ends the dialog
// at once; the outputs then have no meaning.  A title argument is followed
// in the window's title by the dialog's own suffix ("-ENTER DATE").

// Month 1..12 on row 5; a default above 0 is offered in the prompt.
void AskMonth(int defaultMonth, int& month);
// Day of the month on row 6, after erasing the month's help lines.
void AskDay(int defaultDay, int month, int& day);
// Month and day; the defaults come from a day of year (0 for none).
void AskDate(const std::string& title, double defaultDate, int& month, int& day);
// Hours 0..23 on row 5.
void AskHours(int& hours);
// Minutes 0..59 on row 6, after erasing the hours' help lines.
void AskMinutes(int& minutes);
// A time of day in the shown zone, in seconds.
void AskTime(const std::string& title, double& seconds);
// A distance to turn the curve west, in hours (hours + minutes / 60).
void AskDistance(const std::string& title, double& hours);
// Hours 0..23 ahead of GMT: the label "U+" with the hours in two places
// ("U+ 5") and the hours behind GMT (0..-23), as SetZone takes them.
void AskRelativeZone(std::string& label, int& hoursBehind);
// Latitude on row 5, degrees north positive.
void AskLatitude(double& latitude);
// Longitude on row 6, degrees east positive, after erasing the latitude's help lines.
void AskLongitude(double& longitude);
// A position typed in: the latitude, then the longitude.
void AskUniqueLocation(const std::string& title, double& latitude, double& longitude);
// A sunspot number; a solar flux typed with F comes back converted.
void AskSunspot(const std::string& title, double& sunspot);
// A stored location by name, asked until the star file knows it: the star's
// Place, named as stored.  Nothing when cancelled (CancelFlag set).
std::optional<Place> AskStar(const std::string& title);

}  // namespace vespra
