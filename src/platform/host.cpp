#include "platform/host.hpp"

#include <unistd.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/dos.hpp"
#include "platform/host_state.hpp"
#include "platform/kit.hpp"

#ifndef VESPRA_VERSION
#define VESPRA_VERSION "1.0"
#endif

namespace host {

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

HostState& State() {
    static HostState s;
    return s;
}

double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void End(int exitCode, EndKind kind) { throw ProgramEnd{exitCode, kind}; }

void Halt(int exitCode) { End(exitCode, exitCode == 0 ? EndKind::Quit : EndKind::Fatal); }

bool Headless() { return State().headless; }

void TranscriptLine(const std::string& line) {
    auto& s = State();
    if (s.transcriptWanted) s.transcript.push_back(line);
}

namespace {

void RecordGraphicsText(int x, int y, std::string_view text) {
    TranscriptLine("G " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text));
}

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

std::string ExecutableDirectory() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string path(buf, static_cast<std::size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The bundled data disk: the installed data next to an installed binary, else
// the source tree's data when run from the build tree.
std::string BundledDataDirectory() {
    std::string exeDir = ExecutableDirectory();
    if (!exeDir.empty() && IsDirectory(exeDir + "/../share/vespra")) return exeDir + "/../share/vespra";
#ifdef VESPRA_SOURCE_DATA_DIR
    if (IsDirectory(VESPRA_SOURCE_DATA_DIR)) return VESPRA_SOURCE_DATA_DIR;
#endif
#ifdef VESPRA_INSTALLED_DATA_DIR
    return VESPRA_INSTALLED_DATA_DIR;
#else
    return "data";
#endif
}

long RealTimeOfDayUtc() {
    std::time_t now = std::time(nullptr);
    return static_cast<long>(now % 86400);
}

struct Options {
    bool headless = false;
    bool haveClock = false;
    long clock = 0;
    std::string keys;
    bool haveKeys = false;
    std::vector<std::pair<char, std::string>> drives;
    std::string screenshot, transcript;
    std::vector<std::string> tail;
};

// 0: go on; 1: done (help, version), exit 0; 2: error, exit 2.
int ParseOptions(int argc, char** argv, Options& o) {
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
            return 1;
        } else if (name == "--version") {
            std::cout << "vespra " VESPRA_VERSION "\n";
            return 1;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--keys") {
            if (!needValue()) return 2;
            o.keys += value;
            o.haveKeys = true;
        } else if (name == "--keys-file") {
            if (!needValue()) return 2;
            std::ifstream f(value, std::ios::binary);
            if (!f) {
                std::cerr << "vespra: cannot read key script " << value << "\n";
                return 2;
            }
            std::stringstream ss;
            ss << f.rdbuf();
            o.keys += ss.str();
            o.haveKeys = true;
        } else if (name == "--clock") {
            if (!needValue()) return 2;
            if (!ParseClock(value, o.clock)) {
                std::cerr << "vespra: --clock wants HH:MM:SS (00:00:00 to 23:59:59), not " << value << "\n";
                return 2;
            }
            o.haveClock = true;
        } else if (name == "--screenshot") {
            if (!needValue()) return 2;
            o.screenshot = value;
        } else if (name == "--transcript") {
            if (!needValue()) return 2;
            o.transcript = value;
        } else if (name == "--drive") {
            if (!needValue()) return 2;
            char letter = value.size() >= 2 ? static_cast<char>(std::toupper(static_cast<unsigned char>(value[0]))) : 0;
            if (letter < 'A' || letter > 'I' || value[1] != '=' || value.size() < 3) {
                std::cerr << "vespra: --drive wants L=DIR with L from A to I, not " << value << "\n";
                return 2;
            }
            o.drives.emplace_back(letter, value.substr(2));
        } else {
            std::cerr << "vespra: unknown option " << name << " (try --help)\n";
            return 2;
        }
    }
    return 0;
}

void WriteOutputs(EndKind kind) {
    auto& s = State();
    if (!s.screenshotPath.empty()) {
        std::string error;
        if (!WritePng(s.screenshotPath, error))
            std::cerr << "vespra: no screenshot written to " << s.screenshotPath << ": " << error << "\n";
    }
    if (!s.transcriptPath.empty()) {
        std::ofstream f(s.transcriptPath, std::ios::binary);
        for (const auto& line : s.transcript) f << line << '\n';
        f << "END " << (kind == EndKind::Quit ? "quit" : kind == EndKind::Keys ? "keys" : "fatal") << '\n';
        if (!f) std::cerr << "vespra: could not write the transcript " << s.transcriptPath << "\n";
    }
}

}  // namespace

int Run(int argc, char** argv, ProgramEntry entry) {
    Options o;
    int parsed = ParseOptions(argc, argv, o);
    if (parsed == 1) return 0;
    if (parsed == 2) return 2;

    auto& s = State();
    s.headless = o.headless;
    std::vector<ScriptItem> items;
    std::string error;
    if (!ParseKeyScript(o.keys, items, error)) {
        std::cerr << "vespra: key script: " << error << "\n";
        return 2;
    }
    s.script.assign(items.begin(), items.end());
    s.clockStart = o.haveClock ? o.clock : RealTimeOfDayUtc();
    s.realStart = MonotonicSeconds();
    s.screenshotPath = o.screenshot;
    s.transcriptPath = o.transcript;
    s.transcriptWanted = !o.transcript.empty();
    kit::SetTextHook(&RecordGraphicsText);

    dos::MapDrive('A', BundledDataDirectory());
    for (char letter = 'A'; letter <= 'I'; ++letter) {
        std::string var = std::string("VESPRA_DRIVE_") + letter;
        if (const char* dir = std::getenv(var.c_str()); dir && *dir) dos::MapDrive(letter, dir);
    }
    for (const auto& [letter, dir] : o.drives) dos::MapDrive(letter, dir);

    std::string tail;
    for (const auto& part : o.tail) {
        if (!tail.empty()) tail += ' ';
        tail += part;
    }

    int code = 0;
    EndKind kind = EndKind::Quit;
    try {
        code = entry(tail);
    } catch (const ProgramEnd& end) {
        code = end.exitCode;
        kind = end.kind;
    }
    if (s.backend) {
        s.backend->Close();
        s.windowOpen = false;
    }
    WriteOutputs(kind);
    return code;
}

}  // namespace host

namespace kit {

int DriverQuery() {
    auto& s = host::State();
    if (s.headless) return 0;
    if (!s.windowTried) {
        s.windowTried = true;
        s.backend = host::MakeSdlBackend();
        s.windowOpen = s.backend && s.backend->Open();
        if (!s.windowOpen)
            std::cerr << "vespra: no display could be opened; run with --headless to work without a window\n";
    }
    return s.windowOpen ? 0 : -1;
}

}  // namespace kit
