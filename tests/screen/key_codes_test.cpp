// Key codes: upper case characters, 128 + scan code for extended keys, and
// characters beyond ASCII well away from both.
#include <gtest/gtest.h>

#include <string>

#include "platform/bios.hpp"
#include "screen/screen.hpp"
#include "support/fixtures.hpp"

namespace vespra {
namespace {

TEST(KeyCodes, EachKeyReadsAsOneCode) {
    struct Case {
        const char* name;
        std::string bytes;
        int code;
    };
    const Case cases[] = {
        {"lower case letter", "d", 'D'},
        {"digit", "7", '7'},
        {"Esc", "\x1b", KeyEsc},
        {"F9", std::string("\0\x43", 2), KeyF9},
        {"F10", std::string("\0\x44", 2), KeyF10},
        {"Home", std::string("\0\x47", 2), 199},
        {"A with tilde is no F9", "\xC3", KeyLatin1Base + 0xC3},
        {"A with diaeresis is no F10", "\xC4", KeyLatin1Base + 0xC4},
        {"e acute keeps its case", "\xE9", KeyLatin1Base + 0xE9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ResetKeyboard();
        bios::TypeAhead(c.bytes);
        EXPECT_EQ(ReadKeyCode(), c.code);
        EXPECT_FALSE(bios::KeyPressed());
    }
}

}  // namespace
}  // namespace vespra
