// Key scripts: the text of --keys / --keys-file turned into key presses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ScriptItem {
    std::string bytes;  // one key: its character, or 0 and the scan code
    int waitSeconds = -1;  // >= 0: a pause of that many seconds instead of a key
};

// Parses a key script; on an error returns false and explains in `error`.
bool ParseKeyScript(std::string_view text, std::vector<ScriptItem>& items, std::string& error);

}  // namespace host
