#include "platform/kit.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// The window shows a new frame only when the version moves, so every drawing
// call moves it when it changed a pixel, and drawing the same pixels again
// (the clock at the same second, a redrawn label) leaves it alone.
TEST_F(KitTest, VersionMovesOnlyWhenAPixelChanges) {
    std::vector<std::uint8_t> image;
    {
        MakeWindow(200, 100, 40, 20);
        kit::PenColour(6);
        kit::PaintRect({1, 1, 40, 20});
        kit::SaveImage(kit::WindowRect(), image);
        kit::CreateWindow(w);  // the whole screen again, cleared below
        kit::BackColour(0);
        kit::EraseRect(kit::WindowRect());
    }
    // Six pixels from x 637: the last two fall off the screen, and 20 is
    // masked to 4 as the pen would be.
    const std::vector<kit::Colour> row{3, 4, 5, 20, 1, 1};
    struct Call {
        const char* name;
        std::function<void()> draw;
    };
    const Call calls[] = {
        {"EraseRect",
         [] {
             kit::BackColour(9);
             kit::EraseRect({5, 5, 30, 12});
         }},
        {"PaintRect",
         [] {
             kit::PenColour(2);
             kit::PaintRect({5, 5, 30, 12});
         }},
        {"SetPixel",
         [] {
             kit::PenColour(7);
             kit::SetPixel(17, 9);
         }},
        {"LineTo",
         [] {
             kit::PenColour(7);
             kit::MoveTo(3, 40);
             kit::LineTo(90, 61);
         }},
        {"DrawText, clipped at the corner",
         [] {
             kit::PenColour(15);
             kit::BackColour(1);
             kit::MoveTo(600, 340);
             kit::DrawText("12:34:56");
         }},
        {"DrawText downwards",
         [] {
             kit::TextAngle(2700);
             kit::PenColour(15);
             kit::MoveTo(20, 100);
             kit::DrawText("N S");
             kit::TextAngle(0);
         }},
        {"RestoreImage",
         [&image] {
             kit::RestoreImage(image, {50, 60, 89, 79});
         }},
        {"CopyPixels",
         [] {
             kit::PenColour(5);
             kit::SetPixel(1, 1);
             kit::CopyPixels({1, 1, 2, 2}, {301, 301, 308, 308});
         }},
        {"DrawPixelRow", [&row] { kit::DrawPixelRow(637, 200, row); }},
    };
    for (const Call& call : calls) {
        kit::BackColour(0);
        kit::EraseRect(kit::WindowRect());
        kit::TextAlign(kit::AlignLeft, kit::AlignTop);
        const std::uint64_t before = kit::Screen().version;
        call.draw();
        const std::uint64_t drawn = kit::Screen().version;
        EXPECT_GT(drawn, before) << call.name << " drew nothing new";
        const std::vector<std::uint8_t> pixels = kit::Screen().pixels;
        call.draw();
        EXPECT_EQ(kit::Screen().pixels, pixels) << call.name;
        EXPECT_EQ(kit::Screen().version, drawn) << call.name << " again changed no pixel";
    }
    EXPECT_EQ(kit::PixelAt(639, 200), 5);
    EXPECT_EQ(kit::PixelAt(640, 200), 4);

    // Text in another colour over the same text changes it; drawn wholly
    // outside its window, nothing does.
    kit::PenColour(15);
    kit::MoveTo(600, 340);
    kit::DrawText("12:34:56");
    std::uint64_t v = kit::Screen().version;
    kit::PenColour(14);
    kit::MoveTo(600, 340);
    kit::DrawText("12:34:56");
    EXPECT_GT(kit::Screen().version, v);
    v = kit::Screen().version;
    MakeWindow(10, 10, 30, 30);
    kit::MoveTo(100, 100);
    kit::DrawText("OUT");
    kit::PaintRect({-20, -20, 0, 0});
    EXPECT_EQ(kit::Screen().version, v);
    // Inverting always changes its pixels.
    kit::InvertRect({1, 1, 1, 1});
    EXPECT_GT(kit::Screen().version, v);

    // What is shown changes with the display mode and with a new screen,
    // whose colour count picks the palette; asking for the mode in force does not.
    v = kit::Screen().version;
    kit::SetDisplay(kit::GraphicsMode);
    EXPECT_EQ(kit::Screen().version, v);
    kit::SetDisplay(kit::TextMode);
    EXPECT_GT(kit::Screen().version, v);
    v = kit::Screen().version;
    kit::SetDisplay(kit::GraphicsMode);
    EXPECT_GT(kit::Screen().version, v);
    v = kit::Screen().version;
    ASSERT_EQ(kit::StartKit(0x0004), 0);  // four colours
    EXPECT_GT(kit::Screen().version, v);
    EXPECT_EQ(kit::ColourCount(), 4);
    kit::SetDisplay(kit::GraphicsMode);
    v = kit::Screen().version;
    kit::ReleaseKit();
    EXPECT_GT(kit::Screen().version, v);
}

}  // namespace
