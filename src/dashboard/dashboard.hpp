// The live dashboard: what a ham keeps open all day beside the map. Below
// the specified screen, a strip gives each marked place its local time,
// today's sunrise and sunset there, and for each DX (L2, L3) the beam
// heading and distance from home (L1) with the MUF of this hour and the
// bands open below it; on the map, the short and the long path from home.
// The specified screens are left exactly as they are: the strip lies in
// rows the kit adds below them, and the path is a layer of the display's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "locations/locations.hpp"
#include "skyview/skyview.hpp"
#include "world/great_circle.hpp"
#include "world/map_cells.hpp"

namespace vespra {

enum class DistanceUnit { Kilometres, Miles };

// What the user's settings choose for the dashboard.
struct DashboardOptions {
    bool shortPath = true;  // the short path from home to each DX on the map
    bool longPath = true;   // and the long path, in a style of its own
    bool localTimes = true;
    bool sunTimes = true;
    bool mufBands = true;
    DistanceUnit units = DistanceUnit::Kilometres;
    double sunspots = 100;  // the sunspot number the MUF of "now" is for
    // Each mark's zone: "auto" (the zone of its position) or a zone's name.
    std::array<std::string, 3> markZones{"auto", "auto", "auto"};
    // The zone the clock shows, kept to its daylight saving; empty: the
    // clock's zone as the menus set it.
    std::string clockZone;
    // The sky: which edge counts as night on the map and bounds the grey
    // line (the horizon bounds none: the grey line then ends at the civil
    // edge), whether the twilight bands are drawn apart, whether the moon and
    // its lines are shown.
    NightEdge nightEdge = NightEdge::Civil;
    bool twilightBands = true;
    bool moon = true;
    // The live view fills the window; off, the specified screen with the
    // strip below it.
    bool wholeWindow = true;
    bool operator==(const DashboardOptions&) const = default;
};

// ---- the figures of a mark, as values

// A mark's local civil time at an instant.
struct LocalTime {
    int hour = 0, minute = 0;
    int year = 1970, month = 1, day = 1;  // the local date
    std::int32_t offsetSeconds = 0;       // local minus UTC
    std::string abbreviation;             // as the zone database gives it: "EDT", "+0545"
    std::string zone;                     // the zone's name
    bool atSea = false;                   // a nautical zone: no land zone at the position
};

// The local time of a position at a Unix instant in the zone the setting
// names ("auto": the zone of the position), or nothing when it cannot be
// told (an unknown zone name, no zone data).
std::optional<LocalTime> LocalTimeAt(double latitude, double longitude, const std::string& zoneSetting,
                                     std::int64_t unixSeconds);

// The amateur bands from 80 m to 10 m: their names and lower edges (MHz).
struct Band {
    const char* name;
    double lowerMHz;
};
// Those whose lower edge lies below the MUF.
std::vector<Band> BandsBelow(double mufMHz);

struct MarkFigures {
    int slot = 0;  // 1..3
    std::string name;
    std::optional<LocalTime> local;
    // Today's sunrise and sunset there, local time in seconds of the day;
    // nothing when the sun does not rise or set that day.
    std::optional<double> sunrise, sunset;
    // For a DX with home marked: the path from home.
    bool fromHome = false;
    GreatCircle path;
    std::optional<double> mufMHz;  // this hour's, from home to the DX
};

// The figures of every slot in use at a Unix instant, home (slot 1) first.
std::vector<MarkFigures> DashboardFigures(const LocationSlotTable& slots, const DashboardOptions& options,
                                          std::int64_t unixSeconds);

// The strip's lines for the figures: `columns` characters wide at most (80
// in the 640 layout, 40 in the 320), in order, each as it is drawn.
std::vector<std::string> DashboardLines(const std::vector<MarkFigures>& figures, const DashboardOptions& options,
                                        int columns);

// The sky's lines for the live view's side panel, at a Unix instant, each
// at most `columns` characters (the panel is 40 or more): the subsolar
// point; the sublunar point, the moon's phase and how much of it is lit;
// for each pair of the marks in use the next mutual grey-line window within
// a day (GMT and each end's wall clock) or why there is none; the moon's
// rise and set at each mark on its own calendar day; for home and each DX
// the next window with the moon up at both. The moon's lines only when the
// options show the moon.
std::vector<std::string> SkyLines(const LocationSlotTable& slots, const DashboardOptions& options,
                                  std::int64_t unixSeconds, int columns);

// ---- on the screen

// What a set of lines is made for: the minute of an instant, the width and
// every slot's mark; lines kept for the same text need not be made again.
std::string LinesMadeFor(std::int64_t unixSeconds, int columns);

// Rows the strip takes below the device's screen in a layout.
int DashboardRows(bool hiRes);
// The instant the program's clock reads now: the DOS date and time with the
// clock's correction, as Unix seconds.
std::int64_t DashboardNow();
// The short and the long path from home (L1) to each DX on the map, as the
// options ask: the dashboard's layer of the display.
void DrawDashboardPaths(const MapView& view, const DashboardOptions& options);
// The dashboard on: its options kept, its strip and path handed to the
// display as its extras. The kit must have its rows below (DashboardRows).
void StartDashboard(const DashboardOptions& options);
// The whole window shows the sky of the minute while `on` and the options
// ask for it, the specified screens again otherwise.
void ShowWholeWindow(const DashboardOptions& options, bool on);
// The sky painted again when the window shows it (a new minute).
void RepaintWholeWindow();

}  // namespace vespra
