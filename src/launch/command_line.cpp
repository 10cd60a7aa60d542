// The command line: the options taken out of the arguments and checked
// before anything runs, and the usage --help prints.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>
#include <string_view>

#include "batch/batch.hpp"
#include "launch/launch.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"

#ifndef VESPRA_VERSION
#define VESPRA_VERSION "1.0"
#endif

namespace vespra::launch {
namespace {

const char* const UsageBeforeBatch =
    "usage: vespra [host options] [/device options]\n"
    "\n"
    "A world map with the day-night curve, clock, sunrise and sunset, MUF and\n"
    "great-circle bearings for radio amateurs.\n"
    "\n"
    "Start-up asks two questions: the disk of the data files and the disk of the\n"
    "colour files. Answer with a drive letter A to I, or Enter for A; drive A is\n"
    "the bundled data disk. In a window they are asked and answered in the window,\n"
    "without one (--headless, or no display) on standard input.\n"
    "\n"
    "Host options:\n"
    "  --headless            no window: keys come from the key script, the clock is\n"
    "                        virtual, and the program ends when the script runs out\n"
    "  --live                a live grey line: no start-up questions, the user's\n"
    "                        set-up script is played, then the display shows\n"
    "                        today's curve at the GMT time with AUTOSHIFT on; its\n"
    "                        date follows midnight GMT (set-up script:\n"
    "                        $XDG_CONFIG_HOME/vespra/setup.keys, else\n"
    "                        ~/.config/vespra/setup.keys; see vespra(1)); while it\n"
    "                        waits, the window shows the sky of the minute at its\n"
    "                        own size: the map, the twilights, the sun and the\n"
    "                        moon, the marks and the paths from home, and a panel\n"
    "                        with each mark's local time, sunrise and sunset, each\n"
    "                        DX's beam, distance, MUF and open bands, and the\n"
    "                        grey-line and EME windows (the settings' whole window\n"
    "                        = off: the display with that dashboard below it)\n"
    "  --keys TEXT           the key script (below); repeatable, joined in order\n"
    "  --keys-file FILE      the key script from a file (UTF-8; line breaks ignored)\n"
    "  --clock HH:MM:SS      the DOS time of day (UTC) at the start (default: now)\n"
    "  --date YYYY-MM-DD     the date (UTC) at the start, for --live (default: today)\n"
    "  --settings FILE       the settings file to read instead of\n"
    "                        $XDG_CONFIG_HOME/vespra/settings, else\n"
    "                        ~/.config/vespra/settings (see vespra(1))\n"
    "  --screenshot FILE     at the end, the graphics screen as a PNG\n"
    "  --transcript FILE     every text put on a screen, one line each\n"
    "  --size WxH            the window's first size (default 960x720); headless,\n"
    "                        the size of the whole-window picture, when the\n"
    "                        program shows one (320x200 to 7680x4320)\n"
    "  --report-paints       a line on standard error for each painting of that\n"
    "                        picture: its size, the time it took and, after a\n"
    "                        change of the window's size, the time since it\n"
    "  --drive L=DIR         drive L (A to I) is the directory DIR (repeatable);\n"
    "                        VESPRA_DRIVE_L=DIR in the environment does the same\n"
    "  --batch REQUEST       answers for scripts, printed without opening a screen\n"
    "                        (below); every word after it belongs to the request\n"
    "  -h, --help, --version\n"
    "\n"
    "Key script: every character types itself, except <Enter> <Esc> <Bksp> <Tab>\n"
    "<F1>..<F10> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del>,\n"
    "<lt> for a literal '<', and <wait N>: N seconds pass with no key (names in any\n"
    "case). Example: --keys '<Enter><Enter>xD' answers both questions, passes the\n"
    "title screen and goes to the display.\n"
    "\n"
    "Device options (the DOS command tail): /A /C /D /E /G /H /J /L /O /S /T /U /V\n"
    "/W /X, several with :digit; e.g. /H two colours 640 x 350, /C:2 four colours\n"
    "320 x 200, /E:1 sixteen colours 320 x 200. Default: sixteen colours 640 x 350.\n"
    "\n"
    "Batch requests (vespra --batch [--format text|csv|json|geojson] REQUEST):\n";

const char* const UsageAfterBatch =
    "  -                                one request a line from standard input,\n"
    "                                   each answered before the next is read\n"
    "PLACE is LAT,LON as the dialogs take them (40.7N,74W or 40.7,-74) or what the\n"
    "star prompt takes (JAPAN, G, ZONE5, FN31PR, W1AW); SOLAR a sunspot number\n"
    "(100, 100N) or a solar flux (150F); WAY short, long or both (the default), KM\n"
    "the most kilometres between points (default 100). Example: vespra --batch sun\n"
    "W1AW 1 1 -5. --format geojson writes path-points as GeoJSON lines.\n"
    "greyline takes DATE as YYYY-MM-DD and EDGE civil (the default), nautical or\n"
    "astronomical: the sun's depth below the horizon that ends the grey line.\n"
    "A bad request prints nothing on standard output and ends with exit code 2; a\n"
    "bad line of standard input gets an error record and the run goes on (exit\n"
    "code 2 at the end). Missing or damaged star files: exit code 1. The reader of\n"
    "the answers gone: SIGPIPE ends the run (141). vespra --batch --help tells more.\n"
    "\n"
    "In the window: PrtSc saves the screen as vespra-NNN.png in the working\n"
    "directory (the title bar tells the name or why it failed); closing the window\n"
    "ends the program.\n"
    "\n"
    "Exit codes: 0 ordinary end; 1 fatal start-up error, or no display (the graphics\n"
    "driver is missing, or the display went away); the DOS I/O error number (2 file\n"
    "not found, 100 disk read error, ...) when a data file is missing or short; 2 bad\n"
    "option, key script or settings file; 101 the screenshot, transcript or standard output could\n"
    "not be written; 128 + n ended by signal n (SIGTERM 143, SIGINT 130, SIGHUP 129).\n"
    "\n"
    "See vespra(1) for more.\n";

// HH:MM:SS, each field one or two digits and nothing else: no blanks, no
// signs.
bool ParseClock(const std::string& text, long& seconds) {
    int fields[3] = {0, 0, 0};
    std::size_t at = 0;
    for (int f = 0; f < 3; ++f) {
        if (f > 0) {
            if (at >= text.size() || text[at] != ':') return false;
            ++at;
        }
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 2) {
            fields[f] = fields[f] * 10 + (text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0) return false;
    }
    if (at != text.size() || fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return false;
    seconds = fields[0] * 3600L + fields[1] * 60L + fields[2];
    return true;
}

// YYYY-MM-DD, a day of the Gregorian calendar from the year 1 to 9999, as
// days since 1 January 1970.
bool ParseDate(const std::string& text, long& days) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f) {
        for (std::size_t k = 0; k < lengths[f]; ++k) {
            const char c = text[starts[f] + k];
            if (c < '0' || c > '9') return false;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    }
    const int year = fields[0], month = fields[1], day = fields[2];
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static const int lengthOf[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > lengthOf[month] + (month == 2 && leap ? 1 : 0)) return false;
    days = dos::DaysFromCivil(year, month, day);
    return true;
}

}  // namespace

bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](std::string_view digits, int& value) {
        if (digits.empty() || digits.size() > 5) return false;
        value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return true;
    };
    int w = 0, h = 0;
    const std::string_view all(text);
    if (!number(all.substr(0, x), w) || !number(all.substr(x + 1), h)) return false;
    if (w < 320 || w > 7680 || h < 200 || h > 4320) return false;
    width = w;
    height = h;
    return true;
}

std::string Usage() { return UsageBeforeBatch + batch::RequestKindLines(false) + UsageAfterBatch; }

ParseResult ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0 && arg != "-h") {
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
        if (arg == "--batch") {
            // Everything after it belongs to the batch run, none of it to the tail.
            o.batch = true;
            o.batchWords.assign(argv + i + 1, argv + argc);
            break;
        }
        if (name == "--help" || arg == "-h") {
            host::WriteStandardOutput(Usage());
            return ParseResult::Done;
        } else if (name == "--version") {
            host::WriteStandardOutput("vespra " VESPRA_VERSION "\n");
            return ParseResult::Done;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--live") {
            o.live = true;
        } else if (name == "--keys") {
            if (!needValue()) return ParseResult::Error;
            o.keyParts.push_back({false, value});
            o.haveKeys = true;
        } else if (name == "--keys-file") {
            if (!needValue()) return ParseResult::Error;
            o.keyParts.push_back({true, value});
            o.haveKeys = true;
        } else if (name == "--clock") {
            if (!needValue()) return ParseResult::Error;
            if (!ParseClock(value, o.clock)) {
                std::cerr << "vespra: --clock wants HH:MM:SS (00:00:00 to 23:59:59), not " << value << "\n";
                return ParseResult::Error;
            }
            o.haveClock = true;
        } else if (name == "--date") {
            if (!needValue()) return ParseResult::Error;
            if (!ParseDate(value, o.date)) {
                std::cerr << "vespra: --date wants YYYY-MM-DD (a day of the calendar, such as 2026-06-21), not "
                          << value << "\n";
                return ParseResult::Error;
            }
            o.haveDate = true;
        } else if (name == "--settings") {
            if (!needValue()) return ParseResult::Error;
            o.settingsFile = value;
            o.haveSettings = true;
        } else if (name == "--screenshot") {
            if (!needValue()) return ParseResult::Error;
            o.screenshot = value;
        } else if (name == "--transcript") {
            if (!needValue()) return ParseResult::Error;
            o.transcript = value;
        } else if (name == "--size") {
            if (!needValue()) return ParseResult::Error;
            if (!ParseSize(value, o.width, o.height)) {
                std::cerr << "vespra: --size wants WxH from 320x200 to 7680x4320 (such as 1920x1080), not "
                          << host::EscapeControlBytes(value) << "\n";
                return ParseResult::Error;
            }
            o.haveSize = true;
        } else if (name == "--report-paints") {
            o.reportPaints = true;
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

}  // namespace vespra::launch
