// Fuzz target: the map table and the latitude table. The first byte picks
// the layout (320 or 640 wide); then a 32-bit little-endian length and that
// many bytes of the map table, the rest is LATITUDE.DAT. Both are loaded as at
// start-up and the map is drawn; a short file ends with the I/O error report,
// which arrives here as host::ProgramEnd. Whatever the latitudes, every
// latitude falls on a map row.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "disk/disk.hpp"
#include "display/display.hpp"
#include "fuzz_scratch.hpp"
#include "platform/host.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "support/screen_setup.hpp"
#include "world/map_cells.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_scratch::Initialize("maps");
    vespra::SetDiskAnswers("A", vespra::ColourDiskAnswer());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 5) return 0;
    const std::uint16_t device = (bytes[0] & 1) ? 0x0220 : 0x0200;
    std::size_t length = 0;
    for (int i = 4; i >= 1; --i) length = length << 8 | bytes[i];
    std::string_view rest(reinterpret_cast<const char*>(bytes + 5), size - 5);
    const std::string_view map = rest.substr(0, length);
    rest.remove_prefix(map.size());
    fuzz_scratch::Remove("MAPVALC.321");
    fuzz_scratch::Remove("MAPVALC.641");
    fuzz_scratch::WriteFile(device == 0x0220 ? "MAPVALC.641" : "MAPVALC.321", map);
    fuzz_scratch::WriteFile("LATITUDE.DAT", rest);

    testing_support::SetUpTestLayout(device);
    vespra::WorldOptionsRecord options;
    options.globeRotation = bytes[0] >> 1;
    vespra::SetWorldOptions(options);
    try {
        vespra::ReserveMapImage();
        vespra::LoadMapTable();
        vespra::LoadLatitudeTable();
    } catch (const host::ProgramEnd&) {
        return 0;
    }
    vespra::DrawMap();
    for (double latitude = -95; latitude <= 95; latitude += 2.5) {
        const int row = vespra::LatitudeToRow(latitude, vespra::LatitudeTable());
        if (row < 1 || row > 155) std::abort();
    }
    return 0;
}
