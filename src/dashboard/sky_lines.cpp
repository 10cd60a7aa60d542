// The sky's lines of the side panel: the sun and the moon of the instant, the
// grey-line windows of the marks' pairs, the moon's rise and set at each mark
// and the windows for a contact by way of the moon. Values in, text out.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dashboard/dashboard.hpp"
#include "platform/dos.hpp"
#include "sky/grey_line.hpp"
#include "sky/moon.hpp"
#include "sky/sun_position.hpp"
#include "text/text.hpp"

namespace vespra {
namespace {

constexpr std::int64_t Day = 86400;
// How far back and ahead the windows are looked for: back, so that one open
// now is shown with its start; ahead, so that one that begins within a day
// is seen to its end. An end beyond shows "--:--".
constexpr std::int64_t LookBack = Day / 2;
constexpr std::int64_t LookAhead = Day + Day / 2;

// The moon's phase is named at a quarter, new or full while its elongation
// lies within this many degrees of the quarter's (about 20 hours either
// side), and as a crescent or a gibbous moon between.
constexpr double NamedPhaseDegrees = 10;

// A line of pieces, at most `columns` wide: the pieces two blanks apart, and
// a piece that does not fit begins a line of its own, indented.
void AddFlowing(std::vector<std::string>& lines, const std::vector<std::string>& pieces, int columns) {
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 0));
    std::string line;
    auto flush = [&] {
        if (line.size() > width) line.resize(width);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    };
    for (const std::string& piece : pieces) {
        if (line.empty()) {
            line = piece;
        } else if (line.size() + 2 + piece.size() <= width) {
            line += "  " + piece;
        } else {
            flush();
            line = "   " + piece;
        }
    }
    if (!line.empty()) flush();
}

std::string Degrees(double value, char positive, char negative) {
    return RealText(std::fabs(value), 1, 1) + (value < 0 ? negative : positive);
}

std::string PointText(double latitude, double longitude) {
    return Degrees(latitude, 'N', 'S') + " " + Degrees(longitude, 'E', 'W');
}

std::string Mark(int slot) { return "L" + IntegerText(slot); }

// The GMT clock of an instant, to the nearest minute.
std::string GmtClock(std::int64_t instant) {
    const std::int64_t minute = sky::NearestMinute(instant);
    return TimeText(static_cast<double>(minute - dos::DayOfInstant(minute) * Day));
}

// A mark's wall clock at an instant, to the nearest minute, and its zone's
// abbreviation; its GMT clock when it has no zone.
struct WallClock {
    std::string clock, zone;
};

WallClock LocalClock(const LocationSlot& slot, const std::string& zone, std::int64_t instant) {
    const std::optional<LocalTime> local =
        LocalTimeAt(slot.latitude, slot.longitude, zone, sky::NearestMinute(instant));
    if (!local) return {GmtClock(instant), "GMT"};
    return {TimeText(local->hour * 3600.0 + local->minute * 60.0), local->abbreviation};
}

std::string LocalClockText(const LocationSlot& slot, const std::string& zone, std::int64_t instant) {
    const WallClock c = LocalClock(slot, zone, instant);
    return c.clock + " " + c.zone;
}

// How long until an instant: "in 3h20", "in 5 min"; "now" once it has come.
std::string Until(std::int64_t now, std::int64_t instant) {
    const std::int64_t minutes = (sky::NearestMinute(instant) - sky::NearestMinute(now)) / 60;
    if (minutes <= 0) return "now";
    if (minutes < 60) return "in " + IntegerText(static_cast<int>(minutes)) + " min";
    return "in " + IntegerText(static_cast<int>(minutes / 60)) + "h" + TwoDigitText(static_cast<int>(minutes % 60));
}

// An interval found by a search, its ends cut where the search was.
struct Interval {
    std::int64_t start = 0, end = 0;
    bool openStart = false, openEnd = false;
};

// "HH:MM-HH:MM" of an interval, "--:--" for an end the search cut.
std::string Span(const Interval& w, const std::string& start, const std::string& end) {
    return (w.openStart ? std::string("--:--") : start) + "-" + (w.openEnd ? std::string("--:--") : end);
}

// The span at a mark's wall clock: "01:31-03:37 BST", or with each end's
// zone when the clocks change between them ("00:40 GMT-02:10 BST").
std::string LocalSpan(const Interval& w, const LocationSlot& slot, const std::string& zone) {
    const WallClock start = LocalClock(slot, zone, w.start), end = LocalClock(slot, zone, w.end);
    if (start.zone == end.zone || w.openStart || w.openEnd)
        return Span(w, start.clock, end.clock) + " " + (w.openEnd ? start.zone : end.zone);
    return Span(w, start.clock + " " + start.zone, end.clock + " " + end.zone);
}

std::string GmtSpan(const Interval& w) { return Span(w, GmtClock(w.start), GmtClock(w.end)) + " GMT"; }

sky::TwilightEdge GreyEdge(NightEdge edge) {
    switch (edge) {
    case NightEdge::Horizon:  // the horizon bounds no grey line: the civil edge does
    case NightEdge::Civil: return sky::TwilightEdge::Civil;
    case NightEdge::Nautical: return sky::TwilightEdge::Nautical;
    case NightEdge::Astronomical: return sky::TwilightEdge::Astronomical;
    }
    return sky::TwilightEdge::Civil;
}

const char* EdgeWords(NightEdge edge) {
    switch (edge) {
    case NightEdge::Horizon: return "night edge horizon (grey line civil)";
    case NightEdge::Civil: return "night edge civil";
    case NightEdge::Nautical: return "night edge nautical";
    case NightEdge::Astronomical: return "night edge astronomical";
    }
    return "";
}

std::string PhaseName(const sky::MoonPosition& moon) {
    const double e = moon.elongationDeg;
    auto near = [e](double at) { return std::fabs(std::remainder(e - at, 360.0)) <= NamedPhaseDegrees; };
    if (near(0)) return "new moon";
    if (near(90)) return "first quarter";
    if (near(180)) return "full moon";
    if (near(270)) return "last quarter";
    const bool crescent = e < 90 || e > 270;
    return std::string(moon.waxing ? "waxing " : "waning ") + (crescent ? "crescent" : "gibbous");
}

// The next grey-line window of two marks that begins within a day, the
// windows that meet where a sun turns joined; or why there is none.
std::string GreyLineLine(const LocationSlotTable& slots, const DashboardOptions& options, int a, int b,
                         std::int64_t now, std::vector<std::string>& locals) {
    const LocationSlot &first = slots[a], &second = slots[b];
    const sky::GreyLineAnswer answer =
        sky::MutualGreyLine({first.latitude, first.longitude}, {second.latitude, second.longitude}, now - LookBack,
                            GreyEdge(options.nightEdge), LookBack + LookAhead);
    std::vector<Interval> joined;
    for (const sky::GreyWindow& w : answer.windows) {
        if (!joined.empty() && joined.back().end == w.start) {
            joined.back().end = w.end;
            joined.back().openEnd = w.clippedEnd;
        } else {
            joined.push_back({w.start, w.end, w.clippedStart, w.clippedEnd});
        }
    }
    const std::string label = "Grey " + Mark(a) + "-" + Mark(b);
    for (const Interval& w : joined) {
        if (w.end <= now || w.start >= now + Day) continue;
        const auto& zones = options.markZones;
        for (const int slot : {a, b})
            locals.push_back(Mark(slot) + " " + LocalSpan(w, slots[slot], zones[static_cast<std::size_t>(slot - 1)]));
        return label + " " + Until(now, w.start) + " " + GmtSpan(w);
    }
    std::string why;
    for (std::size_t i = 0; i < 2; ++i) {
        const sky::PlaceSky sky = answer.sky[i];
        if (sky == sky::PlaceSky::GreyLine) continue;
        why += std::string(why.empty() ? "" : ", ") + (sky == sky::PlaceSky::PolarDay ? "polar day" : "polar night") +
               " at " + Mark(i == 0 ? a : b);
    }
    return label + " " + (why.empty() ? "no common window today" : why);
}

// The moon's rise and set at a mark on its own calendar day (the GMT day
// when it has no zone), in the order they come.
std::vector<std::string> MoonRiseSetPieces(const LocationSlot& slot, const std::string& zone, int n, std::int64_t now) {
    const std::optional<LocalTime> local = LocalTimeAt(slot.latitude, slot.longitude, zone, now);
    const std::int64_t second = ((now % 60) + 60) % 60;
    const std::int64_t dayStart =
        local ? now - second - local->hour * 3600LL - local->minute * 60LL : dos::DayOfInstant(now) * Day;
    const sky::MoonRiseSet day = sky::MoonRiseSetOn(static_cast<double>(dayStart), slot.latitude, slot.longitude);
    const std::string label = Mark(n) + " moon";
    if (day.kind == sky::MoonDay::AlwaysUp) return {label + " up all day"};
    if (day.kind == sky::MoonDay::AlwaysDown) return {label + " down all day"};
    struct Event {
        std::optional<double> at;
        const char* verb;
        const char* none;
    };
    std::array<Event, 2> events{Event{}, Event{}};
    events[0] = {day.rises.empty() ? std::nullopt : std::optional<double>(day.rises.front()), "rises", "no rise"};
    events[1] = {day.sets.empty() ? std::nullopt : std::optional<double>(day.sets.front()), "sets", "no set"};
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        if (x.at && y.at) return *x.at < *y.at;
        return x.at.has_value() && !y.at;
    });
    std::vector<std::string> pieces;
    for (const Event& e : events) {
        const std::string text =
            e.at ? std::string(e.verb) + " " + LocalClockText(slot, zone, std::llround(*e.at)) : std::string(e.none);
        pieces.push_back(pieces.empty() ? label + " " + text : text);
    }
    return pieces;
}

// The next window within a day in which the moon is up at home and a DX.
std::string EmeLine(const LocationSlot& home, const LocationSlot& dx, int n, std::int64_t now) {
    const std::int64_t from = now - LookBack, to = now + LookAhead;
    const std::vector<sky::MoonWindow> windows =
        sky::MutualMoonWindows(static_cast<double>(from), static_cast<double>(to - from), home.latitude, home.longitude,
                               dx.latitude, dx.longitude);
    const std::string label = "EME L1-" + Mark(n);
    for (const sky::MoonWindow& m : windows) {
        const Interval w{std::llround(m.from), std::llround(m.to), m.from <= static_cast<double>(from),
                         m.to >= static_cast<double>(to)};
        if (w.end <= now || w.start >= now + Day) continue;
        return label + " " + Until(now, w.start) + " " + GmtSpan(w);
    }
    return label + " no window today";
}

}  // namespace

std::vector<std::string> SkyLines(const LocationSlotTable& slots, const DashboardOptions& options,
                                  std::int64_t unixSeconds, int columns) {
    const bool wide = columns >= 60;
    std::vector<std::string> lines;
    const double now = static_cast<double>(unixSeconds);

    if (const std::optional<sky::SunPosition> sun = sky::SunAt(now))
        AddFlowing(lines,
                   {std::string(wide ? "Sun over " : "Sun ") + PointText(sun->subsolarLatitude, sun->subsolarLongitude),
                    EdgeWords(options.nightEdge)},
                   columns);
    if (options.moon) {
        const sky::MoonPosition moon = sky::MoonAt(now);
        const std::string lit = IntegerText(static_cast<int>(std::lround(moon.illuminatedFraction * 100))) + "%";
        AddFlowing(lines,
                   {std::string(wide ? "Moon over " : "Moon ") +
                    PointText(moon.sublunarLatitudeDeg, moon.sublunarLongitudeDeg) + (wide ? ", " : " ") +
                    PhaseName(moon) + (wide ? ", " + lit + " lit" : " " + lit)},
                   columns);
    }

    constexpr std::array<std::array<int, 2>, 3> Pairs{{{1, 2}, {1, 3}, {2, 3}}};
    for (const auto& [a, b] : Pairs) {
        if (!slots[a].inUse || !slots[b].inUse) continue;
        std::vector<std::string> pieces;
        const std::string head = GreyLineLine(slots, options, a, b, unixSeconds, pieces);
        pieces.insert(pieces.begin(), head);
        AddFlowing(lines, pieces, columns);
    }

    if (!options.moon) return lines;
    for (int n = 1; n <= slots.Size(); ++n)
        if (slots[n].inUse)
            AddFlowing(lines,
                       MoonRiseSetPieces(slots[n], options.markZones[static_cast<std::size_t>(n - 1)], n, unixSeconds),
                       columns);
    if (slots[1].inUse)
        for (int n = 2; n <= slots.Size(); ++n)
            if (slots[n].inUse) AddFlowing(lines, {EmeLine(slots[1], slots[n], n, unixSeconds)}, columns);
    return lines;
}

}  // namespace vespra
