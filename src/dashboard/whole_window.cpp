// The dashboard on the whole window: while the display waits, the window
// shows the sky of the minute at its own size (the map, the twilights, the
// sun and the moon, the marks and their paths) with the dashboard's lines in
// a panel beside or below it. Any key the display gives up on brings the
// specified screens back as they are.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dashboard/dashboard.hpp"
#include "disk/disk.hpp"
#include "display/display.hpp"
#include "locations/locations.hpp"
#include "platform/canvas.hpp"
#include "platform/dos.hpp"
#include "skyview/skyview.hpp"
#include "text/text.hpp"
#include "world/map_cells.hpp"

namespace vespra {

namespace {

// What the picture is painted from: the options and the instant of the
// painting (a painting within a minute shows that minute).
struct WholeWindowState {
    DashboardOptions options;
    std::int64_t instant = 0;
    bool showing = false;   // the window shows this picture
    std::string atlasFile;  // the world map's file, read when the sky is first shown
    std::vector<std::pair<std::string, std::vector<SceneLine>>> lines;  // made for a key (LinesMadeFor)
};

WholeWindowState Whole;

constexpr std::array<const char*, 12> MonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Heading(std::int64_t instant) {
    const long days = dos::DayOfInstant(instant);
    const dos::Date d = dos::CivilFromDays(days);
    const double second = static_cast<double>(instant - static_cast<std::int64_t>(days) * 86400);
    return TwoDigitText(d.day) + " " + MonthNames[static_cast<std::size_t>(std::clamp(d.month, 1, 12) - 1)] + " " +
           IntegerText(d.year) + "  " + TimeText(second) + " GMT";
}

bool Begins(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

// What gives way first on a small panel (the highest rank): the notes and
// the sun's and moon's points, then the moon's rise and set, the EME
// windows, the sunrise and the MUF of a narrow panel; a mark's time, the
// beam and the grey-line windows last. A line carried on from the one
// before (indented) goes with it.
int Rank(const std::string& line, int before) {
    if (line.size() >= 2 && line[0] == 'L' && line[1] >= '1' && line[1] <= '3')
        return Begins(line.substr(2), " moon") ? 4 : 0;
    if (Begins(line, "   beam")) return 1;
    if (Begins(line, "   rise") || Begins(line, "   MUF")) return 2;
    if (Begins(line, "   mark")) return 3;
    if (Begins(line, "Grey")) return 1;
    if (Begins(line, "EME")) return 3;
    if (Begins(line, "Sun ") || Begins(line, "Moon ")) return 5;
    if (Begins(line, "MUF:")) return 6;
    if (Begins(line, " ")) return before;
    return 0;
}

std::vector<SceneLine> MakePanelLines(int columns) {
    std::vector<SceneLine> lines;
    lines.push_back({Heading(Whole.instant), true});
    const std::vector<MarkFigures> figures = DashboardFigures(LocationSlots(), Whole.options, Whole.instant);
    // A column of some 70 characters or more takes the strip's wide lines, which
    // keep within 76 (a mark's name is cut to 20).
    const int stripColumns = columns >= 76 ? 80 : columns;
    std::vector<std::string> texts = DashboardLines(figures, Whole.options, stripColumns);
    for (std::string& line : SkyLines(LocationSlots(), Whole.options, Whole.instant, columns))
        texts.push_back(std::move(line));
    int rank = 0;
    for (std::string& text : texts) {
        rank = Rank(text, rank);
        lines.push_back({std::move(text), false, rank});
    }
    return lines;
}

// The lines take some milliseconds (the grey-line and moon searches): made
// once a minute for each width a painting asks for.
std::vector<SceneLine> PanelLines(int columns) {
    const std::string key = LinesMadeFor(Whole.instant, columns);
    for (const auto& [madeFor, lines] : Whole.lines)
        if (madeFor == key) return lines;
    if (Whole.lines.size() >= 4) Whole.lines.erase(Whole.lines.begin());
    Whole.lines.emplace_back(key, MakePanelLines(columns));
    return Whole.lines.back().second;
}

void PaintWholeWindow(const canvas::Target& target) {
    Whole.instant = DashboardNow();
    SkyScene scene;
    scene.unixSeconds = Whole.instant;
    // The map turned as the display's: its left edge at the turned column one.
    scene.centreLongitude = -CurrentMapView().globeRotation * 360.0 / MapColumns;
    scene.nightEdge = Whole.options.nightEdge;
    scene.twilightBands = Whole.options.twilightBands;
    scene.moon = Whole.options.moon;
    const LocationSlotTable& slots = LocationSlots();
    for (int n = 1; n <= slots.Size(); ++n)
        if (slots[n].inUse) scene.marks.push_back({n, slots[n].latitude, slots[n].longitude});
    const LocationSlot& home = slots[1];
    for (int n = 2; n <= slots.Size() && home.inUse; ++n) {
        const LocationSlot& dx = slots[n];
        if (!dx.inUse) continue;
        if (Whole.options.longPath)
            scene.paths.push_back(
                {GreatCirclePoints(home.latitude, home.longitude, dx.latitude, dx.longitude, 0.5, PathWay::Long),
                 true});
        if (Whole.options.shortPath)
            scene.paths.push_back(
                {GreatCirclePoints(home.latitude, home.longitude, dx.latitude, dx.longitude, 0.5, PathWay::Short),
                 false});
    }
    scene.lines = PanelLines;
    PaintSky(target, scene);
}

}  // namespace

void ShowWholeWindow(const DashboardOptions& options, bool on) {
    if (!(options == Whole.options)) Whole.lines.clear();
    Whole.options = options;
    if (const std::string name = DataDiskFile("WORLD.VEC"); on && options.wholeWindow && name != Whole.atlasFile) {
        Whole.atlasFile = name;
        std::string path, error;
        std::optional<Atlas> atlas;
        if (dos::ResolveName(name, path) == dos::NameFound::Present) atlas = LoadAtlasFile(path, error);
        else error = "no " + name + " file";
        // Without the map the sky is shaded over the sea alone, and the panel says why.
        const bool read = atlas.has_value();
        SetSkyAtlas(std::move(atlas), read ? std::string() : "World map: " + error);
    }
    // Only the picture shown here is taken away again: a picture someone else
    // shows stays.
    if (on && options.wholeWindow) {
        canvas::Show(PaintWholeWindow);
        Whole.showing = true;
    } else if (Whole.showing) {
        canvas::Show(nullptr);
        Whole.showing = false;
    }
}

void RepaintWholeWindow() {
    if (Whole.showing) canvas::Repaint();
}

}  // namespace vespra
