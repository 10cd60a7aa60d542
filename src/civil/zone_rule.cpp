// The footer of a zone file: where it is, its POSIX TZ rule, and the local
// time that rule gives.
#include "civil/zone_rule.hpp"

#include "civil/zone_bytes.hpp"
#include "platform/dos.hpp"

namespace vespra::civil {
namespace {

// The size of a header and its block with times of `width` bytes.
std::size_t BlockSize(std::string_view b, std::size_t at, std::size_t width) {
    const std::size_t isut = Word(b, at + 20), isstd = Word(b, at + 24), leaps = Word(b, at + 28),
                      times = Word(b, at + 32), types = Word(b, at + 36), chars = Word(b, at + 40);
    return 44 + times * width + times + types * 6 + chars + leaps * (width + 4) + isstd + isut;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The widest offset from UTC a rule may give, as for a zone file's types.
constexpr int OffsetLimit = 26 * 3600;

// A rule's text, read from the front.
struct Reader {
    std::string_view text;
    bool Eat(char c) {
        if (text.empty() || text.front() != c) return false;
        text.remove_prefix(1);
        return true;
    }
    std::optional<int> Number(int most) {
        if (text.empty() || !Digit(text.front())) return std::nullopt;
        int n = 0;
        while (!text.empty() && Digit(text.front())) {
            n = n * 10 + (text.front() - '0');
            if (n > most) return std::nullopt;
            text.remove_prefix(1);
        }
        return n;
    }
    // A name: <...> of letters, digits and signs, or three letters or more.
    std::optional<std::string> Name() {
        std::string name;
        if (Eat('<')) {
            while (!text.empty() &&
                   (Letter(text.front()) || Digit(text.front()) || text.front() == '+' || text.front() == '-')) {
                name += text.front();
                text.remove_prefix(1);
            }
            if (!Eat('>')) return std::nullopt;
        } else {
            while (!text.empty() && Letter(text.front())) {
                name += text.front();
                text.remove_prefix(1);
            }
        }
        if (name.size() < 3) return std::nullopt;
        return name;
    }
    // [+-]hh[:mm[:ss]] in seconds, hours up to `mostHours`.
    std::optional<int> Time(int mostHours) {
        int sign = 1;
        if (Eat('-')) sign = -1;
        else Eat('+');
        const auto h = Number(mostHours);
        if (!h) return std::nullopt;
        int seconds = *h * 3600;
        for (int scale : {60, 1}) {
            if (!Eat(':')) break;
            const auto part = Number(59);
            if (!part) return std::nullopt;
            seconds += *part * scale;
        }
        return sign * seconds;
    }
    std::optional<YearlyChange> Change() {
        YearlyChange c;
        if (!Eat('M')) return std::nullopt;
        const auto month = Number(12);
        if (!month || *month < 1 || !Eat('.')) return std::nullopt;
        const auto week = Number(5);
        if (!week || *week < 1 || !Eat('.')) return std::nullopt;
        const auto day = Number(6);
        if (!day) return std::nullopt;
        c.month = *month, c.week = *week, c.day = *day;
        if (Eat('/')) {
            const auto t = Time(167);
            if (!t) return std::nullopt;
            c.seconds = *t;
        }
        return c;
    }
};

bool Leap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The day (since 1970) of a change in a year.
long ChangeDay(long year, const YearlyChange& c) {
    static const int lengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const long first = dos::DaysFromCivil(static_cast<int>(year), c.month, 1);
    const int firstWeekday = static_cast<int>(((first % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    int day = 1 + (c.day - firstWeekday + 7) % 7 + (c.week - 1) * 7;
    const int length = lengths[c.month] + (c.month == 2 && Leap(year) ? 1 : 0);
    while (day > length) day -= 7;
    return first + day - 1;
}

}  // namespace

std::optional<FooterRule> ParseFooterRule(std::string_view text) {
    Reader r{text};
    FooterRule rule;
    const auto standard = r.Name();
    const auto offset = standard ? r.Time(24) : std::nullopt;
    if (!offset) return std::nullopt;
    rule.standardName = *standard;
    rule.standardOffset = -*offset;
    if (r.text.empty()) return rule;
    const auto daylight = r.Name();
    if (!daylight) return std::nullopt;
    rule.daylightSaving = true;
    rule.daylightName = *daylight;
    rule.daylightOffset = rule.standardOffset + 3600;
    if (!r.text.empty() && r.text.front() != ',') {
        const auto own = r.Time(24);
        if (!own) return std::nullopt;
        rule.daylightOffset = -*own;
    }
    if (!r.Eat(',')) return std::nullopt;
    const auto start = r.Change();
    if (!start || !r.Eat(',')) return std::nullopt;
    const auto end = r.Change();
    if (!end || !r.text.empty()) return std::nullopt;
    if (rule.daylightOffset < -OffsetLimit || rule.daylightOffset > OffsetLimit) return std::nullopt;
    rule.start = *start;
    rule.end = *end;
    return rule;
}

FileEnd ReadFileEnd(std::string_view bytes) {
    FileEnd end;
    if (bytes.size() < 44 || bytes[4] == 0) return end;
    const std::size_t second = BlockSize(bytes, 0, 4);
    const std::size_t times = Word(bytes, second + 32);
    if (times > 0) {
        const std::size_t at = second + 44 + (times - 1) * 8;
        end.lastTransition =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(Word(bytes, at)) << 32 | Word(bytes, at + 4));
    }
    const std::size_t footer = second + BlockSize(bytes, second, 8);
    if (footer < bytes.size() && bytes[footer] == '\n') {
        const std::size_t close = bytes.find('\n', footer + 1);
        if (close != std::string_view::npos) end.footer = std::string(bytes.substr(footer + 1, close - footer - 1));
    }
    return end;
}

RuleTime ApplyFooterRule(const FooterRule& rule, std::int64_t unixSeconds) {
    RuleTime standard{rule.standardOffset, rule.standardName, false};
    if (!rule.daylightSaving) return standard;
    // The year of the instant in standard time; each change is given in the
    // local time in force before it.
    const std::int64_t local = unixSeconds + rule.standardOffset;
    const long year = dos::CivilFromDays(dos::DayOfInstant(local)).year;
    const std::int64_t start =
        static_cast<std::int64_t>(ChangeDay(year, rule.start)) * 86400 + rule.start.seconds - rule.standardOffset;
    const std::int64_t end =
        static_cast<std::int64_t>(ChangeDay(year, rule.end)) * 86400 + rule.end.seconds - rule.daylightOffset;
    const bool inDaylight =
        start < end ? (unixSeconds >= start && unixSeconds < end) : !(unixSeconds >= end && unixSeconds < start);
    if (!inDaylight) return standard;
    return {rule.daylightOffset, rule.daylightName, true};
}

}  // namespace vespra::civil
