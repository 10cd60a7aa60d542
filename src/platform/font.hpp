// Bitmap fonts embedded at build time: 256 Latin-1 glyphs, one byte per row,
// the highest bit the leftmost pixel.
#pragma once

namespace kit {

struct FontData {
    int width;
    int height;
    const unsigned char* glyphs;  // 256 * height bytes
};

extern const FontData Font8;   // 8 x 8, the 320-wide screens
extern const FontData Font14;  // 8 x 14, the 640-wide screens
extern const FontData Font16;  // 8 x 16, the text screen in the window

}  // namespace kit
