// Every device code gives a screen the program can use, with as many colours
// as the colour file chosen for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/kit.hpp"
#include "screen/screen.hpp"

namespace {

TEST(KitDevices, EveryDeviceCodeGivesAUsableScreen) {
    const std::uint16_t codes[] = {0x0080, 0x0081, 0x0082, 0x0006, 0x0004, 0x0020, 0x0021, 0x0210, 0x0200,
                                   0x0220, 0x0230, 0x0231, 0x0232, 0x0233, 0x0234, 0x0002, 0x0008, 0x0273,
                                   0x0263, 0x0204, 0x4000, 0x0100, 0x0101, 0x0102, 0x0180, 0x0010, 0x0011,
                                   0x0013, 0x0014, 0x0012, 0x0208, 0x0209, 0x020A, 0x020B, 0x0205, 0x0206,
                                   0x0202, 0x0400, 0x0401, 0x0042, 0x0041, 0x0040, 0x0800, 0x0801, 0x2000};
    for (auto code : codes) {
        kit::DeviceMode m;
        ASSERT_TRUE(kit::DeviceModeFor(code, m)) << code;
        bool wide = m.width == 640 && m.height >= 350;
        bool narrow = m.width == 320 && m.height == 200;
        EXPECT_TRUE(wide || narrow) << code;
        EXPECT_TRUE(m.colours == 2 || m.colours == 4 || m.colours == 16) << code;
        // The colour file the shell picks for the code must fit the screen's colours.
        const std::string base = vespra::ColourFileBase(code);
        EXPECT_EQ(m.colours, base == "COLOR-1" ? 2 : base == "COLOR-4" ? 4 : 16) << code;
    }
    kit::DeviceMode m;
    ASSERT_TRUE(kit::DeviceModeFor(0x0004, m));
    EXPECT_EQ(m.width, 320);
    EXPECT_EQ(m.colours, 4);
    ASSERT_TRUE(kit::DeviceModeFor(0x0220, m));
    EXPECT_EQ(m.width, 640);
    EXPECT_EQ(m.colours, 16);
    EXPECT_FALSE(kit::DeviceModeFor(0, m));
    EXPECT_GE(kit::StartKit(0), 128);
}

}  // namespace
