// Fuzz target: the vector map's reader and, for a map it reads, its picture
// at a small size. The first two bytes choose the width (1 to 64) and the
// height (1 to 32), the third the centre's longitude; the rest is the file.
// Whatever the bytes, nothing is read outside them, and a picture has one
// cell a pixel, each sea, land, coast or border.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "atlas/atlas.hpp"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int width = 1 + data[0] % 64, height = 1 + data[1] % 32;
    const double centre = (data[2] - 128) * 2.9;
    std::string error;
    const auto atlas = vespra::ReadAtlas(std::span(data + 3, size - 3), error);
    Check(atlas.has_value() == error.empty());
    if (!atlas) return 0;
    const vespra::MapRaster raster = vespra::RasterAtlas(*atlas, width, height, centre);
    Check(raster.width == width && raster.height == height);
    Check(raster.cells.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (const std::uint8_t cell : raster.cells) Check(cell <= 3);
    return 0;
}
