// Fuzz target: a pair of star files and keys to look up in them.
//
// Input: a 32-bit little-endian length and that many bytes of the data file,
// another length and the index file, another and the star table, then the
// keys, one a line. The files are written to a scratch directory mapped as
// drive A, opened as at start-up, and every key is looked up. A damaged file ends the "program" with the
// I/O error report, which arrives here as host::ProgramEnd; a star that is
// found must hold a position on the globe and a printable name.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_scratch.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"
#include "stars/stars.hpp"

namespace {

std::string_view TakePart(std::string_view& input) {
    if (input.size() < 4) {
        input = {};
        return {};
    }
    std::size_t length = 0;
    for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<unsigned char>(input[static_cast<std::size_t>(i)]);
    input.remove_prefix(4);
    std::string_view part = input.substr(0, length);
    input.remove_prefix(part.size());
    return part;
}

// What a found star may hold: a position on the globe in whole degrees and a
// name of at most 25 characters with no control byte (C0, DEL or C1).
// A place the star prompt resolves (a locator's centre is not whole degrees).
bool SoundPlace(double latitude, double longitude, const std::string& name) {
    if (!(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180)) return false;
    if (name.size() > vespra::StarNameLength) return false;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || (b >= 0x7F && b <= 0x9F)) return false;
    }
    return true;
}

bool SoundStar(double latitude, double longitude, const std::string& name) {
    if (!(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180)) return false;
    if (latitude != static_cast<int>(latitude) || longitude != static_cast<int>(longitude)) return false;
    if (name.size() > vespra::StarNameLength) return false;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || (b >= 0x7F && b <= 0x9F)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_scratch::Initialize("stars");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::string_view data = TakePart(input), index = TakePart(input), table = TakePart(input);
    fuzz_scratch::WriteFile("RUDEZOD.DAT", data);
    fuzz_scratch::WriteFile("RUDEZOD.NDX", index);
    fuzz_scratch::WriteFile("RUDEZOD.TAB", table);
    try {
        vespra::ResetPageCache();
        if (!vespra::OpenStarData("A:RUDEZOD.DAT")) return 0;
        if (!vespra::OpenStarIndex("A:RUDEZOD.NDX")) return 0;
        vespra::LoadStarTable("A:RUDEZOD.TAB");
        while (!input.empty()) {
            const std::size_t end = input.find('\n');
            const std::string_view name = input.substr(0, end);
            input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
            const std::optional<vespra::Place> star = vespra::LookUpStar(name);
            if (star && !SoundStar(star->latitude, star->longitude, star->name)) std::abort();
            // What the star prompt finds beyond the keys: locators, exact
            // callsigns, full names and the longest prefix, over the same
            // damaged files and table; a refusal always says why.
            const vespra::StarResolution found = vespra::ResolveStarText(name);
            if (found.place && !SoundPlace(found.place->latitude, found.place->longitude, found.place->name))
                std::abort();
            if (!found.place && (found.message.empty() || found.message.size() > 40 || found.reason.empty()))
                std::abort();
        }
    } catch (const host::ProgramEnd&) {}
    return 0;
}
