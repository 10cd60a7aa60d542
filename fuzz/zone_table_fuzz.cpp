// Fuzz target: the zone table's reader. The first byte's low bit asks for
// the checksum to be made right before reading, so the checks behind it are
// reached too; the rest is the file. A table that is read must answer every
// point of a grid over the globe: at sea with the nautical zone of the
// point's longitude, on land with one of the table's own names.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "zones/zones.hpp"

namespace {

std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        c ^= static_cast<unsigned char>(bytes[i]);
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) != 0 && file.size() >= 28) {
        const std::uint32_t crc = Crc32(file, 28);
        for (int i = 0; i < 4; ++i) file[24 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i) & 0xFFu);
    }
    const vespra::ZoneTableRead read = vespra::ReadZoneTable(file);
    if (read.table.has_value() == !read.fault.empty()) std::abort();
    if (!read.table) return 0;
    const auto& names = read.table->Names();
    for (int latitude = -90; latitude <= 90; latitude += 15) {
        for (int longitude = -180; longitude <= 180; longitude += 15) {
            const auto answer = vespra::LookUpZone(*read.table, latitude + 0.3, longitude + 0.7);
            if (!answer) std::abort();
            if (answer->atSea) {
                if (answer->zone != vespra::NauticalZone(longitude + 0.7)) std::abort();
            } else {
                bool named = false;
                for (const std::string& n : names) named = named || n == answer->zone;
                if (!named) std::abort();
            }
        }
    }
    if (vespra::LookUpZone(*read.table, std::nan(""), 0)) std::abort();
    return 0;
}
