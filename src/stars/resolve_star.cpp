// What a star prompt makes of a typed text beyond the index's keys: an exact
// callsign or a full name of the star table, a Maidenhead locator, or a
// callsign found through its parts and the longest prefix the list knows.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "stars/stars.hpp"

namespace vespra {

namespace {

bool Letter(char c) { return c >= 'A' && c <= 'Z'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool LettersAndDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return Letter(c) || Digit(c); });
}

bool HasDigit(const std::string& text) { return std::any_of(text.begin(), text.end(), Digit); }

StarResolution Found(Place place) { return {std::move(place), {}, {}}; }
StarResolution Refused(std::string message, std::string reason) {
    return {std::nullopt, std::move(message), std::move(reason)};
}
StarResolution Unknown() { return Refused("CAN`T: unknown STAR !", "no key, locator or callsign matches"); }

// Shaped like a locator: two letters, two digits, then pairs of letters and
// pairs of digits by turns, the last pair perhaps half typed ("IO91W").
bool LocatorShaped(const std::string& text) {
    if (text.size() < 4) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((i / 2) % 2 == 0 ? !Letter(text[i]) : !Digit(text[i])) return false;
    return true;
}

// Why a text shaped like a locator is none.
StarResolution LocatorRefusal(const std::string& text) {
    if (text.size() > 10)
        return Refused("CAN`T: LOCATOR longer than 10",
                       "shaped like a Maidenhead locator, but a locator has at most five pairs (10 characters)");
    if (text.size() % 2 != 0)
        return Refused("CAN`T: LOCATOR ends in half a pair",
                       "shaped like a Maidenhead locator, but it ends in half a pair");
    if (text[0] > 'R' || text[1] > 'R')
        return Refused("CAN`T: LOCATOR field beyond R",
                       "shaped like a Maidenhead locator, but the field letters (first pair) run from A to R");
    return Refused("CAN`T: LOCATOR subsquare beyond X",
                   "shaped like a Maidenhead locator, but the letters of the third and fifth pairs run from A to X");
}

// Parts after "/" that say how a station works, not where.
bool Ignored(const std::string& part) {
    static constexpr std::array<std::string_view, 7> Words = {"P", "M", "A", "B", "QRP", "QRPP", "LH"};
    return std::find(Words.begin(), Words.end(), part) != Words.end();
}

// The name of a callsign's place, never wider than the width: the callsign
// and the entity's short name when both fit, else the callsign. One that does
// not fit loses the parts that say how the station works (MM/W5ZE/P:
// MM/W5ZE); then a portable call is written with the part that names the
// place first (where, empty when none: JA1XYZ/KH6 as KH6/JA1XYZ), and it is
// cut to one character short of the width, less a "/" it would end in, and
// ended with "." (KH6/JA1.), which no callsign holds, so a shortened name
// never reads as another call.
std::string CallsignName(const std::string& callsign, int star, std::size_t width, const std::string& where = {}) {
    const std::string shortName = TableShortName(star);
    if (!shortName.empty() && callsign.size() + 1 + shortName.size() <= width) return callsign + " " + shortName;
    if (callsign.size() <= width) return callsign;
    std::vector<std::string> kept;
    for (std::size_t from = 0;;) {
        const std::size_t slash = callsign.find('/', from);
        const std::string part = callsign.substr(from, slash - from);
        if (part == where) kept.insert(kept.begin(), part);
        else if (!Ignored(part)) kept.push_back(part);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    std::string name;
    for (const std::string& part : kept) name += (name.empty() ? "" : "/") + part;
    if (name.size() <= width) return name;
    if (width < 2) return name.substr(0, width);
    name.resize(width - 1);
    if (name.back() == '/') name.pop_back();
    return name + ".";
}

// The call area of a callsign: its first digit that follows a letter, and
// the letters just before it (W1AW: "W" and 1; 7J1ABC: "J" and 1).
struct Area {
    std::size_t at = std::string::npos;  // the digit's place in the callsign
    std::string letters;
};

Area AreaOf(const std::string& call) {
    for (std::size_t i = 1; i < call.size(); ++i) {
        if (!Digit(call[i]) || !Letter(call[i - 1])) continue;
        std::size_t first = i;
        while (first > 0 && Letter(call[first - 1])) --first;
        return {i, call.substr(first, i - first)};
    }
    return {};
}

// The entity's star at the callsign's call area, where it has one.
Place PlaceAtArea(int star, const std::string& call) {
    Place place = ReadStar(star);
    const Area area = AreaOf(call);
    if (area.at != std::string::npos)
        if (std::optional<Place> point = TableCallArea(star, area.letters, call[area.at] - '0')) {
            place.latitude = point->latitude;
            place.longitude = point->longitude;
        }
    return place;
}

// The star of the longest beginning of the text that is a main or listed
// prefix; each key space's mark takes one character of the key. 0 for none.
int LongestPrefix(const std::string& text) {
    for (std::size_t n = std::min<std::size_t>(text.size(), MaxKeyLength - 1); n > 0; --n)
        if (const int star = FindStarRecord(PrefixMark + text.substr(0, n))) return star;
    return 0;
}

StarResolution ResolveCallsign(const std::string& text, std::size_t width) {
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t slash = text.find('/', from);
        parts.push_back(text.substr(from, slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    std::vector<std::string> calls;
    int newDigit = -1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // A "/" with nothing after it at the end says nothing (DL1ABC/).
        if (part.empty() && i > 0 && i + 1 == parts.size()) continue;
        if (part.empty())
            return Refused("CAN`T: CALLSIGN with an empty part", "a callsign's part between \"/\" is empty");
        if (!LettersAndDigits(part)) return Unknown();
        if (part == "MM" || part == "AM")
            return Refused("CAN`T: /" + part + " has no place",
                           "a " + std::string(part == "MM" ? "maritime" : "aeronautical") + " mobile station (/" +
                               part + ") has no place on land");
        if (Ignored(part)) continue;
        // A number of two digits or more is an occasion, not a place (G0GDA/70).
        if (part.size() >= 2 && std::all_of(part.begin(), part.end(), Digit)) continue;
        if (part.size() == 1 && Digit(part[0])) {
            if (newDigit >= 0) return Refused("CAN`T: CALLSIGN of too many parts", "a callsign has one area digit");
            newDigit = part[0] - '0';
            continue;
        }
        calls.push_back(part);
    }
    if (calls.empty() || calls.size() > 2) {
        if (calls.size() > 2)
            return Refused("CAN`T: CALLSIGN of too many parts",
                           "a callsign has at most one part that names a place besides the call itself");
        return Unknown();
    }
    // Of two parts, the shorter names the place (DL/W1AW, W1AW/KH6); of two
    // alike in length, the one that is a prefix of the list (VP2E/W1AW).
    std::string call = calls[0], where;
    if (calls.size() == 2) {
        const std::string& a = calls[0];
        const std::string& b = calls[1];
        const auto isPrefix = [](const std::string& part) {
            return part.size() < MaxKeyLength && FindStarRecord(PrefixMark + part) != 0;
        };
        const bool aWhere = a.size() < b.size() || (a.size() == b.size() && (isPrefix(a) || !isPrefix(b)));
        where = aWhere ? a : b;
        call = aWhere ? b : a;
    }
    if (!HasDigit(call)) return Unknown();
    int star = 0;
    std::string areaCall;
    // A part that no prefix of the list begins names no place and says how
    // the station works (ES2ADF/C, LS8Y/Z): the call itself decides.
    if (!where.empty()) star = LongestPrefix(where);
    if (star != 0) {
        areaCall = where;
    } else {
        if (newDigit >= 0) {
            // W1AW/6 works from area 6: the callsign as if its digit were 6.
            const Area area = AreaOf(call);
            if (area.at != std::string::npos) call[area.at] = static_cast<char>('0' + newDigit);
            // A part of the text as a listed callsign; the whole text was
            // looked up as one already.
        } else if (const std::optional<int> listed = call == text ? std::nullopt : TableCallsign(call)) {
            star = *listed;
        }
        if (star == 0) star = LongestPrefix(call);
        areaCall = call;
    }
    if (star == 0) return Unknown();
    Place place = PlaceAtArea(star, areaCall);
    place.name = CallsignName(text, star, width, where);
    return Found(std::move(place));
}

}  // namespace

std::optional<Place> ParseLocator(std::string_view typed) {
    const std::string text = UpperCase(typed);
    if (text.size() < 4 || text.size() > 10 || text.size() % 2 != 0) return std::nullopt;
    // Each pair splits the cell of the pair before: fields of 20 x 10 degrees
    // (A-R), squares of a tenth (0-9), subsquares of a 24th (A-X), extended
    // squares of a tenth again (0-9), and a 24th once more (A-X).
    constexpr char First[] = {'A', '0', 'A', '0', 'A'};
    constexpr int Parts[] = {18, 10, 24, 10, 24};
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

StarResolution ResolveStarText(std::string_view typed, std::size_t nameWidth) {
    const std::string text = UpperCase(typed);
    if (text.empty()) return Unknown();
    // The callsign key spaces are reached only through the steps below.
    const bool marked = text[0] == PrefixMark || text[0] == CallsignMark;
    if (!marked && text.size() <= MaxKeyLength)
        if (std::optional<Place> star = LookUpStar(text)) return Found(std::move(*star));
    const bool locatorShaped = LocatorShaped(text);
    if (StarTableFault().empty()) {
        // One exact callsign of the list, of any length, before the locator
        // of the same spelling (RP70AB); then a full name.
        if (const std::optional<int> star = TableCallsign(text)) {
            Place place = text.find('/') == std::string::npos ? PlaceAtArea(*star, text) : ReadStar(*star);
            place.name = CallsignName(text, *star, nameWidth);
            return Found(std::move(place));
        }
        if (const std::optional<int> star = TableFullName(text)) return Found(ReadStar(*star));
    }
    // A longer text as it always was: its first 8 characters as a key.
    if (!marked && text.size() > MaxKeyLength)
        if (std::optional<Place> star = LookUpStar(text)) return Found(std::move(*star));
    if (locatorShaped) {
        if (std::optional<Place> square = ParseLocator(text)) {
            // A locator too long for the panel is named by the square it
            // lies in that fits: FN31PR12AB by FN31PR12 in the 320 layout.
            if (square->name.size() > nameWidth) square->name.resize(std::max<std::size_t>(4, nameWidth / 2 * 2));
            return Found(std::move(*square));
        }
        return LocatorRefusal(text);
    }
    const bool callsignLike =
        std::all_of(text.begin(), text.end(), [](char c) { return Letter(c) || Digit(c) || c == '/'; }) &&
        HasDigit(text);
    if (!callsignLike) return Unknown();
    if (!StarTableFault().empty())
        return Refused("CAN`T: star table damaged", "no callsign can be looked up: " + StarTableFault());
    return ResolveCallsign(text, nameWidth);
}

std::optional<Place> ResolveStar(std::string_view typed) { return ResolveStarText(typed).place; }

}  // namespace vespra
