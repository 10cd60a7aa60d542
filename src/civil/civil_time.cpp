// Civil time from the system's tz database, through the date library's tz
// part in its operating-system mode: it lists the zones found under
// /usr/share/zoneinfo and reads a zone's file the first time the zone is
// asked for. The library takes a zone file's soundness on trust (a damaged
// one can end the process), so each file is checked here first.
#include <date/tz.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <map>

#include "civil/civil.hpp"
#include "civil/zone_rule.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"

namespace vespra::civil {
namespace {

using std::chrono::seconds;

// The years answered: 0001-01-01 00:00:00 to 9999-12-31 23:59:59 UTC.
constexpr std::int64_t FirstInstant = -62135596800;
constexpr std::int64_t LastInstant = 253402300799;

// The largest zone file read; the largest of tzdata is under 4 KiB.
constexpr std::size_t ZoneFileLimit = 1u << 20;

// Where the library finds the database: the same choice it makes, once.
const std::string& ZoneDirectory() {
    static const std::string dir = [] {
        struct stat st {};
        if (stat("/usr/share/zoneinfo/uclibc", &st) == 0 && S_ISDIR(st.st_mode)) return "/usr/share/zoneinfo/uclibc";
        return "/usr/share/zoneinfo";
    }();
    return dir;
}

// What a sound zone file says beyond what the library reads: the rule of
// its footer and its last transition, after which the rule decides.
struct ZoneEnd {
    std::optional<FooterRule> rule;
    std::optional<std::int64_t> lastTransition;
};

// The zones whose files were found sound, and their ends; a file is read
// once a run.
std::map<std::string, ZoneEnd, std::less<>>& CheckedZones() {
    static std::map<std::string, ZoneEnd, std::less<>> checked;
    return checked;
}

ZoneVerdict Fault(ZoneFault fault, std::string message) { return {fault, std::move(message)}; }

std::string Shown(std::string_view zone) { return host::EscapeControlBytes(zone); }

// The whole of a regular file of at most ZoneFileLimit bytes; false, with
// the reason, otherwise. Never waits on a pipe.
bool ReadZoneFile(const std::string& path, std::string& bytes, std::string& reason) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    if (!ok) reason = std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) ok = false, reason = "not a regular file";
    char buf[16384];
    while (ok) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            reason = std::strerror(errno);
        } else if (bytes.size() + static_cast<std::size_t>(n) > ZoneFileLimit) {
            ok = false;
            reason = "larger than 1 MiB";
        } else {
            bytes.append(buf, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    return ok;
}

struct Located {
    const date::time_zone* zone = nullptr;
    const ZoneEnd* end = nullptr;
    ZoneVerdict verdict;
};

// The zone of that name, its file checked; or the verdict that says why not.
Located Locate(std::string_view name) {
    const std::string& dir = ZoneDirectory();
    const date::tzdb* db = nullptr;
    try {
        db = &date::get_tzdb();
    } catch (const std::exception&) {
        return {nullptr, nullptr,
                Fault(ZoneFault::NoDatabase, "no time zone database in " + dir + " (is tzdata installed?)")};
    }
    if (db->zones.empty())
        return {nullptr, nullptr, Fault(ZoneFault::NoDatabase, "the time zone database in " + dir + " holds no zone")};
    const date::time_zone* zone = nullptr;
    bool plain = !name.empty() && name.size() <= 255;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) plain = false;
    if (plain) {
        try {
            zone = date::locate_zone(name);
        } catch (const std::exception&) {
            zone = nullptr;
        }
    }
    if (!zone) return {nullptr, nullptr, Fault(ZoneFault::Unknown, "unknown time zone " + Shown(name))};
    auto& checked = CheckedZones();
    auto known = checked.find(zone->name());
    if (known == checked.end()) {
        const std::string path = dir + "/" + zone->name();
        std::string bytes, reason;
        if (!ReadZoneFile(path, bytes, reason) || !(reason = ZoneFileFault(bytes)).empty())
            return {nullptr, nullptr,
                    Fault(ZoneFault::Damaged, "the time zone file " + Shown(path) + " is damaged: " + reason)};
        const FileEnd fileEnd = ReadFileEnd(bytes);
        known = checked.emplace(zone->name(), ZoneEnd{ParseFooterRule(fileEnd.footer), fileEnd.lastTransition}).first;
    }
    return {zone, &known->second, {}};
}

ZoneVerdict OutOfRange(std::int64_t unixSeconds) {
    return Fault(ZoneFault::OutOfRange,
                 "the instant " + std::to_string(unixSeconds) + " lies outside the years 1 to 9999");
}

}  // namespace

CivilAnswer CivilTimeAt(std::string_view zoneName, std::int64_t unixSeconds) {
    if (unixSeconds < FirstInstant || unixSeconds > LastInstant) return {std::nullopt, OutOfRange(unixSeconds)};
    const Located located = Locate(zoneName);
    if (!located.zone) return {std::nullopt, located.verdict};
    try {
        CivilTime t;
        const ZoneEnd& end = *located.end;
        if (end.rule && end.lastTransition && unixSeconds >= *end.lastTransition) {
            // After the file's last transition its footer's rule decides.
            const RuleTime rule = ApplyFooterRule(*end.rule, unixSeconds);
            t.offsetSeconds = rule.offsetSeconds;
            t.abbreviation = rule.abbreviation;
            t.daylightSaving = rule.daylightSaving;
        } else {
            const date::sys_info info = located.zone->get_info(date::sys_seconds{seconds{unixSeconds}});
            t.offsetSeconds = static_cast<int>(info.offset.count());
            t.abbreviation = info.abbrev;
            t.daylightSaving = info.save != std::chrono::minutes{0};
        }
        const date::local_seconds local{seconds{unixSeconds + t.offsetSeconds}};
        const auto day = date::floor<date::days>(local);
        const date::year_month_day date{day};
        const date::hh_mm_ss<seconds> time{local - day};
        t.year = static_cast<int>(date.year());
        t.month = static_cast<int>(static_cast<unsigned>(date.month()));
        t.day = static_cast<int>(static_cast<unsigned>(date.day()));
        t.hour = static_cast<int>(time.hours().count());
        t.minute = static_cast<int>(time.minutes().count());
        t.second = static_cast<int>(time.seconds().count());
        return {t, {}};
    } catch (const std::exception& e) {
        return {std::nullopt, Fault(ZoneFault::Damaged, "the time zone " + Shown(zoneName) +
                                                            " cannot be read: " + host::EscapeControlBytes(e.what()))};
    }
}

MidnightAnswer LocalMidnight(std::string_view zoneName, std::int64_t unixSeconds) {
    // A day past the last answered one has no midnight to give either.
    if (unixSeconds < FirstInstant + 3 * 86400 || unixSeconds > LastInstant - 3 * 86400)
        return {std::nullopt, OutOfRange(unixSeconds)};
    const CivilAnswer now = CivilTimeAt(zoneName, unixSeconds);
    if (!now.time) return {std::nullopt, now.verdict};
    // The first instant of the two days before whose local date is the
    // day's: its midnight, or where a change of the clocks skips midnight,
    // the change.
    const auto dayOf = [&](std::int64_t instant) {
        const CivilTime t = *CivilTimeAt(zoneName, instant).time;
        return dos::DaysFromCivil(t.year, t.month, t.day);
    };
    const long today = dos::DaysFromCivil(now.time->year, now.time->month, now.time->day);
    std::int64_t before = unixSeconds - 2 * 86400, from = unixSeconds;  // dayOf(before) < today <= dayOf(from)
    while (from - before > 1) {
        const std::int64_t middle = before + (from - before) / 2;
        (dayOf(middle) < today ? before : from) = middle;
    }
    return {from, {}};
}

ZoneVerdict CheckZone(std::string_view zone) { return Locate(zone).verdict; }

std::int64_t NowOnTheProgramClock() { return dos::SecondsSinceEpoch(); }

}  // namespace vespra::civil
