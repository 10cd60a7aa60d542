// Data entry: the entry window, the message line, the parsing of typed
// values and the dialogs that ask for them.
#pragma once

#include <string>
#include <string_view>

#include "platform/kit.hpp"
#include "screen/screen.hpp"

namespace vespra {

// InvalidFlag, the verdict of the last parse, is one of the shared flags of screen/.
// What was typed in the last field (at most 80 characters).
extern std::string InputBuffer;
// The entry window's rectangle in device pixels; its top is the rule under the title.
extern kit::Rect EntryWindowRect;

// Clears and frames the entry window inside MenuArea and writes the title
// (at most 80 characters) over a rule; rows count from that rule.
void OpenEntryWindow(const std::string& title);
// One line of text on a row of the entry window.
void WriteWindowLine(int row, const std::string& text);
// Writes the prompt on the row and collects what is typed after it: letters
// (upper case), digits, "+", "-", "." and blanks, at most 80; Backspace takes
// the last one back.  Enter sets DoneFlag, F9 sets CancelFlag; other keys are
// ignored.  Clears DoneFlag first.  Returns the text also when cancelled.
std::string EditField(int row, const std::string& prompt);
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
// Each looks only at the first 20 characters of the text, clears InvalidFlag
// on entry and sets it when it refuses the text; the value returned then has
// no meaning.  A default above 0 is returned, valid, for an empty text; a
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
// A day of the month (1..12): 1 to 31, 30 or 28 (never February 29th).
int ParseDay(std::string_view text, int defaultDay, int month);

}  // namespace vespra
