#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/screen_setup.hpp"
#include "text/text.hpp"

namespace vespra {
namespace {

using testing_support::Drawn;
using testing_support::DrawnTexts;
using testing_support::RecordText;

// The three must differ, since Extent tells label, text and background apart by colour alone.
constexpr kit::Colour TitleColour = 14, TextColour = 15, Back = 1;

// The smallest screen rectangle holding every pixel of a colour.
kit::Rect Extent(int colour) {
    // Starts inside out, so the first pixel found sets all four sides. A colour that is nowhere on
    // the screen gives this rectangle back unchanged.
    kit::Rect r{1 << 20, 1 << 20, -1, -1};
    const kit::Framebuffer& fb = kit::Screen();
    for (int y = 1; y <= fb.height; ++y)
        for (int x = 1; x <= fb.width; ++x)
            if (kit::PixelAt(x, y) == colour) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x);
                r.bottom = std::max(r.bottom, y);
            }
    return r;
}

struct Layout {
    std::uint16_t device;
    int labelX, lineY, nameX, coordX, coordY;
};

TEST(DrawPointLines, HeadsAReportInBothLayouts) {
    // Base (10, 70) and (100, 80); the 640 layout doubles x and takes 1.75 y.
    const Layout layouts[] = {
        {0x0200, 10, 70, 10 + 5 * 8, 100, 80},
        {0x0220, 20, 122, 20 + 5 * 8, 200, 140},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.device);
        kit::SetTextHook(nullptr);
        testing_support::SetUpTestLayout(l.device);
        SetColour(WindowTitle, TitleColour);
        SetColour(WindowText, TextColour);
        kit::BackColour(Back);
        DrawnTexts.clear();
        kit::SetTextHook(RecordText);

        DrawPointLines(70, "AT", "Location 1", 40.7, -74);
        kit::SetTextHook(nullptr);

        EXPECT_EQ(DrawnTexts, (std::vector<Drawn>{{l.labelX, l.lineY, "AT:  "},
                                                  {l.nameX, l.lineY, "Location 1"},
                                                  {l.coordX, l.coordY, "( 41N,  74W )"}}));
        // The label alone is in the title colour; the text stands below the pen.
        const int h = kit::TextHeight();
        const kit::Rect label = Extent(TitleColour);
        EXPECT_GE(label.left, l.labelX);
        EXPECT_LE(label.right, l.nameX - 1);
        EXPECT_GE(label.top, l.lineY);
        EXPECT_LE(label.bottom, l.lineY + h - 1);
        const kit::Rect text = Extent(TextColour);
        EXPECT_GE(text.left, l.nameX);
        EXPECT_GE(text.top, l.lineY);
        EXPECT_LE(text.bottom, l.coordY + h - 1);
    }
}

}  // namespace
}  // namespace vespra
