// The whole-window picture: a true-colour picture the size of the window,
// painted by the program itself, shown in place of the kit's screens while
// the program asks for it. The kit's framebuffer goes on being drawn as
// ever; the window simply shows the picture instead, at the window's own
// size, pixel for pixel (no scaling, no bars). Headless, the picture has
// the size the host was given (--size); without one it is never shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace canvas {

// 0xRRGGBB; the top byte is ignored.
using Rgb = std::uint32_t;

// Where a painter paints: `width` x `height` pixels, row by row, `pitch`
// pixels from the start of one row to the start of the next.
struct Target {
    int width = 0, height = 0;
    Rgb* pixels = nullptr;
    std::ptrdiff_t pitch = 0;
};

// Paints the whole picture at the target's size. The host calls it when the
// picture is shown first, when the window's size changed, after Repaint,
// and for a screenshot of the picture.
using Painter = void (*)(const Target& target);

// From now on the window shows the painter's picture; nullptr: the kit's
// screens again (the framebuffer or the text screen, as before).
void Show(Painter painter);
// Whether a painter's picture is what the window shows (headless: whether a
// painter is set and the host has a size for it).
bool Shown();
// What the picture shows has changed: it is painted again before the next
// key is read (headless: at once, when shown).
void Repaint();

// Text in the console font at a whole-pixel scale (1, 2, 3 ...), so every
// glyph stays crisp. (x, y) is the top-left pixel of the first glyph,
// counted from 0; what falls outside the target is dropped. Each text drawn
// is also written to the transcript as "W x y text".
void DrawText(const Target& target, int x, int y, std::string_view text, int scale, Rgb colour);
int TextWidth(std::string_view text, int scale);
int TextHeight(int scale);

}  // namespace canvas
