// Civil time: the local date and time in a named zone of the system's tz
// database (/usr/share/zoneinfo, Debian's tzdata), its offset from UTC, its
// abbreviation and whether daylight saving time is in force. Pure
// computation over the database: every function takes the instant it
// answers for, and the program's "now" comes from its clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vespra::civil {

// Why a zone gives no answer.
enum class ZoneFault {
    None,
    Unknown,     // no zone of that name in the database
    NoDatabase,  // no tz database at all (tzdata is not installed)
    Damaged,     // the zone's file cannot be read or is not a sound zone file
    OutOfRange,  // the instant lies beyond the years the answer can be given for
};

// A zone's verdict: sound, or the fault and a message that names the zone
// ("unknown time zone Mars/Olympus", "the time zone file
// /usr/share/zoneinfo/Europe/Berlin is damaged: ...").
struct ZoneVerdict {
    ZoneFault fault = ZoneFault::None;
    std::string message;
    bool Sound() const { return fault == ZoneFault::None; }
};

// The local civil time at an instant.
struct CivilTime {
    int year = 1970, month = 1, day = 1;  // the local date, month and day from 1
    int hour = 0, minute = 0, second = 0;
    int offsetSeconds = 0;     // local time minus UTC (-18000 for EST)
    std::string abbreviation;  // as tzdata says: "EDT", "ACST", "+0545", "-05"
    bool daylightSaving = false;
};

struct CivilAnswer {
    std::optional<CivilTime> time;  // nothing when the verdict is not sound
    ZoneVerdict verdict;
};

// The local time in `zone` (an IANA name such as "America/New_York" or
// "Etc/GMT+5") at `unixSeconds` seconds after 1970-01-01 00:00 UTC: from the
// zone file's transitions, and after the last of them from the rule at the
// end of the file. Instants of the years 1 to 9999 (UTC) are answered.
CivilAnswer CivilTimeAt(std::string_view zone, std::int64_t unixSeconds);

struct MidnightAnswer {
    std::optional<std::int64_t> instant;  // nothing when the verdict is not sound
    ZoneVerdict verdict;
};

// The instant the local day of `unixSeconds` began in `zone`: its midnight,
// or, where a change of the clocks skips midnight, the first instant of the
// day that the clocks show.
MidnightAnswer LocalMidnight(std::string_view zone, std::int64_t unixSeconds);

// Whether `zone` names a zone the database holds whose file is sound.
ZoneVerdict CheckZone(std::string_view zone);

// The program's clock now, in seconds since 1970-01-01 00:00 UTC: the DOS
// date and time of day, read together (virtual in a headless run).
std::int64_t NowOnTheProgramClock();

// What is wrong with the bytes of a zone file (the TZif format the system's
// database is compiled into), in words; empty when they are sound: the
// header, every count and size, the transition times in order, every type
// and abbreviation index inside its table, every abbreviation ended.
std::string ZoneFileFault(std::string_view bytes);

}  // namespace vespra::civil
