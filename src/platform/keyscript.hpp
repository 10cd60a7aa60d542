// Key scripts: the text of --keys / --keys-file turned into key presses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ScriptItem {
    std::string bytes;  // one key: its character, or 0 and the scan code
    int waitSeconds = -1;  // >= 0: a pause of that many seconds instead of a key
};

// Parses a key script (UTF-8); on an error returns false and explains in
// `error`. A character of Latin-1 types as its one byte; any other character
// outside ASCII, and text that is not UTF-8, is an error.
bool ParseKeyScript(std::string_view text, std::vector<ScriptItem>& items, std::string& error);

// The largest key script file we read.
constexpr std::size_t KeyScriptFileLimit = 16u << 20;

// Reads a key script file: a regular file or a pipe of at most
// KeyScriptFileLimit bytes. Directories, devices and larger files are refused.
bool ReadKeyScriptFile(const std::string& path, std::string& text, std::string& error);

}  // namespace host
