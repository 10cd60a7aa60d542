// Fuzz target: whole sessions. The program runs in this process, from the
// start-up questions to its end, over the bundled data disk, with the
// input's bytes as its key script: a byte is a key, a NUL and the byte after
// it an extended key, 0xFF and the byte after it a pause of that many
// minutes; the keys are pressed one at a time, as in a headless run. The
// first byte picks the display device; unless its bit 2 is set, the two
// start-up questions are answered with Enter first. Every run ends: the
// program quits (host::Halt throws host::ProgramEnd, caught here) or the
// keys run out, with exit code 0; no figure on screen reads NAN or INF, and
// no text drawn holds a control byte.
// Inputs are capped at 4096 bytes, so a run stays short.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "entry/entry.hpp"
#include "fuzz_scratch.hpp"
#include "platform/bios.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"
#include "platform/host_state.hpp"
#include "platform/kit.hpp"
#include "shell/shell.hpp"
#include "stars/stars.hpp"

#ifndef VESPRA_FUZZ_DATA_DIR
#error "VESPRA_FUZZ_DATA_DIR names the bundled data disk"
#endif

namespace {

std::string Typed;       // the keys of this run, upper case
bool BadFigure = false;  // a control byte, or a NAN or INF the keys did not type, was drawn

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True when the letters of `word` come in this order among the keys: only
// then can a field's echo show the word.
bool Typeable(std::string_view word) {
    std::size_t at = 0;
    for (char c : Typed)
        if (at < word.size() && c == word[at]) ++at;
    return at == word.size();
}

void WatchText(int, int, std::string_view text) {
    // Fields take letters, digits, signs, points and blanks, and stored names
    // hold no control bytes: no text on screen may carry one.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) BadFigure = true;
    for (std::string_view word : {std::string_view("NAN"), std::string_view("INF")})
        if (text.find(word) != std::string_view::npos && !Typeable(word)) BadFigure = true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_scratch::Initialize("session");
    dos::MapDrive('A', VESPRA_FUZZ_DATA_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 1 || size > 4097) return 0;
    static const char* const Tails[] = {"", "/H", "/C:2", "/E:1"};
    const std::string tail = Tails[bytes[0] & 3];
    std::string keys = (bytes[0] & 4) ? "" : "\r\r";
    keys.append(reinterpret_cast<const char*>(bytes + 1), size - 1);
    Typed.clear();
    for (char c : keys) Typed.push_back(Upper(c));
    BadFigure = false;

    // What a fresh process starts with.
    dos::SetTimeOfDayForTest(12 * 3600L);  // also a virtual clock, as headless
    bios::ClearKeyboard();
    host::KeyQueue& script = host::Keyboard().script;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        host::ScriptItem item;
        const bool pair = (keys[i] == '\0' || keys[i] == '\xff') && i + 1 < keys.size();
        if (pair && keys[i] == '\xff') {
            item.waitSeconds = 60 * static_cast<unsigned char>(keys[++i]);
        } else if (pair) {
            // No key has the scan code 0xFF; the queue keeps a pause as a 0 and 0xFF.
            item.bytes = keys.substr(i++, 2);
            if (item.bytes[1] == '\xff') item.bytes[1] = '\xfe';
        } else {
            item.bytes = keys.substr(i, 1);
        }
        script.push_back(item);
    }
    vespra::ResetProgramState();
    vespra::ResetPageCache();
    kit::SetTextHook(&WatchText);

    int code = 0;
    try {
        code = vespra::ProgramMain(tail);
    } catch (const host::ProgramEnd& end) {
        code = end.exitCode;
    }
    kit::SetTextHook(nullptr);
    if (code != 0 || BadFigure) std::abort();
    return 0;
}
