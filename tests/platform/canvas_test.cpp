// The whole-window picture headless: painted at once when shown and when
// asked again, written as the screenshot at the size --size gave, the kit's
// screen again after Show(nullptr) and without a size; and its text in the
// console font, glyph for glyph at every whole scale, clipped at the edges,
// each text a transcript line.
#include "platform/canvas.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/font.hpp"
#include "platform/host.hpp"
#include "platform/host_state.hpp"
#include "platform/kit.hpp"
#include "platform/png.hpp"
#include "support/fixtures.hpp"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

// Every pixel of the test's picture tells where it stands (for pictures up
// to 4096 pixels a side), so a screenshot shows the picture painted whole at
// its size; its one text stands at (2, 3), in rows the pixel check skips.
int Paintings = 0;
constexpr int TextRows = 20;
canvas::Rgb Placed(int x, int y) {
    return static_cast<canvas::Rgb>(x & 0xFFF) | static_cast<canvas::Rgb>(y & 0xFFF) << 12;
}
void PaintPlaces(const canvas::Target& t) {
    ++Paintings;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) t.pixels[static_cast<std::ptrdiff_t>(y) * t.pitch + x] = Placed(x, y);
    canvas::DrawText(t, 2, 3, "Hi", 1, 0xFFFFFF);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A headless run with a screen of 640 x 350, its transcript and screenshot
// in `dir`, the picture's size `width` x `height` (0 x 0: no --size).
int RunHeadless(const TempDir& dir, int width, int height, const std::function<void()>& program) {
    host::RunSettings settings;
    settings.headless = true;
    settings.width = width;
    settings.height = height;
    settings.transcript = (dir / "run.txt").string();
    settings.screenshot = (dir / "shot.png").string();
    Paintings = 0;
    const int code = host::RunWithScreen(std::move(settings), [&] {
        kit::ResetForTest(0x0220);
        program();
        return 0;
    });
    canvas::Show(nullptr);
    return code;
}

host::RgbImage Screenshot(const TempDir& dir) {
    host::RgbImage image;
    std::string error;
    EXPECT_TRUE(host::DecodePng(ReadFile(dir / "shot.png"), image, error)) << error;
    return image;
}

TEST(HeadlessPicture, IsPaintedAtShowAndRepaintInTheTranscriptsOrderAndIsTheScreenshot) {
    TempDir dir("canvas-shown");
    const int code = RunHeadless(dir, 400, 300, [] {
        EXPECT_FALSE(canvas::Shown());
        canvas::Show(&PaintPlaces);
        EXPECT_TRUE(canvas::Shown());
        EXPECT_EQ(Paintings, 1) << "painted at once";
        host::TranscriptLine("T between");
        canvas::Repaint();
        EXPECT_EQ(Paintings, 2);
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(Lines(ReadFile(dir / "run.txt")),
              (std::vector<std::string>{"W 2 3 Hi", "T between", "W 2 3 Hi", "END quit"}));
    EXPECT_EQ(Paintings, 2) << "the screenshot is the picture painted, not painted again";
    const host::RgbImage shot = Screenshot(dir);
    ASSERT_EQ(shot.width, 400);
    ASSERT_EQ(shot.height, 300);
    int wrong = 0;
    for (int y = TextRows; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const std::size_t i = 3 * (static_cast<std::size_t>(y) * 400 + static_cast<std::size_t>(x));
            const canvas::Rgb want = Placed(x, y);
            wrong += shot.rgb[i] != (want >> 16 & 0xFF) || shot.rgb[i + 1] != (want >> 8 & 0xFF) ||
                     shot.rgb[i + 2] != (want & 0xFF);
        }
    EXPECT_EQ(wrong, 0);
}

TEST(HeadlessPicture, TheKitsScreenIsShownAfterShowNullptrAndWithoutASize) {
    const struct {
        const char* name;
        int width, height;
        bool hide;
    } cases[] = {
        {"a size, the picture hidden again", 400, 300, true},
        {"no size", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("canvas-hidden");
        ASSERT_EQ(RunHeadless(dir, c.width, c.height,
                              [&] {
                                  canvas::Show(&PaintPlaces);
                                  canvas::Repaint();
                                  if (c.hide) {
                                      canvas::Show(nullptr);
                                      canvas::Repaint();  // nothing to paint
                                  }
                                  EXPECT_FALSE(canvas::Shown());
                              }),
                  0);
        EXPECT_EQ(Paintings, c.hide ? 2 : 0);
        const host::RgbImage shot = Screenshot(dir);
        EXPECT_EQ(shot.width, 640);
        EXPECT_EQ(shot.height, 350);
    }
}

// What the console font puts at a pixel of a text drawn at (x, y).
bool Inked(int px, int py, int x, int y, std::string_view text, int scale) {
    const int cell = kit::Font16.width * scale;
    if (px < x || py < y || py >= y + kit::Font16.height * scale) return false;
    const auto at = static_cast<std::size_t>((px - x) / cell);
    if (at >= text.size()) return false;
    const int column = (px - x) % cell / scale, row = (py - y) / scale;
    const unsigned bits = kit::Font16.glyphs[static_cast<unsigned char>(text[at]) * kit::Font16.height + row];
    return (bits & (0x80u >> column)) != 0;
}

TEST(CanvasText, GlyphsAreTheFontsBitmapAtEveryWholeScaleClippedAtTheEdges) {
    constexpr int Width = 64, Height = 48, Pitch = 80;  // the columns past the width are not the target's
    constexpr canvas::Rgb Paper = 0x102030, Ink = 0xFFCC00, Outside = 0xDEAD;
    const struct {
        const char* name;
        int x, y, scale;
    } cases[] = {
        {"scale 1 inside", 5, 7, 1},
        {"scale 3 inside", 1, 0, 3},
        {"cut at the left and the top", -13, -20, 3},
        {"cut at the right and the bottom", 40, 30, 2},
        {"a scale below 1 is 1", 3, 3, 0},
    };
    const std::string text = "Ag\xE9";  // Latin-1: e acute
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<canvas::Rgb> pixels(static_cast<std::size_t>(Pitch) * (Height + 1), Outside);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) pixels[static_cast<std::size_t>(y * Pitch + x)] = Paper;
        canvas::DrawText({Width, Height, pixels.data(), Pitch}, c.x, c.y, text, c.scale, Ink);
        const int scale = c.scale < 1 ? 1 : c.scale;
        int wrong = 0, inked = 0;
        for (int y = 0; y <= Height; ++y)
            for (int x = 0; x < Pitch; ++x) {
                const bool target = x < Width && y < Height;
                const bool ink = target && Inked(x, y, c.x, c.y, text, scale);
                inked += ink;
                wrong += pixels[static_cast<std::size_t>(y * Pitch + x)] != (!target ? Outside : ink ? Ink : Paper);
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(inked, 0) << "some of the text is in the target";
        EXPECT_EQ(canvas::TextWidth(text, c.scale), 3 * 8 * scale);
        EXPECT_EQ(canvas::TextHeight(c.scale), 16 * scale);
    }
}

TEST(CanvasText, EachTextIsATranscriptLineItsControlBytesVisible) {
    auto& t = host::Transcript();
    t.transcriptWanted = true;
    t.transcript.clear();
    std::vector<canvas::Rgb> pixels(16 * 16);
    canvas::DrawText({16, 16, pixels.data(), 16}, 5, -3, "a\nb\\", 2, 0xFFFFFF);
    canvas::DrawText({}, 1000, 20, "off the picture", 1, 0);  // drawn nowhere, still said
    EXPECT_EQ(t.transcript, (std::vector<std::string>{"W 5 -3 a\\x0Ab\\\\", "W 1000 20 off the picture"}));
    t.transcriptWanted = false;
    t.transcript.clear();
}

}  // namespace
