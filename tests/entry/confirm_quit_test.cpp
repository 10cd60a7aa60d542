#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "platform/kit.hpp"
#include "support/fixtures.hpp"
#include "support/test_screen.hpp"

namespace vespra {
namespace {

std::vector<std::string> DrawnTexts;

void RecordText(int, int, std::string_view text) { DrawnTexts.emplace_back(text); }

class ConfirmQuitTest : public testing::Test {
protected:
    void SetUp() override {
        kit::SetTextHook(nullptr);
        testing_support::ResetKeyboard();
        testing_support::SetUpTestScreen(0x0004);
        SetDoneFlag(false);
        SetCancelFlag(false);
        SetCommandTitle("Main Menu");
        DrawnTexts.clear();
        kit::SetTextHook(RecordText);
    }
    void TearDown() override {
        kit::SetTextHook(nullptr);
        SetDoneFlag(false);
        SetCancelFlag(false);
    }
};

TEST_F(ConfirmQuitTest, OnlyYQuits) {
    struct Case {
        std::string keys;
        bool quit;
    };
    const Case cases[] = {
        {"y\r", true},
        {"Y\r", true},
        {"YES\r", false},
        {"N\r", false},
        {"\r", false},
        {" y\r", false},
        {"y" + std::string("\0\x43", 2), false},  // F9 with Y typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetCancelFlag(false);
        bios::TypeAhead(c.keys);
        EXPECT_EQ(ConfirmQuit(), c.quit);
    }
}

TEST_F(ConfirmQuitTest, AsksInItsOwnWindowAndTakesOverTheTitle) {
    bios::TypeAhead("n\r");
    EXPECT_FALSE(ConfirmQuit());
    EXPECT_EQ(CommandTitle(), "CONFIRM PROGRAM END");
    ASSERT_GE(DrawnTexts.size(), 3u);
    EXPECT_EQ(DrawnTexts[0], "CONFIRM PROGRAM END");
    EXPECT_EQ(DrawnTexts[1], "QUIT!?#! ");
    EXPECT_EQ(DrawnTexts[2], "  are you sure [Y or N]?");
}

}  // namespace
}  // namespace vespra
