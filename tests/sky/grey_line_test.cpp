// The grey line of two places: the windows found by stepping and bisection
// against a plain minute-by-minute scan of the same altitude, the sides, and
// the reasons when there is no window.
#include "sky/grey_line.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vespra::sky {
namespace {

constexpr std::int64_t June21 = 1782000000;  // 2026-06-21 00:00 GMT
constexpr std::int64_t March20 = 1773964800;
constexpr std::int64_t December21 = 1797811200;
constexpr std::int64_t January15 = 1799971200;  // 2027

const GreyPlace London{51.5, -0.13}, NewYork{40.7, -74.0}, Tromso{69.65, 18.96}, Svalbard{80.0, 15.0};
const GreyPlace Suva{-18.14, 178.44}, Nukualofa{-21.13, -175.2};

struct Run {
    std::int64_t start, end;  // the first and the last minute found in
};

// Every minute of the span, both places' sun looked at directly.
std::vector<Run> ScanMinutes(GreyPlace a, GreyPlace b, std::int64_t from, std::int64_t to, TwilightEdge edge) {
    const double low = EdgeAltitude(edge);
    auto in = [&](GreyPlace p, std::int64_t t) {
        const double alt = GreyLineSunAltitude(p.latitude, p.longitude, static_cast<double>(t));
        return alt <= GreyLineHorizon && alt >= low;
    };
    std::vector<Run> runs;
    bool open = false;
    for (std::int64_t t = from; t <= to; t += 60) {
        const bool both = in(a, t) && in(b, t);
        if (both && !open) runs.push_back({t, t});
        if (both) runs.back().end = t;
        open = both;
    }
    return runs;
}

// The windows with those that meet end to end (where a place's sun turns)
// joined, as a scan that knows nothing of sides sees them.
std::vector<GreyWindow> Joined(const std::vector<GreyWindow>& windows) {
    std::vector<GreyWindow> out;
    for (const GreyWindow& w : windows)
        if (!out.empty() && out.back().end == w.start) out.back().end = w.end;
        else out.push_back(w);
    return out;
}

// A window's true start lies after the last minute out and no later than
// the first minute in, its true end no earlier than the last minute in and
// before the first minute out. The windows are given to the nearest second,
// so an edge a fraction of a second past a whole minute is written on that
// minute: the outer bounds allow the rounding.
void ExpectScanAgrees(GreyPlace a, GreyPlace b, std::int64_t from, std::int64_t to, TwilightEdge edge,
                      const std::vector<GreyWindow>& windows) {
    constexpr std::int64_t Rounding = 1;
    const std::vector<GreyWindow> joined = Joined(windows);
    const std::vector<Run> runs = ScanMinutes(a, b, from, to, edge);
    ASSERT_EQ(joined.size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_LE(joined[i].start, runs[i].start) << i;
        EXPECT_GT(joined[i].start + Rounding, runs[i].start - 60) << i;
        EXPECT_GE(joined[i].end, runs[i].end) << i;
        EXPECT_LT(joined[i].end - Rounding, runs[i].end + 60) << i;
    }
}

std::string Hm(std::int64_t t) {
    const std::int64_t m = NearestMinute(t) % 86400 / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(m / 60), static_cast<int>(m % 60));
    return text;
}

// The windows over 48 hours agree with the minute scan, for pairs that
// have them and pairs that do not, across the date line and at one place.
TEST(GreyLine, WindowsAgreeWithAMinuteScan) {
    struct Case {
        const char* name;
        GreyPlace a, b;
        std::int64_t start;
        TwilightEdge edge;
        std::size_t windows;  // over the 48 hours, joined
    };
    const Case cases[] = {
        {"London-New York, June, civil", London, NewYork, June21, TwilightEdge::Civil, 0},
        {"London-New York, June, astronomical", London, NewYork, June21, TwilightEdge::Astronomical, 2},
        {"London-New York, January, nautical", London, NewYork, January15, TwilightEdge::Nautical, 0},
        {"Suva-Nukualofa across the date line", Suva, Nukualofa, June21, TwilightEdge::Nautical, 4},
        {"London with itself", London, London, January15, TwilightEdge::Civil, 4},
        {"either side of the date line", GreyPlace{10, 179.99}, GreyPlace{10, -179.99}, March20, TwilightEdge::Civil,
         4},
        {"Tromso in June", Tromso, London, June21, TwilightEdge::Civil, 0},
        // The sun dips under the horizon for two and a half minutes the
        // first midnight, less than the step between samples, and is under
        // it again as the span ends.
        {"a sun that grazes the horizon", GreyPlace{65.73, 0}, GreyPlace{65.73, 0}, June21, TwilightEdge::Civil, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GreyLineAnswer answer = MutualGreyLine(c.a, c.b, c.start, c.edge);
        ExpectScanAgrees(c.a, c.b, c.start, c.start + 48 * 3600, c.edge, answer.windows);
        EXPECT_EQ(Joined(answer.windows).size(), c.windows);
        EXPECT_EQ(answer.reason.empty(), c.windows != 0) << answer.reason;
    }
}

// In June, London's sun never sinks 18 degrees, so the whole short night is
// its grey line; New York's evening twilight falls inside it, London already
// past its lowest sun: one window a night, London's morning side and New
// York's evening side, from New York's sunset (about 00:31 GMT) until its
// astronomical dusk ends (about 02:38 GMT).
TEST(GreyLine, LondonAndNewYorkShareNewYorksDuskInJune) {
    const GreyLineAnswer answer = MutualGreyLine(London, NewYork, June21, TwilightEdge::Astronomical);
    ASSERT_EQ(answer.windows.size(), 2u);
    for (const GreyWindow& w : answer.windows) {
        EXPECT_EQ(w.side[0], TwilightSide::Rise);
        EXPECT_EQ(w.side[1], TwilightSide::Set);
        EXPECT_FALSE(w.clippedStart || w.clippedEnd);
        EXPECT_GE(Hm(w.start), "00:25");
        EXPECT_LE(Hm(w.start), "00:37");
        EXPECT_GE(Hm(w.end), "02:30");
        EXPECT_LE(Hm(w.end), "02:45");
    }
    // The two nights a day apart.
    EXPECT_NEAR(static_cast<double>(answer.windows[1].start - answer.windows[0].start), 86400, 120);
}

// One place with itself: each window is the place's own twilight, the
// morning's before sunrise and the evening's after sunset. In London in
// mid-January civil twilight lasts about 40 minutes, from about 07:18 and
// until about 16:57 GMT.
TEST(GreyLine, APlaceWithItselfHasItsOwnTwilights) {
    const GreyLineAnswer answer = MutualGreyLineOnDay(London, London, January15, TwilightEdge::Civil);
    ASSERT_EQ(answer.windows.size(), 2u);
    const GreyWindow& dawn = answer.windows[0];
    const GreyWindow& dusk = answer.windows[1];
    EXPECT_EQ(dawn.side, (std::array{TwilightSide::Rise, TwilightSide::Rise}));
    EXPECT_EQ(dusk.side, (std::array{TwilightSide::Set, TwilightSide::Set}));
    for (const GreyWindow& w : answer.windows) EXPECT_NEAR(static_cast<double>(w.end - w.start) / 60, 40, 4);
    EXPECT_GE(Hm(dawn.start), "07:10");
    EXPECT_LE(Hm(dawn.start), "07:25");
    EXPECT_GE(Hm(dusk.end), "16:50");
    EXPECT_LE(Hm(dusk.end), "17:05");
}

// No grey line at a place, or none in common: the reason names which.
TEST(GreyLine, NoWindowSaysWhy) {
    struct Case {
        const char* name;
        GreyPlace a, b;
        std::int64_t day;
        TwilightEdge edge;
        const char* reason;
    };
    const Case cases[] = {
        {"Tromso in June", Tromso, London, June21, TwilightEdge::Civil,
         "polar day at place 1: the sun stays above the horizon, no grey line"},
        {"80N in December", London, Svalbard, December21, TwilightEdge::Civil,
         "polar night at place 2: the sun stays below the twilight edge, no grey line"},
        {"both polar", Svalbard, Tromso, June21, TwilightEdge::Civil,
         "polar day at place 1: the sun stays above the horizon, no grey line; polar day at place 2: the sun stays "
         "above the horizon, no grey line"},
        {"a quarter of the equator apart", GreyPlace{0, 0}, GreyPlace{0, 90}, March20, TwilightEdge::Civil,
         "no common window starts that day: the two places are not in the grey line at once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GreyLineAnswer answer = MutualGreyLineOnDay(c.a, c.b, c.day, c.edge);
        EXPECT_TRUE(answer.windows.empty());
        EXPECT_EQ(answer.reason, c.reason);
    }
    // At 80N in December the sun climbs to 13.4 degrees below the horizon at
    // noon: into the astronomical grey line and out again, the morning's side
    // then the evening's, end to end.
    const GreyLineAnswer noon = MutualGreyLineOnDay(Svalbard, Svalbard, December21, TwilightEdge::Astronomical);
    ASSERT_EQ(noon.windows.size(), 2u);
    EXPECT_EQ(noon.windows[0].side[0], TwilightSide::Rise);
    EXPECT_EQ(noon.windows[1].side[0], TwilightSide::Set);
    EXPECT_EQ(noon.windows[0].end, noon.windows[1].start);
}

// The day's windows are those that begin that day, whole, even when they
// end the day after; the span's windows are cut at its ends and say so.
TEST(GreyLine, TheDayKeepsWindowsThatBeginInIt) {
    // New York's dusk is London's night: it begins after midnight GMT.
    const GreyLineAnswer day = MutualGreyLineOnDay(London, NewYork, June21, TwilightEdge::Astronomical);
    ASSERT_EQ(day.windows.size(), 1u);
    EXPECT_GE(day.windows[0].start, June21);
    // A span that starts inside the window cuts it.
    const GreyLineAnswer cut =
        MutualGreyLine(London, NewYork, day.windows[0].start + 600, TwilightEdge::Astronomical, 3600);
    ASSERT_EQ(cut.windows.size(), 1u);
    EXPECT_TRUE(cut.windows[0].clippedStart);
    EXPECT_EQ(cut.windows[0].start, day.windows[0].start + 600);
}

TEST(GreyLine, EachPairOfTheMarks) {
    const std::array<GreyPlace, 3> marks{London, NewYork, Suva};
    const std::array<MarkPairWindows, 3> pairs = MarkPairsGreyLine(marks, June21, TwilightEdge::Nautical);
    const int ends[3][2] = {{1, 2}, {1, 3}, {2, 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pairs[i].first, ends[i][0]);
        EXPECT_EQ(pairs[i].second, ends[i][1]);
        const GreyLineAnswer alone =
            MutualGreyLine(marks[static_cast<std::size_t>(ends[i][0] - 1)],
                           marks[static_cast<std::size_t>(ends[i][1] - 1)], June21, TwilightEdge::Nautical);
        ASSERT_EQ(pairs[i].answer.windows.size(), alone.windows.size());
        for (std::size_t w = 0; w < alone.windows.size(); ++w)
            EXPECT_EQ(pairs[i].answer.windows[w].start, alone.windows[w].start);
        EXPECT_EQ(pairs[i].answer.reason, alone.reason);
    }
}

}  // namespace
}  // namespace vespra::sky
