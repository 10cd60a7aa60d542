// Draws vespra's icon from the program's own map: the world of MAPVALC.641
// (rows placed by LATITUDE.DAT) on a globe, the night side in the night
// shades of the sixteen-colour palette, as the display inverts it.
//   make_icon DATA_DIR OUT_DIR SIZE...
// writes OUT_DIR/vespra-SIZE.png for every SIZE (RGBA, the globe's edge
// smoothed);
//   make_icon DATA_DIR --source FILE.cpp SIZE
// writes the icon of that size as C++ source (host::IconSide, host::IconRgba),
// which the program embeds for its window. The output depends only on the
// data files: the same input gives the same files byte for byte.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int MapWidth = 424, MapHeight = 310, MapRowBytes = 106, LatitudeRows = 155;
constexpr double Pi = 3.14159265358979323846;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A six-byte real: exponent byte (bias 129), 39 bits of mantissa, sign on top.
double Real48(const std::uint8_t* b) {
    if (b[0] == 0) return 0.0;
    std::uint64_t m = 0;
    for (int i = 5; i >= 1; --i) m = (m << 8) | b[i];
    bool negative = (m >> 39) & 1u;
    m &= (std::uint64_t{1} << 39) - 1;
    double v = std::ldexp(1.0 + static_cast<double>(m) / std::ldexp(1.0, 39), b[0] - 129);
    return negative ? -v : v;
}

struct World {
    std::vector<std::uint8_t> map;  // MapWidth * MapHeight cells: 0 sea, 2 coast or border, 3 land
    std::vector<double> latitudes;  // of the 155 rows of the 320 layout, north first

    // The map cell at a latitude and longitude, in degrees.
    int CellAt(double lat, double lon) const {
        std::size_t r = 0;
        double best = 1e9;
        for (std::size_t i = 0; i < latitudes.size(); ++i)
            if (std::fabs(latitudes[i] - lat) < best) {
                best = std::fabs(latitudes[i] - lat);
                r = i;
            }
        int row = static_cast<int>(2 * r) + (lat > latitudes[r] ? 0 : 1);
        int col = static_cast<int>(std::floor((lon + 180.0) / 360.0 * MapWidth));
        row = std::clamp(row, 0, MapHeight - 1);
        col = ((col % MapWidth) + MapWidth) % MapWidth;
        return map[static_cast<std::size_t>(row) * MapWidth + static_cast<std::size_t>(col)];
    }
};

bool LoadWorld(const std::string& dir, World& w) {
    auto map = ReadFile(dir + "/MAPVALC.641");
    auto lat = ReadFile(dir + "/LATITUDE.DAT");
    if (map.size() < static_cast<std::size_t>(MapRowBytes) * MapHeight || lat.size() < 6u * LatitudeRows) return false;
    w.map.assign(static_cast<std::size_t>(MapWidth) * MapHeight, 0);
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x) {
            std::uint8_t byte = map[static_cast<std::size_t>(y) * MapRowBytes + static_cast<std::size_t>(x / 4)];
            w.map[static_cast<std::size_t>(y) * MapWidth + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>((byte >> (6 - 2 * (x % 4))) & 3u);
        }
    for (int i = 0; i < LatitudeRows; ++i) w.latitudes.push_back(Real48(&lat[static_cast<std::size_t>(i) * 6]));
    return true;
}

struct Rgb {
    double r, g, b;
};

Rgb Hex(std::uint32_t c) {
    return {static_cast<double>((c >> 16) & 255u), static_cast<double>((c >> 8) & 255u), static_cast<double>(c & 255u)};
}

// The palette's day and night shades of sea, coast and land.
Rgb Colour(int cell, bool night) {
    switch (cell) {
    case 3: return Hex(night ? 0x1E4A24 : 0x7DC46C);
    case 2: return Hex(night ? 0x4A3612 : 0xEACF6A);
    default: return Hex(night ? 0x0B1F4A : 0x5A93DA);
    }
}

// One pixel of the globe seen from above (centreLat, centreLon), as
// premultiplied RGBA averaged over n x n samples.
std::array<double, 4> Pixel(const World& w, int size, int px, int py) {
    constexpr double CentreLat = 20.0 * Pi / 180, CentreLon = 15.0 * Pi / 180;
    constexpr double SunLat = 15.0 * Pi / 180, SunLon = -35.0 * Pi / 180;  // night to the east
    const double sunX = std::cos(SunLat) * std::cos(SunLon), sunY = std::cos(SunLat) * std::sin(SunLon),
                 sunZ = std::sin(SunLat);
    const int n = 6;
    const double radius = size * 0.47, centre = size / 2.0, rim = std::max(1.0, size / 40.0);
    std::array<double, 4> sum{};
    for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
            double x = (px + (sx + 0.5) / n - centre) / radius, y = (centre - (py + (sy + 0.5) / n)) / radius;
            double rr = x * x + y * y;
            if (rr > 1.0) continue;
            Rgb c{};
            if (std::sqrt(rr) > 1.0 - rim / radius) {
                c = Hex(0x0B1F4A);  // a dark rim round the globe
            } else {
                double z = std::sqrt(1.0 - rr);
                // Rotate the view point back to the globe's own axes.
                double lat = std::asin(y * std::cos(CentreLat) + z * std::sin(CentreLat));
                double lon = CentreLon + std::atan2(x, z * std::cos(CentreLat) - y * std::sin(CentreLat));
                double gx = std::cos(lat) * std::cos(lon), gy = std::cos(lat) * std::sin(lon), gz = std::sin(lat);
                bool night = gx * sunX + gy * sunY + gz * sunZ < 0;
                double lonDeg = std::remainder(lon * 180 / Pi, 360.0);
                c = Colour(w.CellAt(lat * 180 / Pi, lonDeg), night);
                // A little light falling from the upper left, so it reads as a ball.
                double shade = 0.8 + 0.2 * std::clamp(-0.45 * x + 0.45 * y + 0.77 * z, 0.0, 1.0);
                c = {c.r * shade, c.g * shade, c.b * shade};
            }
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            sum[3] += 255.0;
        }
    for (double& v : sum) v /= n * n;
    return sum;
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    Append32(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Append32(png, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// The icon's RGBA rows, each led by `rowLead` bytes of 0 (a PNG's filter byte).
std::vector<std::uint8_t> IconRows(const World& w, int size, int rowLead) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < size; ++y) {
        raw.insert(raw.end(), static_cast<std::size_t>(rowLead), 0);
        for (int x = 0; x < size; ++x) {
            auto p = Pixel(w, size, x, y);
            double a = p[3];
            for (int k = 0; k < 3; ++k)
                raw.push_back(
                    static_cast<std::uint8_t>(a > 0 ? std::lround(std::clamp(p[k] * 255.0 / a, 0.0, 255.0)) : 0));
            raw.push_back(static_cast<std::uint8_t>(std::lround(a)));
        }
    }
    return raw;
}

bool WriteSource(const World& w, int size, const std::string& path) {
    std::vector<std::uint8_t> rgba = IconRows(w, size, 0);
    std::ofstream f(path, std::ios::binary);
    f << "// Drawn by tools/icon/make_icon.cpp from the bundled map; do not edit.\n"
         "namespace host {\n"
         "extern const int IconSide;\n"
         "extern const unsigned char IconRgba[];\n"
         "const int IconSide = "
      << size
      << ";\n"
         "const unsigned char IconRgba[] = {";
    for (std::size_t i = 0; i < rgba.size(); ++i) f << (i % 16 == 0 ? "\n    " : " ") << int{rgba[i]} << ",";
    f << "\n};\n}  // namespace host\n";
    return static_cast<bool>(f);
}

bool WriteIcon(const World& w, int size, const std::string& path) {
    std::vector<std::uint8_t> raw = IconRows(w, size, 1);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(packedSize);
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Append32(header, static_cast<std::uint32_t>(size));
    Append32(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: make_icon DATA_DIR OUT_DIR SIZE...\n";
        return 2;
    }
    World w;
    if (!LoadWorld(argv[1], w)) {
        std::cerr << "make_icon: cannot read MAPVALC.641 and LATITUDE.DAT in " << argv[1] << "\n";
        return 1;
    }
    if (std::string(argv[2]) == "--source") {
        int size = argc == 5 ? std::atoi(argv[4]) : 0;
        if (size < 8 || size > 1024) {
            std::cerr << "usage: make_icon DATA_DIR --source FILE.cpp SIZE (8 to 1024)\n";
            return 2;
        }
        if (!WriteSource(w, size, argv[3])) {
            std::cerr << "make_icon: cannot write " << argv[3] << "\n";
            return 1;
        }
        return 0;
    }
    for (int i = 3; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::cerr << "make_icon: a size from 8 to 1024, not " << argv[i] << "\n";
            return 2;
        }
        std::string path = std::string(argv[2]) + "/vespra-" + std::to_string(size) + ".png";
        if (!WriteIcon(w, size, path)) {
            std::cerr << "make_icon: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
