// The check of a compiled zone file (TZif, versions 1 to 4): a version 1
// block of 32-bit times, and from version 2 on a second header and block of
// 64-bit times, which is the one read; the text footer after it is not.
#include <cstdint>
#include <string>
#include <string_view>

#include "civil/civil.hpp"
#include "civil/zone_bytes.hpp"

namespace vespra::civil {
namespace {

constexpr std::size_t HeaderSize = 44;
// More than any zone needs (tzdata's most are some 240 transitions), and
// small enough that every size below fits in 64 bits with room.
constexpr std::uint64_t CountLimit = 1u << 20;
// The widest offset from UTC taken: a day and a bit either way.
constexpr std::int64_t OffsetLimit = 26 * 3600;

// What an abbreviation may be written with, as tzdata writes them: it
// reaches the screen and the transcript as it stands.
bool AbbreviationText(std::string_view text) {
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-'))
            return false;
    return true;
}

std::int64_t Time(std::string_view b, std::size_t at, std::size_t width) {
    if (width == 4) return static_cast<std::int32_t>(Word(b, at));
    const std::uint64_t v = static_cast<std::uint64_t>(Word(b, at)) << 32 | Word(b, at + 4);
    return static_cast<std::int64_t>(v);
}

// One header and its data block at `at`, with times of `width` bytes; the
// block's end is left in `at`. The fault in words, or empty.
std::string CheckBlock(std::string_view b, std::size_t& at, std::size_t width) {
    if (b.size() - at < HeaderSize) return "the file ends inside a header";
    if (b.substr(at, 4) != "TZif") return "no TZif header";
    const char version = b[at + 4];
    if (version != 0 && (version < '2' || version > '4')) return "an unknown format version";
    std::uint64_t counts[6];
    for (std::size_t k = 0; k < 6; ++k) {
        counts[k] = Word(b, at + 20 + 4 * k);
        if (counts[k] > CountLimit) return "a count past any zone's";
    }
    const std::uint64_t isut = counts[0], isstd = counts[1], leaps = counts[2], times = counts[3], types = counts[4],
                        chars = counts[5];
    if (types == 0) return "no local time type";
    if (chars == 0) return "no abbreviation";
    if ((isut != 0 && isut != types) || (isstd != 0 && isstd != types))
        return "indicator counts that fit no type count";
    const std::uint64_t size = times * width + times + types * 6 + chars + leaps * (width + 4) + isstd + isut;
    at += HeaderSize;
    if (b.size() - at < size) return "the file ends inside its data";
    const std::size_t timesAt = at, indexAt = timesAt + times * width, typesAt = indexAt + times,
                      charsAt = typesAt + types * 6, leapsAt = charsAt + chars;
    for (std::size_t k = 1; k < times; ++k)
        if (Time(b, timesAt + k * width, width) <= Time(b, timesAt + (k - 1) * width, width))
            return "transition times out of order";
    for (std::size_t k = 0; k < times; ++k)
        if (static_cast<unsigned char>(b[indexAt + k]) >= types) return "a transition to a type that is not there";
    const std::string_view abbreviations = b.substr(charsAt, chars);
    for (std::size_t k = 0; k < types; ++k) {
        const std::size_t t = typesAt + 6 * k;
        const std::int64_t offset = static_cast<std::int32_t>(Word(b, t));
        if (offset < -OffsetLimit || offset > OffsetLimit) return "an offset from UTC of more than 26 hours";
        if (static_cast<unsigned char>(b[t + 4]) > 1) return "a daylight saving flag that is neither 0 nor 1";
        const std::size_t index = static_cast<unsigned char>(b[t + 5]);
        if (index >= chars || abbreviations.find('\0', index) == std::string_view::npos)
            return "an abbreviation outside its table or not ended";
        if (!AbbreviationText(abbreviations.substr(index, abbreviations.find('\0', index) - index)))
            return "an abbreviation of other characters than letters, digits, + and -";
    }
    for (std::size_t k = 1; k < leaps; ++k)
        if (Time(b, leapsAt + k * (width + 4), width) <= Time(b, leapsAt + (k - 1) * (width + 4), width))
            return "leap seconds out of order";
    for (std::size_t k = 0; k < isstd + isut; ++k)
        if (static_cast<unsigned char>(b[leapsAt + leaps * (width + 4) + k]) > 1)
            return "an indicator that is neither 0 nor 1";
    at += size;
    return "";
}

}  // namespace

std::string ZoneFileFault(std::string_view bytes) {
    std::size_t at = 0;
    std::string fault = CheckBlock(bytes, at, 4);
    if (!fault.empty() || bytes[4] == 0) return fault;
    const std::size_t second = at;
    fault = CheckBlock(bytes, at, 8);
    if (fault.empty() && bytes[second + 4] != bytes[4]) return "two headers of different versions";
    return fault;
}

}  // namespace vespra::civil
