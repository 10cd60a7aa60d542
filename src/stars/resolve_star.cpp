// What a star prompt makes of a typed text that is not a key: a Maidenhead
// locator, or a callsign found through the longest prefix the list knows.
#include <algorithm>
#include <cctype>
#include <string>

#include "stars/stars.hpp"

namespace vespra {

namespace {

// The longest name a location slot shows.
constexpr std::size_t ShownNameLength = 20;

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Letters and digits only, at least one digit: a misspelt name ("GERMNY") is
// not taken for the one-letter prefix it starts with.
bool CallsignShaped(const std::string& text) {
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c < 'A' || c > 'Z') return false;
    }
    return digit;
}

// The callsign and the entity's name, as far as the slot's width allows.
std::string CallsignName(const std::string& callsign, const std::string& entity) {
    std::string name = (callsign + " " + entity).substr(0, ShownNameLength);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

}  // namespace

std::optional<Place> ParseLocator(std::string_view typed) {
    const std::string text = UpperCase(typed);
    if (text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
    // Each pair splits the cell of the pair before: fields of 20 x 10 degrees
    // (A-R), squares of a tenth (0-9), subsquares of a 24th (A-X), extended
    // squares of a tenth again (0-9).
    constexpr char First[] = {'A', '0', 'A', '0'};
    constexpr int Parts[] = {18, 10, 24, 10};
    double longitude = -180, latitude = -90, width = 360, height = 180;
    for (std::size_t pair = 0; pair < text.size() / 2; ++pair) {
        const int east = text[2 * pair] - First[pair], north = text[2 * pair + 1] - First[pair];
        if (east < 0 || east >= Parts[pair] || north < 0 || north >= Parts[pair]) return std::nullopt;
        width /= Parts[pair];
        height /= Parts[pair];
        longitude += east * width;
        latitude += north * height;
    }
    return Place{latitude + height / 2, longitude + width / 2, text};
}

std::optional<Place> ResolveStar(std::string_view typed) {
    const std::string text = UpperCase(typed);
    // The callsign key spaces are reached only through the steps below.
    if (!text.empty() && (text[0] == PrefixMark || text[0] == CallsignMark)) return std::nullopt;
    if (std::optional<Place> star = LookUpStar(text)) return star;
    if (std::optional<Place> square = ParseLocator(text)) return square;
    if (!CallsignShaped(text)) return std::nullopt;
    // One exact callsign of the list first, then the longest prefix of the
    // text that is a main or listed prefix; each key space's mark takes one
    // character of the key.
    std::optional<Place> entity;
    if (text.size() < MaxKeyLength) entity = LookUpStar(CallsignMark + text);
    for (std::size_t n = std::min<std::size_t>(text.size(), MaxKeyLength - 1); !entity && n > 0; --n)
        entity = LookUpStar(PrefixMark + text.substr(0, n));
    if (!entity) return std::nullopt;
    entity->name = CallsignName(text, entity->name);
    return entity;
}

}  // namespace vespra
