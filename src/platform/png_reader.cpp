// PNG decoding through libpng's simplified reader.
#include <png.h>

#include <utility>

#include "platform/png.hpp"

namespace host {

// Decoding takes two steps, the header first for the size and then the pixels into a local buffer,
// so `image`, cleared on entry, stays empty on every failure.
bool DecodePng(std::string_view bytes, RgbImage& image, std::string& error) {
    image = RgbImage{};
    if (bytes.empty()) {
        error = "empty file";
        return false;
    }
    constexpr auto Limit = static_cast<png_uint_32>(PngSideLimit);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    // Checked before the buffer is allocated: at the limit it takes 16384 * 16384 * 3 = 805306368
    // bytes.
    if (png.width == 0 || png.height == 0 || png.width > Limit || png.height > Limit) {
        error = "image of " + std::to_string(png.width) + " x " + std::to_string(png.height) + " pixels is too large";
        png_image_free(&png);
        return false;
    }
    // Must precede PNG_IMAGE_SIZE, which reads the format: 640 x 350 gives 672000 bytes.
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
    png_color black{0, 0, 0};  // the background that alpha is composed on
    // Stride 0 packs the rows without padding, as RgbImage expects.
    if (!png_image_finish_read(&png, &black, rgb.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb = std::move(rgb);
    return true;
}

}  // namespace host
