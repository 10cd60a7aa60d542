// The fuzz targets' scratch directory: mapped as drive A, removed at exit,
// with the program's text output sent to /dev/null.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/dos.hpp"

namespace fuzz_scratch {

// Empty until Initialize assigns it; WriteFile and Remove before that would resolve names against
// the current directory.
inline std::filesystem::path& Directory() {
    static std::filesystem::path dir;
    return dir;
}

inline void RemoveDirectory() {
    std::error_code ignored;
    // The error_code overload reports a failure instead of throwing filesystem_error, which would
    // end the process from an exit handler.
    std::filesystem::remove_all(Directory(), ignored);
}

inline void Initialize(const std::string& name) {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    // The process id keeps parallel runs of one target apart: "maps" in process 812 gets
    // vespra-fuzz-maps-812.
    Directory() = base / ("vespra-fuzz-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Directory());
    // Registered after the first Directory() call, so at exit the handler runs before the static
    // path is destroyed.
    std::atexit(RemoveDirectory);
    dos::MapDrive('A', Directory().string());
    if (!std::getenv("VESPRA_FUZZ_VERBOSE")) {
        if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    }
}

inline void WriteFile(const std::string& name, std::string_view bytes) {
    // Truncating keeps a shorter input from ending in the previous one's bytes.
    std::ofstream f(Directory() / name, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void Remove(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(Directory() / name, ignored);
}

}  // namespace fuzz_scratch
