// ROTATE the World: the distance asked, the rotation kept, the map plotted
// again and its image refreshed.
#include <climits>
#include <string>
#include <vector>

#include "display_fixture.hpp"
#include "platform/bios.hpp"
#include "platform/host.hpp"
#include "support/with.hpp"

namespace display_test {
namespace {

using namespace vespra;

// The length is given because the string starts with a zero byte, at which a plain C string would
// end. The zero announces an extended key and 0x43 is the scan code of F9.
const std::string F9("\0\x43", 2);

// Turns a strip's own coordinates, counted from 1, into screen coordinates: x = 1 is the left edge
// of the window.
int StripX(const kit::Window& strip, int x) { return kit::WindowScreenRect(strip).left - 1 + x; }
int StripY(const kit::Window& strip, int y) { return kit::WindowScreenRect(strip).top - 1 + y; }

class RotateTest : public DisplayTest {
protected:
    static void Rotate(const std::string& keys) {
        bios::TypeAhead(keys);
        SetDoneFlag(false);
        SetCancelFlag(false);
        try {
            RotateGlobe();
        } catch (const host::ProgramEnd&) {
            ADD_FAILURE() << "the distance entry was still waiting for a key";
        }
    }
    // The map window as the plain plot would look turned by the rotation.
    static std::vector<int> Turned(const std::vector<int>& plain, long long rotation) {
        std::vector<int> out(plain.size());
        const int w = Width();
        const long long shift = HiRes() ? 2 * rotation : rotation;
        for (int y = 1; y <= Height(); ++y)
            for (int x = 1; x <= w; ++x) {
                const int to = HiRes() ? wrap424(x + shift) : wrap212(x + shift);
                const std::size_t row = static_cast<std::size_t>(y - 1) * w;
                out[row + to - 1] = plain[row + x - 1];
            }
        return out;
    }
};

TEST_F(RotateTest, TurnsTheMapTheStripsAndTheImage) {
    struct Case {
        const char* name;
        int start;
        std::string keys;
        long long turn;  // columns the map moves right
        int rotation;    // WorldOptions().globeRotation afterwards
    };
    const Case cases[] = {
        {"12 hours: Greenwich to the right edge", 0, "12\r0\r", 106, 106},
        {"0 hours is a full turn", 0, "0\r0\r", 0, 0},
        {"1 hour is 9 columns", 0, "1\r0\r", 9, 9},
        {"2 hours 30", 0, "2\r30\r", 22, 22},
        {"23 hours 59 rounds to a full turn", 0, "23\r59\r", 0, 0},
        {"12 more hours after 12", 106, "12\r0\r", 106, 0},
        {"added to a rotation past the int's end", INT_MAX - 3, "1\r0\r", 9, (INT_MAX - 3 + 9LL) % 212},
    };
    FillRandomMap(5);
    for (std::uint16_t layout : {Layout320, Layout640}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (layout == Layout320 ? ", 320 layout" : ", 640 layout"));
            UseLayout(layout);
            ReserveMapImage();
            ASSERT_TRUE(MapImageReady());
            SetWorldOptions(testing_support::With(WorldOptions(), [&](WorldOptionsRecord& r) { r.globeRotation = 0; }));
            PlotMap();
            const std::vector<int> plain = MapPixels();
            SetWorldOptions(
                testing_support::With(WorldOptions(), [&](WorldOptionsRecord& r) { r.globeRotation = c.start; }));
            PlotMap();
            const std::vector<int> before = MapPixels();

            StartTextLog();
            Rotate(c.keys);
            EXPECT_TRUE(DoneFlag());
            EXPECT_FALSE(CancelFlag());
            EXPECT_EQ(WorldOptions().globeRotation, c.rotation);
            EXPECT_TRUE(LoggedText("ROTATE GLOBE-ENTER DISTANCE"));
            EXPECT_EQ(CommandTitle(), "ROTATE GLOBE");

            const std::vector<int> expected = Turned(before, c.turn);
            EXPECT_EQ(MapPixels(), expected);
            EXPECT_EQ(MapPixels(), Turned(plain, static_cast<long long>(c.start) + c.turn));
            // Greenwich's label moves with the map: at column 212 after 12
            // hours, and again one turn to the left.
            const int greenwich = wrap212(106 + static_cast<long long>(WorldOptions().globeRotation));
            const int scale = HiRes() ? 2 : 1, y = StripY(BottomStrip(), HiRes() ? 4 : 5);
            EXPECT_TRUE(Logged(StripX(BottomStrip(), scale * greenwich), y, "W0E")) << greenwich;
            if (greenwich > 200) {
                EXPECT_TRUE(Logged(StripX(BottomStrip(), scale * (greenwich - 212)), y, "W0E"));
            }

            // The display's next redraw comes from the image: it holds the turned map.
            SelectDisplayWindow(MapWindow());
            kit::InvertRect(kit::WindowRect());
            RestoreMap();
            EXPECT_EQ(MapPixels(), expected);
        }
    }
}

TEST_F(RotateTest, CancelLeavesRotationAndImage) {
    struct Case {
        const char* name;
        std::string keys;
    };
    const Case cases[] = {
        {"F9 at the hours", F9}, {"F9 after typing hours", "6" + F9}, {"F9 at the minutes", "6\r" + F9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseLayout(Layout640);
        FillRandomMap(9);
        ReserveMapImage();
        SetWorldOptions(testing_support::With(WorldOptions(), [&](WorldOptionsRecord& r) { r.globeRotation = 30; }));
        PlotMap();
        const std::vector<std::uint8_t> image = MapImage();
        StartTextLog();
        Rotate(c.keys);
        EXPECT_TRUE(CancelFlag());
        EXPECT_FALSE(DoneFlag());
        EXPECT_EQ(WorldOptions().globeRotation, 30);
        EXPECT_EQ(MapImage(), image);
        // The dialog was up, and the strips were not drawn again.
        EXPECT_TRUE(LoggedText("  to Turn the Curve to the West"));
        EXPECT_FALSE(LoggedText("W0E"));
    }
}

}  // namespace
}  // namespace display_test
