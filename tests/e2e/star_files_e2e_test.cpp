// The star files at start-up: both must be on the data disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;

TEST(StarFilesAtStartUp, AMissingFileEndsTheProgram) {
    struct Case {
        const char* missing;
        const char* line;
    };
    const Case cases[] = {{"RUDEZOD.DAT", "T 10 10 DEATH! no RUDEZOD.DAT file"},
                          {"RUDEZOD.NDX", "T 10 10 DEATH! no RUDEZOD.NDX file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        const fs::path disk = fs::temp_directory_path() / ("vespra-stars-" + std::to_string(::getpid()));
        fs::remove_all(disk);
        fs::create_directories(disk);
        for (const auto& entry : fs::directory_iterator(fs::path(VESPRA_SOURCE_DIR) / "data"))
            if (entry.path().filename() != c.missing) fs::copy_file(entry.path(), disk / entry.path().filename());
        auto r = testing_support::RunProgram(
            {"--headless", "--drive", "A=" + disk.string(), "--keys", "<Enter><Enter>x"}, "no-star-file");
        fs::remove_all(disk);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(testing_support::HasLine(r.transcript, c.line)) << r.transcript;
        EXPECT_TRUE(testing_support::HasLine(r.transcript, "END fatal"));
    }
}

}  // namespace
