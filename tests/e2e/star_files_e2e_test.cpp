// The star files at start-up and when a star is looked up: both must be on
// the data disk, and a damaged record ends the run with the report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;

// A copy of the data disk for one run, removed again with the object.
class DataDisk {
public:
    explicit DataDisk(const std::string& name)
        : path_(fs::temp_directory_path() / ("vespra-stars-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        for (const auto& entry : fs::directory_iterator(fs::path(VESPRA_SOURCE_DIR) / "data"))
            fs::copy_file(entry.path(), path_ / entry.path().filename());
    }
    ~DataDisk() { fs::remove_all(path_); }
    DataDisk(const DataDisk&) = delete;
    DataDisk& operator=(const DataDisk&) = delete;

    const fs::path& Path() const { return path_; }

    // Rewrites the 32-byte star record that holds the name.
    void ChangeStar(const std::string& name, const std::function<void(std::string&)>& change) const {
        std::fstream f(path_ / "RUDEZOD.DAT", std::ios::in | std::ios::out | std::ios::binary);
        std::string record(32, '\0');
        for (long at = 32; f.seekg(at) && f.read(record.data(), 32); at += 32) {
            if (static_cast<unsigned char>(record[2]) == name.size() && record.compare(3, name.size(), name) == 0) {
                change(record);
                f.seekp(at);
                f.write(record.data(), 32);
                return;
            }
        }
        ADD_FAILURE() << "no star " << name;
    }

private:
    fs::path path_;
};

TEST(StarFilesAtStartUp, AMissingFileEndsTheProgram) {
    struct Case {
        const char* missing;
        const char* line;
    };
    const Case cases[] = {{"RUDEZOD.DAT", "T 10 10 DEATH! no RUDEZOD.DAT file"},
                          {"RUDEZOD.NDX", "T 10 10 DEATH! no RUDEZOD.NDX file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        const DataDisk disk("missing");
        fs::remove(disk.Path() / c.missing);
        auto r = testing_support::RunProgram(
            {"--headless", "--drive", "A=" + disk.Path().string(), "--keys", testing_support::AtMainMenu()},
            "no-star-file");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(testing_support::HasLine(r.transcript, c.line)) << r.transcript;
        EXPECT_TRUE(testing_support::HasLine(r.transcript, "END fatal"));
    }
}

// Japan's record damaged in the ways a file can be: the SOLVE command that
// looks it up ends with the report instead of a position, a sunrise or a
// name the transcript cannot hold.
TEST(StarFilesWhenLookedUp, ADamagedRecordEndsTheRunWithTheReport) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> change;
    };
    auto word = [](std::string& record, std::size_t at, int value) {
        record[at] = static_cast<char>(value & 0xFF);
        record[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    const Case cases[] = {
        {"latitude 32767", [&](std::string& r) { word(r, 28, 32767); }},
        {"longitude -181", [&](std::string& r) { word(r, 30, -181); }},
        {"name length 30", [](std::string& r) { r[2] = 30; }},
        {"a line break in the name",
         [](std::string& r) {
             r.replace(2, 15,
                       "\x0E"
                       "Japan\nEND quit");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DataDisk disk("damaged");
        disk.ChangeStar("Japan", c.change);
        auto r =
            testing_support::RunProgram({"--headless", "--clock", "12:00:00", "--drive", "A=" + disk.Path().string(),
                                         "--keys", testing_support::AtMainMenu("S1<Enter>1<Enter>SJapan<Enter><Esc>")},
                                        "damaged-star");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.transcript.find("TURBO-access I/O error 100"), std::string::npos) << r.transcript;
        EXPECT_NE(r.transcript.find("File A:RUDEZOD.DAT Record "), std::string::npos);
        EXPECT_TRUE(testing_support::HasLine(r.transcript, "END fatal"));
        EXPECT_FALSE(testing_support::HasLine(r.transcript, "END quit"));
        EXPECT_EQ(r.transcript.find("Rise:"), std::string::npos);
        EXPECT_EQ(r.transcript.find('\0'), std::string::npos);
    }
}

}  // namespace
