// The world and clock options end to end: the rotated map, the zones, SET
// CLOCK, and the AUTOSHIFT and LINKAGE flags as the display shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

using testing_support::HasLine;
using testing_support::Lines;
using testing_support::RunProgram;
using testing_support::TimesDrawn;

const std::string Start = testing_support::AtMainMenu();

testing_support::RunResult RunKeys(const std::string& clock, const std::string& keys, const std::string& name,
                                   const std::string& tail = "") {
    std::vector<std::string> args{"--headless", "--clock", clock, "--keys", Start + keys};
    if (!tail.empty()) args.push_back(tail);
    return RunProgram(args, name);
}

// The transcript from the last drawing of the display: the map's strips on.
std::vector<std::string> LastDisplay(const std::string& transcript) {
    const auto lines = Lines(transcript);
    std::size_t from = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(" 90N") != std::string::npos) from = i;
    return {lines.begin() + static_cast<long>(from), lines.end()};
}

const std::string Rotate12 = "OWR12<Enter>0<Enter>";

TEST(WorldOptions, RotatingTwelveHoursPutsGreenwichOnTheRightEdge) {
    struct Case {
        const char* layout;
        std::string tail;
        std::string plainGreenwich, edge, edgeCopy;  // W0E lines of the bottom strip
    };
    // The bottom strip starts at x 43 (640 layout) or 33 (320 layout), one
    // map column (two pixels on the 640 layout) a 320-layout column.
    const Case cases[] = {
        {"640", "", "G 255 334 W0E", "G 467 334 W0E", "G 43 334 W0E"},
        {"320", "/E:1", "G 139 182 W0E", "G 245 182 W0E", "G 33 182 W0E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " layout");
        const auto plain = RunKeys("12:00:00", "D", "plain", c.tail);
        const auto turned = RunKeys("12:00:00", Rotate12 + "D", "rotate-12", c.tail);
        const auto twice = RunKeys("12:00:00", Rotate12 + Rotate12 + "D", "rotate-24", c.tail);
        ASSERT_EQ(turned.exitCode, 0);
        EXPECT_TRUE(HasLine(plain.transcript, c.plainGreenwich));
        const auto shown = LastDisplay(turned.transcript);
        const auto has = [&](const std::string& line) {
            for (const auto& l : shown)
                if (l == line) return true;
            return false;
        };
        EXPECT_TRUE(has(c.edge));
        EXPECT_TRUE(has(c.edgeCopy));
        EXPECT_FALSE(has(c.plainGreenwich));
        // The rotation went back to the Main Menu before D was read.
        EXPECT_EQ(
            TimesDrawn(turned.transcript, "G 320 35 Main Menu") + TimesDrawn(turned.transcript, "G 160 35 Main Menu"),
            2);
        EXPECT_NE(turned.screenshot, plain.screenshot);
        // Twice twelve hours is a full turn: the plain display again.
        EXPECT_EQ(twice.screenshot, plain.screenshot);
        EXPECT_EQ(LastDisplay(twice.transcript), LastDisplay(plain.transcript));
    }
}

TEST(WorldOptions, NoTurnOrACancelChangesNothingVisible) {
    const auto plain = RunKeys("12:00:00", "D", "plain");
    const std::string keys[] = {"OWR0<Enter>0<Enter>D", "OWR<F9>D", "OWR5<Enter><F9>D"};
    for (const std::string& k : keys) {
        SCOPED_TRACE(k);
        const auto r = RunKeys("12:00:00", k, "rotate-none");
        EXPECT_TRUE(HasLine(r.transcript, "G 320 45 ROTATE GLOBE-ENTER DISTANCE"));
        EXPECT_EQ(TimesDrawn(r.transcript, "G 320 35 Main Menu"), 2);
        EXPECT_EQ(r.screenshot, plain.screenshot);
        EXPECT_EQ(LastDisplay(r.transcript), LastDisplay(plain.transcript));
    }
}

// The display's clock panel: time at (502, 3), zone label ending at x 632.
TEST(ClockOptions, ZonesShownInTheClockPanel) {
    struct Case {
        const char* name;
        std::string clock, keys, time, label;
    };
    const Case cases[] = {
        {"HST", "05:00:00", "OCZSHD", "G 502 3 19:00:00", "G 632 19 HST"},
        {"PDT", "12:00:00", "OCZDPD", "G 502 3 05:00:00", "G 632 19 PDT"},
        {"U+ 3", "12:00:00", "OCZR3<Enter>D", "G 502 3 15:00:00", "G 632 19 U+ 3"},
        {"U+23", "05:00:00", "OCZR23<Enter>D", "G 502 3 04:00:00", "G 632 19 U+23"},
        {"relative zone cancelled", "05:00:00", "OCZSHOCZR4<F9>D", "G 502 3 19:00:00", "G 632 19 HST"},
        {"back to GMT", "05:00:00", "OCZSHOCZGD", "G 502 3 05:00:00", "G 632 19 GMT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RunKeys(c.clock, c.keys, "zone");
        ASSERT_EQ(r.exitCode, 0);
        const auto shown = LastDisplay(r.transcript);
        ASSERT_GE(shown.size(), 3u);
        // Before the transcript's end: the time as the running clock drew it last.
        EXPECT_EQ(shown[shown.size() - 2], c.time);
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.label), shown.end()) << c.label;
    }
}

TEST(ClockOptions, SetClockAndLinkage) {
    // 9:30 at GMT, and the clock runs on from there.
    const auto set = RunKeys("12:00:00", "OCS9<Enter>30<Enter>D", "set-clock");
    EXPECT_TRUE(HasLine(set.transcript, "G 320 45 SET CLOCK-ENTER TIME"));
    EXPECT_TRUE(HasLine(set.transcript, "G 502 3 09:30:00"));
    // The first pause passes as the display opens, the second while it polls.
    const auto runs = RunKeys("12:00:00", "OCS9<Enter>30<Enter>D<wait 5><wait 60>", "set-clock-runs");
    EXPECT_TRUE(HasLine(runs.transcript, "G 502 3 09:30:05"));
    EXPECT_TRUE(HasLine(runs.transcript, "G 502 3 09:31:05"));

    // Under LINKAGE the clock cannot be set: the message, and the clock as it was.
    const auto refused = RunKeys("12:00:00", "OCLOCS<Esc>D", "set-clock-linked");
    EXPECT_TRUE(HasLine(refused.transcript, "G 2 346 CAN`T: LINKAGE prohibits"));
    EXPECT_FALSE(HasLine(refused.transcript, "G 320 45 SET CLOCK-ENTER TIME"));
    EXPECT_TRUE(HasLine(refused.transcript, "G 502 3 12:00:00"));
}

TEST(ClockOptions, FlagsInTheClockPanelAndTheToggleWords) {
    struct Case {
        const char* name;
        std::string keys;
        std::vector<std::string> flags;  // flag letters drawn in the display
    };
    const Case cases[] = {
        {"none", "D", {}},
        {"LINKAGE alone stands where A would", "OCLD", {"G 502 19 L"}},
        {"AUTOSHIFT alone", "OCAD", {"G 502 19 A"}},
        {"both", "OCAOCLD", {"G 502 19 A", "G 510 19 L"}},
        {"LINKAGE on and off again", "OCLOCLD", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RunKeys("12:00:00", c.keys, "flags");
        std::vector<std::string> flags;
        for (const auto& l : LastDisplay(r.transcript))
            if (l.rfind("G 502 19 ", 0) == 0 || l.rfind("G 510 19 ", 0) == 0) flags.push_back(l);
        EXPECT_EQ(flags, c.flags);
    }
    // Each visit of the menu names what choosing the item will do.
    const auto r = RunKeys("12:00:00", "OCLOCAOC", "toggle-words");
    std::vector<std::string> words;
    for (const auto& l : Lines(r.transcript))
        if (l.find("toggle AUTOSHIFT") != std::string::npos || l.find("toggle LINKAGE") != std::string::npos)
            words.push_back(l.substr(l.find("toggle")));
    EXPECT_EQ(words, (std::vector<std::string>{"toggle AUTOSHIFT ON", "toggle LINKAGE ON", "toggle AUTOSHIFT ON",
                                               "toggle LINKAGE OFF", "toggle AUTOSHIFT OFF", "toggle LINKAGE OFF"}));
}

}  // namespace
