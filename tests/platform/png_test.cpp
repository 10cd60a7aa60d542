#include <gtest/gtest.h>

#include <string>

#include "platform/host_state.hpp"
#include "platform/kit.hpp"
#include "platform/png.hpp"
#include "support/fixtures.hpp"
#include "support/pixel_diff.hpp"

namespace {

using testing_support::PixelDifference;

// A screenshot of a small drawing, written and read back.
std::string DrawAndShoot(std::uint16_t deviceCode, const testing_support::TempDir& dir) {
    kit::ResetForTest(deviceCode);
    kit::PenColour(1);
    kit::PaintRect(kit::Rect{10, 20, 30, 25});
    kit::PenColour(15);
    kit::SetPixel(320, 200);
    std::string error;
    EXPECT_TRUE(host::WritePng((dir / "shot.png").string(), error)) << error;
    return testing_support::ReadFile(dir / "shot.png");
}

TEST(Png, ScreenshotsDecodeToThePalettesColours) {
    auto dir = testing_support::TempDir("png");
    for (std::uint16_t code : {std::uint16_t{0x0220}, std::uint16_t{0x0004}, std::uint16_t{0x0008}}) {  // 16, 4, 2 colours
        host::RgbImage image;
        std::string error;
        ASSERT_TRUE(host::DecodePng(DrawAndShoot(code, dir), image, error)) << error;
        const kit::Framebuffer& fb = kit::Screen();
        ASSERT_EQ(image.width, fb.width);
        ASSERT_EQ(image.height, fb.height);
        for (int y = 1; y <= fb.height; ++y)
            for (int x = 1; x <= fb.width; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y - 1) * fb.width + (x - 1)) * 3;
                const std::uint32_t rgb = kit::PaletteRGB(fb.colours, kit::PixelAt(x, y));
                const std::uint32_t got = image.rgb[at] << 16 | image.rgb[at + 1] << 8 | image.rgb[at + 2];
                ASSERT_EQ(got, rgb) << "device " << code << " at " << x << "," << y;
            }
    }
}

TEST(Png, WhatIsNotAWholePngIsRefused) {
    auto dir = testing_support::TempDir("png-bad");
    const std::string good = DrawAndShoot(0x0220, dir);
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a PNG", "GIF89a and more bytes than a header"},
        {"signature only", good.substr(0, 8)},
        {"cut in the middle", good.substr(0, good.size() / 2)},
    };
    for (const auto& c : cases) {
        host::RgbImage image;
        std::string error;
        EXPECT_FALSE(host::DecodePng(c.bytes, image, error)) << c.label;
        EXPECT_FALSE(error.empty()) << c.label;
    }
}

TEST(Png, ScreenshotWriteFailuresAreReported) {
    kit::ResetForTest(0x0220);
    for (const char* path : {"/dev/full", "/nonexistent-dir/shot.png"}) {
        std::string error;
        EXPECT_FALSE(host::WritePng(path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST(PixelDifference, CountsAndBoxesWhatDiffers) {
    host::RgbImage want{4, 3, std::vector<std::uint8_t>(4 * 3 * 3, 0)};
    auto with = [&](std::initializer_list<std::pair<int, int>> changed) {
        host::RgbImage got = want;
        for (auto [x, y] : changed) got.rgb[(static_cast<std::size_t>(y) * 4 + x) * 3 + 2] = 1;  // blue only
        return got;
    };
    EXPECT_EQ(PixelDifference(want, want), "");
    EXPECT_EQ(PixelDifference(with({{2, 1}}), want), "1 pixels differ, within x 3..3, y 2..2");
    EXPECT_EQ(PixelDifference(with({{0, 2}, {3, 0}}), want), "2 pixels differ, within x 1..4, y 1..3");
    host::RgbImage wide{5, 3, std::vector<std::uint8_t>(5 * 3 * 3, 0)};
    EXPECT_EQ(PixelDifference(wide, want), "size differs: 5 x 3 pixels, expected 4 x 3");
}

}  // namespace
