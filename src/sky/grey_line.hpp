// The grey line: when a place has the sun between the horizon and a twilight
// edge, and when two places have it so at once. Pure: instants are Unix
// seconds, GMT.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vespra::sky {

// The altitude of the sun's centre at sunrise and sunset, refraction and the
// sun's half width counted in: the grey line's upper edge.
inline constexpr double GreyLineHorizon = -0.833;

// The grey line's lower edge: how deep the sun may be below the horizon.
enum class TwilightEdge { Civil, Nautical, Astronomical };

// -6, -12 or -18 degrees.
double EdgeAltitude(TwilightEdge edge);

// "civil", "nautical", "astronomical".
const char* EdgeName(TwilightEdge edge);

// The sun's geometric altitude in degrees at a place (degrees north, east
// positive) and an instant: the sun of that instant (SunAt), the one solar
// computation the map's bands and the subsolar point come from too. An
// instant or a place the sun cannot be found for gives -90, a sun far below
// every edge.
double GreyLineSunAltitude(double latitude, double longitude, double unixSeconds);

// Which twilight a place is in: the morning's (the sun climbing towards
// sunrise) or the evening's (sinking after sunset).
enum class TwilightSide { Rise, Set };

struct GreyPlace {
    double latitude = 0;
    double longitude = 0;
};

// An interval when both places are in the grey line, each on one side
// throughout: a window in which one place passes its lowest or highest sun
// is two windows, end to end. The instants are to the second; `clippedStart`
// and `clippedEnd` tell that the window runs on before or after the span
// searched.
struct GreyWindow {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::array<TwilightSide, 2> side{TwilightSide::Rise, TwilightSide::Rise};
    bool clippedStart = false;
    bool clippedEnd = false;
};

// What a place's sun does over the span searched.
enum class PlaceSky {
    GreyLine,    // it enters the grey line at least once
    PolarDay,    // it stays above the horizon throughout
    PolarNight,  // it stays below the twilight edge throughout
};

struct GreyLineAnswer {
    std::vector<GreyWindow> windows;
    std::array<PlaceSky, 2> sky{PlaceSky::GreyLine, PlaceSky::GreyLine};
    // Empty when there are windows; else why not, in words: polar day or
    // polar night at a place, or no common window.
    std::string reason;
};

// The windows within `spanSeconds` of `start` (48 hours by default).
GreyLineAnswer MutualGreyLine(GreyPlace first, GreyPlace second, std::int64_t start, TwilightEdge edge,
                              std::int64_t spanSeconds = 48 * 3600);

// The windows that begin in the GMT day starting at `dayStart` (a midnight);
// a window may end the day after. Polar day and night are judged over that day.
GreyLineAnswer MutualGreyLineOnDay(GreyPlace first, GreyPlace second, std::int64_t dayStart, TwilightEdge edge);

// The windows for each pair of the three marks: 1 and 2, 1 and 3, 2 and 3.
struct MarkPairWindows {
    int first = 0;   // 1..3
    int second = 0;  // 1..3
    GreyLineAnswer answer;
};
std::array<MarkPairWindows, 3> MarkPairsGreyLine(const std::array<GreyPlace, 3>& marks, std::int64_t start,
                                                 TwilightEdge edge, std::int64_t spanSeconds = 48 * 3600);

// A time to the nearest minute: the instant the reports show.
std::int64_t NearestMinute(std::int64_t unixSeconds);

}  // namespace vespra::sky
