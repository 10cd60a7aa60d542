// Screenshots: the framebuffer as an RGB PNG in the kit's palette, the text
// screen as the window shows it, or the whole-window picture when it is shown.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// Writes the image as a PNG into the open file; false, with the reason in
// `error`, when it could not be written whole. The file stays open.
bool WritePngTo(std::FILE* f, int width, int height, const std::vector<std::uint32_t>& pixels, std::string& error) {
    Failure = WriteFailure{};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &Failure, &OnPngError, &OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        error = "out of memory";
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = Failure.savedErrno ? std::strerror(Failure.savedErrno) : Failure.reason;
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb =
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(rgb >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(rgb >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(rgb);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    errno = 0;
    if (std::fflush(f) != 0 || std::ferror(f)) {
        error = errno ? std::strerror(errno) : "write failed";
        return false;
    }
    return true;
}

// Writes the image into the file descriptor and closes it; false, with the
// reason, when any of it failed.
bool WritePngToDescriptor(int fd, int width, int height, const std::vector<std::uint32_t>& pixels, std::string& error) {
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        error = std::strerror(errno);
        close(fd);
        return false;
    }
    bool ok = WritePngTo(f, width, height, pixels, error);
    errno = 0;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = errno ? std::strerror(errno) : "write failed";
    }
    return ok;
}

bool IsImage(int width, int height, const std::vector<std::uint32_t>& pixels, std::string& error) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        error = "no image";
        return false;
    }
    return true;
}

// A file created for us alone: it must not exist yet, and a symbolic link by
// that name is never followed.
constexpr int ExclusiveFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

}  // namespace

bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels,
                 std::string& error) {
    if (!IsImage(width, height, pixels, error)) return false;
    // A device or a pipe asked for by name is written into as it is.
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            error = std::strerror(errno);
            return false;
        }
        return WritePngToDescriptor(fd, width, height, pixels, error);
    }
    // Anything else is written under a temporary name beside it and renamed
    // only when whole, so a failure leaves no partial file behind.
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp;
    int fd = -1;
    for (int n = 0; n < 100 && fd < 0; ++n) {
        temp = dir + "." + base + "." + std::to_string(getpid()) + "." + std::to_string(n) + ".tmp";
        fd = open(temp.c_str(), ExclusiveFlags, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = WritePngToDescriptor(fd, width, height, pixels, error);
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) unlink(temp.c_str());
    return ok;
}

ScreenshotState& Screenshots() {
    static ScreenshotState s;
    return s;
}

bool SaveNumberedScreenshot(const std::string& dir, std::string& name, std::string& error) {
    const std::string prefix = dir.empty() || dir == "." ? "" : dir + "/";
    auto& s = Screenshots();
    name.clear();
    for (int tries = 0; tries < 999; ++tries) {
        char candidate[32];
        s.screenshotCounter = s.screenshotCounter % 999 + 1;
        std::snprintf(candidate, sizeof candidate, "vespra-%03d.png", s.screenshotCounter);
        const std::string path = prefix + candidate;
        const int fd = open(path.c_str(), ExclusiveFlags, 0666);
        if (fd < 0 && errno == EEXIST) continue;  // taken, also by a link to anywhere
        name = path;
        if (fd < 0) {
            error = std::strerror(errno);
            return false;
        }
        std::vector<std::uint32_t> pixels;
        int width = 0, height = 0;
        if (PictureForScreenshot(width, height, pixels)) {
            // the whole-window picture, at the size it is shown
        } else if (TextScreenShown()) {
            pixels = RenderTextScreen(false);
            width = TextPixelWidth;
            height = TextPixelHeight;
        } else {
            pixels = FramebufferRgb(width, height);
        }
        bool ok = IsImage(width, height, pixels, error);
        if (ok) ok = WritePngToDescriptor(fd, width, height, pixels, error);  // closes fd
        else close(fd);
        if (!ok) unlink(path.c_str());  // created by us a moment ago: no partial file stays
        return ok;
    }
    error = "vespra-001.png to vespra-999.png all exist";
    return false;
}

std::vector<std::uint32_t> FramebufferRgb(int& width, int& height) {
    const kit::Framebuffer& fb = kit::Screen();
    width = fb.width;
    height = fb.height;
    if (fb.width <= 0 || fb.height <= 0) return {};
    std::vector<std::uint32_t> rgb(fb.pixels.size());
    for (std::size_t i = 0; i < fb.pixels.size(); ++i) rgb[i] = kit::PaletteRGB(fb.colours, fb.pixels[i]);
    return rgb;
}

bool WritePng(const std::string& path, std::string& error) {
    int width = 0, height = 0;
    const std::vector<std::uint32_t> rgb = FramebufferRgb(width, height);
    if (rgb.empty()) {
        error = "graphics were never started";
        return false;
    }
    return WriteRgbPng(path, width, height, rgb, error);
}

bool WriteShownScreen(const std::string& path, std::string& error) {
    std::vector<std::uint32_t> picture;
    int width = 0, height = 0;
    if (PictureForScreenshot(width, height, picture)) return WriteRgbPng(path, width, height, picture, error);
    if (!TextScreenShown()) return WritePng(path, error);
    return WriteRgbPng(path, TextPixelWidth, TextPixelHeight, RenderTextScreen(false), error);
}

}  // namespace host
