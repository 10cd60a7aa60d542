// Key script files: read whole, with a bound, from a regular file or a pipe.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host_state.hpp"
#include "platform/keyscript.hpp"

namespace host {
namespace {

// What a key script may be read from; anything else gets a reason.
bool ReadableKind(const struct stat& st, bool regularOnly, std::string& reason) {
    if (S_ISREG(st.st_mode) || (S_ISFIFO(st.st_mode) && !regularOnly)) return true;
    if (S_ISFIFO(st.st_mode)) reason = "it is a pipe, not a regular file";
    else if (S_ISDIR(st.st_mode)) reason = "it is a directory";
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) reason = "it is a device";
    else reason = "it is not a regular file";
    return false;
}

std::string TooLarge() { return "it is larger than " + std::to_string(KeyScriptFileLimit >> 20) + " MiB"; }

}  // namespace

bool ReadKeyScriptFile(const std::string& path, std::string& text, std::string& error, bool regularOnly) {
    struct stat st {};
    std::string reason;
    // Looked at before it is opened, so that opening a device has no effect.
    if (stat(path.c_str(), &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!ReadableKind(st, regularOnly, reason)) {
        error = reason;
        return false;
    }
    // Opening a pipe waits for its writer, unless only a regular file will
    // do: then nothing waits, and the kind is checked on what was opened.
    int fd = -1;
    for (;;) {
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
        if (fd >= 0 || errno != EINTR) break;
        CheckSignal();
    }
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = fstat(fd, &st) == 0 && ReadableKind(st, regularOnly, reason);
    if (!ok && reason.empty()) reason = std::strerror(errno);
    if (ok && S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > KeyScriptFileLimit) {
        ok = false;
        reason = TooLarge();
    }
    // Read straight onto the end of `text`, so the script is held once; a
    // failure takes the part read off again.
    const std::size_t start = text.size();
    if (ok && S_ISREG(st.st_mode)) text.reserve(start + static_cast<std::size_t>(st.st_size));
    char buf[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) {
                try {
                    CheckSignal();
                } catch (...) {
                    close(fd);
                    throw;
                }
                continue;
            }
            ok = false;
            reason = std::strerror(errno);
        } else if (text.size() - start + static_cast<std::size_t>(n) > KeyScriptFileLimit) {
            ok = false;  // a pipe, or a file that grew while we read it
            reason = TooLarge();
        } else {
            text.append(buf, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    if (!ok) {
        text.resize(start);
        error = reason;
        return false;
    }
    return true;
}

}  // namespace host
