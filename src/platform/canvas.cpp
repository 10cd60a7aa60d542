// The whole-window picture: who paints it, when it is painted again, the
// headless picture of --size, its screenshots, and text in the console font.
#include "platform/canvas.hpp"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>

#include "platform/font.hpp"
#include "platform/host_state.hpp"

namespace host {

PictureState& Picture() {
    static PictureState s;
    return s;
}

namespace {

// Headless, the picture is painted as soon as something asks for it, so
// the transcript holds its texts where they were drawn.
void PaintHeadless() {
    auto& p = Picture();
    if (!p.painter || p.width <= 0 || p.height <= 0) return;
    p.pixels.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height), 0);
    const double start = MonotonicSeconds();
    PaintPicture({p.width, p.height, p.pixels.data(), p.width});
    ReportPaint(p.width, p.height, MonotonicSeconds() - start, -1);
    p.repaintWanted = false;
}

}  // namespace

void StartPicture(bool headless, int width, int height, bool reportPaints) {
    auto& p = Picture();
    p.reportPaints = reportPaints;
    p.width = headless ? width : 0;
    p.height = headless ? height : 0;
    p.pixels.clear();
    p.repaintWanted = p.painter != nullptr;
    if (headless) PaintHeadless();
}

void PaintPicture(const canvas::Target& target) {
    auto& p = Picture();
    if (p.painter && target.pixels && target.width > 0 && target.height > 0) p.painter(target);
}

void ReportPaint(int width, int height, double paintSeconds, double sinceResizeSeconds) {
    if (!Picture().reportPaints) return;
    char line[160];
    if (sinceResizeSeconds >= 0)
        std::snprintf(line, sizeof line, "vespra: painted %dx%d in %.1f ms (%.1f ms after the resize)\n", width, height,
                      paintSeconds * 1000, sinceResizeSeconds * 1000);
    else std::snprintf(line, sizeof line, "vespra: painted %dx%d in %.1f ms\n", width, height, paintSeconds * 1000);
    std::cerr << line << std::flush;
}

bool PictureForScreenshot(int& width, int& height, std::vector<std::uint32_t>& pixels) {
    auto& p = Picture();
    const auto& w = Window();
    if (!p.painter || p.width <= 0 || p.height <= 0) return false;
    width = p.width;
    height = p.height;
    if (w.headless) {
        pixels = p.pixels;
        return true;
    }
    if (w.showTextScreen) return false;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    p.quiet = true;  // the same picture again: its texts were recorded when it was shown
    PaintPicture({width, height, pixels.data(), width});
    p.quiet = false;
    return true;
}

}  // namespace host

namespace canvas {
namespace {

// The text screen's font: 8 x 16, Latin-1.
const kit::FontData& Font() { return kit::Font16; }

int WholeScale(int scale) { return std::max(scale, 1); }

}  // namespace

void Show(Painter painter) {
    auto& p = host::Picture();
    p.painter = painter;
    p.repaintWanted = painter != nullptr;
    if (host::Window().headless) host::PaintHeadless();
}

bool Shown() {
    const auto& p = host::Picture();
    const auto& w = host::Window();
    if (!p.painter) return false;
    if (w.headless) return p.width > 0 && p.height > 0;
    return w.windowOpen && !w.showTextScreen;
}

void Repaint() {
    auto& p = host::Picture();
    if (!p.painter) return;
    p.repaintWanted = true;
    if (host::Window().headless) host::PaintHeadless();
}

void DrawText(const Target& target, int x, int y, std::string_view text, int scale, Rgb colour) {
    if (!host::Picture().quiet && host::TranscriptWanted())
        host::TranscriptLine("W " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text));
    if (!target.pixels || target.width <= 0 || target.height <= 0 || text.empty()) return;
    const kit::FontData& font = Font();
    const long long s = WholeScale(scale), cellWidth = font.width * s, top = y;
    if (top >= target.height || top + font.height * s <= 0) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long long left = x + static_cast<long long>(i) * cellWidth;
        if (left >= target.width) break;
        if (left + cellWidth <= 0) continue;
        const unsigned char* glyph = font.glyphs + static_cast<unsigned char>(text[i]) * font.height;
        for (int row = 0; row < font.height; ++row) {
            const unsigned bits = glyph[row];
            if (bits == 0) continue;
            const long long firstY = std::max(top + row * s, 0LL);
            const long long endY = std::min(top + (row + 1) * s, static_cast<long long>(target.height));
            for (long long py = firstY; py < endY; ++py) {
                Rgb* line = target.pixels + py * target.pitch;
                for (int column = 0; column < font.width; ++column) {
                    if (!(bits & (0x80u >> column))) continue;
                    const long long from = std::max(left + column * s, 0LL);
                    const long long to = std::min(left + (column + 1) * s, static_cast<long long>(target.width));
                    for (long long px = from; px < to; ++px) line[px] = colour;
                }
            }
        }
    }
}

int TextWidth(std::string_view text, int scale) {
    const long long width = static_cast<long long>(text.size()) * Font().width * WholeScale(scale);
    return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max()));
}

int TextHeight(int scale) {
    const long long height = static_cast<long long>(Font().height) * WholeScale(scale);
    return static_cast<int>(std::min<long long>(height, std::numeric_limits<int>::max()));
}

}  // namespace canvas
