#include <gtest/gtest.h>

#include <string>

#include "platform/host_state.hpp"
#include "support/fixtures.hpp"

namespace {

TEST(Transcript, LinesGoToTheFileAsTheyComeNotIntoMemory) {
    auto dir = testing_support::TempDir("transcript");
    const auto path = dir / "t.txt";
    std::string error;
    ASSERT_TRUE(host::OpenTranscript(path.string(), error)) << error;
    const std::string line(99, 'x');
    for (int i = 0; i < 1000; ++i) host::TranscriptLine(line);
    EXPECT_GT(std::filesystem::file_size(path), 0u);  // on its way before the end
    EXPECT_TRUE(host::Transcript().transcript.empty());
    ASSERT_TRUE(host::FinishTranscript(host::EndKind::Keys, error)) << error;

    const std::string text = testing_support::ReadFile(path);
    EXPECT_EQ(text.size(), 1000u * 100 + 9);
    EXPECT_EQ(text.substr(text.size() - 9), "END keys\n");
    host::TranscriptLine("after the end");  // no file any more: nothing happens
    EXPECT_EQ(std::filesystem::file_size(path), text.size());
}

TEST(Transcript, ControlBytesAndTheBackslashAreWrittenVisiblyOtherTextAsItIs) {
    const struct {
        std::string text, written;
    } cases[] = {
        {"G 1 1 X\nEND quit", "G 1 1 X\\x0AEND quit"},  // a name cannot forge a line of its own
        {std::string("T 1 1 a\0b\r\x1B\x7F", 12), "T 1 1 a\\x00b\\x0D\\x1B\\x7F"},
        {"G 1 1 C:\\x0A", "G 1 1 C:\\\\x0A"},  // a backslash of the text is never read as an escape
        {"G 1 1 CAN`T: find ~!@#$%^&*()_+{}|:\"<>? \xE9\xB0\xFF",
         "G 1 1 CAN`T: find ~!@#$%^&*()_+{}|:\"<>? \xE9\xB0\xFF"},
    };
    auto dir = testing_support::TempDir("transcript-escape");
    const auto path = dir / "t.txt";
    std::string error, want;
    ASSERT_TRUE(host::OpenTranscript(path.string(), error)) << error;
    host::Transcript().transcriptWanted = true;
    host::Transcript().transcript.clear();
    for (const auto& c : cases) {
        host::TranscriptLine(c.text);
        want += c.written + "\n";
        EXPECT_EQ(host::Transcript().transcript.back(), c.written);
    }
    host::Transcript().transcriptWanted = false;
    host::Transcript().transcript.clear();
    ASSERT_TRUE(host::FinishTranscript(host::EndKind::Quit, error)) << error;
    EXPECT_EQ(testing_support::ReadFile(path), want + "END quit\n");
}

TEST(Transcript, AFullDiskIsReportedAtTheEnd) {
    // On Linux /dev/full opens normally but refuses every write. 100000 lines of 19 bytes are
    // about 1.9 MB, so writing fails long before the end and the error must be kept until
    // FinishTranscript.
    for (int lines : {1, 100000}) {  // failing on the closing flush, and already on the way
        std::string error;
        ASSERT_TRUE(host::OpenTranscript("/dev/full", error)) << error;
        for (int i = 0; i < lines; ++i) host::TranscriptLine("T 5 1 On what Disk");
        EXPECT_FALSE(host::FinishTranscript(host::EndKind::Quit, error)) << lines;
        EXPECT_NE(error.find("No space left"), std::string::npos) << lines << ": " << error;
    }
}

TEST(Transcript, AnUnwritablePathFailsToOpen) {
    std::string error;
    EXPECT_FALSE(host::OpenTranscript("/nonexistent-dir/t.txt", error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_TRUE(host::FinishTranscript(host::EndKind::Quit, error));  // nothing open: nothing to report
}

}  // namespace
