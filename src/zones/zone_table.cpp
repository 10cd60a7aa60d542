// The zone table: its checks, its look-up and the data disk's table.
//
// The file, all numbers little-endian:
//   0  8 bytes  "VSPZONE1"
//   8  u32      the number of zone names, N
//  12  u32      the number of cells, M
//  16  u32      the length of the names block, L
//  20  u32      the length of the pictures block, P
//  24  u32      CRC-32 of every byte from offset 28 to the end
//  28  L bytes  N names, each a length byte and that many characters
//  28+L         M cells of four u32 children: north-east, north-west,
//               south-west, south-east
//  28+L+16M     P bytes of pictures
// A child's top two bits tell what it is: 10 a leaf, whose low 30 bits are 0
// for the sea or a name's number counted from 1; 01 a picture, whose low
// bits are its offset in the pictures block; 00 a later cell's number. Cell
// 0 covers the world from 179.9999 W to 179.9999 E and 89.9999 S to 89.9999 N;
// a cell is halved at the means of its bounds, and a point on a middle line
// belongs to the northern or eastern half. A picture is a byte K (2 to 255),
// K u16 zone numbers, then 16 x 16 squares (rows from the south, each from
// the west), each the index of its zone among the K in 1 bit (K = 2), 2
// (K <= 4), 4 (K <= 16) or 8 bits, packed from the low bit of each byte up.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <utility>

#include "platform/dos.hpp"
#include "zones/zones.hpp"

namespace vespra {

struct ZoneTableReader {
    static ZoneTableRead Read(std::string_view bytes);
    static std::optional<ZoneAnswer> LookUp(const ZoneTable& table, double latitude, double longitude);
};

namespace {

constexpr std::string_view Magic = "VSPZONE1";
constexpr std::size_t HeaderSize = 28;
constexpr std::uint32_t KindMask = 0xC0000000u;
constexpr std::uint32_t LeafKind = 0x80000000u;
constexpr std::uint32_t PictureKind = 0x40000000u;
constexpr std::uint32_t ValueMask = 0x3FFFFFFFu;
constexpr int Side = 16;
constexpr double North = 89.9999, South = -89.9999, West = -179.9999, East = 179.9999;
constexpr std::size_t TableBytesMax = 64u << 20;
// No cell lies deeper: a cell there would be well under a metre across.
constexpr int DepthMax = 32;

// CRC-32 (the polynomial of zlib and PNG), eight bytes a step: table k
// gives the CRC of a byte followed by k zero bytes.
constexpr std::array<std::array<std::uint32_t, 256>, 8> CrcTables = [] {
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    for (std::size_t k = 1; k < 8; ++k) {
        for (std::size_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFFu];
    }
    return t;
}();

std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t Crc32(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    std::uint32_t c = 0xFFFFFFFFu;
    const auto& t = CrcTables;
    for (; n >= 8; n -= 8, p += 8) {
        const std::uint32_t one = Le32(p) ^ c, two = Le32(p + 4);
        c = t[7][one & 0xFFu] ^ t[6][one >> 8 & 0xFFu] ^ t[5][one >> 16 & 0xFFu] ^ t[4][one >> 24] ^ t[3][two & 0xFFu] ^
            t[2][two >> 8 & 0xFFu] ^ t[1][two >> 16 & 0xFFu] ^ t[0][two >> 24];
    }
    for (; n > 0; --n, ++p) c = t[0][(c ^ *p) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint32_t U16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

int BitsPerSquare(std::uint32_t zones) { return zones <= 2 ? 1 : zones <= 4 ? 2 : zones <= 16 ? 4 : 8; }

bool NameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '_' ||
           c == '-' || c == '+';
}

// The index of square `square` among a picture's zones.
std::uint32_t SquareIndex(const std::vector<std::uint8_t>& pictures, std::size_t at, std::uint32_t zones, int square) {
    const int bits = BitsPerSquare(zones);
    const int bit = square * bits;
    const std::size_t byte = at + 1 + 2 * zones + static_cast<std::size_t>(bit >> 3);
    return static_cast<std::uint32_t>(pictures[byte] >> (bit & 7)) & ((1u << bits) - 1u);
}

// Why the picture at `at` cannot be used, or nothing.
std::string PictureFault(const std::vector<std::uint8_t>& pictures, std::size_t at, std::uint32_t names) {
    if (at >= pictures.size()) return "a picture lies beyond the pictures block";
    const std::uint32_t zones = pictures[at];
    if (zones < 2) return "a picture holds fewer than two zones";
    const std::size_t length = 1 + 2 * std::size_t{zones} + Side * Side * BitsPerSquare(zones) / 8;
    if (length > pictures.size() - at) return "a picture runs past the pictures block";
    for (std::uint32_t i = 0; i < zones; ++i) {
        if (U16(pictures, at + 1 + 2 * i) > names) return "a picture names a zone that is not in the list";
    }
    if (zones == 1u << BitsPerSquare(zones)) return {};  // every index a square can hold names a zone
    for (int s = 0; s < Side * Side; ++s) {
        if (SquareIndex(pictures, at, zones, s) >= zones) return "a picture's square names no zone of the picture";
    }
    return {};
}

struct Bounds {
    double north, south, west, east;
};

// The quadrant of b holding the point (0 north-east, 1 north-west, 2
// south-west, 3 south-east), and b made that quadrant.
int EnterQuadrant(Bounds& b, double latitude, double longitude) {
    const double midLatitude = (b.north + b.south) / 2;
    const double midLongitude = (b.west + b.east) / 2;
    const bool north = latitude >= midLatitude;
    const bool east = longitude >= midLongitude;
    (north ? b.south : b.north) = midLatitude;
    (east ? b.west : b.east) = midLongitude;
    return north ? (east ? 0 : 1) : (east ? 3 : 2);
}

int SquareOf(const Bounds& b, double latitude, double longitude) {
    const auto index = [](double at, double low, double high) {
        const double square = std::floor((at - low) / (high - low) * Side);
        if (!(square >= 0)) return 0;  // also a cell of no height or width
        return square >= Side - 1 ? Side - 1 : static_cast<int>(square);
    };
    return index(latitude, b.south, b.north) * Side + index(longitude, b.west, b.east);
}

}  // namespace

ZoneTableRead ZoneTableReader::Read(std::string_view bytes) {
    ZoneTableRead read;
    const auto refuse = [&read](std::string fault) {
        read.fault = std::move(fault);
        return std::move(read);
    };
    if (bytes.size() < HeaderSize) return refuse("shorter than its header");
    if (bytes.substr(0, Magic.size()) != Magic) return refuse("not a zone table");
    const std::uint32_t names = U32(bytes, 8), cells = U32(bytes, 12);
    const std::uint64_t namesLength = U32(bytes, 16), picturesLength = U32(bytes, 20);
    if (cells == 0) return refuse("no cells");
    if (HeaderSize + namesLength + 16ull * cells + picturesLength != bytes.size())
        return refuse("its length is not what its header says");
    if (Crc32(bytes.substr(HeaderSize)) != U32(bytes, 24)) return refuse("its checksum does not match");

    ZoneTable table;
    std::size_t at = HeaderSize;
    const std::size_t namesEnd = HeaderSize + static_cast<std::size_t>(namesLength);
    while (at < namesEnd) {
        const std::size_t length = static_cast<unsigned char>(bytes[at]);
        if (length == 0 || length > namesEnd - at - 1) return refuse("a zone name is cut short");
        const std::string_view name = bytes.substr(at + 1, length);
        if (!std::all_of(name.begin(), name.end(), NameCharacter)) return refuse("a zone name is not a zone's name");
        table.names_.emplace_back(name);
        at += 1 + length;
    }
    if (table.names_.size() != names) return refuse("the zone names are not as many as its header says");

    table.cells_.resize(std::size_t{cells} * 4);
    for (std::size_t i = 0; i < table.cells_.size(); ++i) table.cells_[i] = U32(bytes, namesEnd + 4 * i);
    const std::string_view pictures = bytes.substr(namesEnd + 16 * std::size_t{cells});
    table.pictures_.assign(pictures.begin(), pictures.end());

    std::vector<bool> pictureChecked(table.pictures_.size());
    std::vector<std::uint8_t> depth(cells);  // of each cell, the root's 0
    for (std::size_t i = 0; i < table.cells_.size(); ++i) {
        const std::uint32_t child = table.cells_[i];
        const std::uint32_t value = child & ValueMask;
        switch (child & KindMask) {
        case LeafKind:
            if (value > names) return refuse("a cell names a zone that is not in the list");
            break;
        case PictureKind:
            if (value >= table.pictures_.size() || !pictureChecked[value]) {
                std::string fault = PictureFault(table.pictures_, value, names);
                if (!fault.empty()) return refuse(std::move(fault));
                pictureChecked[value] = true;
            }
            break;
        case 0:
            if (value <= i / 4 || value >= cells) return refuse("a cell's child is not a later cell");
            if (depth[i / 4] >= DepthMax) return refuse("a cell lies deeper than any table's");
            depth[value] = std::max(depth[value], static_cast<std::uint8_t>(depth[i / 4] + 1));
            break;
        default: return refuse("a cell's child is of no kind");
        }
    }
    read.table = std::move(table);
    return read;
}

std::optional<ZoneAnswer> ZoneTableReader::LookUp(const ZoneTable& table, double latitude, double longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return std::nullopt;
    longitude = std::remainder(longitude, 360.0);
    const double lat = std::clamp(latitude, South, North);
    const double lon = std::clamp(longitude, West, East);
    Bounds b{North, South, West, East};
    std::size_t cell = 0;
    for (;;) {
        const std::uint32_t child = table.cells_[cell * 4 + static_cast<std::size_t>(EnterQuadrant(b, lat, lon))];
        std::uint32_t zone = child & ValueMask;
        if ((child & KindMask) == PictureKind) {
            const std::uint32_t index =
                SquareIndex(table.pictures_, zone, table.pictures_[zone], SquareOf(b, lat, lon));
            zone = U16(table.pictures_, zone + 1 + 2 * index);
        } else if ((child & KindMask) != LeafKind) {
            cell = zone;
            continue;
        }
        if (zone == 0) return ZoneAnswer{NauticalZone(longitude), true};
        return ZoneAnswer{table.names_[zone - 1], false};
    }
}

ZoneTableRead ReadZoneTable(std::string_view bytes) { return ZoneTableReader::Read(bytes); }

std::optional<ZoneAnswer> LookUpZone(const ZoneTable& table, double latitude, double longitude) {
    return ZoneTableReader::LookUp(table, latitude, longitude);
}

std::string NauticalZone(double longitude) {
    if (!std::isfinite(longitude)) return "Etc/GMT";
    const double turned = std::remainder(longitude, 360.0);
    const int n = std::clamp(static_cast<int>(std::floor((turned + 7.5) / 15)), -12, 12);
    if (n == 0) return "Etc/GMT";
    return n > 0 ? "Etc/GMT-" + std::to_string(n) : "Etc/GMT+" + std::to_string(-n);
}

namespace {

std::optional<ZoneTable> Loaded;
std::string Fault = "no zone table";
// The table's file name, read at the first look-up that needs it; empty once read.
std::string Pending;

void ReadPendingTable() {
    if (Pending.empty()) return;
    const std::string name = std::move(Pending);
    Pending.clear();
    std::string path;
    if (dos::ResolveName(name, path) != dos::NameFound::Present) {
        Fault = "no " + name + " file";
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fault = "no " + name + " file";
        return;
    }
    std::string bytes;
    {
        std::vector<char> buffer(256 * 1024);
        while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || file.gcount() > 0) {
            bytes.append(buffer.data(), static_cast<std::size_t>(file.gcount()));
            if (bytes.size() > TableBytesMax) break;
        }
    }
    if (bytes.size() > TableBytesMax) {
        Fault = name + " is damaged: larger than 64 MiB";
        return;
    }
    if (!file.eof()) {
        Fault = name + " cannot be read";
        return;
    }
    ZoneTableRead read = ReadZoneTable(bytes);
    if (!read.table) {
        Fault = name + " is damaged: " + read.fault;
        return;
    }
    Loaded = std::move(read.table);
    Fault.clear();
}

}  // namespace

void LoadZoneTable(const std::string& name) {
    Loaded.reset();
    Fault = "no zone table";
    Pending = name;
}

const std::string& ZoneTableFault() {
    ReadPendingTable();
    return Fault;
}

std::optional<ZoneAnswer> ZoneAt(double latitude, double longitude) {
    ReadPendingTable();
    if (!Loaded) return std::nullopt;
    return LookUpZone(*Loaded, latitude, longitude);
}

}  // namespace vespra
