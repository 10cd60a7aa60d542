// Key scripts: the text of --keys / --keys-file turned into key presses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ScriptItem {
    std::string bytes;     // one key: its character, or 0 and the scan code
    int waitSeconds = -1;  // >= 0: a pause of that many seconds instead of a key
};

// The keys of a script still to be pressed, kept compact in one string: a
// key is its one byte, an extended key its 0 and scan code, a pause 0, 0xFF
// and the seconds in three bytes. None is longer than its text in the
// script, so a parsed script never needs more memory than the script itself.
class KeyQueue {
public:
    bool empty() const { return next_ >= keys_.size(); }
    std::size_t BytesLeft() const { return keys_.size() - next_; }  // what the keys still to come take
    ScriptItem front() const;                                       // only when not empty
    void pop_front();
    void clear();
    void push_back(const ScriptItem& item);
    template <class It>
    void assign(It first, It last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }
    void ReserveMore(std::size_t bytes) { keys_.reserve(keys_.size() + bytes); }
    // The key that starts `offset` bytes into the keys still to come (only
    // below BytesLeft()); `offset` moves on to the next one.
    ScriptItem PeekAt(std::size_t& offset) const;
    // Takes the keys of the first `bytes` bytes, whole keys, off the queue.
    void Drop(std::size_t bytes);

private:
    std::size_t LengthAt(std::size_t at) const;
    std::string keys_;
    std::size_t next_ = 0;
};

// Parses a key script (UTF-8) onto the end of `keys`; on an error returns
// false and explains in `error`. A character of Latin-1 types as its one
// byte; a NUL byte (the start of an extended key), any other character
// outside ASCII, and text that is not UTF-8, is an error.
bool ParseKeyScript(std::string_view text, KeyQueue& keys, std::string& error);
// The same into a list, one item a key or pause (for tests and fuzzing).
bool ParseKeyScript(std::string_view text, std::vector<ScriptItem>& items, std::string& error);

// A long script is parsed with a look for an ending signal every so many
// bytes (host::CheckSignal), so that one that arrives meanwhile ends the run.

// The largest key script file we read.
constexpr std::size_t KeyScriptFileLimit = 16u << 20;

// Reads a key script file onto the end of `text`: a regular file, or a pipe
// unless `regularOnly`, of at most KeyScriptFileLimit bytes. Directories,
// devices and larger files are refused; with `regularOnly` a pipe is refused
// too, without waiting for a writer. A signal that ends the run while the
// file is opened or read ends it there (host::CheckSignal).
bool ReadKeyScriptFile(const std::string& path, std::string& text, std::string& error, bool regularOnly = false);

}  // namespace host
