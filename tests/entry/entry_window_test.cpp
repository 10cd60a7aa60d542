#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "platform/host_state.hpp"
#include "platform/keyscript.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/test_screen.hpp"

namespace vespra {
namespace {

using testing_support::Drawn;
using testing_support::DrawnTexts;
using testing_support::RecordText;

using testing_support::WasDrawn;

const std::string F9("\0\x43", 2);
const std::string F1("\0\x3b", 2);
const std::string Esc("\x1b");

// Distinct colours for every role the entry window and the message line use.
constexpr kit::Colour TextColour = 15, TitleColour = 14, BackColour = 1, LabelColour = 12, LineBack = 4;

class EntryWindowTest : public testing::TestWithParam<std::uint16_t> {
protected:
    void SetUp() override { StartScreen(GetParam()); }

    void TearDown() override {
        kit::SetTextHook(nullptr);
        SetDoneFlag(false);
        SetCancelFlag(false);
    }

    static void StartScreen(std::uint16_t deviceCode) {
        kit::SetTextHook(nullptr);
        testing_support::ResetKeyboard();
        testing_support::SetUpTestScreen(deviceCode);
        SetColour(WindowText, TextColour);
        SetColour(WindowTitle, TitleColour);
        SetColour(WindowBack, BackColour);
        SetColour(PanelLabel, LabelColour);
        SetColour(PanelBack, LineBack);
        CreateDisplayWindows();  // the message line takes its background now
        kit::SelectWindow(*ScreenWindow());
        SetDoneFlag(false);
        SetCancelFlag(false);
        DrawnTexts.clear();
        kit::SetTextHook(RecordText);
    }

    // A field on row 5 of a fresh entry window, with keys typed ahead.
    static std::optional<std::string> Type(const std::string& keys) {
        OpenEntryWindow("TEST");
        bios::TypeAhead(keys);
        return EditField(5, "Name:");
    }

    static constexpr auto CountColour = &testing_support::CountColour;
};

std::string LayoutName(const testing::TestParamInfo<std::uint16_t>& layout) {
    return layout.param == 0x0200 ? "Low" : "High";
}

// 320 x 200 and 640 x 350, both with sixteen colours.
INSTANTIATE_TEST_SUITE_P(Layouts, EntryWindowTest, testing::Values(std::uint16_t{0x0200}, std::uint16_t{0x0220}),
                         LayoutName);

TEST_P(EntryWindowTest, OpenPlacesFrameTitleAndRuleInDevicePixels) {
    OpenEntryWindow("CONFIRM PROGRAM END");
    const int right = ScreenRect().right, bottom = ScreenRect().bottom;
    EXPECT_EQ(EntryWindowRect().left, 4);
    EXPECT_EQ(EntryWindowRect().top, 51);
    EXPECT_EQ(EntryWindowRect().right, right - 3);
    EXPECT_EQ(EntryWindowRect().bottom, bottom - 20);
    EXPECT_EQ(DrawnTexts, (std::vector<Drawn>{{right / 2, 45, "CONFIRM PROGRAM END"}}));
    // The rule under the title runs the window's width.
    EXPECT_EQ(CountColour(4, 51, right - 3, 51, TextColour), right - 6);
    // Inside the frame the window is erased; outside it nothing was touched.
    EXPECT_EQ(kit::PixelAt(right / 2, 100), BackColour);
    EXPECT_EQ(kit::PixelAt(2, 100), 0);
    EXPECT_EQ(kit::PixelAt(right / 2, bottom - 10), 0);
}

TEST_P(EntryWindowTest, LinesAndFieldsStandOnScaledRows) {
    OpenEntryWindow("T");
    WriteWindowLine(2, "Please enter");
    bios::TypeAhead("ab\r");
    EXPECT_EQ(EditField(5, "Month:"), "AB");
    // Base x 14, rows 10 apart from the rule at 51; the typed text starts
    // 10 base pixels plus the prompt's pixel width further right.
    const int fieldX = 14 + 10 + kit::TextWidth("Month:");
    EXPECT_TRUE(WasDrawn({ScaleX(14), ScaleY(71), "Please enter"}));
    EXPECT_TRUE(WasDrawn({ScaleX(14), ScaleY(101), "Month:"}));
    EXPECT_TRUE(WasDrawn({ScaleX(fieldX), ScaleY(101), "AB"}));
    // The echo is in the typed-text colour, centred on the row.
    const int h = kit::TextHeight(), x0 = ScaleX(fieldX), y0 = ScaleY(101) - h / 2;
    EXPECT_GT(CountColour(x0, y0, x0 + kit::TextWidth("AB") - 1, y0 + h - 1, TitleColour), 0);
}

TEST_P(EntryWindowTest, TypingABCEchoesEachStateAndReturnsUpperCase) {
    EXPECT_EQ(Type("abc\r"), "ABC");
    const int fieldX = ScaleX(14 + 10 + kit::TextWidth("Name:")), y = ScaleY(101);
    std::vector<std::string> echoes;
    for (const Drawn& d : DrawnTexts)
        if (d.x == fieldX && d.y == y && d.text != " ") echoes.push_back(d.text);
    EXPECT_EQ(echoes, (std::vector<std::string>{"", "A", "AB", "ABC"}));
}

// Keys pressed one at a time, as a person types: the cursor blinks once
// before each key arrives.
void TypePaced(const std::string& script) {
    std::vector<host::ScriptItem> items;
    std::string error;
    ASSERT_TRUE(host::ParseKeyScript(script, items, error)) << error;
    host::Keyboard().script.assign(items.begin(), items.end());
}

TEST_P(EntryWindowTest, CursorBlinksAtTheEndOfTheTextAndIsRemoved) {
    OpenEntryWindow("T");
    TypePaced("a<enter>");
    EXPECT_EQ(EditField(5, "Name:"), "A");
    const int fieldX = 14 + 10 + kit::TextWidth("Name:"), y = ScaleY(101);
    const int afterA = ScaleX(fieldX + kit::TextWidth("A"));
    EXPECT_TRUE(WasDrawn({ScaleX(fieldX), y, "_"}));        // before the first key
    EXPECT_TRUE(WasDrawn({afterA, y, " "}));                // blinked off before Enter
    EXPECT_EQ(DrawnTexts.back(), (Drawn{afterA, y, " "}));  // and removed at the end
    EXPECT_EQ(CountColour(afterA, y - 10, afterA + 8, y + 10, TitleColour), 0);
}

TEST_P(EntryWindowTest, BackspaceLeavesNoCursorBehind) {
    // Twelve letters; the cursor is showing when the first Backspace comes.
    OpenEntryWindow("T");
    TypePaced("abcdefghijkl<bksp><bksp><enter>");
    EXPECT_EQ(EditField(5, "Name:"), "ABCDEFGHIJ");
    const int y = ScaleY(101), h = kit::TextHeight();
    const int fieldX = 14 + 10 + kit::TextWidth("Name:");
    const int textEnd = ScaleX(fieldX) + kit::TextWidth("ABCDEFGHIJ");
    EXPECT_EQ(CountColour(textEnd, y - h, ScreenRect().right - 4, y + h, TitleColour), 0);
}

TEST_P(EntryWindowTest, LongTextLeavesNoCursorTrail) {
    // Sixteen letters, the cursor showing before each key: on the 640 layout
    // the scaled cursor runs past the blanks from the tenth letter on.
    OpenEntryWindow("T");
    TypePaced("abcdefghijklmnop<enter>");
    EXPECT_EQ(EditField(5, "Name:"), "ABCDEFGHIJKLMNOP");
    const int y = ScaleY(101), h = kit::TextHeight();
    const int fieldX = 14 + 10 + kit::TextWidth("Name:");
    const int textEnd = ScaleX(fieldX) + kit::TextWidth("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(CountColour(textEnd, y - h, ScreenRect().right - 4, y + h, TitleColour), 0);
}

TEST_P(EntryWindowTest, BackspaceRedrawsTheEchoFromTheFieldStart) {
    EXPECT_EQ(Type("ab\b\r"), "A");
    const int fieldX = 14 + 10 + kit::TextWidth("Name:"), y = ScaleY(101), w = kit::TextWidth(" ");
    std::vector<Drawn> expected;
    // Only the 640 layout blanks the old cursor cell first: its blanks run
    // at half the pace of the scaled cursor and may fall short of it.
    if (HiRes()) expected.push_back({ScaleX(fieldX + kit::TextWidth("AB")), y, " "});
    for (int i = 0; i < 11; ++i) expected.push_back({ScaleX(fieldX) + i * w, y, " "});
    expected.push_back({ScaleX(fieldX), y, "A"});
    const auto ab = std::find(DrawnTexts.begin(), DrawnTexts.end(), Drawn{ScaleX(fieldX), y, "AB"});
    ASSERT_GT(DrawnTexts.end() - ab, static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(std::vector<Drawn>(ab + 1, ab + 1 + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

struct FieldCase {
    const char* name;
    std::string keys;
    std::optional<std::string> result;
};

// Enter gives the text, F9 nothing; the menu's flags are the menus' own, and
// a field leaves them as it found them.
TEST_P(EntryWindowTest, KeyRules) {
    const FieldCase cases[] = {
        {"punctuation and Esc ignored", "a,/:" + Esc + "b;\r", "AB"},
        {"other extended keys ignored", "a" + F1 + "\r", "A"},
        {"digits, signs, point and blank taken", "n1+-. 2\r", "N1+-. 2"},
        {"F9 cancels", "ab" + F9, std::nullopt},
        {"Backspace on empty", "\b\r", ""},
        {"Enter on empty", "\r", ""},
        {"Backspace removes the last", "abc\b\bd\r", "AD"},
        {"81st character dropped", std::string(85, 'x') + "\r", std::string(80, 'X')},
        {"Backspace after the limit", std::string(81, 'x') + "\b\r", std::string(79, 'X')},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool flags : {false, true}) {
            SetDoneFlag(flags);
            SetCancelFlag(flags);
            EXPECT_EQ(Type(c.keys), c.result);
            EXPECT_EQ(DoneFlag(), flags);
            EXPECT_EQ(CancelFlag(), flags);
        }
    }
}

TEST_P(EntryWindowTest, ClearWindowLowerErasesFromRowEightDown) {
    OpenEntryWindow("T");
    const kit::Rect w = EntryWindowRect();
    kit::PenColour(TextColour);
    kit::Rect inside{w.left + 3, w.top + 1, w.right - 3, w.bottom - 3};
    kit::PaintRect(inside);
    ClearWindowLower();
    // In the 320 layout from half a text height above row 8's centre, so no
    // part of an old help line on row 8 stays.
    const int lower = HiRes() ? w.top + 140 : w.top + 80 - (kit::TextHeight() + 1) / 2;
    EXPECT_EQ(CountColour(w.left + 3, lower, w.right - 3, w.bottom - 3, BackColour),
              (w.right - w.left - 5) * (w.bottom - 2 - lower));
    EXPECT_EQ(CountColour(w.left + 3, lower - 1, w.right - 3, lower - 1, BackColour), 0);
    EXPECT_EQ(kit::PixelAt(w.left + 2, lower + 5), kit::PixelAt(w.left + 2, lower - 5));
}

TEST_P(EntryWindowTest, MessageSwallowsKeysUntilEscAndRestoresWindow) {
    const kit::Rect line = kit::WindowScreenRect(MessageLine());
    SelectDisplayWindow(MessageLine());
    kit::PenColour(TextColour);
    kit::PaintRect(kit::WindowRect());
    SelectDisplayWindow(MapWindow());
    bios::TypeAhead("x\r" + F9 + " " + Esc + "q");
    ShowMessage("CAN`T: out of window!");
    EXPECT_EQ(kit::CurrentWindow(), &MapWindow());
    EXPECT_EQ(ReadKeyCode(), 'Q');  // the key after Esc is left for the caller
    EXPECT_EQ(DrawnTexts,
              (std::vector<Drawn>{{MessageLine().originX + 2, MessageLine().originY + MessageLine().height - 1,
                                   "CAN`T: out of window!"}}));
    EXPECT_EQ(CountColour(line.left, line.top, line.right, line.bottom, LineBack),
              MessageLine().width * MessageLine().height);
}

TEST_P(EntryWindowTest, PressEscToContinueShowsItsLine) {
    bios::TypeAhead("a" + Esc);
    PressEscToContinue();
    ASSERT_EQ(DrawnTexts.size(), 1u);
    EXPECT_EQ(DrawnTexts[0].text, "press <ESC> to continue");
}

}  // namespace
}  // namespace vespra
