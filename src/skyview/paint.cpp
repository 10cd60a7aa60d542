// Painting the sky of the instant: the map shaded by the sun's altitude
// pixel by pixel, the lines and points over it, and the panel.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <thread>

#include "sky/moon.hpp"
#include "sky/sun_position.hpp"
#include "skyview/skyview.hpp"

namespace vespra {

namespace {

using canvas::Rgb;

constexpr double Degree = std::numbers::pi / 180;

// The world map and the raster of it last painted: rasterised again only
// when the map's size or centre changes.
struct SkyViewState {
    std::optional<Atlas> atlas;
    std::string problem;
    int width = -1, height = -1;
    double centre = 0;
    MapRaster raster;
};

SkyViewState View;

constexpr Rgb Mix(Rgb a, Rgb b, int percentOfB) {
    auto channel = [&](int shift) {
        const int x = static_cast<int>((a >> shift) & 0xFFu), y = static_cast<int>((b >> shift) & 0xFFu);
        return static_cast<Rgb>((x * (100 - percentOfB) + y * percentOfB + 50) / 100) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Day, civil, nautical and astronomical twilight, night: darker step by
// step, the civil band (the grey line) greyer than either side of it.
constexpr std::array<Rgb, 5> LandShades{0x5A8F3C, 0x5E6A52, 0x34504A, 0x243A40, 0x182832};
constexpr std::array<Rgb, 5> SeaShades{0x2A6CB0, 0x4A5E7C, 0x1E3E66, 0x152D4C, 0x0E1E36};
constexpr Rgb CoastTint = 0xE6DCB4, BorderTint = 0xB4AA8C;
constexpr Rgb EdgeColour = 0xFFD24A;
constexpr Rgb PanelBack = 0x0C1420, PanelText = 0xDCE4EC, HeadingText = 0xFFD070;
constexpr std::array<Rgb, 4> MarkColours{0xFFFFFF, 0xFFB040, 0x50D8FF, 0xFF70C8};  // by slot; 0: the short path
constexpr Rgb LongPathColour = 0x70F0F0;

int BandIndex(sky::SkyBand band) { return static_cast<int>(band); }

// The sky's band at the chosen edge: the first band that counts as night.
int NightBand(NightEdge edge) { return static_cast<int>(edge) + 1; }

struct Painter {
    const canvas::Target& t;
    void Put(int x, int y, Rgb c) const {
        if (x < 0 || y < 0 || x >= t.width || y >= t.height) return;
        t.pixels[static_cast<std::ptrdiff_t>(y) * t.pitch + x] = c;
    }
    Rgb At(int x, int y) const { return t.pixels[static_cast<std::ptrdiff_t>(y) * t.pitch + x]; }
    void Fill(const PixelRect& r, Rgb c) const {
        const int right = std::min(r.x + r.width, t.width), bottom = std::min(r.y + r.height, t.height);
        if (right <= std::max(r.x, 0)) return;
        for (int y = std::max(r.y, 0); y < bottom; ++y)
            std::fill(t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + std::max(r.x, 0),
                      t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + right, c);
    }
};

// Longitude and latitude to the map's pixels (fractions: the centre of the
// pixel (x, y) lies at x + 0.5, y + 0.5).
struct Projection {
    PixelRect map;
    double west = -180;  // the longitude at the map's left edge
    int fullHeight = 1;  // the whole map's rows, from pole to pole
    int cropTop = 0;     // of which the first are not shown
    double X(double longitude) const {
        double east = std::fmod(longitude - west, 360.0);
        if (east < 0) east += 360;
        return map.x + east / 360.0 * map.width;
    }
    double Y(double latitude) const { return map.y + (90 - latitude) / 180.0 * fullHeight - cropTop; }
};

void ShadeMap(const Painter& p, const SkyLayout& layout, const SkyScene& scene, const Projection& proj) {
    const PixelRect& m = layout.map;
    const auto& cells = View.raster.cells;
    const int full = layout.fullHeight, crop = layout.cropTop;
    const bool rasterFits = View.raster.width == m.width && View.raster.height == full && crop + m.height <= full &&
                            cells.size() == static_cast<std::size_t>(m.width) * static_cast<std::size_t>(full);
    const std::optional<sky::SunPosition> sun = sky::SunAt(static_cast<double>(scene.unixSeconds));
    const double dec = sun ? sun->declination * Degree : 0;
    const double subsolar = sun ? sun->subsolarLongitude : 0;
    std::vector<double> cosHour(static_cast<std::size_t>(m.width));
    for (int x = 0; x < m.width; ++x) {
        const double longitude = proj.west + (x + 0.5) * 360.0 / m.width;
        cosHour[static_cast<std::size_t>(x)] = std::cos((longitude - subsolar) * Degree);
    }
    const std::array<double, 4> lowest{std::sin(sky::DayLowest * Degree), std::sin(sky::CivilLowest * Degree),
                                       std::sin(sky::NauticalLowest * Degree),
                                       std::sin(sky::AstronomicalLowest * Degree)};
    const double edge = std::sin(sky::NightEdgeAltitude(scene.nightEdge) * Degree);
    // Every colour a map pixel can take: its kind of cell by its band.
    std::array<std::array<Rgb, 5>, 4> colours{};
    for (std::uint8_t cell = 0; cell < 4; ++cell)
        for (int band = 0; band < 5; ++band)
            colours[cell][static_cast<std::size_t>(band)] =
                SkyColour(cell, static_cast<sky::SkyBand>(band), scene.nightEdge, scene.twilightBands);
    const int reach = layout.textScale;  // the edge line's width
    auto sine = [&](double a, double b, int x) { return a + b * cosHour[static_cast<std::size_t>(x)]; };
    auto shadeRows = [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            const double latitude = (90 - (y + crop + 0.5) * 180.0 / full) * Degree;
            const double a = std::sin(latitude) * std::sin(dec), b = std::cos(latitude) * std::cos(dec);
            const double above = (90 - (std::max(y + crop - reach, 0) + 0.5) * 180.0 / full) * Degree;
            const double aa = std::sin(above) * std::sin(dec), ba = std::cos(above) * std::cos(dec);
            Rgb* row = p.t.pixels + static_cast<std::ptrdiff_t>(m.y + y) * p.t.pitch + m.x;
            const std::uint8_t* cellRow =
                rasterFits ? cells.data() + static_cast<std::size_t>(y + crop) * static_cast<std::size_t>(m.width)
                           : nullptr;
            for (int x = 0; x < m.width; ++x) {
                const double s = sine(a, b, x);
                const int band = s >= lowest[0] ? 0 : s >= lowest[1] ? 1 : s >= lowest[2] ? 2 : s >= lowest[3] ? 3 : 4;
                const std::uint8_t cell = cellRow ? std::min<std::uint8_t>(cellRow[x], 3) : 0;
                const bool night = s < edge;
                const int left = x >= reach ? x - reach : x - reach + m.width;
                const bool onEdge = night != (sine(a, b, left) < edge) || night != (sine(aa, ba, x) < edge);
                row[x] = onEdge ? EdgeColour : colours[cell][static_cast<std::size_t>(band)];
            }
        }
    };
    // A large picture is shaded in bands of rows on a few threads, which end
    // with the painting: at 3840 x 2160 the work (and the first touch of a
    // new window's memory) takes a quarter of the time. Each thread writes
    // its own rows only.
    const long long pixels = static_cast<long long>(m.width) * m.height;
    const int threads =
        pixels < 1'000'000 ? 1 : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> workers;
    for (int i = 1; i < threads; ++i)
        workers.emplace_back(shadeRows, m.height * i / threads, m.height * (i + 1) / threads);
    shadeRows(0, m.height / threads);
    for (std::thread& worker : workers) worker.join();
    // The meridians and parallels every 30 degrees, the equator brighter.
    for (int k = -2; k <= 2; ++k) {
        const int y = static_cast<int>(std::floor(proj.Y(k * 30.0)));
        if (y < m.y || y >= m.y + m.height) continue;
        for (int x = m.x; x < m.x + m.width; ++x) p.Put(x, y, Mix(p.At(x, y), 0xFFFFFF, k == 0 ? 30 : 14));
    }
    for (int k = -6; k < 6; ++k) {
        const int x = static_cast<int>(std::floor(proj.X(k * 30.0)));
        if (x < m.x || x >= m.x + m.width) continue;
        for (int y = m.y; y < m.y + m.height; ++y) p.Put(x, y, Mix(p.At(x, y), 0xFFFFFF, 14));
    }
}

void Disc(const Painter& p, const PixelRect& clip, double cx, double cy, double radius, Rgb fill, Rgb rim) {
    const int r = static_cast<int>(std::ceil(radius)) + 1;
    for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
        for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
            if (x < clip.x || y < clip.y || x >= clip.x + clip.width || y >= clip.y + clip.height) continue;
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= radius - 1.5) p.Put(x, y, fill);
            else if (d <= radius) p.Put(x, y, rim);
        }
}

// The moon's disc with its lit part: the right side while waxing, the left
// while waning, as seen from the north.
void MoonDisc(const Painter& p, const PixelRect& clip, double cx, double cy, double radius,
              const sky::MoonPosition& moon) {
    const int r = static_cast<int>(std::ceil(radius)) + 1;
    const double k = 1 - 2 * std::clamp(moon.illuminatedFraction, 0.0, 1.0);
    for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
        for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
            if (x < clip.x || y < clip.y || x >= clip.x + clip.width || y >= clip.y + clip.height) continue;
            const double dx = (x + 0.5 - cx) / radius, dy = (y + 0.5 - cy) / radius;
            const double d = std::hypot(dx, dy);
            if (d > 1) continue;
            if (d > 1 - 1.5 / radius) {
                p.Put(x, y, 0x202830);
                continue;
            }
            const double across = moon.waxing ? dx : -dx;
            p.Put(x, y, across >= k * std::sqrt(std::max(0.0, 1 - dy * dy)) ? 0xF4F0DC : 0x3C4450);
        }
}

void Thick(const Painter& p, const PixelRect& clip, double x, double y, int width, Rgb c) {
    const int x0 = static_cast<int>(std::floor(x - (width - 1) / 2.0)),
              y0 = static_cast<int>(std::floor(y - (width - 1) / 2.0));
    for (int dy = 0; dy < width; ++dy)
        for (int dx = 0; dx < width; ++dx) {
            const int px = x0 + dx, py = y0 + dy;
            if (px >= clip.x && py >= clip.y && px < clip.x + clip.width && py < clip.y + clip.height) p.Put(px, py, c);
        }
}

void DrawPath(const Painter& p, const Projection& proj, const ScenePath& path, int scale, Rgb colour) {
    const PixelRect& m = proj.map;
    const double dash = 6.0 * scale, gap = 4.0 * scale;
    double walked = 0;
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        const double x1 = proj.X(path.points[i - 1].longitude), y1 = proj.Y(path.points[i - 1].latitude);
        double x2 = proj.X(path.points[i].longitude);
        const double y2 = proj.Y(path.points[i].latitude);
        // A step across the map's edge goes out at one side and in at the other.
        double shift = 0;
        if (x2 - x1 > m.width / 2.0) shift = -m.width;
        else if (x1 - x2 > m.width / 2.0) shift = m.width;
        x2 += shift;
        const double length = std::hypot(x2 - x1, y2 - y1);
        const int steps = std::max(1, static_cast<int>(std::ceil(length)));
        for (int s = 0; s <= steps; ++s) {
            const double f = static_cast<double>(s) / steps;
            const double along = walked + f * length;
            if (path.dotted && std::fmod(along, dash + gap) >= dash) continue;
            double x = x1 + f * (x2 - x1);
            if (x < m.x) x += m.width;
            else if (x >= m.x + m.width) x -= m.width;
            Thick(p, m, x, y1 + f * (y2 - y1), scale, colour);
        }
        walked += length;
    }
}

std::string_view Cut(std::string_view text, int chars) {
    return text.size() > static_cast<std::size_t>(std::max(chars, 0)) ? text.substr(0, static_cast<std::size_t>(chars))
                                                                      : text;
}

void PaintPanel(const canvas::Target& target, const Painter& p, const SkyLayout& layout,
                const std::vector<SceneLine>& lines) {
    p.Fill(layout.below, PanelBack);
    p.Fill(layout.beside, PanelBack);
    const int scale = layout.textScale;
    std::size_t next = 0;
    for (const PixelRect& column : PanelColumns(layout)) {
        for (int y = column.y; y + layout.lineHeight <= column.y + column.height && next < lines.size();
             y += layout.lineHeight, ++next) {
            const SceneLine& line = lines[next];
            const std::string_view text = Cut(line.text, layout.columnChars);
            int slot = 0;
            if (text.size() >= 2 && text[0] == 'L' && text[1] >= '1' && text[1] <= '3') slot = text[1] - '0';
            if (slot != 0) {
                canvas::DrawText(target, column.x, y, text.substr(0, 2), scale,
                                 MarkColours[static_cast<std::size_t>(slot)]);
                canvas::DrawText(target, column.x + canvas::TextWidth("L1", scale), y, text.substr(2), scale,
                                 PanelText);
            } else {
                canvas::DrawText(target, column.x, y, text, scale, line.heading ? HeadingText : PanelText);
            }
        }
    }
}

}  // namespace

std::vector<SceneLine> LinesThatFit(std::vector<SceneLine> lines, int room) {
    room = std::max(room, 0);
    while (static_cast<int>(lines.size()) > room) {
        // The last line of the highest rank gives way; with none but rank 0
        // left, the last line.
        auto out = lines.end() - 1;
        for (auto it = lines.begin(); it != lines.end(); ++it)
            if (it->rank >= out->rank && it->rank > 0) out = it;
        lines.erase(out);
    }
    return lines;
}

Rgb SkyColour(std::uint8_t cell, sky::SkyBand band, NightEdge edge, bool bands) {
    int shade = BandIndex(band);
    // Without the bands, day holds down to the chosen edge and night beyond it.
    if (!bands) shade = shade >= NightBand(edge) ? 4 : 0;
    const std::size_t i = static_cast<std::size_t>(std::clamp(shade, 0, 4));
    switch (cell) {
    case 1: return LandShades[i];
    case 2: return Mix(LandShades[i], CoastTint, shade == 0 ? 60 : 45);
    case 3: return Mix(LandShades[i], BorderTint, 30);
    default: return SeaShades[i];
    }
}

void SetSkyAtlas(std::optional<Atlas> atlas, std::string problem) {
    View.atlas = std::move(atlas);
    View.problem = std::move(problem);
    View.width = View.height = -1;
    View.raster = {};
}

void PaintSky(const canvas::Target& target, const SkyScene& scene) {
    if (target.width <= 0 || target.height <= 0 || !target.pixels) return;
    const Painter p{target};
    // The text one size larger than the picture's own when every line still
    // fits the panel then (a portrait picture has room to spare).
    const int base = TextScaleFor(target.width, target.height);
    const int larger = std::min(base + 1, std::max(target.width / 500, 1));
    SkyLayout layout;
    std::vector<SceneLine> lines;
    for (int scale = larger; scale >= base; --scale) {
        const int columnChars = PanelColumnChars(target.width, target.height, scale);
        lines.clear();
        if (!View.problem.empty()) lines.push_back({View.problem, true});
        if (scene.lines)
            for (SceneLine& line : scene.lines(columnChars)) lines.push_back(std::move(line));
        layout = LayoutFor(target.width, target.height, static_cast<int>(lines.size()), scale);
        if (PanelLines(layout) >= static_cast<int>(lines.size())) break;
    }
    lines = LinesThatFit(std::move(lines), PanelLines(layout));
    const PixelRect& m = layout.map;
    double centre = std::isfinite(scene.centreLongitude) ? std::fmod(scene.centreLongitude, 360.0) : 0;
    if (centre > 180) centre -= 360;
    if (centre < -180) centre += 360;
    if (View.atlas && (View.width != m.width || View.height != layout.fullHeight || View.centre != centre)) {
        View.raster = RasterAtlas(*View.atlas, m.width, layout.fullHeight, centre);
        View.width = m.width;
        View.height = layout.fullHeight;
        View.centre = centre;
    }
    const Projection proj{m, centre - 180, std::max(layout.fullHeight, 1), layout.cropTop};
    ShadeMap(p, layout, scene, proj);
    const int scale = layout.textScale;
    for (const ScenePath& path : scene.paths)
        DrawPath(p, proj, path, scale, path.dotted ? LongPathColour : MarkColours[0]);
    const double t = static_cast<double>(scene.unixSeconds);
    if (const std::optional<sky::SunPosition> sun = sky::SunAt(t))
        Disc(p, m, proj.X(sun->subsolarLongitude), proj.Y(sun->subsolarLatitude), 6.0 * scale + 3, 0xFFD700, 0xC06000);
    if (scene.moon) {
        const sky::MoonPosition moon = sky::MoonAt(t);
        MoonDisc(p, m, proj.X(moon.sublunarLongitudeDeg), proj.Y(moon.sublunarLatitudeDeg), 6.0 * scale + 3, moon);
    }
    for (const SceneMark& mark : scene.marks) {
        if (mark.slot < 1 || mark.slot > 3) continue;
        const double x = proj.X(mark.longitude), y = proj.Y(mark.latitude);
        Disc(p, m, x, y, 3.0 * scale + 2, MarkColours[static_cast<std::size_t>(mark.slot)], 0x101010);
        const std::string label = "L" + std::to_string(mark.slot);
        const int tx = static_cast<int>(x) + 4 * scale + 3, ty = static_cast<int>(y) - canvas::TextHeight(scale) / 2;
        // On a dark tag the label reads over day and night alike.
        const PixelRect tag{tx - scale, ty, canvas::TextWidth(label, scale) + 2 * scale, canvas::TextHeight(scale)};
        p.Fill({std::max(tag.x, m.x), std::max(tag.y, m.y),
                std::min(tag.x + tag.width, m.x + m.width) - std::max(tag.x, m.x),
                std::min(tag.y + tag.height, m.y + m.height) - std::max(tag.y, m.y)},
               0x101418);
        canvas::DrawText(target, tx, ty, label, scale, MarkColours[static_cast<std::size_t>(mark.slot)]);
    }
    PaintPanel(target, p, layout, lines);
}

}  // namespace vespra
