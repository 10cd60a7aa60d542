// Shared test helpers of the platform level: pixels, the keyboard, temporary
// directories and files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bios.hpp"
#include "platform/dos.hpp"
#include "platform/host_state.hpp"
#include "platform/kit.hpp"

namespace testing_support {

// Pixels of a colour in a screen rectangle (inclusive).
inline int CountColour(int left, int top, int right, int bottom, int colour) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (kit::PixelAt(x, y) == colour) ++n;
    return n;
}

// Headless keyboard with nothing queued.
inline void ResetKeyboard() {
    host::State().headless = true;
    bios::ClearKeyboard();
}

// A fresh directory under the system's temporary directory.
inline std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("vespra-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace testing_support
