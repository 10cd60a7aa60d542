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
    // Names match in any case, and the line break between items yields none, which leaves seven.
    ASSERT_TRUE(host::ParseKeyScript("a<ENTER><f9><Up><lt>\n<wait 30>x", items, error)) << error;
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].bytes, "a");
    EXPECT_EQ(items[1].bytes, "\r");
    // An extended key is a zero byte and a scan code. The explicit length 2 is needed because a
    // plain C string would end at that zero.
    EXPECT_EQ(items[2].bytes, std::string("\0\x43", 2));
    EXPECT_EQ(items[3].bytes, std::string("\0\x48", 2));
    EXPECT_EQ(items[4].bytes, "<");
    EXPECT_EQ(items[5].waitSeconds, 30);
    EXPECT_EQ(items[6].bytes, "x");
}

TEST(KeyScript, PausesOfAnyLengthAndExtendedKeysKeepTheirOrder) {
    std::vector<host::ScriptItem> items;
    std::string error;
    // 65536 would wrap to 0 in 16 bits, and a pause of 0 still takes its own place in the order.
    ASSERT_TRUE(host::ParseKeyScript("<wait 999999><wait 0><F10><wait 65536>\xC3\xBF<Del>", items, error)) << error;
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].waitSeconds, 999999);
    EXPECT_EQ(items[1].waitSeconds, 0);
    EXPECT_EQ(items[2].bytes, std::string("\0\x44", 2));
    EXPECT_EQ(items[3].waitSeconds, 65536);
    EXPECT_EQ(items[4].bytes, "\xFF");  // a key byte equal to the pause mark is still a key
    EXPECT_EQ(items[5].bytes, std::string("\0\x53", 2));
}

TEST(KeyScript, LatinOneCharactersTypeAsOneOrdinaryKey) {
    // Two UTF-8 bytes fold into one Latin-1 byte: C3 A9 gives 3 * 64 + 0x29 = 0xE9.
    const struct {
        const char* label;
        std::string script;
        std::string key;
    } cases[] = {
        {"e acute", "\xC3\xA9", "\xE9"},
        {"A tilde, whose first UTF-8 byte is the F9 code", "\xC3\x83", "\xC3"},
        {"A diaeresis, whose first UTF-8 byte is the F10 code", "\xC3\x84", "\xC4"},
        {"U+0080", "\xC2\x80", "\x80"},
        {"y diaeresis, the last of Latin-1", "\xC3\xBF", "\xFF"},
    };
    for (const auto& c : cases) {
        std::vector<host::ScriptItem> items;
        std::string error;
        // With a key on either side, a count of three shows that the character became exactly one
        // item.
        ASSERT_TRUE(host::ParseKeyScript("a" + c.script + "<Enter>", items, error)) << c.label << ": " << error;
        ASSERT_EQ(items.size(), 3u) << c.label;
        EXPECT_EQ(items[1].bytes, c.key) << c.label;
    }
}

TEST(KeyScript, CharactersBeyondLatinOneAndBrokenUtf8AreRefused) {
    // Positions in messages count bytes from 1, so the euro sign after "ab" is at byte 3. The
    // literal "\xC3" "a" is split because the a would otherwise be read as another hex digit.
    const struct {
        const char* label;
        std::string script;
        std::string message;
    } cases[] = {
        {"euro sign", "ab\xE2\x82\xAC", "U+20AC at byte 3"},
        {"emoji", "\xF0\x9F\x98\x80", "U+1F600"},
        {"stray continuation byte", "a\x80", "not UTF-8 at byte 2"},
        {"cut-off sequence", "a\xC3", "not UTF-8 at byte 2"},
        {"lead byte before ASCII",
         "\xC3"
         "a",
         "not UTF-8 at byte 1"},
        {"overlong slash", "\xC0\xAF", "not UTF-8"},
        {"overlong three bytes", "\xE0\x80\xAF", "not UTF-8"},
        {"surrogate", "\xED\xA0\x80", "not UTF-8"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "not UTF-8"},
        {"Latin-1 byte as such", "\xE9", "not UTF-8"},
        {"NUL, which would start an extended key", std::string("ab\0D", 4), "NUL byte at byte 3"},
    };
    for (const auto& c : cases) {
        std::vector<host::ScriptItem> items;
        std::string error;
        EXPECT_FALSE(host::ParseKeyScript(c.script, items, error)) << c.label;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.label << ": " << error;
    }
}

TEST(KeyScript, ErrorsAreReported) {
    // Line breaks are ignored between items but refused inside angle brackets.
    for (const char* bad : {"<F11>", "<wait>", "<wait x>", "abc<enter", "<>", "<En\nter>", "<wait\r\n5>"}) {
        std::vector<host::ScriptItem> items;
        std::string error;
        EXPECT_FALSE(host::ParseKeyScript(bad, items, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

class ScriptedKeyboard : public ::testing::Test {
protected:
    void Load(const std::string& script) {
        host::Window().headless = true;
        bios::ClearKeyboard();
        std::vector<host::ScriptItem> items;
        std::string error;
        ASSERT_TRUE(host::ParseKeyScript(script, items, error));
        host::Keyboard().script.assign(items.begin(), items.end());
        dos::SetTimeOfDayForTest(3600);
    }
    void TearDown() override { bios::ClearKeyboard(); }
};

TEST_F(ScriptedKeyboard, KeysArePressedOneAtATime) {
    Load("ab");
    // A poll before the program has looked finds nothing: nothing is typed ahead.
    EXPECT_FALSE(bios::KeyPressed());
    // The empty poll before this one let the next key arrive; after 'a' is read, polling again
    // starts with an empty answer.
    EXPECT_TRUE(bios::KeyPressed());
    EXPECT_EQ(bios::ReadKey(), 'a');
    EXPECT_FALSE(bios::KeyPressed());
    EXPECT_EQ(bios::ReadKey(), 'b');  // a blocking read takes the next key at once
}

TEST_F(ScriptedKeyboard, ExtendedKeysArriveAsZeroAndScanCode) {
    Load("<F10>");
    EXPECT_EQ(bios::ReadKey(), 0);
    // The scan code is already waiting, so there is no empty poll between the two halves as there
    // is between two keys.
    EXPECT_TRUE(bios::KeyPressed());
    EXPECT_EQ(bios::ReadKey(), 68);
}

TEST_F(ScriptedKeyboard, ALatinOneKeyIsOneByteNotAnExtendedKey) {
    Load("\xC3\x83z");  // A tilde: its byte 0xC3 must not come with a scan code
    EXPECT_EQ(bios::ReadKey(), '\xC3');
    // Getting 'z' next proves that no scan code followed the 0xC3.
    EXPECT_EQ(bios::ReadKey(), 'z');
}

TEST_F(ScriptedKeyboard, WaitPassesVirtualTimeWithNoKey) {
    Load("<wait 421>z");
    EXPECT_EQ(dos::TimeOfDay(), 3600);
    // This poll consumes the whole pause: it reports no key and moves the clock from 3600 to 3600
    // + 421 = 4021.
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
        // With the script used up and the one empty poll spent, this poll throws instead of
        // returning.
        bios::KeyPressed();
        FAIL() << "no end";
    } catch (const host::ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 0);
        EXPECT_EQ(end.kind, host::EndKind::Keys);
    }
    // A blocking read must end the program too, since no key could ever satisfy it.
    EXPECT_THROW(bios::ReadKey(), host::ProgramEnd);
}

}  // namespace
