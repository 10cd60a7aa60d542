#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit.hpp"
#include "shell/shell.hpp"
#include "support/drawn_texts.hpp"

namespace {

std::vector<testing_support::Drawn>& Texts = testing_support::DrawnTexts;
constexpr auto Collect = &testing_support::RecordText;

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::ResetForTest(0x0220);  // 640 x 350, 16 colours
        Texts.clear();
        kit::SetTextHook(Collect);
    }
    void TearDown() override { kit::SetTextHook(nullptr); }

    kit::Window w;
    void MakeWindow(int x, int y, int width, int height) {
        kit::CreateWindow(w);
        kit::MoveWindow(x, y);
        kit::SetWindowSize(width, height);
    }
};

TEST_F(KitTest, WindowCoordinatesCountFromOneAndDrawingIsClipped) {
    MakeWindow(10, 20, 5, 4);
    kit::PenColour(7);
    kit::Rect big{-100, -100, 100, 100};
    kit::PaintRect(big);
    // Inside: screen pixels 11..15 x 21..24; one outside each edge untouched.
    for (int y = 19; y <= 26; ++y)
        for (int x = 9; x <= 17; ++x) {
            bool inside = x >= 11 && x <= 15 && y >= 21 && y <= 24;
            EXPECT_EQ(kit::PixelAt(x, y), inside ? 7 : 0) << x << "," << y;
        }
    kit::PenColour(3);
    kit::SetPixel(1, 1);
    EXPECT_EQ(kit::PixelAt(11, 21), 3);
    kit::MoveTo(1, 1);
    kit::LineTo(50, 1);  // runs off the right edge
    EXPECT_EQ(kit::PixelAt(15, 21), 3);
    EXPECT_EQ(kit::PixelAt(16, 21), 0);
}

TEST_F(KitTest, InvertingTwiceRestoresAndPairsColours) {
    MakeWindow(0, 0, 40, 30);
    for (int i = 0; i < 16; ++i) {
        kit::PenColour(static_cast<kit::Colour>(i));
        kit::SetPixel(i + 1, 1);
    }
    kit::Rect r{1, 1, 16, 1};
    kit::InvertRect(r);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(kit::PixelAt(i + 1, 1), 15 - i);
    kit::InvertRect(r);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(kit::PixelAt(i + 1, 1), i);
}

TEST_F(KitTest, TextAlignmentAndPenAdvance) {
    MakeWindow(100, 50, 300, 100);
    kit::PenColour(15);
    kit::BackColour(2);
    const int tw = kit::TextWidth("AB");
    ASSERT_EQ(tw, 16);
    struct Case {
        int h, v;
        int expectLeft, expectTop;  // top-left of the drawn text, window coordinates
        int penAfterX;
    };
    const int th = kit::TextHeight();
    const Case cases[] = {
        {kit::AlignLeft, kit::AlignTop, 40, 30, 56},
        {kit::AlignCentre, kit::AlignTop, 32, 30, 40},
        {kit::AlignRight, kit::AlignTop, 24, 30, 40},
        {kit::AlignLeft, kit::AlignBase, 40, 30 - th + 1, 56},
        {kit::AlignLeft, kit::AlignMiddle, 40, 30 - th / 2, 56},
    };
    for (const Case& c : cases) {
        kit::BackColour(0);
        kit::EraseRect(kit::WindowRect());
        kit::BackColour(2);
        kit::TextAlign(c.h, c.v);
        kit::MoveTo(40, 30);
        kit::DrawText("AB");
        // Opaque text: its whole cell takes the background colour or the pen.
        EXPECT_NE(kit::PixelAt(100 + c.expectLeft, 50 + c.expectTop), 0) << c.h << "/" << c.v;
        EXPECT_EQ(kit::PixelAt(100 + c.expectLeft - 1, 50 + c.expectTop), 0);
        EXPECT_EQ(kit::PixelAt(100 + c.expectLeft + tw, 50 + c.expectTop), 0);
        int x, y;
        kit::PenPosition(x, y);
        EXPECT_EQ(x, c.penAfterX);
        EXPECT_EQ(y, 30);
    }
    // Left-aligned texts continue the line; the hook sees screen positions.
    Texts.clear();
    kit::TextAlign(kit::AlignLeft, kit::AlignTop);
    kit::MoveTo(5, 6);
    kit::DrawText("AT:  ");
    kit::DrawChar('X');
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0].x, 105);
    EXPECT_EQ(Texts[0].y, 56);
    EXPECT_EQ(Texts[1].x, 105 + kit::TextWidth("AT:  "));
}

TEST_F(KitTest, ImageSaveAndRestoreRoundTrip) {
    MakeWindow(3, 4, 20, 10);
    for (int y = 1; y <= 10; ++y)
        for (int x = 1; x <= 20; ++x) {
            kit::PenColour(static_cast<kit::Colour>((x * 3 + y) % 16));
            kit::SetPixel(x, y);
        }
    kit::Rect r = kit::WindowRect();
    EXPECT_GE(kit::ImageSize(r) * 16, 200);
    std::vector<std::uint8_t> image;
    kit::SaveImage(r, image);
    std::vector<int> before;
    for (int y = 1; y <= 10; ++y)
        for (int x = 1; x <= 20; ++x) before.push_back(kit::PixelAt(3 + x, 4 + y));
    kit::BackColour(0);
    kit::EraseRect(r);
    kit::RestoreImage(image, r);
    std::vector<int> after;
    for (int y = 1; y <= 10; ++y)
        for (int x = 1; x <= 20; ++x) after.push_back(kit::PixelAt(3 + x, 4 + y));
    EXPECT_EQ(before, after);
    // A damaged buffer is refused, not read past its end.
    image.resize(10);
    kit::RestoreImage(image, r);
}

TEST_F(KitTest, CopyPixelsScalesByNearestNeighbour) {
    kit::Window* screen = kit::CurrentWindow();
    kit::PenColour(5);
    kit::SetPixel(1, 1);
    kit::PenColour(9);
    kit::SetPixel(2, 1);
    kit::SelectWindow(*screen);
    kit::CopyPixels({1, 1, 2, 1}, {101, 101, 104, 102});
    for (int y = 101; y <= 102; ++y) {
        EXPECT_EQ(kit::PixelAt(101, y), 5);
        EXPECT_EQ(kit::PixelAt(102, y), 5);
        EXPECT_EQ(kit::PixelAt(103, y), 9);
        EXPECT_EQ(kit::PixelAt(104, y), 9);
    }
    EXPECT_EQ(kit::PixelAt(105, 101), 0);
}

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
