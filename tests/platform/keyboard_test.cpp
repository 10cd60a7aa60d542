#include <gtest/gtest.h>

#include "platform/bios.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"
#include "platform/host_state.hpp"
#include "platform/keyscript.hpp"

namespace {

TEST(KeyScript, NamesWaitsAndLiterals) {
    std::vector<host::ScriptItem> items;
    std::string error;
    ASSERT_TRUE(host::ParseKeyScript("a<ENTER><f9><Up><lt>\n<wait 30>x", items, error)) << error;
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].bytes, "a");
    EXPECT_EQ(items[1].bytes, "\r");
    EXPECT_EQ(items[2].bytes, std::string("\0\x43", 2));
    EXPECT_EQ(items[3].bytes, std::string("\0\x48", 2));
    EXPECT_EQ(items[4].bytes, "<");
    EXPECT_EQ(items[5].waitSeconds, 30);
    EXPECT_EQ(items[6].bytes, "x");
}

TEST(KeyScript, ErrorsAreReported) {
    for (const char* bad : {"<F11>", "<wait>", "<wait x>", "abc<enter", "<>"}) {
        std::vector<host::ScriptItem> items;
        std::string error;
        EXPECT_FALSE(host::ParseKeyScript(bad, items, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

class ScriptedKeyboard : public ::testing::Test {
protected:
    void Load(const std::string& script) {
        auto& s = host::State();
        s.headless = true;
        bios::ClearKeyboard();
        std::vector<host::ScriptItem> items;
        std::string error;
        ASSERT_TRUE(host::ParseKeyScript(script, items, error));
        s.script.assign(items.begin(), items.end());
        dos::SetTimeOfDayForTest(3600);
    }
    void TearDown() override { bios::ClearKeyboard(); }
};

TEST_F(ScriptedKeyboard, KeysArePressedOneAtATime) {
    Load("ab");
    // A poll before the program has looked finds nothing: nothing is typed ahead.
    EXPECT_FALSE(bios::KeyPressed());
    EXPECT_TRUE(bios::KeyPressed());
    EXPECT_EQ(bios::ReadKey(), 'a');
    EXPECT_FALSE(bios::KeyPressed());
    EXPECT_EQ(bios::ReadKey(), 'b');  // a blocking read takes the next key at once
}

TEST_F(ScriptedKeyboard, ExtendedKeysArriveAsZeroAndScanCode) {
    Load("<F10>");
    EXPECT_EQ(bios::ReadKey(), 0);
    EXPECT_TRUE(bios::KeyPressed());
    EXPECT_EQ(bios::ReadKey(), 68);
}

TEST_F(ScriptedKeyboard, WaitPassesVirtualTimeWithNoKey) {
    Load("<wait 421>z");
    EXPECT_EQ(dos::TimeOfDay(), 3600);
    EXPECT_FALSE(bios::KeyPressed());
    EXPECT_EQ(dos::TimeOfDay(), 4021);
    EXPECT_TRUE(bios::KeyPressed());
    EXPECT_EQ(bios::ReadKey(), 'z');
}

TEST_F(ScriptedKeyboard, RunningOutEndsTheProgram) {
    Load("q");
    EXPECT_EQ(bios::ReadKey(), 'q');
    EXPECT_FALSE(bios::KeyPressed());  // one pass to show the screen
    try {
        bios::KeyPressed();
        FAIL() << "no end";
    } catch (const host::ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 0);
        EXPECT_EQ(end.kind, host::EndKind::Keys);
    }
    EXPECT_THROW(bios::ReadKey(), host::ProgramEnd);
}

}  // namespace
