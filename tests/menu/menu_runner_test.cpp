// The menu runner: when it clears the flags, what ends it, toggles, second
// keys and keys without a row, and keys that choose nothing.
#include "menu/menu_runner.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "platform/host.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/screen_setup.hpp"

namespace vespra {
namespace {

using testing_support::DrawnTexts;
using testing_support::TimesDrawn;

class MenuRunner : public testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetKeyboard();
        // A menu draws on the whole screen in the window text colours.
        testing_support::StartTestScreen(0x0220);
        testing_support::SetColourTable(testing_support::DefaultColours);
        SetDoneFlag(false);
        SetCancelFlag(false);
        SetQuitFlag(false);
        DrawnTexts.clear();
        kit::SetTextHook(testing_support::RecordText);
    }
    void TearDown() override { kit::SetTextHook(nullptr); }

    // Runs the menu with the keys typed ahead; running out of keys is a failure.
    static void Run(const MenuPlan& plan, const std::string& keys) {
        bios::TypeAhead(keys);
        try {
            RunMenu(plan);
        } catch (const host::ProgramEnd&) {
            ADD_FAILURE() << "the menu was still waiting for a key after \"" << keys << "\"";
        }
    }
};

// The flags a row sees when it is chosen: the Main Menu's rows start each
// from clear flags, a sub-menu's rows see what the rows before them left.
TEST_F(MenuRunner, FlagsAreClearedOnceOrOnEveryPass) {
    struct Case {
        const char* name;
        FlagReset reset;
        MenuEnd end;
        std::string keys;
        std::vector<std::string> seen;  // D, C, Q for each flag set when B was chosen
    };
    const Case cases[] = {
        {"every pass, ends on QuitFlag()", FlagReset::EveryPass, MenuEnd::Quit, "BSBZ", {"", ""}},
        {"once, ends on QuitFlag()", FlagReset::Once, MenuEnd::Quit, "BSBZ", {"", "DC"}},
        // A sub-menu ends on DoneFlag or CancelFlag, so only QuitFlag can
        // outlive a pass there, and it never clears that one.
        {"every pass, ends on DoneFlag() or CancelFlag()",
         FlagReset::EveryPass,
         MenuEnd::DoneOrCancel,
         "BQBX",
         {"Q", "Q"}},
        {"once, ends on DoneFlag() or CancelFlag()", FlagReset::Once, MenuEnd::DoneOrCancel, "BQBX", {"Q", "Q"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDoneFlag(true);
        SetCancelFlag(true);
        SetQuitFlag(true);  // left by whatever ran before
        std::vector<std::string> seen;
        const auto see = [&seen] {
            seen.push_back(std::string(DoneFlag() ? "D" : "") + (CancelFlag() ? "C" : "") + (QuitFlag() ? "Q" : ""));
        };
        MenuPlan plan("Flags",
                      {{"see the flags", 'B', see},
                       {"set DoneFlag() and CancelFlag() under the Main Menu", 'S',
                        [] {
                            SetDoneFlag(true);
                            SetCancelFlag(true);
                        }},
                       {"set QuitFlag()", 'Q', [] { SetQuitFlag(true); }},
                       {"quit", 'Z', [] { SetQuitFlag(true); }},
                       CancelRow()},
                      c.reset, c.end);
        Run(plan, c.keys);
        EXPECT_EQ(seen, c.seen);
    }
}

// A toggle row shows its word, read again on every pass; choosing it flips
// the setting and its word, runs what follows it and ends the menu.
TEST_F(MenuRunner, ToggleRowsFlipTheirSettingAndEndTheMenu) {
    bool on = true;
    std::string word = "OFF";
    int followed = 0;
    const MenuPlan plan("Toggles", {ToggleRow("toggle IT ", 'T', on, word, [&followed] { ++followed; }), CancelRow()});
    Run(plan, "QT");
    EXPECT_FALSE(on);
    EXPECT_EQ(word, "ON");
    EXPECT_EQ(followed, 1);
    EXPECT_TRUE(DoneFlag());
    EXPECT_EQ(TimesDrawn("T  toggle IT OFF"), 2);
    Run(plan, "T");
    EXPECT_TRUE(on);
    EXPECT_EQ(word, "OFF");
    EXPECT_EQ(followed, 2);
    EXPECT_EQ(TimesDrawn("T  toggle IT ON"), 1);
}

// A row answers its hot key and its second key; a key without a row answers
// too, but draws nothing. Every other key, a blank among them, draws the
// menu again and waits.
TEST_F(MenuRunner, KeysChooseTheirRowAndOthersKeepTheMenu) {
    const std::string F9("\0\x43", 2), F10("\0\x44", 2);
    struct Case {
        const char* name;
        std::string keys;
        std::string chosen;
        int passes;
    };
    const Case cases[] = {
        {"hot key", "A", "a", 1},
        {"second key", F10, "a", 1},
        {"lower case is the hot key", "a", "a", 1},
        {"key without a row", "K", "k", 1},
        {"cancel by its second key", F9, "", 1},
        {"unknown keys first", "Q 7\rA", "a", 5},
        {"the hot key of a row not shown", "9X", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnTexts.clear();
        SetDoneFlag(false);
        SetCancelFlag(false);
        std::string chosen;
        int passes = 0;
        MenuPlan plan("Keys", {{"choose A", 'A', KeyF10,
                                [&chosen] {
                                    chosen += "a";
                                    SetDoneFlag(true);
                                }},
                               CancelRow()});
        plan.unlisted = {{"", 'K', [&chosen] {
                              chosen += "k";
                              SetDoneFlag(true);
                          }}};
        plan.afterPass = [&passes] { ++passes; };
        Run(plan, c.keys);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(passes, c.passes);
        EXPECT_EQ(TimesDrawn("Keys"), c.passes);
        EXPECT_EQ(TimesDrawn("A  choose A"), c.passes);
        EXPECT_EQ(TimesDrawn("X  CANCEL"), c.passes);
        EXPECT_EQ(TimesDrawn("K  "), 0);
    }
}

// A row that fills the table with a menu of its own and returns leaves the
// menu to draw and answer its own rows again.
TEST_F(MenuRunner, TheTableIsFilledAgainAfterARowThatUsedIt) {
    int chosen = 0;
    const MenuPlan plan("Outer", {{"inner", 'I',
                                   [] {
                                       SetMenuTitle("Inner");
                                       SetMenuItem(1, "inner row", 'Q');
                                   }},
                                  {"choose", 'C', [&chosen] {
                                       ++chosen;
                                       SetDoneFlag(true);
                                   }}});
    Run(plan, "IQC");
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(TimesDrawn("Outer"), 3);
    EXPECT_EQ(TimesDrawn("I  inner"), 3);
    EXPECT_EQ(TimesDrawn("Inner"), 0);
}

}  // namespace
}  // namespace vespra
