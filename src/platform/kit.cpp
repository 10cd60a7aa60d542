// The graphics kit over an in-memory framebuffer.
#include "platform/kit.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/font.hpp"

namespace kit {
namespace {

struct KitState {
    Framebuffer fb;
    bool started = false;
    bool graphics = false;
    Window screenWindow;
    Window* current = &screenWindow;
    TextHook hook = nullptr;
    int rowsBelow = 0;  // asked for before the next start
};

KitState K;

struct Clip {
    int x0, y0, x1, y1;  // framebuffer pixels, inclusive
};

Clip WindowClip(const Window& w) {
    Clip c{w.originX, w.originY, w.originX + w.width - 1, w.originY + w.height - 1};
    c.x0 = std::max(c.x0, 0);
    c.y0 = std::max(c.y0, 0);
    c.x1 = std::min(c.x1, K.fb.width - 1);
    c.y1 = std::min(c.y1, K.fb.height - 1);
    return c;
}

std::uint8_t Mask() { return static_cast<std::uint8_t>(K.fb.colours > 0 ? K.fb.colours - 1 : 0); }
std::uint8_t Index(Colour c) { return static_cast<std::uint8_t>(c & Mask()); }

// The version tells the window that the picture changed, so a drawing call
// bumps it only when it changed at least one pixel. Each call finds that out
// while writing the rows it touches anyway.
void Bump(bool changed) {
    if (changed) ++K.fb.version;
}

std::uint8_t* RowAt(int y) { return &K.fb.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(K.fb.width)]; }

// Copies n pixels over a row; true when any of them differed. Once a call has
// changed a pixel there is nothing more to find out.
bool WriteRun(std::uint8_t* to, const std::uint8_t* from, int n, bool changed) {
    const auto size = static_cast<std::size_t>(n);
    if (!changed) {
        if (std::memcmp(to, from, size) == 0) return false;
        changed = true;
    }
    std::memcpy(to, from, size);
    return changed;
}

// Sets n pixels of a row to one value; true when any of them differed.
bool FillRun(std::uint8_t* to, std::uint8_t v, int n, bool changed) {
    // A run of a few pixels (a curve point's cell, a rule's end) is cheaper
    // written here than handed to the library.
    if (n <= 8) {
        unsigned differ = 0;
        for (int i = 0; i < n; ++i) {
            differ |= static_cast<unsigned>(to[i] ^ v);
            to[i] = v;
        }
        return changed || differ != 0;
    }
    const auto size = static_cast<std::size_t>(n);
    // All n equal v when the first does and each equals the one before it.
    if (!changed && to[0] == v && std::memcmp(to, to + 1, size - 1) == 0) return false;
    std::memset(to, v, size);
    return true;
}

// The part of window rectangle r (window coordinates) that lies in the
// window and on the screen, in framebuffer pixels; false when none does.
bool ClipRect(const Rect& r, Clip& out) {
    const Window& w = *K.current;
    Clip c = WindowClip(w);
    out.x0 = std::max(w.originX + std::min(r.left, r.right) - 1, c.x0);
    out.x1 = std::min(w.originX + std::max(r.left, r.right) - 1, c.x1);
    out.y0 = std::max(w.originY + std::min(r.top, r.bottom) - 1, c.y0);
    out.y1 = std::min(w.originY + std::max(r.top, r.bottom) - 1, c.y1);
    return out.x0 <= out.x1 && out.y0 <= out.y1;
}

void FillRect(const Rect& r, std::uint8_t v) {
    Clip c;
    if (!ClipRect(r, c)) return;
    bool changed = false;
    for (int y = c.y0; y <= c.y1; ++y) changed = FillRun(RowAt(y) + c.x0, v, c.x1 - c.x0 + 1, changed);
    Bump(changed);
}

// A pixel in framebuffer coordinates, inside a clip already worked out.
bool PlotClipped(const Clip& c, int sx, int sy, std::uint8_t index) {
    if (sx < c.x0 || sx > c.x1 || sy < c.y0 || sy > c.y1) return false;
    std::uint8_t& p = RowAt(sy)[sx];
    if (p == index) return false;
    p = index;
    return true;
}

const FontData& CurrentFont() { return K.fb.width > 600 ? Font14 : Font8; }

// Each byte of a glyph row spread to its eight pixels, in screen order: 0xFF
// where the bit is set, the highest bit the leftmost pixel.
using PixelRow = std::array<std::uint8_t, 8>;
constexpr std::array<PixelRow, 256> SpreadBits = [] {
    std::array<PixelRow, 256> t{};
    for (std::size_t b = 0; b < 256; ++b)
        for (std::size_t col = 0; col < 8; ++col) t[b][col] = (b & (0x80u >> col)) ? 0xFF : 0x00;
    return t;
}();

// One glyph with its top-left pixel at framebuffer (sx, sy), inside clip c:
// the clip is worked out once for the glyph, then each row is written whole.
bool DrawGlyph(const Clip& c, const FontData& f, int sx, int sy, unsigned char ch, std::uint8_t fg, std::uint8_t bg,
               bool changed) {
    const int col0 = std::max(c.x0 - sx, 0), col1 = std::min(c.x1 - sx, std::min(f.width, 8) - 1);
    const int row0 = std::max(c.y0 - sy, 0), row1 = std::min(c.y1 - sy, f.height - 1);
    if (col0 > col1 || row0 > row1) return changed;
    const unsigned char* bits = f.glyphs + static_cast<std::size_t>(ch) * static_cast<std::size_t>(f.height);
    const int n = col1 - col0 + 1;
    // Each pixel byte of a row is the pen or the background, chosen by the
    // spread bits: the same in every byte, so eight are worked as one word.
    constexpr std::uint64_t EveryByte = 0x0101010101010101u;
    const std::uint64_t fgWord = fg * EveryByte, bgWord = bg * EveryByte;
    // Held here, so that the stores of a row cannot make the next one reload them.
    std::uint8_t* const pixels = K.fb.pixels.data();
    const auto stride = static_cast<std::size_t>(K.fb.width);
    std::uint64_t differ = 0;
    for (int row = row0; row <= row1; ++row) {
        std::uint64_t set, now;
        std::memcpy(&set, SpreadBits[bits[row]].data(), 8);
        const std::uint64_t want = (fgWord & set) | (bgWord & ~set);
        std::uint8_t* to = pixels + static_cast<std::size_t>(sy + row) * stride + static_cast<std::size_t>(sx + col0);
        if (n == 8) {
            std::memcpy(&now, to, 8);
            differ |= now ^ want;
            std::memcpy(to, &want, 8);
        } else {
            // Cut by the clip: only the pixels inside.
            PixelRow run;
            std::memcpy(run.data(), &want, 8);
            for (int i = 0; i < n; ++i) {
                const std::uint8_t v = run[static_cast<std::size_t>(col0 + i)];
                differ |= static_cast<std::uint64_t>(to[i] ^ v);
                to[i] = v;
            }
        }
    }
    return changed || differ != 0;
}

void ResetWindowSettings(Window& w) {
    w.pen = static_cast<Colour>(K.fb.colours > 0 ? K.fb.colours - 1 : 1);
    w.penX = 1;
    w.penY = 1;
    w.alignH = AlignLeft;
    w.alignV = AlignTop;
    w.angle = 0;
}

void FullScreen(Window& w) {
    w.originX = 0;
    w.originY = 0;
    w.width = K.fb.width;
    w.height = K.fb.baseHeight;
}

}  // namespace

// Device codes and the screens they give. Every code of the mono class gives a
// two-colour 640 x 350 screen, the four-colour class a 320 x 200 screen; the
// sixteen-colour codes give 640 x 350 except the low-resolution pair.
bool DeviceModeFor(std::uint16_t code, DeviceMode& mode) {
    static constexpr std::array<std::uint16_t, 12> mono{0x0002, 0x0006, 0x0008, 0x0010, 0x0011, 0x0040,
                                                        0x0042, 0x0080, 0x0100, 0x0180, 0x0230, 0x0800};
    static constexpr std::array<std::uint16_t, 4> four{0x0004, 0x0102, 0x0401, 0x0801};
    static constexpr std::array<std::uint16_t, 2> lowSixteen{0x0200, 0x0263};
    auto in = [code](const auto& list) { return std::find(list.begin(), list.end(), code) != list.end(); };
    if (code == 0) return false;
    if (in(mono)) mode = {640, 350, 2};
    else if (in(four)) mode = {320, 200, 4};
    else if (in(lowSixteen)) mode = {320, 200, 16};
    else mode = {640, 350, 16};
    return true;
}

std::uint16_t DetectHardware() {
    // A colour display adapter on a high-resolution colour monitor.
    return 0x0200 | 0x0020;
}

std::uint16_t StartKit(std::uint16_t deviceCode) {
    DeviceMode mode;
    if (!DeviceModeFor(deviceCode, mode)) return 128 + 5;  // no such device: error 5 in group 1
    K.fb.width = mode.width;
    K.fb.baseHeight = mode.height;
    K.fb.height = mode.height + K.rowsBelow;
    K.fb.colours = mode.colours;
    K.fb.pixels.assign(static_cast<std::size_t>(mode.width) * static_cast<std::size_t>(K.fb.height), 0);
    ++K.fb.version;
    K.started = true;
    K.graphics = false;
    K.screenWindow = Window{};
    FullScreen(K.screenWindow);
    K.screenWindow.created = true;
    ResetWindowSettings(K.screenWindow);
    K.current = &K.screenWindow;
    return 0;
}

void ReleaseKit() {
    Bump(K.graphics);  // the graphics screen is no longer shown
    K.started = false;
    K.graphics = false;
}

void SetDisplay(int mode) {
    if (!K.started) return;
    const bool graphics = mode == GraphicsMode;
    Bump(graphics != K.graphics);
    K.graphics = graphics;
}

bool Started() { return K.started; }
bool GraphicsOn() { return K.started && K.graphics; }

void GetScreenRect(Rect& r) { r = Rect{1, 1, K.fb.width, K.fb.baseHeight}; }

void ReserveRowsBelow(int rows) { K.rowsBelow = std::clamp(rows, 0, MaxRowsBelow); }

int RowsBelow() { return K.fb.height - K.fb.baseHeight; }

void CreateWindowBelow(Window& w) {
    w = Window{};
    w.originX = 0;
    w.originY = K.fb.baseHeight;
    w.width = K.fb.width;
    w.height = K.fb.height - K.fb.baseHeight;
    w.created = true;
    ResetWindowSettings(w);
    K.current = &w;
}

void CreateWindow(Window& w) {
    w = Window{};
    FullScreen(w);
    w.created = true;
    ResetWindowSettings(w);
    K.current = &w;
}

Window* CurrentWindow() { return K.current; }
void SelectWindow(Window& w) { K.current = &w; }
void MoveWindow(int x, int y) {
    K.current->originX = x;
    K.current->originY = y;
}
void SetWindowSize(int width, int height) {
    K.current->width = std::max(width, 0);
    K.current->height = std::max(height, 0);
}
void ResetDrawing() { ResetWindowSettings(*K.current); }

Rect WindowScreenRect(const Window& w) {
    return Rect{w.originX + 1, w.originY + 1, w.originX + w.width, w.originY + w.height};
}
Rect WindowRect() { return Rect{1, 1, K.current->width, K.current->height}; }

void PenColour(Colour c) { K.current->pen = c; }
void BackColour(Colour c) { K.current->back = c; }
int ColourCount() { return K.fb.colours; }

void SetRect(Rect& r, int left, int top, int right, int bottom) { r = Rect{left, top, right, bottom}; }

void EraseRect(const Rect& r) { FillRect(r, Index(K.current->back)); }
void PaintRect(const Rect& r) { FillRect(r, Index(K.current->pen)); }
void InvertRect(const Rect& r) {
    Clip c;
    const std::uint8_t m = Mask();
    if (!ClipRect(r, c) || m == 0) return;
    const int n = c.x1 - c.x0 + 1;
    auto eachRow = [&c](auto invert) {
        for (int y = c.y0; y <= c.y1; ++y) invert(RowAt(y) + c.x0);
    };
    auto flip = [m](std::uint8_t& p) { p = static_cast<std::uint8_t>(p ^ m); };
    // A column one or two pixels wide (the night shading of a curve, cross
    // hairs) is common: its rows get no inner loop.
    if (n == 1) eachRow([&](std::uint8_t* p) { flip(p[0]); });
    else if (n == 2) eachRow([&](std::uint8_t* p) { flip(p[0]), flip(p[1]); });
    else if (n < 8)
        eachRow([&](std::uint8_t* p) {
            for (int x = 0; x < n; ++x) flip(p[x]);
        });
    else
        // Wider runs (the bands of a night shading, the line's long flat
        // stretches) are worked eight pixels a word, the same mask in every byte.
        eachRow([&](std::uint8_t* p) {
            const std::uint64_t word = m * std::uint64_t{0x0101010101010101u};
            int x = 0;
            for (; x + 8 <= n; x += 8) {
                std::uint64_t v;
                std::memcpy(&v, p + x, 8);
                v ^= word;
                std::memcpy(p + x, &v, 8);
            }
            for (; x < n; ++x) flip(p[x]);
        });
    Bump(true);  // every pixel of it changed
}

namespace {
void Outline(const Rect& r, int inset) {
    Rect top{r.left + inset, r.top + inset, r.right - inset, r.top + inset};
    Rect bottom{r.left + inset, r.bottom - inset, r.right - inset, r.bottom - inset};
    Rect left{r.left + inset, r.top + inset, r.left + inset, r.bottom - inset};
    Rect right{r.right - inset, r.top + inset, r.right - inset, r.bottom - inset};
    if (r.right - r.left < 2 * inset || r.bottom - r.top < 2 * inset) return;
    PaintRect(top);
    PaintRect(bottom);
    PaintRect(left);
    PaintRect(right);
}
}  // namespace

// The banner: a single rule round the edge. The frame: a double rule.
void BannerDecoration(const Rect& r, int, int) { Outline(r, 0); }
void FrameDecoration(const Rect& r, int, int) {
    Outline(r, 0);
    Outline(r, 2);
}

void SetPixel(int x, int y) {
    const Window& w = *K.current;
    Bump(PlotClipped(WindowClip(w), w.originX + x - 1, w.originY + y - 1, Index(w.pen)));
}

void DrawPixelRow(int x, int y, std::span<const Colour> colours) {
    const Window& w = *K.current;
    const Clip c = WindowClip(w);
    const long long sy = static_cast<long long>(w.originY) + y - 1;
    const long long first = static_cast<long long>(w.originX) + x - 1;
    const long long x0 = std::max<long long>(first, c.x0);
    const long long x1 = std::min<long long>(first + static_cast<long long>(colours.size()) - 1, c.x1);
    if (sy < c.y0 || sy > c.y1 || x0 > x1) return;
    const std::uint8_t mask = Mask();
    const auto n = static_cast<std::size_t>(x1 - x0 + 1);
    const Colour* from = colours.data() + (x0 - first);
    std::uint8_t* to = RowAt(static_cast<int>(sy)) + x0;
    unsigned differ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint8_t>(from[i] & mask);
        differ |= static_cast<unsigned>(to[i] ^ v);
        to[i] = v;
    }
    Bump(differ != 0);
}

void MoveTo(int x, int y) {
    K.current->penX = x;
    K.current->penY = y;
}

void PenPosition(int& x, int& y) {
    x = K.current->penX;
    y = K.current->penY;
}

void LineTo(int x, int y) {
    const Window& w = *K.current;
    const Clip c = WindowClip(w);
    int x0 = w.penX, y0 = w.penY;
    int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    std::uint8_t v = Index(w.pen);
    bool changed = false;
    for (int guard = 0; guard < 1 << 16; ++guard) {
        if (PlotClipped(c, w.originX + x0 - 1, w.originY + y0 - 1, v)) changed = true;
        if (x0 == x && y0 == y) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    K.current->penX = x;
    K.current->penY = y;
    Bump(changed);
}

void TextAlign(int horizontal, int vertical) {
    K.current->alignH = horizontal;
    K.current->alignV = vertical;
}
void TextAngle(int tenthsOfDegree) { K.current->angle = tenthsOfDegree; }

int TextWidth(std::string_view text) { return static_cast<int>(text.size()) * CurrentFont().width; }
int TextHeight() { return CurrentFont().height; }

void DrawText(std::string_view text) {
    Window& w = *K.current;
    if (K.hook && K.started) K.hook(w.originX + w.penX, w.originY + w.penY, text);
    const FontData& f = CurrentFont();
    bool down = w.angle == 2700;
    int runW = down ? f.width : TextWidth(text);
    int runH = down ? f.height * static_cast<int>(text.size()) : f.height;
    int x0 = w.penX, y0 = w.penY;
    if (w.alignH == AlignCentre) x0 -= runW / 2;
    else if (w.alignH == AlignRight) x0 -= runW;
    if (w.alignV == AlignMiddle) y0 -= runH / 2;
    else if (w.alignV == AlignBase) y0 -= runH - 1;
    // The clip is the same for every glyph of the text.
    const Clip c = WindowClip(w);
    const std::uint8_t fg = Index(w.pen), bg = Index(w.back);
    const int sx = w.originX + x0 - 1, sy = w.originY + y0 - 1;
    bool changed = false;
    int i = 0;
    for (char ch : text) {
        const auto glyph = static_cast<unsigned char>(ch);
        if (down) changed = DrawGlyph(c, f, sx, sy + i * f.height, glyph, fg, bg, changed);
        else changed = DrawGlyph(c, f, sx + i * f.width, sy, glyph, fg, bg, changed);
        ++i;
    }
    if (w.alignH == AlignLeft) {
        if (down) w.penY += runH;
        else w.penX += runW;
    }
    Bump(changed);
}

void DrawChar(char c) { DrawText(std::string_view(&c, 1)); }

long ImageSize(const Rect& r) {
    long w = std::abs(r.right - r.left) + 1, h = std::abs(r.bottom - r.top) + 1;
    return (w * h + 4 + 15) / 16;
}

void SaveImage(const Rect& r, std::vector<std::uint8_t>& buffer) {
    Window& w = *K.current;
    int width = std::abs(r.right - r.left) + 1, height = std::abs(r.bottom - r.top) + 1;
    buffer.assign(4 + static_cast<std::size_t>(width) * height, 0);
    buffer[0] = static_cast<std::uint8_t>(width & 0xFF);
    buffer[1] = static_cast<std::uint8_t>(width >> 8);
    buffer[2] = static_cast<std::uint8_t>(height & 0xFF);
    buffer[3] = static_cast<std::uint8_t>(height >> 8);
    int left = std::min(r.left, r.right), top = std::min(r.top, r.bottom);
    // Row by row, clipped once; what lies outside the window stays 0.
    Clip c = WindowClip(w);
    const int sx0 = w.originX + left - 1, sy0 = w.originY + top - 1;
    const int x0 = std::max(sx0, c.x0), x1 = std::min(sx0 + width - 1, c.x1);
    if (x0 > x1) return;
    for (int y = 0; y < height; ++y) {
        const int sy = sy0 + y;
        if (sy < c.y0 || sy > c.y1) continue;
        const std::uint8_t* from = RowAt(sy) + x0;
        std::copy(from, from + (x1 - x0 + 1), &buffer[4 + static_cast<std::size_t>(y) * width + (x0 - sx0)]);
    }
}

void RestoreImage(const std::vector<std::uint8_t>& buffer, const Rect& r) {
    if (buffer.size() < 4) return;
    int width = buffer[0] | (buffer[1] << 8), height = buffer[2] | (buffer[3] << 8);
    if (buffer.size() < 4 + static_cast<std::size_t>(width) * height) return;
    int left = std::min(r.left, r.right), top = std::min(r.top, r.bottom);
    int w = std::min(width, std::abs(r.right - r.left) + 1), h = std::min(height, std::abs(r.bottom - r.top) + 1);
    // Row by row, clipped once: redraws of the map depend on this being quick.
    const Window& win = *K.current;
    Clip c = WindowClip(win);
    int sx0 = win.originX + left - 1, sy0 = win.originY + top - 1;
    int x0 = std::max(sx0, c.x0), x1 = std::min(sx0 + w - 1, c.x1);
    if (x0 > x1) return;
    bool changed = false;
    for (int y = 0; y < h; ++y) {
        int sy = sy0 + y;
        if (sy < c.y0 || sy > c.y1) continue;
        const std::uint8_t* from = &buffer[4 + static_cast<std::size_t>(y) * width + (x0 - sx0)];
        changed = WriteRun(RowAt(sy) + x0, from, x1 - x0 + 1, changed);
    }
    Bump(changed);
}

void CopyPixels(const Rect& s, const Rect& d) {
    int sw = s.right - s.left + 1, sh = s.bottom - s.top + 1;
    int dw = d.right - d.left + 1, dh = d.bottom - d.top + 1;
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || K.fb.width == 0) return;
    Clip c = WindowClip(*K.current);
    std::vector<std::uint8_t> src(static_cast<std::size_t>(sw) * sh, 0);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            src[static_cast<std::size_t>(y) * sw + x] =
                static_cast<std::uint8_t>(std::max(PixelAt(s.left + x, s.top + y), 0));
    bool changed = false;
    for (int y = 0; y < dh; ++y) {
        int fy = d.top + y - 1;
        if (fy < c.y0 || fy > c.y1) continue;
        for (int x = 0; x < dw; ++x) {
            int fx = d.left + x - 1;
            if (fx < c.x0 || fx > c.x1) continue;
            if (PlotClipped(c, fx, fy, src[static_cast<std::size_t>(y * sh / dh) * sw + x * sw / dw])) changed = true;
        }
    }
    Bump(changed);
}

void TextSetting(int) {}
void WindowSetting(int, int) {}
void GraphicsSetting(int) {}

const Framebuffer& Screen() { return K.fb; }

int PixelAt(int x, int y) {
    if (x < 1 || y < 1 || x > K.fb.width || y > K.fb.height) return -1;
    return K.fb.pixels[static_cast<std::size_t>(y - 1) * K.fb.width + (x - 1)];
}

// Sixteen colours in eight pairs: i and 15 - i are the same hue, the low index
// the dark (night) shade, so inverting a pixel turns day into night.
std::uint32_t PaletteRGB(int colours, int index) {
    static constexpr std::array<std::uint32_t, 16> sixteen{0x000000, 0x1E4A24, 0x0B1F4A, 0x4A3612, 0x0F4444, 0x5C1818,
                                                           0x48184F, 0x505050, 0xB4B4B4, 0xE48CEC, 0xFF7A7A, 0x86E4E4,
                                                           0xEACF6A, 0x5A93DA, 0x7DC46C, 0xFFFFFF};
    // Four colours: 0/3 and 1/2 pair up as night and day.
    static constexpr std::array<std::uint32_t, 4> four{0x000000, 0x5A93DA, 0x0B1F4A, 0xC8E4A0};
    if (colours <= 2) return (index & 1) ? 0xFFFFFF : 0x000000;
    if (colours <= 4) return four[static_cast<std::size_t>(index & 3)];
    return sixteen[static_cast<std::size_t>(index & 15)];
}

void SetTextHook(TextHook hook) { K.hook = hook; }

void ResetForTest(std::uint16_t deviceCode) {
    StartKit(deviceCode);
    SetDisplay(GraphicsMode);
}

}  // namespace kit
