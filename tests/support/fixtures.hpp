// Shared test helpers: a screen set up as start-up leaves it, a temporary
// drive, running the program binary.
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
#include "shell/shell.hpp"

namespace testing_support {

// Starts the kit for a device code, sets the layout and creates the windows,
// with the sixteen-colour default table.
inline void SetUpTestScreen(std::uint16_t deviceCode) {
    kit::ResetForTest(deviceCode);
    kit::GetScreenRect(vespra::ScreenRect);
    vespra::ScreenWindow = kit::CurrentWindow();
    vespra::HiRes = vespra::HiResForWidth(vespra::ScreenRect.right);
    vespra::ColourTable = {0, 13, 12, 14, 15, 15, 12, 2, 12, 11, 7, 15, 12, 2};
    vespra::CreateDisplayWindows();
    kit::SelectWindow(*vespra::ScreenWindow);
    vespra::MenuArea = {1, 25, vespra::ScreenRect.right, vespra::ScreenRect.bottom};
}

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
