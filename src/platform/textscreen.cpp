#include "platform/textscreen.hpp"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "platform/bios.hpp"
#include "platform/host.hpp"
#include "platform/host_state.hpp"

namespace textscreen {
namespace {

int Column = 1, Row = 1;

bool Terminal() {
    static const bool tty = isatty(STDOUT_FILENO) != 0;
    return tty;
}

void Record(std::string_view text) {
    if (text.empty()) return;
    host::TranscriptLine("T " + std::to_string(Row) + " " + std::to_string(Column) + " " + std::string(text));
}

void NewLine() {
    Column = 1;
    if (Row < 25) ++Row;
}

}  // namespace

void ClearScreen() {
    Column = 1;
    Row = 1;
    if (Terminal()) std::fputs("\x1b[2J\x1b[H", stdout);
    std::fflush(stdout);
}

void GotoXY(int column, int row) {
    if (column < 1 || column > 80 || row < 1 || row > 25) return;
    Column = column;
    Row = row;
    if (Terminal()) std::printf("\x1b[%d;%dH", row, column);
}

void Write(std::string_view text) {
    Record(text);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    Column += static_cast<int>(text.size());
    while (Column > 80) {
        Column -= 80;
        if (Row < 25) ++Row;
    }
}

void WriteLn(std::string_view text) {
    Write(text);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    NewLine();
}

std::string ReadLn() {
    auto& s = host::State();
    std::string line;
    if (s.headless || !s.script.empty() || !s.waiting.empty()) {
        // Typed through the keyboard (the key script): echo what was typed.
        for (;;) {
            char c = bios::ReadKey();
            if (c == '\r' || c == '\n') break;
            if (c == 0) {
                bios::ReadKey();  // the scan code of an extended key; ignored here
                continue;
            }
            if (c == 8) {
                if (!line.empty()) line.pop_back();
                continue;
            }
            if (static_cast<unsigned char>(c) >= 32 && line.size() < 255) line.push_back(c);
        }
        Record(line);
        if (!Terminal() || s.headless) std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    } else {
        // End of input counts as an empty answer; a second one in a row means
        // nobody is there to answer, so the program ends rather than asking forever.
        static bool endOfInputSeen = false;
        if (!std::getline(std::cin, line)) {
            if (endOfInputSeen) {
                std::cerr << "vespra: end of input while waiting for an answer\n";
                host::Halt(1);
            }
            endOfInputSeen = true;
            line.clear();
        } else {
            endOfInputSeen = false;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Record(line);
    }
    std::fflush(stdout);
    NewLine();
    return line;
}

}  // namespace textscreen
