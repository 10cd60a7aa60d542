#include <gtest/gtest.h>

#include "disk/disk.hpp"
#include "display/display.hpp"
#include "platform/host_state.hpp"
#include "platform/keyscript.hpp"
#include "shell/shell.hpp"
#include "support/fixtures.hpp"
#include "support/test_screen.hpp"

namespace {

using namespace vespra;

TEST(DeviceOptions, CommandLineScan) {
    struct Case {
        std::string tail;
        std::uint16_t code;
    };
    // Option letters match in either case, but the slash is required: "C:2" gives 0. A bare "/E:"
    // gives the same 0x0210 as "/E:9", and "/E:/C:2" gives what "/C:2" gives alone.
    const Case cases[] = {
        {"/c:2", 0x0004},  {"/C /H", 0x0008}, {"/E:9", 0x0210},    {"/Q", 0},
        {"", 0},           {"/E:1", 0x0200},  {"/E:/C:2", 0x0004}, {"/U:9", 0x0202},
        {"/S:4", 0x0100},  {"/S:5", 0x0180},  {"/A:3", 0x0082},    {"/W:3 /X", 0x0800},
        {"/C:2/", 0x0004}, {"C:2", 0},        {"  /t:5", 0x0012},  {"/E:", 0x0210},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceCodeFromCommandLine(c.tail), c.code) << '"' << c.tail << '"';
    // A command line of 127 characters or more is ignored as a whole.
    std::string longLine = "/C:2" + std::string(122, ' ');
    // 4 characters and 122 blanks make 126, the longest tail still read; the blank added below
    // makes 127.
    EXPECT_EQ(longLine.size(), 126u);
    EXPECT_EQ(DeviceCodeFromCommandLine(longLine), 0x0004);
    EXPECT_EQ(DeviceCodeFromCommandLine(longLine + " "), 0);
}

TEST(DeviceOptions, DetectionTable) {
    struct Case {
        std::uint16_t mask, code;
    };
    // Bits are judged together, not one by one: 0x0080 alone stays 0x0080, but with 0x0001 beside
    // it the code is 0x0082.
    const Case cases[] = {
        {0x0208 | 0x0010, 0x0200},
        {0x0208, 0x0220},
        {0x0204 | 0x0010, 0x0200},
        {0x0200 | 0x0100 | 0x0010, 0x0233},
        {0x0200 | 0x0100, 0x0232},
        {0x0200 | 0x0020, 0x0220},
        {0x0080 | 0x0001, 0x0082},
        {0x0080, 0x0080},
        {0x4000, 0x4000},
        {0x0004, 0x0004},
        {0x0008, 0x0008},
        {0x0010, 0x0012},
        {0x0400, 0x0400},
        {0x2000, 0x2000},
        {0x0100, 0x0101},
        {0x0800 | 0x0001, 0x0801},
        {0x0800, 0x0800},
        {0x0020, 0x0020},
        {0x0040, 0x0042},
        {0x0002, 0x0002},
        {0x0001, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceCodeFromMask(c.mask), c.code) << std::hex << c.mask;
    // What our kit detects gives the 640 layout with sixteen colours.
    kit::DeviceMode m;
    // Asserted because width and colours mean something only once a mode was found.
    ASSERT_TRUE(kit::DeviceModeFor(DeviceCodeFromMask(kit::DetectHardware()), m));
    EXPECT_EQ(m.width, 640);
    EXPECT_EQ(m.colours, 16);
}

TEST(DeviceOptions, KitStatusErrors) {
    // From 128 up, the text shows remainder and quotient by 128: 389 = 3 * 128 + 5 reads "5in3".
    EXPECT_EQ(KitErrorText(0), "");
    EXPECT_EQ(KitErrorText(127), "");
    EXPECT_EQ(KitErrorText(128), "MW Error=0in1");
    EXPECT_EQ(KitErrorText(389), "MW Error=5in3");
}

class DiskPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetKeyboard();
        dir_ = testing_support::TempDir("disks");
        dos::MapDrive('A', dir_.string());
        dos::MapDrive('B', dir_.string());
        for (char l = 'C'; l <= 'I'; ++l) dos::MapDrive(l, "");
    }
    std::string Ask(const std::string& script, int& refusals) {
        std::vector<host::ScriptItem> items;
        std::string error;
        EXPECT_TRUE(host::ParseKeyScript(script, items, error));
        host::Keyboard().script.assign(items.begin(), items.end());
        auto& t = host::Transcript().transcript;
        host::Transcript().transcriptWanted = true;
        t.clear();
        std::string answer = AskDisk(5, "On what Disk are the VESPRA Data Files? (A):");
        refusals = 0;
        for (const auto& line : t)
            if (line.find("...I can`t find any such disk drive...") != std::string::npos) ++refusals;
        host::Transcript().transcriptWanted = false;
        return answer;
    }
    testing_support::TempDir dir_;
};

TEST_F(DiskPrompt, Answers) {
    struct Case {
        std::string script, answer;
        int refusals;
    };
    const Case cases[] = {
        {"<Enter>", "A", 0},         {"   <Enter>", "A", 0},      {" B<Enter>a<Enter>", "a", 1},
        {"bcd<Enter>", "b", 0},      {"J<Enter><Enter>", "A", 1}, {"C<Enter>B<Enter>", "B", 1},
        {"x<Bksp>B<Enter>", "B", 0},
    };
    for (const Case& c : cases) {
        int refusals = -1;
        EXPECT_EQ(Ask(c.script, refusals), c.answer) << c.script;
        EXPECT_EQ(refusals, c.refusals) << c.script;
    }
    SetDiskAnswers("b", ColourDiskAnswer());
    EXPECT_EQ(DataDiskFile("MAPVALC.321"), "b:MAPVALC.321");
}

}  // namespace
