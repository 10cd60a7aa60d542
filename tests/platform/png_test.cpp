#include "platform/png.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_state.hpp"
#include "platform/kit.hpp"
#include "support/fixtures.hpp"
#include "support/pixel_diff.hpp"

namespace {

using testing_support::PixelDifference;

// A screenshot of a small drawing, written and read back.
std::string DrawAndShoot(std::uint16_t deviceCode, const testing_support::TempDir& dir) {
    // The device code sets the screen's colour count. The drawing stays on the global screen after
    // the return, so callers can compare against it.
    kit::ResetForTest(deviceCode);
    kit::PenColour(1);
    kit::PaintRect(kit::Rect{10, 20, 30, 25});
    kit::PenColour(15);
    kit::SetPixel(320, 200);
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(host::WritePng((dir / "shot.png").string(), error)) << error;
    return testing_support::ReadFile(dir / "shot.png");
}

TEST(Png, ScreenshotsDecodeToThePalettesColours) {
    auto dir = testing_support::TempDir("png");
    for (std::uint16_t code :
         {std::uint16_t{0x0220}, std::uint16_t{0x0004}, std::uint16_t{0x0008}}) {  // 16, 4, 2 colours
        host::RgbImage image;
        std::string error;
        // This call also redraws the screen, so it has to come before the framebuffer is read
        // below.
        ASSERT_TRUE(host::DecodePng(DrawAndShoot(code, dir), image, error)) << error;
        const kit::Framebuffer& fb = kit::Screen();
        ASSERT_EQ(image.width, fb.width);
        ASSERT_EQ(image.height, fb.height);
        for (int y = 1; y <= fb.height; ++y)
            for (int x = 1; x <= fb.width; ++x) {
                // Kit coordinates count from 1, image bytes from 0, with three bytes a pixel. On a
                // screen 640 wide, pixel 320,200 is at (199 * 640 + 319) * 3 = 383037.
                const std::size_t at = (static_cast<std::size_t>(y - 1) * fb.width + (x - 1)) * 3;
                // The same colour number can stand for different RGB values, as the colour count
                // picks the palette.
                const std::uint32_t rgb = kit::PaletteRGB(fb.colours, kit::PixelAt(x, y));
                const std::uint32_t got = image.rgb[at] << 16 | image.rgb[at + 1] << 8 | image.rgb[at + 2];
                ASSERT_EQ(got, rgb) << "device " << code << " at " << x << "," << y;
            }
    }
}

TEST(Png, WhatIsNotAWholePngIsRefused) {
    auto dir = testing_support::TempDir("png-bad");
    const std::string good = DrawAndShoot(0x0220, dir);
    // The cut samples are prefixes of a valid screenshot, so only the missing rest can make them
    // fail. The first 8 bytes are the PNG signature.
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
    // Two kinds of failure: writes to /dev/full report a full disk, and the other path has no
    // directory to hold the file.
    for (const char* path : {"/dev/full", "/nonexistent-dir/shot.png"}) {
        std::string error;
        EXPECT_FALSE(host::WritePng(path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

// Writes beyond `bytes` fail (EFBIG) while it lives, as on a disk that fills
// up in the middle of a write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Exceeding the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
        // the write fail with EFBIG. It is set before the limit is lowered, and the destructor
        // undoes both in reverse order.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit drops. The hard limit stays, so the destructor may raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would put the old limit back when it died, while the original still counted on the
    // low one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// Sorted because directory order is unspecified. Hidden files are listed too, so a leftover
// temporary file would show up.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Png, AScreenshotCutShortLeavesNoPartialFileAndKeepsTheOldOne) {
    auto dir = testing_support::TempDir("png-cut");
    kit::ResetForTest(0x0220);
    const auto fresh = dir / "fresh.png", old = dir / "old.png";
    testing_support::WriteFile(old, {'o', 'l', 'd'});
    for (const auto& path : {fresh, old}) {
        std::string error;
        {
            // The limit holds for the whole process, so this block ends it before the checks that
            // follow.
            FileSizeLimit limit(100);  // the PNG's header fits, its pixels do not
            EXPECT_FALSE(host::WritePng(path.string(), error)) << path;
        }
        // Part of the system's text for EFBIG, which shows that the limit caused the failure.
        EXPECT_NE(error.find("too large"), std::string::npos) << error;
    }
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"old.png"});  // no temporary file either
    EXPECT_EQ(testing_support::ReadFile(old), "old");
    std::string error;
    ASSERT_TRUE(host::WritePng(old.string(), error)) << error;  // written whole, it replaces the old one
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"old.png"});
    // More than 100 bytes, so the limit above really did cut the file short.
    EXPECT_GT(std::filesystem::file_size(old), 100u);
}

TEST(Png, PrtScTakesTheFirstFreeNumberAndNeverFollowsALink) {
    auto dir = testing_support::TempDir("prtsc");
    auto outside = testing_support::TempDir("prtsc-outside");
    kit::ResetForTest(0x0220);
    host::Screenshots().screenshotCounter = 0;
    // vespra-001.png dangles into another directory, vespra-002.png points at
    // a file there, vespra-003.png is an ordinary file: all three are skipped.
    std::filesystem::create_symlink(outside / "target.png", dir / "vespra-001.png");
    testing_support::WriteFile(outside / "kept.png", {'k'});
    std::filesystem::create_symlink(outside / "kept.png", dir / "vespra-002.png");
    testing_support::WriteFile(dir / "vespra-003.png", {'3'});
    std::string name, error;
    ASSERT_TRUE(host::SaveNumberedScreenshot(dir.string(), name, error)) << error;
    EXPECT_EQ(name, (dir / "vespra-004.png").string());
    EXPECT_EQ(Entries(outside), std::vector<std::string>{"kept.png"});
    EXPECT_EQ(testing_support::ReadFile(outside / "kept.png"), "k");
    EXPECT_EQ(testing_support::ReadFile(dir / "vespra-003.png"), "3");
    host::RgbImage image;
    ASSERT_TRUE(host::DecodePng(testing_support::ReadFile(dir / "vespra-004.png"), image, error)) << error;
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 350);

    // A write cut short leaves no file, and the next PrtSc counts on.
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(host::SaveNumberedScreenshot(dir.string(), name, error));
    }
    EXPECT_EQ(name, (dir / "vespra-005.png").string());
    EXPECT_FALSE(std::filesystem::exists(dir / "vespra-005.png"));
    ASSERT_TRUE(host::SaveNumberedScreenshot(dir.string(), name, error)) << error;
    EXPECT_EQ(name, (dir / "vespra-006.png").string());

    // Every name taken: nothing is written.
    auto full = testing_support::TempDir("prtsc-full");
    for (int n = 1; n <= 999; ++n) {
        char candidate[32];
        std::snprintf(candidate, sizeof candidate, "vespra-%03d.png", n);
        std::filesystem::create_symlink(outside / "target.png", full / candidate);
    }
    EXPECT_FALSE(host::SaveNumberedScreenshot(full.string(), name, error));
    EXPECT_NE(error.find("all exist"), std::string::npos) << error;
    EXPECT_EQ(Entries(outside), std::vector<std::string>{"kept.png"});
}

TEST(PixelDifference, CountsAndBoxesWhatDiffers) {
    host::RgbImage want{4, 3, std::vector<std::uint8_t>(4 * 3 * 3, 0)};
    auto with = [&](std::initializer_list<std::pair<int, int>> changed) {
        host::RgbImage got = want;
        // Positions here count from 0, while the messages count from 1. For {2, 1} the byte
        // changed is (1 * 4 + 2) * 3 + 2 = 20, reported as x 3, y 2.
        for (auto [x, y] : changed) got.rgb[(static_cast<std::size_t>(y) * 4 + x) * 3 + 2] = 1;  // blue only
        return got;
    };
    EXPECT_EQ(PixelDifference(want, want), "");
    EXPECT_EQ(PixelDifference(with({{2, 1}}), want), "1 pixels differ, within x 3..3, y 2..2");
    // The box takes the least and greatest x and y separately, so two opposite corners already
    // span the whole image.
    EXPECT_EQ(PixelDifference(with({{0, 2}, {3, 0}}), want), "2 pixels differ, within x 1..4, y 1..3");
    host::RgbImage wide{5, 3, std::vector<std::uint8_t>(5 * 3 * 3, 0)};
    EXPECT_EQ(PixelDifference(wide, want), "size differs: 5 x 3 pixels, expected 4 x 3");
}

}  // namespace
