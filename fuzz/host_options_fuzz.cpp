// Fuzz target: the command line. The input is split at NUL bytes into the
// arguments after the program's name; the value of --keys-file is written to
// a scratch file and its path passed instead, so the target never reads
// another file. Whatever the arguments, parsing reads none past the last,
// and a command line that is taken gives a time of day within the day (the
// exact seconds of a well-formed --clock HH:MM:SS), a --size within its
// bounds, drives A to I with a directory, a command tail of plain words, and
// a key script that parses to keys or to an error text.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_scratch.hpp"
#include "launch/launch.hpp"
#include "platform/keyscript.hpp"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The seconds of a well-formed HH:MM:SS within the day, or -1.
long CanonicalClock(const std::string& text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return -1;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!IsDigit(text[static_cast<std::size_t>(i)])) return -1;
    const auto two = [&](int at) {
        return (text[static_cast<std::size_t>(at)] - '0') * 10 + text[static_cast<std::size_t>(at) + 1] - '0';
    };
    const int h = two(0), m = two(3), s = two(6);
    if (h > 23 || m > 59 || s > 59) return -1;
    return h * 3600L + m * 60L + s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_scratch::Initialize("options");
    std::cerr.rdbuf(nullptr);  // the refusals' messages go nowhere
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    std::vector<std::string> args{"vespra"};
    for (std::size_t at = 0; at <= input.size();) {
        const std::size_t end = std::min(input.find('\0', at), input.size());
        args.emplace_back(input.substr(at, end - at));
        at = end + 1;
    }
    if (args.size() > 64) return 0;

    // Walks the arguments as the parser does: an option with "=" carries its
    // value, one of those below without it takes the next argument, and
    // --batch takes all that follow it.
    const std::string keysPath = (fuzz_scratch::Directory() / "keys").string();
    long lastClock = -2;  // -2: no --clock seen; -1: one that is not well formed
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--batch") break;
        if (args[i].rfind("--", 0) != 0) continue;
        const std::size_t eq = args[i].find('=');
        const std::string name = args[i].substr(0, eq);
        const bool takesValue = name == "--keys" || name == "--keys-file" || name == "--clock" || name == "--date" ||
                                name == "--settings" || name == "--screenshot" || name == "--transcript" ||
                                name == "--drive" || name == "--size";
        if (!takesValue) continue;
        if (eq == std::string::npos && i + 1 >= args.size()) break;
        std::string& holder = eq == std::string::npos ? args[++i] : args[i];
        const std::string value = eq == std::string::npos ? holder : holder.substr(eq + 1);
        if (name == "--keys-file") {
            fuzz_scratch::WriteFile("keys", value);
            holder = eq == std::string::npos ? keysPath : "--keys-file=" + keysPath;
        } else if (name == "--clock") {
            lastClock = CanonicalClock(value);
        }
    }

    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    vespra::launch::Options o;
    if (vespra::launch::ParseOptions(static_cast<int>(args.size()), argv.data(), o) != vespra::launch::ParseResult::Go)
        return 0;

    if (o.haveClock) {
        Check(o.clock >= 0 && o.clock < 86400);
        if (lastClock >= 0) Check(o.clock == lastClock);
    }
    if (o.haveSize) Check(o.width >= 320 && o.width <= 7680 && o.height >= 200 && o.height <= 4320);
    for (const auto& [letter, dir] : o.drives) Check(letter >= 'A' && letter <= 'I' && !dir.empty());
    for (const std::string& word : o.tail) Check(word.rfind("--", 0) != 0 && word != "-h");
    std::string keys, error;
    for (const auto& part : o.keyParts) {
        if (!part.file) keys += part.text;
        else if (!host::ReadKeyScriptFile(part.text, keys, error)) Check(!error.empty());
    }
    std::vector<host::ScriptItem> items;
    if (!host::ParseKeyScript(keys, items, error)) Check(!error.empty());
    return 0;
}
