// The program run end to end, headless, through key scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/run_program.hpp"

namespace {

using testing_support::HasLine;
using testing_support::Lines;
using testing_support::RunProgram;

// Runs the program as a child with scripted keys or host options and judges it by its exit code,
// its transcript of what was drawn and its standard output and error. The tests follow a start in
// order: two disk questions, the title screen, then the Main Menu, with runs that stop early at a
// bad option, a missing or short data file, an unwritable output or a missing display. Exit codes
// are shared between causes, so a test that expects a failure also looks for its message. A
// transcript closes with an END line naming why the run stopped.
TEST(StartUp, PromptsTitleAndEndOfKeys) {
    auto r = RunProgram({"--headless", "--keys", "J<Enter><Enter><Enter>"}, "prompts");
    EXPECT_EQ(r.exitCode, 0);
    auto lines = Lines(r.transcript);
    // Stops the test here if lines are missing, since the indexing below would read past the end:
    // five lines by index, then the END line.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "T 5 1 On what Disk are the VESPRA Data Files? (A):");
    // The echo follows the question directly: its 44 characters start at column 1, so the typed
    // letter lands in column 45.
    EXPECT_EQ(lines[1], "T 5 45 J");
    EXPECT_EQ(lines[2], "T 6 1 ...I can`t find any such disk drive...");
    // A refused letter brings the same question back on row 5; the colour question on row 8 comes
    // only once a drive is accepted.
    EXPECT_EQ(lines[3], "T 5 1 On what Disk are the VESPRA Data Files? (A):");
    EXPECT_EQ(lines[4], "T 8 1 On what Disk are the VESPRA Color Files? (A):");
    EXPECT_TRUE(HasLine(r.transcript, "G 320 17 THE SUPER VESPRA 1.0pc"));
    EXPECT_TRUE(HasLine(r.transcript, "G 320 323 press Any Key to continue"));
    EXPECT_EQ(lines.back(), "END keys");
    // The text screen also goes to standard output.
    EXPECT_NE(r.out.find("On what Disk are the VESPRA Color Files? (A):"), std::string::npos);
}

TEST(StartUp, LowResolutionLayoutFromTheCommandTail) {
    auto r = RunProgram({"--headless", "--keys", "<Enter><Enter>", "/C:2"}, "lowres");
    EXPECT_EQ(r.exitCode, 0);
    // The x position is half of the 320 in the normal layout, but y goes from 17 to 10, so the
    // rows are not simply halved.
    EXPECT_TRUE(HasLine(r.transcript, "G 160 10 THE SUPER VESPRA 1.0pc"));
}

TEST(StartUp, QuitAtOnceFromTheMainMenu) {
    for (const char* key : {"Z", "z", "<F10>"}) {
        auto r = RunProgram({"--headless", "--keys", testing_support::AtMainMenu(key)}, "quit");
        EXPECT_EQ(r.exitCode, 0) << key;
        EXPECT_EQ(Lines(r.transcript).back(), "END quit") << key;
    }
}

TEST(StartUp, MissingDataFilesGiveTheIoErrorReport) {
    auto empty = testing_support::TempDir("empty-drive");
    auto r =
        RunProgram({"--headless", "--keys", testing_support::AtMainMenu(), "--drive", "A=" + empty.string()}, "nodata");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("Runtime error 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("A:COLOR-16.DAT"), std::string::npos) << r.out;
    EXPECT_EQ(Lines(r.transcript).back(), "END fatal");
}

TEST(StartUp, ShortLatitudeTableEndsWithItsError) {
    auto dir = testing_support::TempDir("short-latitude");
    for (const char* f : {"COLOR-16.DAT", "MAPVALC.641"})
        std::filesystem::copy_file(std::filesystem::path(VESPRA_SOURCE_DIR) / "data" / f, dir / f);
    testing_support::WriteFile(dir / "LATITUDE.DAT", std::vector<unsigned char>(100, 0x81));
    auto r =
        RunProgram({"--headless", "--keys", testing_support::AtMainMenu(), "--drive", "A=" + dir.string()}, "shortlat");
    EXPECT_EQ(r.exitCode, 100);
    EXPECT_NE(r.out.find("A:LATITUDE.DAT"), std::string::npos) << r.out;
}

TEST(StartUp, HostOptionErrorsComeBeforeStartUp) {
    auto dir = testing_support::TempDir("badopt-keys");
    testing_support::WriteFile(dir / "nul.keys", {'<', 'E', 'n', 't', 'e', 'r', '>', 0, 'D'});  // \0D would be F10
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--headless", "--keys", "<Bogus>"}, "unknown key name <bogus>"},
        {{"--headless", "--clock", "25:00:00"}, "--clock"},
        {{"--headless", "--clock", " 1: 2: 3"}, "--clock"},
        {{"--headless", "--clock", "+1:+2:+3"}, "--clock"},
        {{"--headless", "--clock", "-0:00:00"}, "--clock"},
        {{"--headless", "--clock", "12:34:567"}, "--clock"},
        {{"--headless", "--clock", "12:34"}, "--clock"},
        {{"--headless", "--date", "2026-02-29"}, "--date wants YYYY-MM-DD"},  // not a leap year
        {{"--headless", "--date", "2026-13-01"}, "--date wants"},
        {{"--headless", "--date", "2026-1-1"}, "--date wants"},
        {{"--headless", "--date", "0000-01-01"}, "--date wants"},
        {{"--headless", "--drive", "J=/tmp"}, "--drive"},
        {{"--headless", "--size", "7681x4320"}, "--size wants WxH from 320x200 to 7680x4320"},
        {{"--headless", "--size", "1920x\x1B[5m"}, "not 1920x\\x1B[5m"},
        {{"--headless", "--frobnicate"}, "unknown option"},
        {{"--headless", "--keys-file", "/nonexistent/keys"}, "cannot read"},
        {{"--headless", "--keys-file", "/dev/null"}, "it is a device"},
        {{"--headless", "--keys-file", VESPRA_SOURCE_DIR}, "it is a directory"},
        {{"--headless", "--keys", testing_support::AtMainMenu("\xE2\x82\xAC")}, "character U+20AC"},
        {{"--headless", "--keys", "<Enter>\xFF"}, "not UTF-8"},
        {{"--headless", "--keys-file", (dir / "nul.keys").string()}, "NUL byte at byte 8"},
        // Control bytes of the script are shown as the transcript writes them, never sent to the terminal.
        {{"--headless", "--keys", "<\x1B]0;title\x07\\>"}, "unknown key name <\\x1B]0;title\\x07\\\\>"},
        {{"--headless", "--keys", "<wait \x1B[5m>"}, "bad pause <wait \\x1B[5m>"},
    };
    for (const Case& c : cases) {
        auto r = RunProgram(c.args, "badopt");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count_if(r.err.begin(), r.err.end(), [](char b) { return b != '\n' && (b & 0xE0) == 0; }), 0)
            << r.err;
        EXPECT_TRUE(r.transcript.empty());
        EXPECT_EQ(r.out.find("On what Disk"), std::string::npos);
    }
}

TEST(StartUp, OutputsThatCannotBeWrittenFailTheRun) {
    struct Case {
        std::vector<std::string> outputs;
        std::string message;
        bool runs;  // the program ran before the failure showed
    };
    const Case cases[] = {
        {{"--transcript", "/dev/full"}, "could not write the transcript /dev/full: No space left", true},
        {{"--screenshot", "/dev/full"}, "could not write the screenshot /dev/full: No space left", true},
        {{"--transcript", "/nonexistent-dir/t.txt"}, "could not write the transcript /nonexistent-dir/t.txt", false},
        {{"--screenshot", "/nonexistent-dir/s.png"}, "could not write the screenshot /nonexistent-dir/s.png", true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--keys", "<Enter><Enter>"};  // a short run to the title
        args.insert(args.end(), c.outputs.begin(), c.outputs.end());
        auto r = RunProgram(args, "unwritable");
        EXPECT_EQ(r.exitCode, 101) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("On what Disk") != std::string::npos, c.runs) << c.message;
    }
    // A run that ended before any graphics screen was shown has nothing to
    // screenshot: that too is output asked for and not written.
    auto early = RunProgram({"--headless", "--keys", "<Enter>"}, "no-graphics");
    EXPECT_EQ(early.exitCode, 101);
    EXPECT_NE(early.err.find("graphics were never started"), std::string::npos) << early.err;
    EXPECT_TRUE(early.screenshot.empty());
    EXPECT_EQ(Lines(early.transcript).back(), "END keys");
    // A failure of the program's own keeps its exit code.
    auto empty = testing_support::TempDir("empty-drive-full");
    auto r = RunProgram({"--headless", "--keys", testing_support::AtMainMenu(), "--drive", "A=" + empty.string(),
                         "--transcript", "/dev/full"},
                        "nodata-full");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("could not write the transcript"), std::string::npos) << r.err;
}

TEST(StartUp, NoDisplayMeansNoDriver) {
    // Without --headless a window is wanted, and SDL has no video driver of this name, so none can
    // open.
    auto r = RunProgram({"--keys", "<Enter><Enter>"}, "nodisplay", {"SDL_VIDEODRIVER=vespra-none", "DISPLAY="});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find(" - MetaWINDOW Resident Graphics Driver not installed!"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("--headless"), std::string::npos);
    EXPECT_EQ(Lines(r.transcript).back(), "END fatal");
    // Standard input at its end from the start: both questions take drive A,
    // and the missing driver is what ends the program.
    auto none = RunProgram({}, "nodisplay-noinput", {"SDL_VIDEODRIVER=vespra-none", "DISPLAY="});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.out.find(" - MetaWINDOW Resident Graphics Driver not installed!"), std::string::npos) << none.out;
    // Taking the default at end of input is not an error, so no complaint may appear; the refused
    // drive below is the case that must complain.
    EXPECT_EQ(none.err.find("end of input"), std::string::npos) << none.err;
    // A drive refused with nobody there to answer again ends the program.
    auto refused = RunProgram({"--drive", "A=/nonexistent-vespra-drive"}, "nodisplay-refused",
                              {"SDL_VIDEODRIVER=vespra-none", "DISPLAY="});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.out.find("...I can`t find any such disk drive..."), std::string::npos) << refused.out;
    EXPECT_NE(refused.err.find("end of input"), std::string::npos) << refused.err;
}

TEST(StartUp, HelpAndVersion) {
    auto help = RunProgram({"--help"}, "help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--keys"), std::string::npos);
    auto version = RunProgram({"--version"}, "version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find("vespra"), std::string::npos);
}

}  // namespace
