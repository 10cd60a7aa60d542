// PNG images read back as RGB pixels: screenshots compared by what they show,
// not by the bytes of the compressed file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // width * height pixels, three bytes each, row by row
};

// The largest width or height we decode.
constexpr int PngSideLimit = 16384;

// Decodes a PNG of any colour type and depth into 8-bit RGB (alpha dropped).
// False, with the reason in `error`, for anything that is not a whole PNG.
bool DecodePng(std::string_view bytes, RgbImage& image, std::string& error);

}  // namespace host
