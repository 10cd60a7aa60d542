// The menu tree in process: typed keys, the menus they open, the settings
// and flags they leave.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "platform/host.hpp"
#include "platform/kit.hpp"
#include "shell/shell.hpp"
#include "support/fixtures.hpp"
#include "support/test_screen.hpp"

namespace vespra {
namespace {

// The length is given because the string starts with a zero byte, the mark of an extended key;
// without it both strings would be empty.
const std::string F9("\0\x43", 2), F10("\0\x44", 2);

// A drawn text counts as a title only if it equals one of these exactly, so a title changed in the
// program must be changed here too.
const std::set<std::string> MenuTitles{"Main Menu",          "Options Menu",
                                       "World Options Menu", "Location Mark Options Menu",
                                       "Clock Options Menu", "CONFIRM PROGRAM END"};

// Menu titles and item lines in the order they were drawn.
std::vector<std::string> Drawn;
// Positions are dropped, as only the order matters here. The text is copied, because a string_view
// does not own its characters.
void Record(int, int, std::string_view text) { Drawn.emplace_back(text); }

// Repeats are kept: a menu that is drawn again after an unknown key shows up as its title twice in
// a row.
std::vector<std::string> TitlesDrawn() {
    std::vector<std::string> titles;
    for (const auto& t : Drawn)
        if (MenuTitles.count(t)) titles.push_back(t);
    return titles;
}

// The defaults describe the state most cases start from: everything on, with each word saying OFF
// because that is what the next toggle would do.
struct Settings {
    bool equator = true, invert = true, markX = true, crosshairs = true;
    std::string equatorWord = "OFF", invertWord = "OFF";
    bool operator==(const Settings&) const = default;
};

// Lets a failed comparison print the settings by name; without it GoogleTest would show only raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Settings& s) {
    return os << "equator " << s.equator << " " << s.equatorWord << ", invert " << s.invert << " " << s.invertWord
              << ", X " << s.markX << ", crosshairs " << s.crosshairs;
}

Settings Current() {
    const WorldOptionsRecord& o = WorldOptions();
    return {o.showEquator, o.nightInvert, o.markWithX, o.markWithCrosshairs, o.equatorText, o.invertText};
}

class MenuTree : public testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetKeyboard();
        testing_support::SetUpTestScreen(0x0220);
        ResetRecords();
        Drawn.clear();
        kit::SetTextHook(Record);
    }
    void TearDown() override { kit::SetTextHook(nullptr); }

    // Runs a menu with the keys typed ahead; running out of keys is a failure.
    static void Run(void (*menu)(), const std::string& keys) {
        // The menu does not return until it ends, so every key must be waiting before it starts.
        // When the keys run out, ProgramEnd is thrown; catching it turns a menu that wants more
        // keys into a failure of this case, and the next cases still run.
        bios::TypeAhead(keys);
        try {
            menu();
        } catch (const host::ProgramEnd&) {
            ADD_FAILURE() << "the menu was still waiting for a key after \"" << keys << "\"";
        }
    }
};

// From the Main Menu: each line types its keys and ends with Z, which must
// leave the Main Menu with QuitFlag set.
TEST_F(MenuTree, KeysFromTheMainMenu) {
    struct Case {
        std::string name, keys;
        Settings before, after;
        std::vector<std::string> titles;
    };
    const std::string M = "Main Menu", O = "Options Menu", W = "World Options Menu", L = "Location Mark Options Menu";
    const std::string C = "Clock Options Menu";
    Settings noMarks;
    noMarks.markX = noMarks.crosshairs = false;
    Settings equatorOff;
    equatorOff.equator = false;
    equatorOff.equatorWord = "ON";
    Settings invertOff;
    invertOff.invert = false;
    invertOff.invertWord = "ON";
    Settings onlyX;
    onlyX.crosshairs = false;
    Settings onlyCrosshairs;
    onlyCrosshairs.markX = false;
    const Settings start;
    const Case cases[] = {
        {"quit at once", "Z", start, start, {M}},
        {"F10 quits at once", F10, start, start, {M}},
        {"unknown key redraws the Main Menu", "Q Z", start, start, {M, M, M}},
        {"equator toggles off", "OWEZ", start, equatorOff, {M, O, W, M}},
        {"equator toggles back on", "OWEOWEZ", start, start, {M, O, W, M, O, W, M}},
        {"night invert toggles off", "OWIZ", start, invertOff, {M, O, W, M}},
        {"mark with an X", "OWLUZ", noMarks, onlyX, {M, O, W, L, M}},
        {"mark with crosshairs", "OWLCZ", noMarks, onlyCrosshairs, {M, O, W, L, M}},
        {"mark with both", "OWLBZ", noMarks, start, {M, O, W, L, M}},
        {"mark options cancelled by X", "OWLXZ", noMarks, noMarks, {M, O, W, L, M}},
        {"mark options cancelled by F9", "OWL" + F9 + "Z", noMarks, noMarks, {M, O, W, L, M}},
        {"unknown and blank keys keep a sub-menu open", "OQ W LQ UZ", noMarks, onlyX, {M, O, O, O, W, W, L, L, L, M}},
        {"world options cancelled", "OWXZ", start, start, {M, O, W, M}},
        {"options cancelled by F9", "O" + F9 + "Z", start, start, {M, O, M}},
        {"rotate returns to the Main Menu", "OWR" + F9 + "OWR0\r0\rZ", start, start, {M, O, W, M, O, W, M}},
        {"clock options return to the Main Menu", "OCXOCLZ", start, start, {M, O, C, M, O, C, M}},
        {"confirmation refused", "XN\rZ", start, start, {M, "CONFIRM PROGRAM END", M}},
        {"F9 asks for confirmation", F9 + "\rZ", start, start, {M, "CONFIRM PROGRAM END", M}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRecords();
        const Settings& b = c.before;
        SetWorldOptions({0, b.equator, b.equatorWord, b.invert, b.invertWord, b.markX, b.crosshairs});
        Drawn.clear();
        Run(MainMenu, c.keys);
        EXPECT_TRUE(QuitFlag());
        EXPECT_EQ(Current(), c.after);
        EXPECT_EQ(TitlesDrawn(), c.titles);
    }
}

// The confirmation's Y ends the Main Menu; nothing else typed after it is read.
TEST_F(MenuTree, ConfirmedQuitEndsTheMainMenu) {
    for (const std::string& keys : {std::string("XY\r"), F9 + "y\r"}) {
        SCOPED_TRACE(keys);
        Drawn.clear();
        Run(MainMenu, keys);
        EXPECT_TRUE(QuitFlag());
        EXPECT_EQ(TitlesDrawn(), (std::vector<std::string>{"Main Menu", "CONFIRM PROGRAM END"}));
    }
}

// The word after a toggle names what choosing it will do.
TEST_F(MenuTree, ToggleWordsFollowTheSetting) {
    Run(MainMenu, "OWEOWIOWXZ");
    std::vector<std::string> items;
    // The search may match only at position 0, so this keeps the lines that begin with the given
    // words.
    for (const auto& t : Drawn)
        if (t.rfind("E  toggle", 0) == 0 || t.rfind("I  toggle", 0) == 0) items.push_back(t);
    EXPECT_EQ(items, (std::vector<std::string>{"E  toggle EQUATOR OFF", "I  toggle nite INVERT OFF",
                                               "E  toggle EQUATOR ON", "I  toggle nite INVERT OFF",
                                               "E  toggle EQUATOR ON", "I  toggle nite INVERT ON"}));
}

// Each sub-menu ends with the flag that tells the menus above it how.
TEST_F(MenuTree, SubMenusEndWithTheirFlag) {
    struct Case {
        std::string name;
        void (*menu)();
        std::string keys;
        bool done, cancel;
    };
    const Case cases[] = {
        {"options X", OptionsMenu, "X", false, true},
        {"options F9", OptionsMenu, F9, false, true},
        {"world options X", WorldOptionsMenu, "X", false, true},
        {"world toggle", WorldOptionsMenu, "E", true, false},
        {"world, unknown key first", WorldOptionsMenu, "ZI", true, false},
        {"mark options X", LocationMarkOptionsMenu, "X", false, true},
        {"mark options choice", LocationMarkOptionsMenu, "C", true, false},
        {"mark options, blank first", LocationMarkOptionsMenu, " B", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDoneFlag(false);
        SetCancelFlag(false);
        SetQuitFlag(false);
        Run(c.menu, c.keys);
        EXPECT_EQ(DoneFlag(), c.done);
        EXPECT_EQ(CancelFlag(), c.cancel);
        EXPECT_FALSE(QuitFlag());
    }
}

}  // namespace
}  // namespace vespra
