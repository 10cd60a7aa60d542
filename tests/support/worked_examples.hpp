// The worked examples: places and dates with the figures the reports show
// for them. The unit tests and the end-to-end tests check the same table, so
// a figure is written down once.
#pragma once

#include <array>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// A coordinate as it is typed into the entry window: "51.5N", "0.1W", "0".
inline std::string TypedDegrees(double degrees, char positive, char negative) {
    std::ostringstream s;
    s << std::abs(degrees);
    if (degrees > 0) s << positive;
    if (degrees < 0) s << negative;
    return s.str();
}
inline std::string TypedLatitude(double lat) { return TypedDegrees(lat, 'N', 'S'); }
inline std::string TypedLongitude(double lon) { return TypedDegrees(lon, 'E', 'W'); }

// ---- the 24-hour MUF tables

struct MufExample {
    const char* name;
    int month, day;
    double sunspots;
    double latT, lonT, latR, lonR;     // transmitter and receiver
    const char* date;                  // as the report shows it
    std::array<const char*, 24> mufs;  // as the report shows them, 00 to 23 GMT

    std::vector<std::string> MufColumn() const { return {mufs.begin(), mufs.end()}; }
};

inline const MufExample MufExamples[] = {
    // A path of two control points.
    {"LondonToNewYork", 6, 15, 100, 51.5, -0.1, 40.7, -74.0, "JUN 15", {"21.0", "19.3", "17.5", "15.9", "15.6",
                                                                        "15.6", "16.6", "16.6", "17.9", "19.5",
                                                                        "20.8", "21.9", "22.8", "23.5", "24.1",
                                                                        "24.5", "24.9", "25.1", "25.1", "24.8",
                                                                        "24.4", "23.9", "23.1", "22.2"}},
    // A path of one control point.
    {"ParisToRome", 3, 15, 50, 48.9, 2.3, 41.9, 12.5, "MAR 15", {"4.8",  "4.6",  "4.5",  "4.4",  "4.3",  "7.3",
                                                                 "9.1",  "10.1", "10.8", "11.3", "11.6", "11.8",
                                                                 "11.8", "11.7", "11.5", "11.2", "10.7", "9.9",
                                                                 "8.8",  "6.5",  "6.0",  "5.6",  "5.3",  "5.0"}},
};
inline const MufExample& LondonToNewYork = MufExamples[0];

// The answers that ask the MUF command for the example, field by field: the
// month, the day, the sunspot number, and both ends as unique locations.
inline std::vector<std::string> MufAnswers(const MufExample& e) {
    std::ostringstream sunspots;
    sunspots << e.sunspots;
    return {std::to_string(e.month), std::to_string(e.day),       sunspots.str(),        "U" + TypedLatitude(e.latT),
            TypedLongitude(e.lonT),  "U" + TypedLatitude(e.latR), TypedLongitude(e.lonR)};
}

// Test lists name an example by its name, not by its bytes.
inline void PrintTo(const MufExample& e, std::ostream* os) { *os << e.name; }

// ---- the great-circle report

struct PathExample {
    const char* name;
    double lat1, lon1, lat2, lon2;
    int bearing, longPath;  // degrees; -1 where no direction exists ("--")
    int kilometres, nauticalMiles, statuteMiles;
};

inline const PathExample PathExamples[] = {
    {"NewYorkToLondon", 40, -74, 51, 0, 51, 231, 5641, 3046, 3505},
    {"LondonToNewYork", 51, 0, 40, -74, 288, 108, 5641, 3046, 3505},
    {"EastAlongTheEquator", 0, 0, 0, 90, 90, 270, 10000, 5400, 6214},
    {"WestAlongTheEquator", 0, 0, 0, -90, 270, 90, 10000, 5400, 6214},
    {"DueNorth", 0, 0, 10, 0, 0, 180, 1111, 600, 690},
    {"DueSouth", 10, 0, 0, 0, 180, 0, 1111, 600, 690},
    {"TokyoToNewYork", 35, 139, 40, -74, 25, 205, 11007, 5944, 6840},
    {"TheSamePoint", 40.7, -74, 40.7, -74, -1, -1, 0, 0, 0},
    {"Antipodes", 40, -74, -40, 106, -1, -1, 20000, 10800, 12427},
};
inline const PathExample& NewYorkToLondon = PathExamples[0];

inline void PrintTo(const PathExample& e, std::ostream* os) { *os << e.name; }

// The answers of both Where menus for the path's ends, as unique locations.
inline std::vector<std::string> PathAnswers(const PathExample& e) {
    return {"U" + TypedLatitude(e.lat1), TypedLongitude(e.lon1), "U" + TypedLatitude(e.lat2), TypedLongitude(e.lon2)};
}

// The answers joined, each ended by the key that ends a field.
inline std::string Keys(const std::vector<std::string>& answers, const std::string& enter) {
    std::string keys;
    for (const std::string& a : answers) keys += a + enter;
    return keys;
}

// A figure right-aligned in its field, "--" where there is none.
inline std::string FigureText(int value, std::size_t width) {
    const std::string text = value < 0 ? "--" : std::to_string(value);
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// The report's six lines of figures for a path.
inline std::vector<std::string> FigureLines(int bearing, int longPath, int km, int nm, int sm) {
    return {"Bearing is:" + FigureText(bearing, 4) + " Degrees",
            "LongPath is:" + FigureText(longPath, 4) + " Degrees",
            "Great Circle distance is:",
            FigureText(km, 6) + " kilometers",
            FigureText(nm, 6) + " nautical miles",
            FigureText(sm, 6) + " statute miles"};
}
inline std::vector<std::string> FigureLines(const PathExample& e) {
    return FigureLines(e.bearing, e.longPath, e.kilometres, e.nauticalMiles, e.statuteMiles);
}

// ---- the solution report

// Sunrise and sunset at a place on a day, with the clock's zone hours from
// GMT: the report's two columns, GMT over the zone's time, or "NO" over
// "PHENOMENON" when the event does not happen.
struct SolveExample {
    const char* name;
    double latitude, longitude;
    int month, day;
    int zoneHours;
    const char *riseGmt, *riseZone, *setGmt, *setZone;  // nullptr: no such event that day
};

inline const SolveExample SolveExamples[] = {
    {"NewYorkOnJanuaryFirst", 40.7, -74, 1, 1, -5, "12:20", "07:20", "21:39", "16:39"},
    {"NewYorkOnMidsummerDay", 40.7, -74, 6, 21, -5, "09:24", "04:24", "00:30", "19:30"},
    {"NewYorkAtMidwinter", 40.7, -74, 12, 22, -5, "12:16", "07:16", "21:32", "16:32"},
    {"LondonInJuly", 51.5, 0, 7, 19, 0, "04:04", "04:04", "20:07", "20:07"},
    {"SydneyInApril", -33.9, 151.2, 4, 10, 0, "20:13", "20:13", "07:39", "07:39"},
    {"EquatorInMarch", 0, 0, 3, 22, 0, "06:03", "06:03", "18:10", "18:10"},
    {"SeventyNorthInJune", 70, 20, 6, 21, 0, nullptr, nullptr, nullptr, nullptr},
    {"SeventyNorthInDecember", 70, 20, 12, 22, 0, nullptr, nullptr, nullptr, nullptr},
    {"NorthPoleInJune", 90, 0, 6, 21, 0, nullptr, nullptr, nullptr, nullptr},
};

inline void PrintTo(const SolveExample& e, std::ostream* os) { *os << e.name; }

// ---- the date a dialog offers from the loaded curve

// With a curve loaded, a date dialog offers the curve's month and day;
// Enter takes them. A day past the end of the month asked for is offered as
// that month's last day.
struct OfferedDate {
    const char* name;
    int curveMonth, curveDay;  // the loaded curve's date, as typed to load it
    double curveDate;          // the same date as the curve's day of the year
    int monthTyped;            // 0: Enter takes the offered month
    const char* monthPrompt;
    const char* dayPrompt;
    int month, day;     // the date taken
    const char* shown;  // as the reports show it
};

inline const OfferedDate OfferedDates[] = {
    {"TheCurvesOwnDate", 3, 10, 69, 0, "Month (3):", "Day (10):", 3, 10, "MAR 10"},
    {"ADayPastTheEndOfTheMonthAskedFor", 1, 31, 31, 2, "Month (1):", "Day (28):", 2, 28, "FEB 28"},
};

}  // namespace testing_support
