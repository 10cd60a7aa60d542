// The keyboard. Scripted keys are pressed one at a time, as a person reacts to
// the screen: after a key has been read, the next one counts as pressed only
// once the program has tested for a key and found none, or has started a
// blocking read.
#include "platform/bios.hpp"

#include <cmath>

#include "platform/host.hpp"
#include "platform/host_state.hpp"

namespace host {

KeyboardState& Keyboard() {
    static KeyboardState s;
    return s;
}

}  // namespace host

namespace bios {
namespace {

using host::Keyboard;
using host::Window;

// In the window nothing on screen changes but by a key, by the DOS clock,
// whose seconds begin at the start plus whole seconds, and by the entry
// field's cursor, which toggles on every poll that finds no key. A poll
// therefore sleeps until the next half second counted from the start: the
// clock's new second is shown on time, and the cursor blinks twice a second.
double NextHalfSecond() {
    const double start = host::Clock().realStart;
    return start + (std::floor((host::MonotonicSeconds() - start) * 2) + 1) / 2;
}

// Shows the frame and handles window events until `until` (monotonic
// seconds), or until a key is waiting when `keyEnds`.
void WaitInWindow(double until, bool keyEnds) {
    auto& s = Window();
    while (s.backend && s.windowOpen) {
        s.backend->Present();
        if (keyEnds && !Keyboard().waiting.empty()) return;
        double left = until - host::MonotonicSeconds();
        if (left <= 0) return;
        s.backend->Pump(static_cast<int>(std::ceil(left * 1000)));
    }
}

void PassTime(int seconds) {
    if (Window().headless) {
        host::Clock().virtualElapsed += seconds;
        return;
    }
    WaitInWindow(host::MonotonicSeconds() + seconds, false);
}

void TakeScriptedKey() {
    auto& s = Keyboard();
    for (char b : s.script.front().bytes) s.waiting.push_back(b);
    s.script.pop_front();
    s.scriptArmed = false;
}

// Set when a key has been read: the first poll after it returns at once,
// so whatever the key changed is drawn and shown without waiting.
bool keyJustRead = true;

// A look for a key in the window. The first one after a key only shows the
// frame and takes the events already there; later ones sleep until the next
// half second or a key.
bool LivePoll() {
    auto& w = Window();
    if (w.backend && w.windowOpen) {
        if (keyJustRead) {
            keyJustRead = false;
            w.backend->Present();
            w.backend->Pump(0);
        } else {
            WaitInWindow(NextHalfSecond(), true);
        }
    }
    return !Keyboard().waiting.empty();
}

}  // namespace

bool KeyPressed() {
    host::CheckSignal();  // a signal ends the run where the program looks for a key
    auto& s = Keyboard();
    if (!s.waiting.empty()) return true;
    if (!s.script.empty()) {
        const host::ScriptItem front = s.script.front();
        if (front.waitSeconds >= 0) {
            PassTime(front.waitSeconds);
            s.script.pop_front();
            s.scriptArmed = true;
            return false;
        }
        if (s.scriptArmed) {
            TakeScriptedKey();
            return true;
        }
        s.scriptArmed = true;
        return false;
    }
    if (Window().headless || !Window().windowOpen) {
        if (s.scriptEmptySeen) host::End(0, host::EndKind::Keys);
        s.scriptEmptySeen = true;
        return false;
    }
    return LivePoll();
}

char ReadKey() {
    host::CheckSignal();
    auto& s = Keyboard();
    while (s.waiting.empty()) {
        host::CheckSignal();
        if (!s.script.empty()) {
            if (const int wait = s.script.front().waitSeconds; wait >= 0) {
                PassTime(wait);
                s.script.pop_front();
                continue;
            }
            TakeScriptedKey();
            break;
        }
        if (Window().headless || !Window().windowOpen) host::End(0, host::EndKind::Keys);
        LivePoll();
    }
    char c = s.waiting.front();
    s.waiting.pop_front();
    keyJustRead = true;
    return c;
}

void TypeAhead(std::string_view bytes) {
    for (char b : bytes) Keyboard().waiting.push_back(b);
}

void ClearKeyboard() {
    auto& s = Keyboard();
    s.waiting.clear();
    s.script.clear();
    s.scriptArmed = false;
    s.scriptEmptySeen = false;
}

}  // namespace bios
