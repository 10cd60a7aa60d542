// Text of numbers: the one place where numbers, dates, clock times and
// positions become text, so that they look the same on every screen.
//
// Everything here is a pure function of its arguments.  Texts are limited
// in length: every result holds at most NumberTextMax characters (a longer
// result is cut), except TrimBlanks, whose input and result hold up to
// TrimTextMax.
//
// Calendar: a day of year is a real whose whole part counts days from
// 1 (January 1) to 365 (December 31).  February always has 28 days; there
// are no leap years.  A fraction of a day may ride along; the text
// operations ignore it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/one_based.hpp"

namespace vespra {

// Longest result of the operations below.
inline constexpr std::size_t NumberTextMax = 20;
// Longest text TrimBlanks works on (its input is cut to this first).
inline constexpr std::size_t TrimTextMax = 80;

// One month of the calendar without leap years.
struct MonthEntry {
    std::string_view text;  // three capitals and a blank: "JAN "
    int days;               // length of the month
    int firstDay;           // day of year of the 1st
    int lastDay;            // day of year of the last day
};

inline constexpr int DaysInYear = 365;

// Months 1 to 12.
inline constexpr OneBased<MonthEntry, 12> MonthTable{std::array<MonthEntry, 12>{{
    {"JAN ", 31, 1, 31},
    {"FEB ", 28, 32, 59},
    {"MAR ", 31, 60, 90},
    {"APR ", 30, 91, 120},
    {"MAY ", 31, 121, 151},
    {"JUN ", 30, 152, 181},
    {"JUL ", 31, 182, 212},
    {"AUG ", 31, 213, 243},
    {"SEP ", 30, 244, 273},
    {"OCT ", 31, 274, 304},
    {"NOV ", 30, 305, 334},
    {"DEC ", 31, 335, 365},
}}};

// A day as entered: month 1..12 and day 1..31.
struct MonthDay {
    int month = 1;
    int day = 1;
};

// Days in the month (1..12); 0 for any other month number, so that a day
// check of the form 1 <= day <= MonthLength(month) also rejects the month.
int MonthLength(int month);

// The text (cut to TrimTextMax) without leading and trailing blanks (space
// characters).  Inner blanks stay; a text of blanks only gives "".
std::string TrimBlanks(std::string_view text);

// Decimal digits of n with "-" in front when negative; no blanks.  The
// callers stay in the 16-bit range, but any int is written correctly.
std::string IntegerText(int n);

// x in fixed-point notation with `decimals` digits after a "." (no "." for
// 0 decimals), "-" in front when x is negative (even when the digits round
// to zero: -0.04 with 1 decimal gives "-0.0"), no blanks.  The magnitude is
// taken to 11 significant decimal digits and then rounded half away from
// zero on the first dropped digit: 12.25 -> "12.3", 0.15 -> "0.2",
// -44.5 -> "-45".  `width` only pads with leading blanks, which are trimmed
// again, so it never changes the result.  Negative decimals count as 0 and
// more than 80 as 80.  NaN gives "NAN", infinities "INF" and "-INF".
std::string RealText(double x, int width, int decimals);

// IntegerText of n, with a "0" in front when n is 0 to 9: 0 -> "00",
// 9 -> "09", 100 -> "100".  A negative n (never produced by the callers)
// gets no "0": -5 -> "-5".
std::string TwoDigitText(int n);
// A zone's offset from GMT in seconds as "+05:45", "-04:00", "+00:00".
std::string ZoneOffsetText(int seconds);

// The day of year of a day in a month: day plus the lengths of months
// 1 to month - 1.  No check: a month of 1 or less adds nothing, a month past
// 12 adds the whole year.
double DayOfYear(int month, int day);

// Splits a day of year; n is its whole part, truncated toward zero.
// n = 0 sets month and day to 0 (no date); n in 1..365 sets the month that
// holds n and the day within it; any other n (and NaN) leaves both as they
// were.
void MonthAndDay(double dayOfYear, int& month, int& day);

// Month text and two-digit day of month of the whole part of a day of year:
// 69 -> "MAR 10", 59.99 -> "FEB 28".  A whole part outside 1..365 (or NaN)
// gives "".
std::string DateText(double dayOfYear);

// "HH:MM" of a time of day in seconds, hours and minutes truncated (never
// rounded): 599.9 -> "00:09".  A time of 24 hours or more keeps counting
// hours ("25:00"), up to 32767 hours; anything beyond shows as "32767:59".
// Negative times and NaN show as "00:00".
std::string TimeText(double seconds);

// Whole degrees of the magnitude (rounded as RealText) right-aligned in a
// field of 2, then "N" for a latitude above 0, "S" below 0, nothing for
// exactly 0.  The letter follows the unrounded value: 40.7 -> "41N",
// 0.3 -> " 0N", -0.4 -> " 0S", 0 -> " 0".
std::string LatitudeText(double latitude);

// As LatitudeText with a field of 3 and "E" or "W": -74 -> " 74W",
// 7.5 -> "  8E", -179.6 -> "180W", 0 -> "  0".
std::string LongitudeText(double longitude);

}  // namespace vespra
