// The keyboard. Scripted keys are pressed one at a time, as a person reacts to
// the screen: after a key has been read, the next one counts as pressed only
// once the program has tested for a key and found none, or has started a
// blocking read.
#include "platform/bios.hpp"

#include "platform/host.hpp"
#include "platform/host_state.hpp"

namespace bios {
namespace {

using host::State;

void PassTime(int seconds) {
    auto& s = State();
    if (s.headless) {
        s.virtualElapsed += seconds;
        return;
    }
    double until = host::MonotonicSeconds() + seconds;
    while (host::MonotonicSeconds() < until && s.backend) s.backend->Pump(50);
}

void TakeScriptedKey() {
    auto& s = State();
    for (char b : s.script.front().bytes) s.waiting.push_back(b);
    s.script.pop_front();
    s.scriptArmed = false;
}

bool LivePoll(int timeoutMs) {
    auto& s = State();
    if (s.backend && s.windowOpen) {
        s.backend->Present();
        s.backend->Pump(timeoutMs);
    }
    return !s.waiting.empty();
}

}  // namespace

bool KeyPressed() {
    auto& s = State();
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
    if (s.headless || !s.windowOpen) {
        if (s.scriptEmptySeen) host::End(0, host::EndKind::Keys);
        s.scriptEmptySeen = true;
        return false;
    }
    return LivePoll(25);
}

char ReadKey() {
    auto& s = State();
    while (s.waiting.empty()) {
        if (!s.script.empty()) {
            if (const int wait = s.script.front().waitSeconds; wait >= 0) {
                PassTime(wait);
                s.script.pop_front();
                continue;
            }
            TakeScriptedKey();
            break;
        }
        if (s.headless || !s.windowOpen) host::End(0, host::EndKind::Keys);
        LivePoll(100);
    }
    char c = s.waiting.front();
    s.waiting.pop_front();
    return c;
}

void TypeAhead(std::string_view bytes) {
    for (char b : bytes) State().waiting.push_back(b);
}

void ClearKeyboard() {
    auto& s = State();
    s.waiting.clear();
    s.script.clear();
    s.scriptArmed = false;
    s.scriptEmptySeen = false;
}

}  // namespace bios
