// The two layouts: the width that makes the 640 layout, the scaling of base
// coordinates, the display windows, key codes and the colour files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "disk/disk.hpp"
#include "platform/bios.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "support/fixtures.hpp"
#include "support/screen_setup.hpp"

namespace {

using namespace vespra;

TEST(Layout, HiResAndScaling) {
    EXPECT_FALSE(HiResForWidth(600));
    EXPECT_TRUE(HiResForWidth(601));
    // The layout is read from the kit's screen, as start-up reads it.
    testing_support::StartTestScreen(0x0220);  // 640 x 350
    ASSERT_TRUE(HiRes());
    EXPECT_EQ(ScaleX(246), 492);
    EXPECT_EQ(ScaleY(111), 194);
    EXPECT_EQ(ScaleX(5), 10);
    EXPECT_EQ(ScaleY(11), 19);
    testing_support::StartTestScreen(0x0200);  // 320 x 200
    ASSERT_FALSE(HiRes());
    EXPECT_EQ(ScaleY(111), 111);
}

TEST(Layout, WindowsOfBothLayouts) {
    testing_support::SetUpTestLayout(0x0220);
    EXPECT_TRUE(HiRes());
    auto r = kit::WindowScreenRect(LocationPanel()[2]);
    EXPECT_EQ(r.left - 1, 492);
    EXPECT_EQ(r.top - 1, 194);
    EXPECT_EQ(MapWindow().width, 424);
    testing_support::SetUpTestLayout(0x0004);
    EXPECT_FALSE(HiRes());
    EXPECT_EQ(MapWindow().originX, 33);
    EXPECT_EQ(ClockPanel().width, 75);
    EXPECT_EQ(MessageLine().originY, 190);
}

// Every display window can be drawn in; a window of nobody's is a fault.
TEST(Layout, EveryDisplayWindowCanBeSelected) {
    testing_support::SetUpTestLayout(0x0200);
    for (const kit::Window* w : {&MapWindow(), &TopStrip(), &LeftStrip(), &BottomStrip(), &MessageLine(), &ClockPanel(),
                                 &ZoomPanel(), &LocationPanel()[1], &LocationPanel()[2], &LocationPanel()[3]}) {
        kit::SelectWindow(*ScreenWindow());
        SelectDisplayWindow(*w);
        EXPECT_EQ(kit::CurrentWindow(), w);
    }
    kit::SelectWindow(*ScreenWindow());
    const kit::Window stranger = MapWindow();
    EXPECT_DEATH(SelectDisplayWindow(stranger), "not a display window");
}

TEST(Keys, ReadKeyCode) {
    testing_support::ResetKeyboard();
    bios::TypeAhead(std::string("aA\0\x43\0\x48\x1b", 8));
    EXPECT_EQ(ReadKeyCode(), 65);
    EXPECT_EQ(ReadKeyCode(), 65);
    // A zero byte announces an extended key: 128 + 0x43 (67) is 195, and 128 + 0x48 (72) is 200.
    EXPECT_EQ(ReadKeyCode(), 195);
    EXPECT_EQ(ReadKeyCode(), 200);
    EXPECT_EQ(ReadKeyCode(), 27);
}

class ColourChoice : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = testing_support::TempDir("colour-data");
        colour_ = testing_support::TempDir("colour-disk");
        dos::MapDrive('A', data_.string());
        dos::MapDrive('B', colour_.string());
        SetDiskAnswers("A", "B");
    }
    static std::vector<unsigned char> Values(int count, int first) {
        std::vector<unsigned char> bytes;
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<unsigned char>(first + i));
            bytes.push_back(0);
        }
        return bytes;
    }
    testing_support::TempDir data_, colour_;
};

TEST_F(ColourChoice, CustomFileWinsOverDefault) {
    testing_support::WriteFile(data_ / "COLOR-4.DAT", Values(13, 1));
    testing_support::WriteFile(colour_ / "COLOR-4.CUS", Values(14, 40));  // a 14th value is ignored
    LoadColours(0x0004);
    EXPECT_EQ(ColourTable()[MapLow], 40);
    EXPECT_EQ(ColourTable()[WindowBack], 52);
    std::filesystem::remove(colour_ / "COLOR-4.CUS");
    LoadColours(0x0004);
    EXPECT_EQ(ColourTable()[MapLow], 1);
    EXPECT_EQ(ColourTable()[WindowBack], 13);
    EXPECT_EQ(ColourFileBase(0x0008), "COLOR-1");
    EXPECT_EQ(ColourFileBase(0x0220), "COLOR-16");
}

TEST_F(ColourChoice, MissingOrShortFilesEndWithTheIoError) {
    struct Case {
        int defaultValues, customValues;  // -1: no file
        int exitCode;
    };
    // With neither file the program ends with 2, and a default file one value short ends it with
    // 100. In the last case the default file is complete, yet the short custom file is still
    // fatal: there is no falling back once a custom file is found.
    const Case cases[] = {{-1, -1, 2}, {12, -1, 100}, {13, 5, 100}};
    for (const Case& c : cases) {
        // The directories last for the whole test, so files of the case before must go first.
        // Removing a file that is not there is no error.
        std::filesystem::remove(data_ / "COLOR-16.DAT");
        std::filesystem::remove(colour_ / "COLOR-16.CUS");
        if (c.defaultValues >= 0) testing_support::WriteFile(data_ / "COLOR-16.DAT", Values(c.defaultValues, 1));
        if (c.customValues >= 0) testing_support::WriteFile(colour_ / "COLOR-16.CUS", Values(c.customValues, 1));
        try {
            LoadColours(0x0220);
            ADD_FAILURE() << "loaded";
        } catch (const host::ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, c.exitCode);
            EXPECT_EQ(end.kind, host::EndKind::Fatal);
        }
    }
}

}  // namespace
