#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/keyscript.hpp"
#include "support/fixtures.hpp"

namespace {

using testing_support::TempDir;

TEST(KeyScriptFile, RegularFilesAndPipesAreRead) {
    auto dir = TempDir("keys-file");
    testing_support::WriteFile(dir / "keys", {'<', 'E', 'n', 't', 'e', 'r', '>', '\n', 'x'});
    std::string text = "a", error;
    ASSERT_TRUE(host::ReadKeyScriptFile((dir / "keys").string(), text, error)) << error;
    EXPECT_EQ(text, "a<Enter>\nx");  // appended to what came before

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "xD", 2), 2);
    // The reader sees the end of the text only once the write end is closed; left open, the read
    // would wait for more.
    close(ends[1]);
    text.clear();
    EXPECT_TRUE(host::ReadKeyScriptFile("/dev/fd/" + std::to_string(ends[0]), text, error)) << error;
    EXPECT_EQ(text, "xD");
    close(ends[0]);
}

TEST(KeyScriptFile, DirectoriesDevicesAndHugeFilesAreRefused) {
    auto dir = TempDir("keys-refused");
    const auto atLimit = dir / "at-limit", overLimit = dir / "over-limit";
    testing_support::WriteFile(atLimit, {});
    std::filesystem::resize_file(atLimit, host::KeyScriptFileLimit);  // sparse: costs no disk
    testing_support::WriteFile(overLimit, {});
    std::filesystem::resize_file(overLimit, host::KeyScriptFileLimit + 1);

    std::string text, error;
    // The limit is inclusive: a file of exactly that size is read whole, and one byte more is
    // refused below.
    EXPECT_TRUE(host::ReadKeyScriptFile(atLimit.string(), text, error)) << error;
    EXPECT_EQ(text.size(), host::KeyScriptFileLimit);

    const struct {
        std::string path, reason;
    } cases[] = {
        {dir.string(), "directory"},
        {"/dev/null", "device"},
        {overLimit.string(), "larger than 16 MiB"},
        {(dir / "missing").string(), "No such file"},
    };
    for (const auto& c : cases) {
        // Emptied first, so the last check shows that a refusal appended nothing.
        text.clear();
        error.clear();
        EXPECT_FALSE(host::ReadKeyScriptFile(c.path, text, error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
        EXPECT_TRUE(text.empty()) << c.path;
    }
}

TEST(KeyScriptFile, OnlyARegularFileWillDoWhenAskedSoAPipeIsNeverWaitedOn) {
    auto dir = TempDir("keys-regular");
    const auto fifo = dir / "fifo", keys = dir / "keys";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: a blocking open would wait for ever
    testing_support::WriteFile(keys, {'x', 'D'});
    std::string text, error;
    EXPECT_FALSE(host::ReadKeyScriptFile(fifo.string(), text, error, true));
    EXPECT_EQ(error, "it is a pipe, not a regular file");
    EXPECT_TRUE(host::ReadKeyScriptFile(keys.string(), text, error, true)) << error;
    EXPECT_EQ(text, "xD");
}

}  // namespace
