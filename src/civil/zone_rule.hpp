// Within civil/: what a zone file says beyond the transitions the date
// library reads. A file of version 2 or later ends with a footer, the POSIX
// TZ rule for every time after its last transition ("EST5EDT,M3.2.0,M11.1.0");
// Debian's files list the transitions up to 2037 and leave the rest to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vespra::civil {

// A change of the clocks in the year: day `day` of the week (0 Sunday) of
// week `week` (1 to 4, 5 the last) of `month`, at `seconds` of local time,
// which may be negative or more than a day.
struct YearlyChange {
    int month = 1, week = 1, day = 0;
    int seconds = 7200;
};

// A footer's rule: the standard time, and daylight saving with its two
// changes when there is any. Offsets are seconds east of UTC.
struct FooterRule {
    std::string standardName;
    int standardOffset = 0;
    bool daylightSaving = false;
    std::string daylightName;
    int daylightOffset = 0;
    YearlyChange start, end;
};

// The rule of a footer's text (without its line breaks); nothing for a text
// that is no rule of the "M" kind, the one tzdata writes.
std::optional<FooterRule> ParseFooterRule(std::string_view text);

// The footer of a zone file that ZoneFileFault found sound: its text, and
// the time of the file's last transition (nothing when it lists none).
struct FileEnd {
    std::string footer;
    std::optional<std::int64_t> lastTransition;
};
FileEnd ReadFileEnd(std::string_view bytes);

// What the rule gives at an instant.
struct RuleTime {
    int offsetSeconds = 0;
    std::string abbreviation;
    bool daylightSaving = false;
};
RuleTime ApplyFooterRule(const FooterRule& rule, std::int64_t unixSeconds);

}  // namespace vespra::civil
