// Menus, the quit confirmation and the live display, end to end.
#include <gtest/gtest.h>

#include "support/run_program.hpp"

namespace {

using testing_support::HasLine;
using testing_support::Lines;
using testing_support::RunProgram;
using testing_support::TimesDrawn;

const std::string Start = testing_support::AtMainMenu();

testing_support::RunResult RunKeys(const std::string& keys, const std::string& name, const std::string& tail = "") {
    std::vector<std::string> args{"--headless", "--clock", "08:15:00", "--keys", Start + keys};
    if (!tail.empty()) args.push_back(tail);
    return RunProgram(args, name);
}

TEST(Menus, MainMenuAndTheToggleWords) {
    auto r = RunKeys("OWEOW", "toggles");
    ASSERT_EQ(r.exitCode, 0);
    for (const char* line : {"G 320 35 Main Menu", "G 240 50 D  go to DISPLAY", "G 240 170 Z  QUIT PROGRAM",
                             "G 320 35 Options Menu", "G 240 80 X  CANCEL", "G 320 35 World Options Menu"})
        EXPECT_TRUE(HasLine(r.transcript, line)) << line;
    // The word names what choosing the item will do: OFF at start-up, ON once the equator is off.
    auto lines = Lines(r.transcript);
    std::vector<std::string> words;
    for (const auto& l : lines)
        if (l.find("toggle EQUATOR") != std::string::npos) words.push_back(l.substr(l.rfind(' ') + 1));
    EXPECT_EQ(words, (std::vector<std::string>{"OFF", "ON"}));
    // After E the program is back in the Main Menu before O opens the Options Menu again.
    EXPECT_EQ(TimesDrawn(r.transcript, "G 320 35 Main Menu"), 2);
}

TEST(Menus, LowerCaseAndEscInMenus) {
    auto lower = RunKeys("d", "lower-d");
    auto upper = RunKeys("D", "upper-d");
    EXPECT_TRUE(HasLine(lower.transcript, "G 502 3 08:15:00"));
    EXPECT_EQ(lower.transcript, upper.transcript);
    auto esc = RunKeys("<Esc>", "esc");
    EXPECT_EQ(TimesDrawn(esc.transcript, "G 320 35 Main Menu"), 2);  // Esc redraws the same menu
}

// Characters beyond ASCII are keys of their own: neither F9 (0xC3) nor F10
// (0xC4) in disguise.
TEST(Menus, LatinOneKeysAreNoFunctionKeys) {
    for (const std::string keys : {"\xC3\x84", "\xC3\x83"}) {
        auto r = RunKeys(keys, "latin1");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Lines(r.transcript).back(), "END keys");
        EXPECT_FALSE(HasLine(r.transcript, "G 320 45 CONFIRM PROGRAM END"));
    }
}

TEST(Menus, QuitConfirmation) {
    struct Case {
        std::string keys;
        std::string end;
    };
    const Case cases[] = {{"Xy<Enter>", "END quit"},   {"<F9>Y<Enter>", "END quit"}, {"XN<Enter>", "END keys"},
                          {"XYES<Enter>", "END keys"}, {"X<Enter>", "END keys"},     {"Xy<F9>", "END keys"}};
    for (const Case& c : cases) {
        auto r = RunKeys(c.keys, "confirm");
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(HasLine(r.transcript, "G 320 45 CONFIRM PROGRAM END")) << c.keys;
        bool asked = false;
        for (const auto& l : Lines(r.transcript)) asked |= l.find("  are you sure [Y or N]?") != std::string::npos;
        EXPECT_TRUE(asked) << c.keys;
        EXPECT_EQ(Lines(r.transcript).back(), c.end) << c.keys;
    }
}

TEST(Display, ClockRunsWithTheVirtualTime) {
    // The first pause passes at the display's first look for a key, the second
    // while it polls: the clock is drawn at both times.
    auto r = RunKeys("D<wait 5><wait 60>", "clock");
    EXPECT_TRUE(HasLine(r.transcript, "G 502 3 08:15:05"));
    EXPECT_TRUE(HasLine(r.transcript, "G 632 19 GMT"));
    EXPECT_TRUE(HasLine(r.transcript, "G 502 3 08:16:05"));
}

TEST(Display, MagnifierStopsAtTheMapEdge) {
    // From row 78, 77 steps north reach row 1; the 78th is refused and the centre stays.
    std::string keys = "D" + std::string(78, '8') + "<Esc>2";
    auto r = RunKeys(keys, "magnifier", "/C:2");
    int refusals = 0;
    for (const auto& l : Lines(r.transcript)) refusals += l.find("CAN`T: out of window!") != std::string::npos;
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(Lines(r.transcript).back(), "END keys");
    // In the 640 layout a magnifier key leaves the display.
    auto wide = RunKeys("D8", "magnifier-640");
    EXPECT_EQ(TimesDrawn(wide.transcript, "G 320 35 Main Menu"), 2);
}

}  // namespace
