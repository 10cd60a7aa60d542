#include "platform/textscreen.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "platform/bios.hpp"
#include "platform/font.hpp"
#include "platform/host.hpp"
#include "platform/host_state.hpp"

namespace textscreen {
namespace {

// The screen's cells and the cursor. `echo` counts the characters of an
// answer being typed in the window: they stand after the cursor, which only
// moves on when the answer is complete.
struct Screen : host::TextScreen {
    int echo = 0;
};

Screen T = [] {
    Screen s;
    s.cells.fill(' ');
    return s;
}();

int& Column = T.column;
int& Row = T.row;

bool Terminal() {
    static const bool tty = isatty(STDOUT_FILENO) != 0;
    return tty;
}

void Record(std::string_view text) {
    if (text.empty() || !host::TranscriptWanted()) return;
    host::TranscriptLine("T " + std::to_string(Row) + " " + std::to_string(Column) + " " + std::string(text));
}

// The bottom line is full: everything moves up a row, as on a DOS screen.
void ScrollUp() {
    std::copy(T.cells.begin() + host::TextColumns, T.cells.end(), T.cells.begin());
    std::fill(T.cells.end() - host::TextColumns, T.cells.end(), ' ');
    ++T.version;
}

void NewLine() {
    Column = 1;
    if (Row < host::TextRows) ++Row;
    else ScrollUp();
    ++T.version;
}

// Puts the character into the cell `offset` cells after the cursor.
void PutCell(int offset, char c) {
    int at = (Row - 1) * host::TextColumns + (Column - 1) + offset;
    if (at < 0 || at >= static_cast<int>(T.cells.size())) return;
    T.cells[static_cast<std::size_t>(at)] = static_cast<unsigned char>(c);
    ++T.version;
}

void SetEcho(int n) {
    T.echo = n;
    ++T.version;
}

}  // namespace

void ClearScreen() {
    Column = 1;
    Row = 1;
    T.cells.fill(' ');
    ++T.version;
    if (Terminal()) std::fputs("\x1b[2J\x1b[H", stdout);
    host::FlushStandardOutput();
}

void GotoXY(int column, int row) {
    if (column < 1 || column > host::TextColumns || row < 1 || row > host::TextRows) return;
    Column = column;
    Row = row;
    ++T.version;
    if (Terminal()) std::printf("\x1b[%d;%dH", row, column);
}

void Write(std::string_view text) {
    Record(text);
    std::fwrite(text.data(), 1, text.size(), stdout);
    host::FlushStandardOutput();
    for (char c : text) {
        PutCell(0, c);
        if (++Column > host::TextColumns) NewLine();
    }
    ++T.version;
}

void WriteLn(std::string_view text) {
    Write(text);
    std::fputc('\n', stdout);
    host::FlushStandardOutput();
    NewLine();
}

std::string ReadLn() {
    const auto& w = host::Window();
    const auto& k = host::Keyboard();
    std::string line;
    if (w.headless || w.windowOpen || !k.script.empty() || !k.waiting.empty()) {
        // Typed through the keyboard (the key script or the window): what is
        // typed shows after the prompt, a Backspace takes it back.
        for (;;) {
            char c = bios::ReadKey();
            if (c == '\r' || c == '\n') break;
            if (c == 0) {
                bios::ReadKey();  // the scan code of an extended key; ignored here
                continue;
            }
            if (c == 8) {
                if (!line.empty()) {
                    line.pop_back();
                    PutCell(static_cast<int>(line.size()), ' ');
                    SetEcho(static_cast<int>(line.size()));
                }
                continue;
            }
            if (static_cast<unsigned char>(c) >= 32 && line.size() < 255) {
                PutCell(static_cast<int>(line.size()), c);
                line.push_back(c);
                SetEcho(static_cast<int>(line.size()));
            }
        }
        SetEcho(0);
        Record(line);
        if (!Terminal() || w.headless || w.windowOpen) std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    } else {
        // End of input counts as an empty answer, so both start-up questions
        // take their default from an empty input. A third one in a row means
        // a refused answer is being asked again with nobody there to answer:
        // the program ends rather than asking for ever.
        static int endsOfInput = 0;
        if (!host::ReadInputLine(line)) {
            if (++endsOfInput > 2) {
                std::cerr << "vespra: end of input while waiting for an answer\n";
                host::Halt(1);
            }
            line.clear();
        } else {
            endsOfInput = 0;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Record(line);
        // A terminal echoed the answer as it was typed; piped input did not,
        // so the output shows it here and each question keeps its own line.
        if (!::isatty(STDIN_FILENO)) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        }
        // The terminal showed the answer as it was typed; the cells take it too.
        for (std::size_t i = 0; i < line.size(); ++i) PutCell(static_cast<int>(i), line[i]);
    }
    host::FlushStandardOutput();
    NewLine();
    return line;
}

}  // namespace textscreen

namespace host {

const TextScreen& CurrentTextScreen() { return textscreen::T; }

namespace {
// Light grey on black, the colours of a DOS text screen.
constexpr std::uint32_t Ink = 0xAAAAAA, Paper = 0x000000;
}  // namespace

void RenderTextRows(std::vector<std::uint32_t>& px, int first, int last) {
    constexpr auto size = static_cast<std::size_t>(TextPixelWidth) * TextPixelHeight;
    if (px.size() != size) px.assign(size, Paper);
    const kit::FontData& f = kit::Font16;
    const auto& t = textscreen::T;
    for (int r = std::max(first, 0); r <= std::min(last, TextRows - 1); ++r) {
        std::uint32_t* rowTop = &px[static_cast<std::size_t>(r * TextCellHeight * TextPixelWidth)];
        std::fill_n(rowTop, TextCellHeight * TextPixelWidth, Paper);
        for (int c = 0; c < TextColumns; ++c) {
            unsigned char ch = t.cells[static_cast<std::size_t>(r * TextColumns + c)];
            for (int y = 0; y < TextCellHeight && y < f.height; ++y) {
                unsigned bits = f.glyphs[static_cast<std::size_t>(ch) * static_cast<std::size_t>(f.height) +
                                         static_cast<std::size_t>(y)];
                std::uint32_t* out = rowTop + y * TextPixelWidth + c * TextCellWidth;
                for (int x = 0; x < TextCellWidth && x < f.width; ++x)
                    if (bits & (0x80u >> x)) out[x] = Ink;
            }
        }
    }
}

int TextCursorCell() {
    const auto& t = textscreen::T;
    int at = (t.row - 1) * TextColumns + (t.column - 1) + t.echo;
    return at >= 0 && at < TextColumns * TextRows ? at : -1;
}

void DrawTextCursor(std::vector<std::uint32_t>& px, int cell) {
    if (cell < 0 || cell >= TextColumns * TextRows ||
        px.size() != static_cast<std::size_t>(TextPixelWidth) * TextPixelHeight)
        return;
    int r = cell / TextColumns, c = cell % TextColumns;
    for (int y = TextCellHeight - 2; y < TextCellHeight; ++y)
        std::fill_n(&px[static_cast<std::size_t>((r * TextCellHeight + y) * TextPixelWidth + c * TextCellWidth)],
                    TextCellWidth, Ink);
}

std::vector<std::uint32_t> RenderTextScreen(bool cursor) {
    std::vector<std::uint32_t> px;
    RenderTextRows(px, 0, TextRows - 1);
    if (cursor) DrawTextCursor(px, TextCursorCell());
    return px;
}

}  // namespace host
