// The grey line of two places: each place's sun sampled along the span, its
// crossings of the horizon and of the twilight edge and its highest and
// lowest points found by bisection between the samples, and the pieces
// between them in which both places are in the grey line.
#include "sky/grey_line.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "sky/sun_position.hpp"

namespace vespra::sky {
namespace {

// Samples this far apart: the sun turns at most once between two of them,
// and each turn is looked for (a sun that grazes an edge crosses it twice
// there).
constexpr double StepSeconds = 300;

// The altitude's rate, degrees a second, by a central difference.
double Climb(GreyPlace p, double t) {
    return GreyLineSunAltitude(p.latitude, p.longitude, t + 1) - GreyLineSunAltitude(p.latitude, p.longitude, t - 1);
}

// The instant between lo and hi where g changes sign (g(lo) and g(hi) of
// opposite signs), to a tenth of a second.
template <typename G>
double Bisect(G g, double lo, double hi) {
    const bool lowNegative = g(lo) < 0;
    while (hi - lo > 0.1) {
        const double mid = 0.5 * (lo + hi);
        if ((g(mid) < 0) == lowNegative) lo = mid;
        else hi = mid;
    }
    return 0.5 * (lo + hi);
}

// The instants that cut a place's span into pieces where the place is
// either in or out of the grey line and its sun either climbs or sinks
// throughout; also the lowest and the highest altitude along the span.
struct PlaceCuts {
    std::vector<double> cuts;
    double lowest = 90;
    double highest = -90;
};

PlaceCuts CutsOf(GreyPlace p, double from, double to, double edge) {
    PlaceCuts out;
    const auto altitude = [p](double t) { return GreyLineSunAltitude(p.latitude, p.longitude, t); };
    std::vector<double> times, alts;
    for (double t = from;; t += StepSeconds) {
        times.push_back(std::min(t, to));
        alts.push_back(altitude(times.back()));
        if (t >= to) break;
    }
    auto note = [&out](double a) {
        out.lowest = std::min(out.lowest, a);
        out.highest = std::max(out.highest, a);
    };
    for (double a : alts) note(a);
    for (std::size_t i = 1; i < times.size(); ++i) {
        for (const double level : {GreyLineHorizon, edge}) {
            const double a = alts[i - 1] - level, b = alts[i] - level;
            if ((a < 0) != (b < 0))
                out.cuts.push_back(Bisect([&](double t) { return altitude(t) - level; }, times[i - 1], times[i]));
        }
        // A turn of the sun between the samples either side: its highest or
        // lowest point, found where the climb changes sign.
        if (i + 1 < times.size()) {
            const double before = alts[i] - alts[i - 1], after = alts[i + 1] - alts[i];
            if ((before < 0) != (after < 0)) {
                const auto climb = [p](double t) { return Climb(p, t); };
                const double lo = times[i - 1], hi = times[i + 1];
                const double turn = (climb(lo) < 0) != (climb(hi) < 0) ? Bisect(climb, lo, hi) : times[i];
                const double top = altitude(turn);
                out.cuts.push_back(turn);
                note(top);
                // Either side of the turn the sun is monotonic: each edge is
                // crossed at most once between the turn and a sample, which
                // finds a sun that just grazes an edge between two samples.
                const std::size_t other = turn < times[i] ? i - 1 : i + 1;
                for (const double level : {GreyLineHorizon, edge}) {
                    const auto g = [&](double t) { return altitude(t) - level; };
                    for (const std::size_t k : {i, other})
                        if ((top < level) != (alts[k] < level))
                            out.cuts.push_back(Bisect(g, std::min(turn, times[k]), std::max(turn, times[k])));
                }
            }
        }
    }
    return out;
}

bool InGreyLine(GreyPlace p, double t, double edge) {
    const double a = GreyLineSunAltitude(p.latitude, p.longitude, t);
    return a <= GreyLineHorizon && a >= edge;
}

PlaceSky SkyOf(const PlaceCuts& c, double edge) {
    if (c.lowest > GreyLineHorizon) return PlaceSky::PolarDay;
    if (c.highest < edge) return PlaceSky::PolarNight;
    return PlaceSky::GreyLine;
}

// The windows between from and to, to the second.
// `firstCuts` and `secondCuts` are the places' cuts over that span.
std::vector<GreyWindow> WindowsBetween(GreyPlace first, GreyPlace second, std::int64_t from, std::int64_t to,
                                       double edge, const PlaceCuts& firstCuts, const PlaceCuts& secondCuts) {
    const double f = static_cast<double>(from), t = static_cast<double>(to);
    std::vector<double> cuts = firstCuts.cuts;
    cuts.insert(cuts.end(), secondCuts.cuts.begin(), secondCuts.cuts.end());
    cuts.push_back(f);
    cuts.push_back(t);
    std::sort(cuts.begin(), cuts.end());
    std::vector<GreyWindow> windows;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const double a = cuts[i - 1], b = cuts[i];
        if (b - a < 0.5) continue;
        const double mid = 0.5 * (a + b);
        if (!InGreyLine(first, mid, edge) || !InGreyLine(second, mid, edge)) continue;
        const std::array<TwilightSide, 2> side{Climb(first, mid) > 0 ? TwilightSide::Rise : TwilightSide::Set,
                                               Climb(second, mid) > 0 ? TwilightSide::Rise : TwilightSide::Set};
        const auto start = static_cast<std::int64_t>(std::llround(a));
        const auto end = static_cast<std::int64_t>(std::llround(b));
        if (!windows.empty() && windows.back().end == start && windows.back().side == side) {
            windows.back().end = end;
        } else {
            windows.push_back({start, end, side, false, false});
        }
    }
    for (GreyWindow& w : windows) {
        w.clippedStart = w.start <= from;
        w.clippedEnd = w.end >= to;
    }
    return windows;
}

std::string SkyReason(PlaceSky sky, int place) {
    const std::string at = " at place " + std::to_string(place);
    switch (sky) {
    case PlaceSky::PolarDay: return "polar day" + at + ": the sun stays above the horizon, no grey line";
    case PlaceSky::PolarNight: return "polar night" + at + ": the sun stays below the twilight edge, no grey line";
    case PlaceSky::GreyLine: break;
    }
    return "";
}

void Explain(GreyLineAnswer& answer, const char* none) {
    if (!answer.windows.empty()) return;
    for (int i = 0; i < 2; ++i) {
        const std::string r = SkyReason(answer.sky[static_cast<std::size_t>(i)], i + 1);
        if (r.empty()) continue;
        if (!answer.reason.empty()) answer.reason += "; ";
        answer.reason += r;
    }
    if (answer.reason.empty()) answer.reason = none;
}

}  // namespace

double EdgeAltitude(TwilightEdge edge) {
    switch (edge) {
    case TwilightEdge::Civil: return -6;
    case TwilightEdge::Nautical: return -12;
    case TwilightEdge::Astronomical: return -18;
    }
    return -6;
}

const char* EdgeName(TwilightEdge edge) {
    switch (edge) {
    case TwilightEdge::Civil: return "civil";
    case TwilightEdge::Nautical: return "nautical";
    case TwilightEdge::Astronomical: return "astronomical";
    }
    return "civil";
}

double GreyLineSunAltitude(double latitude, double longitude, double unixSeconds) {
    const std::optional<SunPosition> sun = SunAt(unixSeconds);
    if (!sun) return -90;
    return SunAltitude(*sun, latitude, longitude).value_or(-90);
}

GreyLineAnswer MutualGreyLine(GreyPlace first, GreyPlace second, std::int64_t start, TwilightEdge edge,
                              std::int64_t spanSeconds) {
    const double level = EdgeAltitude(edge);
    const std::int64_t end = start + std::max<std::int64_t>(spanSeconds, 60);
    const double f = static_cast<double>(start), t = static_cast<double>(end);
    const PlaceCuts firstCuts = CutsOf(first, f, t, level), secondCuts = CutsOf(second, f, t, level);
    GreyLineAnswer answer;
    answer.windows = WindowsBetween(first, second, start, end, level, firstCuts, secondCuts);
    answer.sky = {SkyOf(firstCuts, level), SkyOf(secondCuts, level)};
    Explain(answer, "no common window: the two places are never in the grey line at once");
    return answer;
}

GreyLineAnswer MutualGreyLineOnDay(GreyPlace first, GreyPlace second, std::int64_t dayStart, TwilightEdge edge) {
    const double level = EdgeAltitude(edge);
    // A day either side, so that a window that begins in the day is seen
    // whole and one that began the day before is known as such.
    const double from = static_cast<double>(dayStart - 86400), to = static_cast<double>(dayStart + 2 * 86400);
    GreyLineAnswer answer;
    for (const GreyWindow& w : WindowsBetween(first, second, dayStart - 86400, dayStart + 2 * 86400, level,
                                              CutsOf(first, from, to, level), CutsOf(second, from, to, level)))
        if (!w.clippedStart && w.start >= dayStart && w.start < dayStart + 86400) answer.windows.push_back(w);
    const double f = static_cast<double>(dayStart), t = f + 86400;
    answer.sky = {SkyOf(CutsOf(first, f, t, level), level), SkyOf(CutsOf(second, f, t, level), level)};
    Explain(answer, "no common window starts that day: the two places are not in the grey line at once");
    return answer;
}

std::array<MarkPairWindows, 3> MarkPairsGreyLine(const std::array<GreyPlace, 3>& marks, std::int64_t start,
                                                 TwilightEdge edge, std::int64_t spanSeconds) {
    return {MarkPairWindows{1, 2, MutualGreyLine(marks[0], marks[1], start, edge, spanSeconds)},
            MarkPairWindows{1, 3, MutualGreyLine(marks[0], marks[2], start, edge, spanSeconds)},
            MarkPairWindows{2, 3, MutualGreyLine(marks[1], marks[2], start, edge, spanSeconds)}};
}

std::int64_t NearestMinute(std::int64_t unixSeconds) {
    const std::int64_t shifted = unixSeconds + 30;
    const std::int64_t minutes = shifted >= 0 ? shifted / 60 : -((-shifted + 59) / 60);
    return minutes * 60;
}

}  // namespace vespra::sky
