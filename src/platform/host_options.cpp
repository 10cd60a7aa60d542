// The host options: taken out of the arguments, checked before anything runs.
#include <cctype>
#include <cstdio>
#include <iostream>

#include "platform/host_state.hpp"

#ifndef VESPRA_VERSION
// Stands in only when the build defines no VESPRA_VERSION of its own. A replacement must also be a
// string literal, because --version relies on adjacent literals being joined at compile time.
#define VESPRA_VERSION "1.0"
#endif

namespace host {
namespace {

const char* Usage =
    "usage: vespra [host options] [/device options]\n"
    "\n"
    "Host options:\n"
    "  --headless            no window; keys come from the key script, the clock is virtual\n"
    "  --keys TEXT           key script: characters type themselves; <Enter> <Esc> <Bksp> <Tab>\n"
    "                        <F1>..<F10> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn>\n"
    "                        <Ins> <Del>, <lt> for '<', <wait N> lets N seconds pass\n"
    "  --keys-file FILE      key script read from a file (line breaks ignored)\n"
    "  --clock HH:MM:SS      the DOS time of day (UTC) at the start\n"
    "  --screenshot FILE     write the graphics screen as a PNG at the end\n"
    "  --transcript FILE     write every text put on a screen, one line each\n"
    "  --drive L=DIR         map drive letter L (A to I) to a directory (repeatable)\n"
    "  --help, --version\n"
    "\n"
    "Device options (the DOS command tail): /A /C /D /E /G /H /J /L /O /S /T /U /V /W /X,\n"
    "several with :digit, for example /C:2 for the 320 x 200 four-colour screen.\n";

bool ParseClock(const std::string& text, long& seconds) {
    int h = -1, m = -1, sec = -1;
    char c1 = 0, c2 = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%2d%c%2d%c%2d%c", &h, &c1, &m, &c2, &sec, &extra) != 5) return false;
    if (c1 != ':' || c2 != ':' || h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return false;
    seconds = h * 3600L + m * 60L + sec;
    return true;
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            o.tail.push_back(arg);
            continue;
        }
        std::string name = arg, value;
        bool inlineValue = false;
        if (auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        auto needValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                std::cerr << "vespra: " << name << " needs a value\n";
                return false;
            }
            value = argv[++i];
            return true;
        };
        if (name == "--help") {
            std::cout << Usage;
            return ParseResult::Done;
        } else if (name == "--version") {
            std::cout << "vespra " VESPRA_VERSION "\n";
            return ParseResult::Done;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--keys") {
            if (!needValue()) return ParseResult::Error;
            o.keys += value;
            o.haveKeys = true;
        } else if (name == "--keys-file") {
            if (!needValue()) return ParseResult::Error;
            std::string error;
            if (!ReadKeyScriptFile(value, o.keys, error)) {
                std::cerr << "vespra: cannot read key script " << value << ": " << error << "\n";
                return ParseResult::Error;
            }
            o.haveKeys = true;
        } else if (name == "--clock") {
            if (!needValue()) return ParseResult::Error;
            if (!ParseClock(value, o.clock)) {
                std::cerr << "vespra: --clock wants HH:MM:SS (00:00:00 to 23:59:59), not " << value << "\n";
                return ParseResult::Error;
            }
            o.haveClock = true;
        } else if (name == "--screenshot") {
            if (!needValue()) return ParseResult::Error;
            o.screenshot = value;
        } else if (name == "--transcript") {
            if (!needValue()) return ParseResult::Error;
            o.transcript = value;
        } else if (name == "--drive") {
            if (!needValue()) return ParseResult::Error;
            char letter = value.size() >= 2 ? static_cast<char>(std::toupper(static_cast<unsigned char>(value[0]))) : 0;
            if (letter < 'A' || letter > 'I' || value[1] != '=' || value.size() < 3) {
                std::cerr << "vespra: --drive wants L=DIR with L from A to I, not " << value << "\n";
                return ParseResult::Error;
            }
            o.drives.emplace_back(letter, value.substr(2));
        } else {
            std::cerr << "vespra: unknown option " << name << " (try --help)\n";
            return ParseResult::Error;
        }
    }
    return ParseResult::Go;
}

}  // namespace host
