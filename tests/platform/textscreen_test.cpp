// The text screen as the window shows it: its cells, the cursor, what is
// typed in the window, and the picture PrtSc saves.
#include "platform/textscreen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host_state.hpp"
#include "platform/kit.hpp"
#include "platform/png.hpp"
#include "support/fixtures.hpp"

namespace {

// Rows count from 1, so row 5 is cells 320 to 399 of the flat array. Trailing blanks are cut off,
// which makes a row of spaces and a cleared row both read as "".
std::string RowText(int row) {
    const auto& t = host::CurrentTextScreen();
    std::string s(t.cells.begin() + (row - 1) * host::TextColumns, t.cells.begin() + row * host::TextColumns);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

struct Cursor {
    int column, row;
    bool operator==(const Cursor&) const = default;
};
Cursor CursorNow() { return {host::CurrentTextScreen().column, host::CurrentTextScreen().row}; }

class TextScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetKeyboard();
        textscreen::ClearScreen();
    }
    void TearDown() override {
        host::Window().windowOpen = false;
        testing_support::ResetKeyboard();
    }
};

TEST_F(TextScreenTest, WritesLandInTheirCellsWrapAtColumn80AndScrollOffTheBottom) {
    textscreen::GotoXY(1, 5);
    textscreen::Write("On what Disk");
    EXPECT_EQ(RowText(5), "On what Disk");
    // Twelve characters from column 1 leave the cursor on column 13.
    EXPECT_EQ(CursorNow(), (Cursor{13, 5}));

    textscreen::GotoXY(76, 6);
    textscreen::WriteLn("0123456789");  // five on row 6, five on row 7
    // Column 76 is index 75. Leading blanks are kept by RowText, so the index holds; a row shorter
    // than 75 characters would make substr throw.
    EXPECT_EQ(RowText(6).substr(75), "01234");
    EXPECT_EQ(RowText(7), "56789");
    EXPECT_EQ(CursorNow(), (Cursor{1, 8}));

    textscreen::GotoXY(1, 25);
    textscreen::WriteLn("last line");  // the line end on row 25 moves the screen up
    EXPECT_EQ(RowText(24), "last line");
    EXPECT_EQ(RowText(25), "");
    EXPECT_EQ(RowText(4), "On what Disk");
    EXPECT_EQ(CursorNow(), (Cursor{1, 25}));

    textscreen::GotoXY(81, 1);  // outside the screen: the cursor stays
    EXPECT_EQ(CursorNow(), (Cursor{1, 25}));
    textscreen::ClearScreen();
    EXPECT_EQ(RowText(4), "");
    EXPECT_EQ(CursorNow(), (Cursor{1, 1}));
}

TEST_F(TextScreenTest, AnAnswerTypedInTheWindowShowsAfterThePromptAndBackspaceTakesItBack) {
    host::Window().headless = false;
    host::Window().windowOpen = true;  // keys come from the window, never from standard input
    textscreen::GotoXY(1, 8);
    textscreen::Write("(A):");
    bios::TypeAhead("bx\bc\r");
    EXPECT_EQ(textscreen::ReadLn(), "bc");
    EXPECT_EQ(RowText(8), "(A):bc");
    EXPECT_EQ(CursorNow(), (Cursor{1, 9}));

    bios::TypeAhead("a\b\b\r");  // more Backspaces than characters
    EXPECT_EQ(textscreen::ReadLn(), "");
    EXPECT_EQ(RowText(9), "");
}

TEST_F(TextScreenTest, ThePictureIs80By25CellsOf8By16WithAnUnderlineCursor) {
    textscreen::Write("H");
    textscreen::GotoXY(80, 25);  // the cursor in the last cell
    // Counts the pixels that are not black in a rectangle whose corner counts from 0.
    auto ink = [](const std::vector<std::uint32_t>& px, int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += px[static_cast<std::size_t>(y * host::TextPixelWidth + x)] != 0;
        return n;
    };
    auto plain = host::RenderTextScreen(false);
    ASSERT_EQ(plain.size(), 640u * 400u);
    EXPECT_GT(ink(plain, 0, 0, 8, 16), 10) << "the H in the first cell";
    // The rest of the first text line (640 - 8 = 632 wide) and the 24 lines below it (400 - 16 =
    // 384 high) cover everything but the first cell.
    EXPECT_EQ(ink(plain, 8, 0, 632, 16) + ink(plain, 0, 16, 640, 384), 0) << "nothing else";
    EXPECT_EQ(std::count_if(plain.begin(), plain.end(), [](std::uint32_t p) { return p != 0 && p != 0xAAAAAA; }), 0)
        << "light grey on black";

    auto withCursor = host::RenderTextScreen(true);
    // The last cell starts at x = 79 * 8 = 632 and y = 24 * 16 = 384. The cursor fills its rows
    // 398 and 399, 2 * 8 = 16 pixels.
    EXPECT_EQ(ink(withCursor, 632, 398, 8, 2), 16) << "two full lines at the foot of the last cell";
    EXPECT_EQ(ink(withCursor, 632, 384, 8, 14), 0);
}

// The window keeps its picture and draws again only the rows that changed:
// a row drawn again over an older picture, its cursor included, is the row
// of a picture drawn whole.
TEST_F(TextScreenTest, ARowDrawnAgainMatchesTheWholePicture) {
    textscreen::WriteLn("On what Disk?");
    textscreen::Write("(A):");
    std::vector<std::uint32_t> kept;
    host::RenderTextRows(kept, 0, host::TextRows - 1);
    host::DrawTextCursor(kept, host::TextCursorCell());
    EXPECT_EQ(kept, host::RenderTextScreen(true));

    const int oldCursorRow = host::TextCursorCell() / host::TextColumns;
    textscreen::GotoXY(1, 1);
    textscreen::Write("ON");  // the first row changes, the cursor leaves the second
    host::RenderTextRows(kept, 0, 0);
    host::RenderTextRows(kept, oldCursorRow, oldCursorRow);
    EXPECT_EQ(kept, host::RenderTextScreen(false));
    host::DrawTextCursor(kept, host::TextCursorCell());
    EXPECT_EQ(kept, host::RenderTextScreen(true));
}

TEST_F(TextScreenTest, PrtScSavesTheScreenTheWindowShows) {
    testing_support::TempDir dir("shown-screen");
    struct Case {
        const char* name;
        bool graphics;
        int width, height;
    } cases[] = {{"text screen", false, 640, 400}, {"graphics", true, 640, 350}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::ResetForTest(0x0220);
        if (!c.graphics) kit::SetDisplay(kit::TextMode);
        textscreen::WriteLn("DEATH! no RUDEZOD.DAT file");
        const auto path = dir / (std::string(c.name) + ".png");
        std::string error;
        ASSERT_TRUE(host::WriteShownScreen(path.string(), error)) << error;
        host::RgbImage image;
        ASSERT_TRUE(host::DecodePng(testing_support::ReadFile(path), image, error)) << error;
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
    }
    // After a fatal end the window keeps the text screen on view, graphics or not.
    host::Window().showTextScreen = true;
    EXPECT_TRUE(host::TextScreenShown());
    host::Window().showTextScreen = false;
    EXPECT_FALSE(host::TextScreenShown());

    std::string error;
    EXPECT_FALSE(host::WriteShownScreen((dir / "no-such-dir" / "x.png").string(), error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
