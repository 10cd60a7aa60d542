// The dashboard on the screen: its strip below the device's screen and its
// paths on the map, handed to the display as its extras.
#include "dashboard/dashboard.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "civil/civil.hpp"
#include "clock/clock.hpp"
#include "disk/disk.hpp"
#include "display/display.hpp"
#include "platform/dos.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "zones/zones.hpp"

namespace vespra {

namespace {

// The dashboard's options and the minute its strip was drawn for.
struct DashboardState {
    DashboardOptions options;
    std::int64_t drawnMinute = -1;
    std::string zoneTable;  // the zone table's file, named to the zone look-up once
    // The strip's lines and what they were worked out for: the minute, the
    // width and the slots; a redraw within the minute draws them again.
    std::string linesFor;
    std::vector<std::string> lines;
};

DashboardState Dashboard;

constexpr int StripMargin = 4;

void DrawStrip() {
    // The whole window, when it shows the sky, shows the new minute too.
    RepaintWholeWindow();
    const kit::Window& strip = BelowScreen();
    if (strip.height <= 0) return;
    SelectDisplayWindow(strip);
    kit::BackColour(ColourTable()[PanelBack]);
    kit::EraseRect(kit::WindowRect());
    const std::int64_t now = DashboardNow();
    Dashboard.drawnMinute = now / 60;
    const int columns = strip.width / kit::TextWidth("M");
    const std::string key = LinesMadeFor(now, columns);
    if (key != Dashboard.linesFor) {
        Dashboard.lines =
            DashboardLines(DashboardFigures(LocationSlots(), Dashboard.options, now), Dashboard.options, columns);
        Dashboard.linesFor = key;
    }
    const std::vector<std::string>& lines = Dashboard.lines;
    kit::TextAlign(kit::AlignLeft, kit::AlignTop);
    const int height = kit::TextHeight();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int y = StripMargin / 2 + 1 + static_cast<int>(i) * height;
        if (y + height - 1 > strip.height) break;
        const std::string& line = lines[i];
        // A mark's label in the panels' label colour, the rest in their value colour.
        const bool labelled = line.size() > 2 && line[0] == 'L' && line[1] >= '1' && line[1] <= '3';
        kit::MoveTo(1, y);
        kit::PenColour(ColourTable()[labelled ? PanelLabel : PanelValue]);
        if (labelled) {
            kit::DrawText(line.substr(0, 2));
            kit::PenColour(ColourTable()[PanelValue]);
            kit::MoveTo(1 + kit::TextWidth("L1"), y);
            kit::DrawText(line.substr(2));
        } else {
            kit::DrawText(line);
        }
    }
}

// The clock's zone as the settings name it, with its daylight saving of
// now: its abbreviation in the panel's four characters ("+0545" as "+545")
// and its offset.
void FollowClockZone() {
    if (Dashboard.options.clockZone.empty()) return;
    const civil::CivilAnswer now = civil::CivilTimeAt(Dashboard.options.clockZone, DashboardNow());
    if (!now.time) return;
    std::string label = now.time->abbreviation;
    if (label.size() == 5 && (label[0] == '+' || label[0] == '-') && label[1] == '0') label.erase(1, 1);
    ClockStateRecord clock = ClockState();
    clock.zoneLabel = label.substr(0, 4);
    clock.zoneSeconds = now.time->offsetSeconds;
    SetClockState(clock);
}

bool NewMinute() {
    if (DashboardNow() / 60 == Dashboard.drawnMinute) return false;
    FollowClockZone();
    return true;
}

void DrawPaths(const MapView& view) { DrawDashboardPaths(view, Dashboard.options); }

void Shown(bool on) { ShowWholeWindow(Dashboard.options, on); }

}  // namespace

std::string LinesMadeFor(std::int64_t unixSeconds, int columns) {
    std::string key = std::to_string(unixSeconds / 60) + " " + std::to_string(columns);
    for (const LocationSlot& slot : LocationSlots())
        key += slot.inUse ? "|" + slot.name + "|" + std::to_string(slot.latitude) + "|" + std::to_string(slot.longitude)
                          : "|-";
    return key;
}

int DashboardRows(bool hiRes) { return hiRes ? 6 * 14 + StripMargin * 2 : 11 * 8 + StripMargin; }

std::int64_t DashboardNow() {
    double correction = ClockState().clockCorrection;
    // A correction beyond a few centuries means nothing for the wall clock.
    if (!std::isfinite(correction) || std::fabs(correction) > 1e10) correction = 0;
    return dos::SecondsSinceEpoch() + static_cast<std::int64_t>(std::floor(correction));
}

void StartDashboard(const DashboardOptions& options) {
    // The zone table is read at the first look-up that needs it, once.
    if (const std::string name = DataDiskFile("ZONES.DAT"); name != Dashboard.zoneTable) {
        LoadZoneTable(name);
        Dashboard.zoneTable = name;
    }
    if (!(options == Dashboard.options)) Dashboard.linesFor.clear();
    Dashboard.options = options;
    Dashboard.drawnMinute = -1;
    FollowClockZone();
    SetDisplayExtras({DrawPaths, DrawStrip, NewMinute, Shown});
}

}  // namespace vespra
