// The map and latitude tables, plotting the map and its saved image.
#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <span>
#include <stdexcept>
#include <vector>

#include "disk/disk.hpp"
#include "display/display.hpp"
#include "display/real48.hpp"
#include "platform/dos.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"

namespace vespra {

namespace {

struct MapStateRecord {
    MapTableGrid table{};
    std::vector<std::uint8_t> image;
    bool imageReady = false;
    int pendingIoError = 0;
    std::string pendingIoFile;
};

MapStateRecord Map;
// The latitude of each map row, from LATITUDE.DAT.
LatitudeRows Latitudes{};

kit::Colour PixelColour(unsigned value) {
    if (value == 3) return ColourTable()[MapHigh];
    if (value == 2) return ColourTable()[MapMid];
    return ColourTable()[MapLow];
}

}  // namespace

const MapTableGrid& MapTable() { return Map.table; }
void ClearMapTable() { Map.table = {}; }
void SetMapByte(int byteColumn, int row, std::uint8_t bits) { Map.table[byteColumn][row] = bits; }
const std::vector<std::uint8_t>& MapImage() { return Map.image; }
bool MapImageReady() { return Map.imageReady; }
void DoWithoutMapImage() { Map.imageReady = false; }
const LatitudeRows& LatitudeTable() { return Latitudes; }
void UseLatitudeTable(const LatitudeRows& rows) { Latitudes = rows; }
int PendingIoError() { return Map.pendingIoError; }
const std::string& PendingIoFile() { return Map.pendingIoFile; }

void ResetMapState() {
    Map.table = {};
    Map.image.clear();
    Map.imageReady = false;
    Map.pendingIoError = 0;
    Map.pendingIoFile.clear();
}

void ReserveMapImage() {
    Map.imageReady = false;
    const long units = kit::ImageSize(ScreenRect());
    // Far beyond any screen the kit offers; such a size is not worth asking for.
    if (units <= 0 || units > (1L << 24)) return;
    try {
        Map.image.clear();
        Map.image.reserve(static_cast<std::size_t>(units) * 16);
        Map.imageReady = true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
}

// Rows go into a scratch grid first, so a short or unreadable file leaves the
// table as it was and nothing is drawn from it.
void LoadMapTable() {
    const int rows = MapHeight(HiRes()), byteColumns = MapByteColumns(HiRes());
    const std::string name = DataDiskFile(HiRes() ? "MAPVALC.641" : "MAPVALC.321");
    Map.pendingIoError = 0;
    Map.pendingIoFile.clear();

    dos::RecordFile file;
    int rc = dos::OpenRecordFile(file, name, byteColumns);
    std::vector<std::uint8_t> rowBytes(static_cast<std::size_t>(rows) * byteColumns);
    for (int i = 0; rc == dos::IoOk && i < rows; ++i)
        rc = dos::ReadRecord(file, &rowBytes[static_cast<std::size_t>(i) * byteColumns]);
    dos::CloseRecordFile(file);
    if (rc != dos::IoOk) {
        Map.pendingIoError = rc;
        Map.pendingIoFile = name;
        return;
    }

    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= byteColumns; ++j)
            Map.table[j][i] = rowBytes[static_cast<std::size_t>(i - 1) * byteColumns + static_cast<std::size_t>(j - 1)];
    PlotMap();
}

void LoadLatitudeTable() {
    if (Map.pendingIoError != 0) {
        // The map table's read failed earlier; this is the first tested file
        // operation after it.
        const int code = Map.pendingIoError;
        const std::string file = Map.pendingIoFile;
        Map.pendingIoError = 0;
        Map.pendingIoFile.clear();
        IoErrorReport(code, file);
    }
    const std::string name = DataDiskFile("LATITUDE.DAT");
    dos::RecordFile file;
    int rc = dos::OpenRecordFile(file, name, 6);
    if (rc != dos::IoOk) IoErrorReport(rc, name);
    LatitudeRows latitudes{};
    for (int i = 1; i <= MapRows; ++i) {
        std::uint8_t real[6];
        rc = dos::ReadRecord(file, real);
        if (rc != dos::IoOk) {
            dos::CloseRecordFile(file);
            IoErrorReport(rc, name);
        }
        latitudes[i] = Real48ToDouble(real);
    }
    dos::CloseRecordFile(file);
    // Rows run from north to south: the latitudes must fall strictly from row
    // to row and stay within +-90. Any other table is damaged, reported as a
    // failed read (error 100), since the projection would put places on the
    // wrong rows or none.
    for (int i = 1; i <= MapRows; ++i) {
        const bool inRange = latitudes[i] >= -90.0 && latitudes[i] <= 90.0;
        if (!inRange || (i > 1 && !(latitudes[i] < latitudes[i - 1]))) IoErrorReport(dos::IoReadError, name);
    }
    UseLatitudeTable(latitudes);
}

void PlotMap() {
    ClearAndStrips();  // leaves the map window current
    const int rows = MapHeight(HiRes()), byteColumns = MapByteColumns(HiRes());
    const int width = MapWidth(HiRes());
    const int shift = CellPixels(HiRes()) * MapTurn(CurrentMapView().globeRotation);
    // The four pixels of every byte value, leftmost (highest bits) first.
    std::array<std::array<kit::Colour, 4>, 256> fourPixels{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned k = 0; k < 4; ++k) fourPixels[b][3 - k] = PixelColour((b >> (2 * k)) & 3u);
    // A row is laid out unturned, pixel p at index p - 1; turned, pixel p
    // stands in column p + shift, and the last shift pixels wrap round to the
    // left edge.
    std::vector<kit::Colour> row(static_cast<std::size_t>(width));
    const std::span<const kit::Colour> pixels(row);
    const auto kept = static_cast<std::size_t>(width - shift);
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= byteColumns; ++j) {
            const std::uint8_t byte = Map.table[j][i];
            std::copy_n(fourPixels[byte].begin(), 4, row.begin() + 4 * (j - 1));
        }
        kit::DrawPixelRow(shift + 1, i, pixels.first(kept));
        if (shift > 0) kit::DrawPixelRow(1, i, pixels.subspan(kept));
    }
    // The pen is left as plotting pixel by pixel always left it, in the
    // colour of the last pixel of the table.
    kit::PenColour(fourPixels[Map.table[byteColumns][rows]][0]);
    if (Map.imageReady) kit::SaveImage(kit::WindowRect(), Map.image);
}

void RestoreMap() {
    SelectDisplayWindow(MapWindow());
    kit::RestoreImage(Map.image, kit::WindowRect());
}

}  // namespace vespra
