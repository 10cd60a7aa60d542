// Civil time in named zones, from the system's tz database: the changes of
// the clocks in both hemispheres, zones of half and three-quarter hours, a
// zone without daylight saving beside one with it, a nautical zone, unknown
// names, the local midnight, and the check of a zone file's bytes.
#include "civil/civil.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "civil/zone_rule.hpp"
#include "platform/dos.hpp"
#include "platform/host_state.hpp"

namespace vespra::civil {
namespace {

struct ZoneCase {
    const char* zone;
    std::int64_t unixSeconds;
    int year, month, day, hour, minute;
    int offsetSeconds;
    const char* abbreviation;
    bool daylightSaving;
};

// 1710054000: 2024-03-10 07:00 UTC, New York springs forward; 1730613600:
// 2024-11-03 06:00 UTC, it falls back; 1712419200: 2024-04-06 16:00 UTC,
// Sydney falls back; 1728144000: 2024-10-05 16:00 UTC, it springs forward;
// 1705320000: 2024-01-15 12:00 UTC, summer in the south.
const ZoneCase Cases[] = {
    {"America/New_York", 1710054000 - 60, 2024, 3, 10, 1, 59, -18000, "EST", false},
    {"America/New_York", 1710054000 + 60, 2024, 3, 10, 3, 1, -14400, "EDT", true},
    {"America/New_York", 1730613600 - 60, 2024, 11, 3, 1, 59, -14400, "EDT", true},
    {"America/New_York", 1730613600 + 60, 2024, 11, 3, 1, 1, -18000, "EST", false},
    {"Australia/Sydney", 1712419200 - 60, 2024, 4, 7, 2, 59, 39600, "AEDT", true},
    {"Australia/Sydney", 1712419200 + 60, 2024, 4, 7, 2, 1, 36000, "AEST", false},
    {"Australia/Sydney", 1728144000 - 60, 2024, 10, 6, 1, 59, 36000, "AEST", false},
    {"Australia/Sydney", 1728144000 + 60, 2024, 10, 6, 3, 1, 39600, "AEDT", true},
    {"Asia/Kolkata", 1705320000, 2024, 1, 15, 17, 30, 19800, "IST", false},
    {"Australia/Adelaide", 1705320000, 2024, 1, 15, 22, 30, 37800, "ACDT", true},
    {"Asia/Kathmandu", 1705320000, 2024, 1, 15, 17, 45, 20700, "+0545", false},
    {"Pacific/Chatham", 1705320000, 2024, 1, 16, 1, 45, 49500, "+1345", true},
    {"Australia/Brisbane", 1705320000, 2024, 1, 15, 22, 0, 36000, "AEST", false},
    {"Australia/Sydney", 1705320000, 2024, 1, 15, 23, 0, 39600, "AEDT", true},
    {"Etc/GMT+5", 1705320000, 2024, 1, 15, 7, 0, -18000, "-05", false},
    {"UTC", 0, 1970, 1, 1, 0, 0, 0, "UTC", false},
    // After 2037, the last transition of Debian's files, the footer's rule
    // decides: 2215062000 is 2040-03-11 07:00 UTC, 2210241600 2040-01-15
    // 12:00 UTC.
    {"America/New_York", 2215062000 - 60, 2040, 3, 11, 1, 59, -18000, "EST", false},
    {"America/New_York", 2215062000 + 60, 2040, 3, 11, 3, 1, -14400, "EDT", true},
    {"Australia/Sydney", 2210241600, 2040, 1, 15, 23, 0, 39600, "AEDT", true},
    {"Pacific/Chatham", 2210241600, 2040, 1, 16, 1, 45, 49500, "+1345", true},
};

TEST(CivilTime, EachZoneGivesItsLocalTimeOffsetAbbreviationAndDaylightSaving) {
    for (const ZoneCase& c : Cases) {
        SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.unixSeconds));
        const CivilAnswer a = CivilTimeAt(c.zone, c.unixSeconds);
        ASSERT_TRUE(a.verdict.Sound()) << a.verdict.message;
        ASSERT_TRUE(a.time);
        const CivilTime& t = *a.time;
        EXPECT_EQ(t.year, c.year);
        EXPECT_EQ(t.month, c.month);
        EXPECT_EQ(t.day, c.day);
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.minute, c.minute);
        EXPECT_EQ(t.second, 0);
        EXPECT_EQ(t.offsetSeconds, c.offsetSeconds);
        EXPECT_EQ(t.abbreviation, c.abbreviation);
        EXPECT_EQ(t.daylightSaving, c.daylightSaving);
        // The local time is the instant moved by the offset, whatever the zone.
        const std::int64_t local = c.unixSeconds + t.offsetSeconds;
        EXPECT_EQ(dos::DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second, local);
    }
}

TEST(CivilTime, NamesTheDatabaseDoesNotHoldAreUnknownZonesAndSayWhich) {
    struct Bad {
        std::string zone;
        std::string message;
    };
    const Bad bads[] = {
        {"Mars/Olympus_Mons", "unknown time zone Mars/Olympus_Mons"},
        {"", "unknown time zone "},
        {"america/new_york", "unknown time zone america/new_york"},  // the names are spelt as tzdata spells them
        {"../../etc/passwd", "unknown time zone ../../etc/passwd"},
        {"zoneinfo.zi", "unknown time zone zoneinfo.zi"},
        {std::string("Europe/Berlin\nEND quit", 22), "unknown time zone Europe/Berlin\\x0AEND quit"},
    };
    for (const Bad& b : bads) {
        const CivilAnswer a = CivilTimeAt(b.zone, 0);
        EXPECT_FALSE(a.time) << b.zone;
        EXPECT_EQ(a.verdict.fault, ZoneFault::Unknown) << b.zone;
        EXPECT_EQ(a.verdict.message, b.message);
        EXPECT_EQ(CheckZone(b.zone).fault, ZoneFault::Unknown) << b.zone;
    }
    EXPECT_TRUE(CheckZone("Europe/Berlin").Sound());
}

TEST(CivilTime, InstantsOutsideTheYearsOneTo9999AreRefusedNotWrapped) {
    EXPECT_TRUE(CivilTimeAt("Asia/Tokyo", -62135596800).time);  // 0001-01-01 00:00 UTC
    EXPECT_TRUE(CivilTimeAt("Asia/Tokyo", 253402300799).time);  // 9999-12-31 23:59:59 UTC
    for (const std::int64_t t : {std::int64_t{-62135596801}, std::int64_t{253402300800}, INT64_MIN, INT64_MAX}) {
        const CivilAnswer a = CivilTimeAt("Asia/Tokyo", t);
        EXPECT_FALSE(a.time);
        EXPECT_EQ(a.verdict.fault, ZoneFault::OutOfRange);
        EXPECT_FALSE(LocalMidnight("Asia/Tokyo", t).instant);
    }
}

TEST(CivilTime, TheLocalDayBeginsAtMidnightOrAtTheChangeThatSkipsIt) {
    struct Day {
        const char* zone;
        std::int64_t during, start;
    };
    const Day days[] = {
        {"America/New_York", 1710054000 + 3600, 1710046800},  // 2024-03-10 00:00 EST
        {"America/Havana", 1710072000, 1710046800},           // midnight skipped: 01:00 CDT
        {"Asia/Kathmandu", 1705320000, 1705256100},           // 2024-01-14 18:15 UTC
        {"Etc/GMT+5", 1705320000, 1705294800},                // 2024-01-15 05:00 UTC
        {"America/New_York", 2215062000 + 3600, 2215054800},  // 2040-03-11 00:00 EST, by the footer's rule
    };
    for (const Day& d : days) {
        const MidnightAnswer m = LocalMidnight(d.zone, d.during);
        ASSERT_TRUE(m.instant) << d.zone << ": " << m.verdict.message;
        EXPECT_EQ(*m.instant, d.start) << d.zone;
    }
    EXPECT_EQ(LocalMidnight("Nowhere/Else", 0).verdict.fault, ZoneFault::Unknown);
}

TEST(CivilTime, NowIsTheProgramClocksDateAndTimeOfDay) {
    const long date = host::Clock().dateStart;
    dos::SetTimeOfDayForTest(86399);
    host::Clock().dateStart = 19737;  // 2024-01-15
    EXPECT_EQ(NowOnTheProgramClock(), 19737LL * 86400 + 86399);
    host::Clock().virtualElapsed = 2;  // past midnight: the next day
    EXPECT_EQ(NowOnTheProgramClock(), 19738LL * 86400 + 1);
    host::Clock().dateStart = date;
    dos::SetTimeOfDayForTest(0);
}

// A small zone file of version 2: two types (standard at -5 h, daylight at
// -4 h) and two transitions, built as tzdata's compiler lays them out.
std::string Word(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string Block(std::size_t width) {
    std::string b = std::string("TZif2") + std::string(15, '\0');
    for (std::uint32_t count : {2u, 2u, 0u, 2u, 2u, 8u}) b += Word(count);
    for (std::uint32_t t : {1000u, 2000u}) b += (width == 8 ? Word(0) : "") + Word(t);
    b += std::string("\x01\x00", 2);
    b += Word(static_cast<std::uint32_t>(-18000)) + std::string("\x00\x00", 2);
    b += Word(static_cast<std::uint32_t>(-14400)) + std::string("\x01\x04", 2);
    b += std::string("EST\0EDT\0", 8);
    b += std::string("\x00\x00\x00\x00", 4);  // standard and UT indicators
    return b;
}
std::string SmallZoneFile() { return Block(4) + Block(8) + "\nEST5EDT,M3.2.0,M11.1.0\n"; }

TEST(ZoneFile, ASoundFileIsTakenAndEachDamageIsNamed) {
    EXPECT_EQ(ZoneFileFault(SmallZoneFile()), "");
    std::ifstream real("/usr/share/zoneinfo/America/New_York", std::ios::binary);
    ASSERT_TRUE(real) << "tzdata is not installed";
    EXPECT_EQ(ZoneFileFault(std::string(std::istreambuf_iterator<char>(real), {})), "");

    const std::size_t second = Block(4).size();  // where the 64-bit block begins
    const std::size_t types = second + 44 + 2 * 8 + 2;
    struct Damage {
        const char* what;
        std::function<void(std::string&)> spoil;
        const char* fault;
    };
    const Damage damages[] = {
        {"empty", [](std::string& f) { f.clear(); }, "the file ends inside a header"},
        {"not TZif", [](std::string& f) { f[0] = 'X'; }, "no TZif header"},
        {"version 7", [](std::string& f) { f[4] = '7'; }, "an unknown format version"},
        {"versions differ", [&](std::string& f) { f[second + 4] = '3'; }, "two headers of different versions"},
        {"cut in the data", [&](std::string& f) { f.resize(second + 60); }, "the file ends inside its data"},
        {"huge count", [](std::string& f) { f[32] = '\x7F'; }, "a count past any zone's"},
        {"no type", [&](std::string& f) { f.replace(second + 36, 4, Word(0)); }, "no local time type"},
        {"times reversed", [&](std::string& f) { f[second + 44 + 14] = '\0'; }, "transition times out of order"},
        {"type 2 of 2", [&](std::string& f) { f[second + 44 + 17] = '\x02'; },
         "a transition to a type that is not there"},
        {"offset 30 h", [&](std::string& f) { f.replace(types, 4, Word(108000)); },
         "an offset from UTC of more than 26 hours"},
        {"abbreviation past the table", [&](std::string& f) { f[types + 5] = '\x08'; },
         "an abbreviation outside its table or not ended"},
        {"abbreviation not ended", [&](std::string& f) { f[types + 12 + 7] = 'X'; },
         "an abbreviation outside its table or not ended"},
        {"abbreviation with a line break", [&](std::string& f) { f[types + 12 + 1] = '\n'; },
         "an abbreviation of other characters than letters, digits, + and -"},
        {"indicator 2", [&](std::string& f) { f[types + 12 + 8] = '\x02'; }, "an indicator that is neither 0 nor 1"},
    };
    for (const Damage& d : damages) {
        std::string file = SmallZoneFile();
        d.spoil(file);
        EXPECT_EQ(ZoneFileFault(file), d.fault) << d.what;
    }
}

TEST(ZoneFile, TheFootersRuleIsReadAsTzdataWritesIt) {
    struct Footer {
        const char* text;
        bool taken;
        int standardOffset, daylightOffset;
        int startMonth, startWeek, startDay, startSeconds;
    };
    const Footer footers[] = {
        {"EST5EDT,M3.2.0,M11.1.0", true, -18000, -14400, 3, 2, 0, 7200},
        {"<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45", true, 45900, 49500, 9, 5, 0, 9900},
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", true, 37800, 39600, 10, 1, 0, 7200},
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", true, -7200, -3600, 3, 5, 0, -3600},
        {"IST-2IDT,M3.4.4/26,M10.5.0", true, 7200, 10800, 3, 4, 4, 93600},
        {"<+0545>-5:45", true, 20700, 0, 1, 1, 0, 7200},
        {"EST5EDT", false, 0, 0, 0, 0, 0, 0},           // daylight saving without its changes
        {"EST5EDT,J60,J300", false, 0, 0, 0, 0, 0, 0},  // a kind tzdata does not write
        {"EST5EDT,M13.1.0,M11.1.0", false, 0, 0, 0, 0, 0, 0},
        {"<+05", false, 0, 0, 0, 0, 0, 0},
        {"<+\n05>-5", false, 0, 0, 0, 0, 0, 0},                                     // a name of other characters
        {"<+2445>-24:45<+2545>,M9.5.0,M4.1.0", true, 89100, 92700, 9, 5, 0, 7200},  // the widest there is
        {"<+2445>-24:45<+2645>-26:45,M9.5.0,M4.1.0", false, 0, 0, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0, 0, 0},
    };
    for (const Footer& f : footers) {
        const auto rule = ParseFooterRule(f.text);
        ASSERT_EQ(rule.has_value(), f.taken) << f.text;
        if (!rule) continue;
        EXPECT_EQ(rule->standardOffset, f.standardOffset) << f.text;
        if (!rule->daylightSaving) continue;
        EXPECT_EQ(rule->daylightOffset, f.daylightOffset) << f.text;
        EXPECT_EQ(rule->start.month, f.startMonth) << f.text;
        EXPECT_EQ(rule->start.week, f.startWeek) << f.text;
        EXPECT_EQ(rule->start.day, f.startDay) << f.text;
        EXPECT_EQ(rule->start.seconds, f.startSeconds) << f.text;
    }
    const FileEnd end = ReadFileEnd(SmallZoneFile());
    EXPECT_EQ(end.footer, "EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(end.lastTransition, std::optional<std::int64_t>(2000));
}

TEST(ZoneFile, EveryZoneFileOfTheSystemsDatabaseIsSound) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/zoneinfo")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        if (bytes.rfind("TZif", 0) != 0) continue;  // the tables and lists beside the zones
        EXPECT_EQ(ZoneFileFault(bytes), "") << entry.path();
        // and its footer is a rule that is read, so that no zone loses its
        // daylight saving after its last transition (the files with leap
        // seconds under right/, which name no zone, have none).
        const FileEnd end = ReadFileEnd(bytes);
        if (entry.path().string().find("/right/") == std::string::npos) {
            EXPECT_TRUE(ParseFooterRule(end.footer)) << entry.path() << ": " << end.footer;
        }
        ++files;
    }
    EXPECT_GT(files, 300) << "tzdata is not installed";
}

}  // namespace
}  // namespace vespra::civil
