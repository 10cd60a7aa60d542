// Screenshots: the framebuffer as an RGB PNG in the kit's palette, or the
// text screen as the window shows it.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/host_state.hpp"
#include "platform/kit.hpp"

namespace host {
namespace {

// libpng's errors end the write through its jump buffer; the reason is kept
// for the report instead of being printed by libpng.
// It lives outside WritePng's frame: nothing of that frame changes between
// setjmp and the jump.
struct WriteFailure {
    std::string reason;
    int savedErrno = 0;
};
WriteFailure Failure;

void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<WriteFailure*>(png_get_error_ptr(png));
    failure->reason = message;
    failure->savedErrno = errno;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels,
                 std::string& error) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        error = "no image";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    Failure = WriteFailure{};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &Failure, &OnPngError, &OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        error = "out of memory";
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        error = Failure.savedErrno ? std::strerror(Failure.savedErrno) : Failure.reason;
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(rgb >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(rgb >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(rgb);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    errno = 0;
    bool ok = std::fflush(f) == 0 && !std::ferror(f);
    int saved = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) error = saved ? std::strerror(saved) : "write failed";
    return ok;
}

bool WritePng(const std::string& path, std::string& error) {
    const kit::Framebuffer& fb = kit::Screen();
    if (fb.width <= 0 || fb.height <= 0) {
        error = "graphics were never started";
        return false;
    }
    std::vector<std::uint32_t> rgb(fb.pixels.size());
    for (std::size_t i = 0; i < fb.pixels.size(); ++i) rgb[i] = kit::PaletteRGB(fb.colours, fb.pixels[i]);
    return WriteRgbPng(path, fb.width, fb.height, rgb, error);
}

bool WriteShownScreen(const std::string& path, std::string& error) {
    if (!TextScreenShown()) return WritePng(path, error);
    return WriteRgbPng(path, TextPixelWidth, TextPixelHeight, RenderTextScreen(false), error);
}

}  // namespace host
