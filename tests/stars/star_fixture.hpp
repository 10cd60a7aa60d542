// Small star files built in a test: a data file of star records and an index
// of pages, written into a temporary directory mapped as drive I.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos.hpp"
#include "platform/host.hpp"
#include "stars/stars.hpp"

namespace star_fixture {

using Bytes = std::vector<std::uint8_t>;

struct Star {
    std::string name;
    int latitude = 0, longitude = 0;
};

struct Item {
    std::string key;
    int dataReference = 0;
    int rightChild = 0;
};

struct Page {
    std::vector<Item> items;
    int leftChild = 0;
};

inline void PutWord(Bytes& b, std::size_t at, int value) {
    b[at] = static_cast<std::uint8_t>(value & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

inline void PutText(Bytes& b, std::size_t at, const std::string& text) {
    b[at] = static_cast<std::uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) b[at + 1 + i] = static_cast<std::uint8_t>(text[i]);
}

// Record 0 is a zero header; star n is record n.
inline Bytes DataFileBytes(const std::vector<Star>& stars) {
    Bytes b(32 * (stars.size() + 1));
    for (std::size_t n = 1; n <= stars.size(); ++n) {
        const Star& s = stars[n - 1];
        PutText(b, 32 * n + 2, s.name);
        PutWord(b, 32 * n + 28, s.latitude);
        PutWord(b, 32 * n + 30, s.longitude);
    }
    return b;
}

constexpr std::size_t PageSize = 315;

inline std::size_t PageAt(int page) { return PageSize * static_cast<std::size_t>(page); }
inline std::size_t ItemAt(int page, int item) { return PageAt(page) + 3 + 13 * static_cast<std::size_t>(item - 1); }

// Page n is record n; the header's word 3 is the root.
inline Bytes IndexFileBytes(int rootPage, const std::vector<Page>& pages) {
    Bytes b(PageSize * (pages.size() + 1));
    PutWord(b, 4, rootPage);
    for (int n = 1; n <= static_cast<int>(pages.size()); ++n) {
        const Page& p = pages[static_cast<std::size_t>(n - 1)];
        b[PageAt(n)] = static_cast<std::uint8_t>(p.items.size());
        PutWord(b, PageAt(n) + 1, p.leftChild);
        for (int i = 1; i <= static_cast<int>(p.items.size()); ++i) {
            const Item& it = p.items[static_cast<std::size_t>(i - 1)];
            PutWord(b, ItemAt(n, i), it.dataReference);
            PutWord(b, ItemAt(n, i) + 2, it.rightChild);
            PutText(b, ItemAt(n, i) + 4, it.key);
        }
    }
    return b;
}

// A temporary directory as drive I for the length of a test; the star files
// written there are opened as StarData and StarIndex().
class StarFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDrive_ = dos::DriveDirectory(9);
        static int made = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("vespra-test-stars-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        dos::MapDrive('I', dir_.string());
    }

    void TearDown() override {
        vespra::CloseStarFiles();
        dos::MapDrive('I', previousDrive_);
        std::filesystem::remove_all(dir_);
    }

    void Write(const std::string& name, const Bytes& bytes) {
        std::ofstream f(dir_ / name, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Writes both files and opens them as the program does.
    void Open(const Bytes& data, const Bytes& index) {
        Write("RUDEZOD.DAT", data);
        Write("RUDEZOD.NDX", index);
        vespra::ResetPageCache();
        ASSERT_TRUE(vespra::OpenStarData("I:RUDEZOD.DAT"));
        ASSERT_TRUE(vespra::OpenStarIndex("I:RUDEZOD.NDX"));
        // No star table beside these files: one read before is not used.
        vespra::LoadStarTable("I:RUDEZOD.TAB");
    }

    std::filesystem::path dir_;
    std::string previousDrive_;
};

// Runs the action, which must end the program with the "TURBO-access I/O
// error" report on standard output for the code, file and record.
template <typename Action>
void ExpectIoAbort(Action action, int code, const std::string& file, long record) {
    ::testing::internal::CaptureStdout();
    try {
        action();
        ADD_FAILURE() << "the program went on";
    } catch (const host::ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 1);
        EXPECT_EQ(end.kind, host::EndKind::Fatal);
    }
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "\nTURBO-access I/O error " + std::to_string(code) + "\nFile " + file + " Record " +
                          std::to_string(record) + "\nProgram aborted\n");
}

}  // namespace star_fixture
