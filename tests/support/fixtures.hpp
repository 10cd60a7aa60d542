// Shared test helpers of the platform level: pixels, the keyboard, temporary
// directories and files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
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
    host::Window().headless = true;
    bios::ClearKeyboard();
}

// A fresh directory under the system's temporary directory, removed with all
// it holds when the TempDir goes. Used like a path: dir / "NAME", dir.string().
// A TempDir turned at once into a plain path (fs::path p = TempDir("x")) is
// kept until the test program ends, then removed.
class TempDir {
public:
    TempDir() = default;
    explicit TempDir(const std::string& name) {
        static int made = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("vespra-test-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    TempDir& operator=(TempDir&& other) noexcept {
        if (this != &other) {
            Remove();
            path_ = std::move(other.path_);
            other.path_.clear();
        }
        return *this;
    }
    ~TempDir() { Remove(); }

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const& { return path_; }
    operator std::filesystem::path() &&;
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    std::string string() const { return path_.string(); }

private:
    void Remove() noexcept {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path path_;
};

inline TempDir::operator std::filesystem::path() && {
    static std::vector<TempDir> kept;  // removed at the end of the test program
    std::filesystem::path p = path_;
    kept.push_back(std::move(*this));
    return p;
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
