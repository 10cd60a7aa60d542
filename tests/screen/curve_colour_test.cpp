// The curve's pen colour stands out from every colour the map is drawn in,
// with the bundled colour files and with a table of one's own.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "disk/disk.hpp"
#include "platform/dos.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "support/screen_setup.hpp"

namespace vespra {
namespace {

int Shown(int colour) { return colour & (kit::ColourCount() - 1); }

void ExpectApartFromTheMap() {
    const int curve = Shown(CurveColour());
    for (int role : {MapLow, MapMid, MapHigh})
        EXPECT_NE(curve, Shown(ColourTable()[role])) << "map colour role " << role;
}

TEST(CurveColour, ApartFromTheMapWithTheBundledColours) {
    struct Case {
        std::uint16_t device;
        int colours;
    };
    dos::MapDrive('A', std::string(VESPRA_SOURCE_DIR) + "/data");
    SetDiskAnswers("A", "A");
    for (const Case& c : {Case{0x0004, 4}, Case{0x0200, 16}, Case{0x0220, 16}}) {
        SCOPED_TRACE(c.device);
        kit::ResetForTest(c.device);
        ASSERT_EQ(kit::ColourCount(), c.colours);
        LoadColours(c.device);
        ExpectApartFromTheMap();
        if (c.colours == 16) {
            EXPECT_EQ(CurveColour(), 10);  // light red, as always
        }
    }
}

TEST(CurveColour, ApartFromTheMapWhenTheTableTakesLightRed) {
    kit::ResetForTest(0x0220);
    testing_support::SetColourTable({10, 12, 14, 15, 15, 12, 2, 12, 11, 7, 15, 12, 2});
    ExpectApartFromTheMap();
    kit::ResetForTest(0x0004);
    testing_support::SetColourTable({0, 1, 3, 3, 3, 1, 0, 3, 3, 2, 3, 1, 0});
    ExpectApartFromTheMap();
    EXPECT_EQ(CurveColour(), 2);
}

}  // namespace
}  // namespace vespra
