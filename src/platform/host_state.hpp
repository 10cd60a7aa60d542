// Shared state of the platform layer's own parts (not for the program).
#pragma once

#include <cstdint>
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
    bool liveKeys = true;          // window mode: keys also come from the keyboard

    // clock
    long clockStart = 0;           // seconds since midnight at the start
    long virtualElapsed = 0;       // headless: seconds passed by <wait N>
    double realStart = 0;          // window: monotonic seconds at the start

    // output
    std::vector<std::string> transcript;
    std::string transcriptPath, screenshotPath;
    bool transcriptWanted = false;
    int screenshotCounter = 0;
};

HostState& State();

Backend* MakeSdlBackend();
bool WritePng(const std::string& path, std::string& error);  // the framebuffer, RGB
double MonotonicSeconds();
bool IsDirectory(const std::string& path);

[[noreturn]] void End(int exitCode, EndKind kind);

}  // namespace host
