// The entry window with its lines and typed fields, and the message line.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "screen/screen.hpp"

namespace vespra {

namespace {

kit::Rect EntryWindow;

// Longest title, field text and message.
constexpr std::size_t EntryTextMax = 80;

std::string Cut(const std::string& text) { return text.substr(0, EntryTextMax); }

// The width of one character cell of the current font.
int CellWidth() { return kit::TextWidth(" "); }

// Rows are ten base pixels apart, counted from the rule under the title.
// (Rows far off the screen are pulled in; they would show nothing anyway.)
int RowY(int row) { return 10 * std::clamp(row, -1000, 1000) + EntryWindow.top; }

// The keys a field takes: letters (already upper case), digits, + - . and
// blank; a star prompt's field takes "/" too (W1AW/KH6).
bool FieldAccepts(int code, FieldKeys keys) {
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == '+' || code == '-' || code == '.' ||
           code == ' ' || (keys == FieldKeys::StarName && code == '/');
}

}  // namespace

const kit::Rect& EntryWindowRect() { return EntryWindow; }

void OpenEntryWindow(const std::string& title) {
    kit::Rect& r = EntryWindow;
    kit::SetRect(r, MenuArea().left + 3, MenuArea().top + 6, MenuArea().right - 3, MenuArea().bottom - 20);
    kit::PenColour(ColourTable()[WindowText]);
    kit::BackColour(ColourTable()[WindowBack]);
    // The menu's title stands higher than the window in the 640 layout's
    // taller font; the band between the menu's frame and the window goes too.
    kit::Rect band;
    kit::SetRect(band, MenuArea().left + 3, MenuArea().top + 3, MenuArea().right - 3, r.top - 1);
    kit::EraseRect(band);
    kit::EraseRect(r);
    kit::FrameDecoration(r, 9, 9);
    kit::MoveTo(ScreenRect().right / 2, r.top + 14);
    kit::TextAlign(kit::AlignCentre, kit::AlignBase);
    kit::DrawText(Cut(title));
    kit::MoveTo(r.left, r.top + 20);
    kit::LineTo(r.right, r.top + 20);
    r.top += 20;
}

// The window's device pixels serve as base values, so the 640 layout scales them again.
void WriteWindowLine(int row, const std::string& text) {
    ScaledMoveTo(EntryWindow.left + 10, RowY(row));
    kit::TextAlign(kit::AlignLeft, kit::AlignMiddle);
    kit::PenColour(ColourTable()[WindowText]);
    kit::DrawText(text);
}

std::optional<std::string> EditField(int row, const std::string& prompt, FieldKeys keys) {
    int x = EntryWindow.left + 10;
    const int y = RowY(row);
    ScaledMoveTo(x, y);
    kit::TextAlign(kit::AlignLeft, kit::AlignMiddle);
    kit::PenColour(ColourTable()[WindowText]);
    kit::DrawText(prompt);
    // The prompt's width in pixels is added to the base x, before scaling.
    x += 10 + kit::TextWidth(prompt);

    std::string typed;
    bool cursorVisible = true;
    int cursorX = x;
    bool entered = false, cancelled = false;
    do {
        ScaledMoveTo(x, y);
        kit::PenColour(ColourTable()[WindowTitle]);
        for (std::size_t i = 0; i < typed.size() + 10; ++i) kit::DrawChar(' ');
        ScaledMoveTo(x, y);
        kit::DrawText(typed);
        cursorX = x + kit::TextWidth(typed);

        // The cursor toggles on every look for a key that finds none. In the
        // window a look waits for the next half second, so it blinks twice a
        // second; headless, a scripted key is found on the second look.
        while (!bios::KeyPressed()) {
            ScaledMoveTo(cursorX, y);
            kit::DrawChar(cursorVisible ? '_' : ' ');
            cursorVisible = !cursorVisible;
        }

        const int code = ReadKeyCode();
        if (FieldAccepts(code, keys)) {
            if (typed.size() < EntryTextMax) typed.push_back(static_cast<char>(code));
            // On the 640 layout the scaled cursor runs ahead of the text; from
            // ten characters on it lies past the blanks drawn above, and each
            // old cursor would stay behind as a trail of "_".
            if (HiRes() && ScaleX(cursorX) >= ScaleX(x) + static_cast<int>(typed.size() + 10) * CellWidth()) {
                ScaledMoveTo(cursorX, y);
                kit::DrawChar(' ');
            }
        } else if (code == KeyBackspace) {
            if (!typed.empty()) {
                typed.pop_back();
                // On the 640 layout the old cursor cell can lie past the blanks
                // drawn above; remove it here.  On the 320 layout they cover it.
                if (HiRes()) {
                    ScaledMoveTo(cursorX, y);
                    kit::DrawChar(' ');
                }
            }
        } else if (code == KeyEnter) {
            entered = true;
        } else if (code == KeyF9) {
            cancelled = true;
        }
    } while (!entered && !cancelled);

    ScaledMoveTo(cursorX, y);
    kit::DrawChar(' ');
    if (cancelled) return std::nullopt;
    return typed;
}

void ClearWindowLower() {
    const kit::Rect& w = EntryWindow;
    kit::Rect r;
    // Rows stand centred on their y. In the 320 layout the erase starts half
    // a text height above row 8, or the top of an old help line would stay.
    const int top = HiRes() ? w.top + 140 : w.top + 80 - (kit::TextHeight() + 1) / 2;
    kit::SetRect(r, w.left + 3, top, w.right - 3, w.bottom - 3);
    kit::EraseRect(r);
}

void ShowMessage(const std::string& text) {
    kit::Window* previous = kit::CurrentWindow();
    SelectDisplayWindow(MessageLine());
    const kit::Rect line = kit::WindowRect();
    kit::EraseRect(line);
    kit::PenColour(ColourTable()[PanelLabel]);
    kit::MoveTo(line.left + 1, line.bottom - 1);
    kit::TextSetting(0);
    kit::TextAlign(kit::AlignLeft, kit::AlignBase);
    kit::DrawText(Cut(text));
    while (ReadKeyCode() != KeyEsc) {}
    kit::EraseRect(line);
    kit::SelectWindow(*previous);
}

void PressEscToContinue() { ShowMessage("press <ESC> to continue"); }

}  // namespace vespra
