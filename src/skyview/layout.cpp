// Where the map and the panel go in a picture of any size and shape.
#include <algorithm>

#include "skyview/skyview.hpp"

namespace vespra {

namespace {

constexpr int GlyphWidth = 8;  // the console font's cell, at scale 1
constexpr int GlyphHeight = 16;
constexpr int WidestColumn = 80;  // characters: a panel wider than that takes more columns
constexpr int ColumnGap = 2;      // characters between two columns

int Margin(int scale) { return 4 * scale; }

// How many columns of `chars` characters, with their gaps, a width holds.
int ColumnsIn(int width, int scale, int chars) {
    if (chars <= 0) return 0;
    const int usable = width - 2 * Margin(scale);
    const int step = (chars + ColumnGap) * GlyphWidth * scale;
    return usable < chars * GlyphWidth * scale ? 0 : 1 + (usable - chars * GlyphWidth * scale) / step;
}

int LinesIn(int height, int lineHeight, int scale) {
    if (lineHeight <= 0) return 0;
    return std::max(0, (height - 2 * Margin(scale)) / lineHeight);
}

}  // namespace

int TextScaleFor(int width, int height) { return std::clamp(std::min(width / 1700, height / 950), 1, 8); }

int ColumnCharsFor(int width, int scale) {
    scale = std::max(scale, 1);
    const int chars = (width - 2 * Margin(scale)) / (GlyphWidth * scale);
    // One column up to the widest; more columns of equal width beyond it.
    if (chars <= WidestColumn) return std::max(chars, 1);
    const int step = WidestColumn + ColumnGap;
    const int columns = (chars + ColumnGap + step - 1) / step;
    return std::max((chars + ColumnGap) / columns - ColumnGap, 1);
}

namespace {

// Whether the picture is so much wider than two to one that the whole map
// stands as high as the picture, the panel beside it.
bool PanelBeside(int width, int height) {
    const int whole = width / 2;
    return whole <= 0 || whole - whole / 10 > height;
}

}  // namespace

int PanelColumnChars(int width, int height, int scale) {
    if (width <= 0 || height <= 0) return 1;
    return ColumnCharsFor(PanelBeside(width, height) ? width - 2 * height : width, scale);
}

SkyLayout LayoutFor(int width, int height, int lines, int scale) {
    SkyLayout l;
    if (width <= 0 || height <= 0) return l;
    scale = std::max(scale, 1);
    l.textScale = scale;
    l.lineHeight = GlyphHeight * scale + scale;
    const int columnChars = PanelColumnChars(width, height, scale);
    l.columnChars = columnChars;
    const int columnsBelow = std::max(ColumnsIn(width, scale, columnChars), 1);
    const int rowsWanted = (std::max(lines, 0) + columnsBelow - 1) / columnsBelow;
    const int panelWanted = rowsWanted > 0 ? rowsWanted * l.lineHeight + 2 * Margin(scale) : 0;
    // The whole map as wide as the picture: its poles give up at most a tenth
    // of its height, so that the panel below holds the lines.
    const int whole = width / 2;
    const int mostCut = whole / 10;
    if (!PanelBeside(width, height)) {
        const int shown = std::clamp(height - panelWanted, whole - mostCut, std::min(whole, height));
        l.fullHeight = whole;
        l.cropTop = (whole - shown) / 2;
        l.map = {0, 0, width, shown};  // an odd width's last column: half a pixel wider than two to one
        if (height > shown) l.below = {0, shown, width, height - shown};
        return l;
    }
    // Wider than that: the whole map as high as the picture, the panel beside
    // it (a picture a pixel wide: a map of one pixel, the panel below).
    const int high = std::min(height, std::max(width / 2, 1));
    const int wide = std::min(width, 2 * high);
    l.fullHeight = high;
    l.map = {0, 0, wide, high};
    if (width > wide) l.beside = {wide, 0, width - wide, high};
    if (height > high) l.below = {0, high, width, height - high};
    return l;
}

int PanelLines(const SkyLayout& l) {
    int lines = 0;
    for (const PixelRect& column : PanelColumns(l)) lines += l.lineHeight > 0 ? column.height / l.lineHeight : 0;
    return lines;
}

std::vector<PixelRect> PanelColumns(const SkyLayout& l) {
    std::vector<PixelRect> columns;
    const int scale = l.textScale;
    const int columnWidth = l.columnChars * GlyphWidth * scale;
    const int step = (l.columnChars + ColumnGap) * GlyphWidth * scale;
    for (const PixelRect& area : {l.below, l.beside}) {
        const int n = ColumnsIn(area.width, scale, l.columnChars);
        const int rows = LinesIn(area.height, l.lineHeight, scale);
        if (rows <= 0) continue;
        for (int i = 0; i < n; ++i)
            columns.push_back(
                {area.x + Margin(scale) + i * step, area.y + Margin(scale), columnWidth, rows * l.lineHeight});
    }
    return columns;
}

}  // namespace vespra
