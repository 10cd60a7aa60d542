// The live start: the user's set-up script, and its answers to the disk
// questions.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "launch/launch.hpp"
#include "platform/host.hpp"

namespace vespra::launch {

std::string SetUpScriptPath() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::string(config) + "/vespra/setup.keys";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/vespra/setup.keys";
    return "";
}

bool PlayUserSetUp(host::KeyQueue& keys, LiveStart& live, std::string& error) {
    const std::string path = SetUpScriptPath();
    struct stat st {};
    if (path.empty() || (stat(path.c_str(), &st) != 0 && errno == ENOENT)) return true;
    std::string text;
    host::KeyQueue setUp;
    const bool parsed = host::ReadKeyScriptFile(path, text, error, true) && host::ParseKeyScript(text, setUp, error);
    std::string().swap(text);  // parsed: the text is not needed again
    if (!parsed) {
        error = "set-up script " + host::EscapeControlBytes(path) + ": " + error;
        return false;
    }
    // An answer: nothing or one drive letter, then Enter.
    std::size_t at = 0;
    auto answer = [&](std::string& disk) {
        disk.clear();
        std::size_t next = at;
        if (at < setUp.BytesLeft()) {
            const host::ScriptItem item = setUp.PeekAt(next);
            const char c = item.bytes.size() == 1 ? item.bytes[0] : 0;
            if (item.waitSeconds < 0 && ((c >= 'A' && c <= 'I') || (c >= 'a' && c <= 'i'))) {
                disk = std::string(1, c);
                at = next;
            }
        }
        next = at;
        if (at < setUp.BytesLeft() && setUp.PeekAt(next).bytes == "\r") {
            at = next;
            return true;
        }
        return false;
    };
    std::string dataDisk, colourDisk;
    if (answer(dataDisk) && answer(colourDisk)) {
        live.dataDisk = dataDisk;
        live.colourDisk = colourDisk;
        setUp.Drop(at);
    }
    keys = std::move(setUp);
    return true;
}

}  // namespace vespra::launch
