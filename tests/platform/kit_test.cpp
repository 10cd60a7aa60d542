#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit.hpp"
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

}  // namespace
