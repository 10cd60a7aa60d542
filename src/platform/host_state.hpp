// Shared state of the platform layer's own parts (not for the program).
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/host.hpp"
#include "platform/keyscript.hpp"

namespace host {

// The window backend: shows the framebuffer, turns key events into bytes.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Open() = 0;                  // false when no display can be opened
    virtual void Present() = 0;               // shows the framebuffer if it changed
    virtual void Pump(int timeoutMs) = 0;     // waits up to timeoutMs for events
    virtual void Close() = 0;
};

struct HostState {
    bool headless = false;
    bool windowTried = false;
    bool windowOpen = false;
    Backend* backend = nullptr;

    // keyboard
    std::deque<ScriptItem> script;
    bool scriptArmed = false;      // the next scripted key counts as pressed
    bool scriptEmptySeen = false;  // the program was told "no key" once after the script ran out
    std::deque<char> waiting;      // bytes ready to be read

    // clock
    long clockStart = 0;           // seconds since midnight at the start
    long virtualElapsed = 0;       // headless: seconds passed by <wait N>
    double realStart = 0;          // window: monotonic seconds at the start

    // output
    std::FILE* transcriptFile = nullptr;   // --transcript: lines are written as they come
    std::string transcriptPath, screenshotPath;
    std::vector<std::string> transcript;   // tests: lines kept in memory while transcriptWanted
    bool transcriptWanted = false;
    int screenshotCounter = 0;
};

HostState& State();

Backend* MakeSdlBackend();
bool WritePng(const std::string& path, std::string& error);  // the framebuffer, RGB
double MonotonicSeconds();
bool IsDirectory(const std::string& path);

[[noreturn]] void End(int exitCode, EndKind kind);

// The transcript file: opened before the run, written line by line, and
// finished with the END line. Both report a failure in `error`.
bool OpenTranscript(const std::string& path, std::string& error);
bool FinishTranscript(EndKind kind, std::string& error);

// The host options, parsed from the command line.
struct Options {
    bool headless = false;
    bool haveClock = false;
    long clock = 0;
    std::string keys;
    bool haveKeys = false;
    std::vector<std::pair<char, std::string>> drives;
    std::string screenshot, transcript;
    std::vector<std::string> tail;  // the rest: the DOS command tail, word by word
};

enum class ParseResult { Go, Done, Error };  // Done: --help or --version was answered
ParseResult ParseOptions(int argc, char** argv, Options& o);

}  // namespace host
