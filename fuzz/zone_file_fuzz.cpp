// Fuzz target: the check of a zone file's bytes and, for the bytes it finds
// sound, the end of the file and its footer's rule, applied at instants
// over the years. Whatever the bytes, nothing is read outside them; a rule
// that is read gives an offset within 26 hours of UTC and its own abbreviations,
// written with letters, digits, + and - alone.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "civil/civil.hpp"
#include "civil/zone_rule.hpp"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(bytes), size);
    if (!vespra::civil::ZoneFileFault(file).empty()) return 0;
    const vespra::civil::FileEnd end = vespra::civil::ReadFileEnd(file);
    const auto rule = vespra::civil::ParseFooterRule(end.footer);
    if (!rule) return 0;
    for (std::int64_t t = -2208988800; t < 4102444800; t += 86400 * 37 + 3607) {
        const vespra::civil::RuleTime r = vespra::civil::ApplyFooterRule(*rule, t);
        Check(r.offsetSeconds >= -26 * 3600 && r.offsetSeconds <= 26 * 3600);
        Check(r.abbreviation == (r.daylightSaving ? rule->daylightName : rule->standardName));
        for (const char c : r.abbreviation)
            Check((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-');
    }
    return 0;
}
