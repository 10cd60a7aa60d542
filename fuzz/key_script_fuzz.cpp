// Fuzz target: key scripts. Whatever the text, parsing ends with an error
// text or with keys that are each one character, a 0 and a scan code, or a
// pause of 0 to 999999 seconds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyscript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::vector<host::ScriptItem> items;
    std::string error;
    if (!host::ParseKeyScript(text, items, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (items.size() > text.size()) std::abort();
    for (const host::ScriptItem& item : items) {
        const bool pause = item.waitSeconds >= 0 && item.waitSeconds <= 999999 && item.bytes.empty();
        const bool key =
            item.waitSeconds == -1 && (item.bytes.size() == 1 || (item.bytes.size() == 2 && item.bytes[0] == '\0'));
        if (!pause && !key) std::abort();
    }
    return 0;
}
