// Fuzz target: the settings file's parser over any text. Whatever the
// bytes, it gives settings or an error, never both: an error names the file
// first and is one line with no control byte in it; settings hold only
// values the keys take (each mark's zone "auto" or a zone of the tz
// database, a home place on the globe, a sunspot number from 0 to 250).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "civil/civil.hpp"
#include "settings/settings.hpp"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const vespra::settings::SettingsAnswer a = vespra::settings::ParseSettings(text, "fuzz/settings");
    if (!a.settings) {
        Check(a.error.rfind("fuzz/settings:", 0) == 0);
        for (const char c : a.error) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        return 0;
    }
    Check(a.error.empty());
    const vespra::settings::Settings& s = *a.settings;
    for (const std::string& zone : s.markZones) Check(zone == "auto" || vespra::civil::CheckZone(zone).Sound());
    Check(s.clockZone.empty() || vespra::civil::CheckZone(s.clockZone).Sound());
    if (s.homePlace) {
        Check(!s.home.empty());
        Check(std::fabs(s.homePlace->latitude) <= 90 && std::fabs(s.homePlace->longitude) <= 180);
    }
    for (const char c : s.home) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    if (s.sunspotNumber) Check(*s.sunspotNumber >= 0 && *s.sunspotNumber <= 250);
    return 0;
}
