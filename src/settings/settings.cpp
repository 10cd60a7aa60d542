// The settings file: where it is, how it is read, and what each key takes.
#include "settings/settings.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "civil/civil.hpp"
#include "entry/entry.hpp"
#include "platform/host.hpp"
#include "platform/keyscript.hpp"
#include "stars/stars.hpp"

namespace vespra::settings {
namespace {

// The longest home a star prompt's field would take.
constexpr std::size_t HomeLength = 80;

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (Blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// A key as it is compared: lower case, blanks between words as one.
std::string KeyOf(std::string_view text) {
    std::string key;
    for (const char c : Trimmed(text)) {
        if (Blank(c)) {
            if (key.back() != ' ') key += ' ';
        } else {
            key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return key;
}

std::string Lower(std::string_view text) { return KeyOf(text); }

bool HasControlByte(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

std::string Quoted(std::string_view text) { return "\"" + host::EscapeControlBytes(text) + "\""; }

// What one key does with its value: nothing when it takes it, else what is
// wrong.
using Reader = std::string (*)(std::string_view value, Settings& s);

std::string OnOff(std::string_view value, bool& to) {
    const std::string v = Lower(value);
    if (v == "on") to = true;
    else if (v == "off") to = false;
    else return Quoted(value) + " is neither on nor off";
    return "";
}

std::string Zone(std::string_view value, std::string& to, const char* plain) {
    if (Lower(value) == plain) {
        to = plain == std::string_view("none") ? "" : plain;
        return "";
    }
    const civil::ZoneVerdict verdict = civil::CheckZone(value);
    if (verdict.fault == civil::ZoneFault::Unknown)
        return verdict.message + " (a zone such as Europe/London, or " + plain + ")";
    if (!verdict.Sound()) return verdict.message;
    to = std::string(value);
    return "";
}

// Whether a word is written as a figure: digits, signs and points, and
// perhaps one of N, S, E and W at the end.
bool Figures(std::string_view word) {
    if (!word.empty() && std::string_view("NSEWnsew").find(word.back()) != std::string_view::npos)
        word.remove_suffix(1);
    if (word.empty()) return false;
    for (const char c : word)
        if (std::string_view("0123456789+-.").find(c) == std::string_view::npos) return false;
    return true;
}

std::string Home(std::string_view value, Settings& s) {
    if (value.empty()) return "no home given";
    if (value.size() > HomeLength || HasControlByte(value))
        return Quoted(value) + " is no place: at most 80 characters, none of them a control character";
    s.home = std::string(value);
    s.homePlace.reset();
    if (auto locator = ParseLocator(value)) {
        s.homePlace = locator;
        return "";
    }
    // Two words of figures (digits, a sign, a point, and perhaps N, S, E or
    // W at the end), a comma between them too: a latitude and a longitude as
    // the dialogs take them (40.7N 74W, or 40.7 -74). Anything else, 4U1ITU
    // or 9A1A too, is a star or a callsign, looked up where it is used.
    std::string pair(value);
    for (char& c : pair)
        if (c == ',') c = ' ';
    const std::string_view words = Trimmed(pair);
    const std::size_t gap = words.find_first_of(" \t");
    if (gap == std::string_view::npos) return "";
    const std::string_view first = words.substr(0, gap), second = Trimmed(words.substr(gap));
    if (!Figures(first) || !Figures(second)) return "";
    const auto latitude = ParseLatitude(first);
    const auto longitude = ParseLongitude(second);
    if (!latitude || !longitude)
        return Quoted(value) + " is no latitude and longitude (such as 40.7N 74W, or 40.7 -74)";
    s.homePlace = Place{*latitude, *longitude, "HOME"};
    return "";
}

std::string Edge(std::string_view value, NightEdge& to) {
    struct Name {
        const char* name;
        NightEdge edge;
    };
    static constexpr Name Names[] = {{"horizon", NightEdge::Horizon},
                                     {"civil", NightEdge::Civil},
                                     {"nautical", NightEdge::Nautical},
                                     {"astronomical", NightEdge::Astronomical}};
    const std::string v = Lower(value);
    for (const Name& n : Names)
        if (v == n.name) {
            to = n.edge;
            return "";
        }
    return Quoted(value) + " is none of horizon, civil, nautical and astronomical";
}

struct Key {
    const char* name;
    Reader read;
};

// clang-format off
const Key Keys[] = {
    {"home",           Home},
    {"short path",     [](std::string_view v, Settings& s) { return OnOff(v, s.shortPath); }},
    {"long path",      [](std::string_view v, Settings& s) { return OnOff(v, s.longPath); }},
    {"zone times",     [](std::string_view v, Settings& s) { return OnOff(v, s.zoneTimes); }},
    {"sun times",      [](std::string_view v, Settings& s) { return OnOff(v, s.sunTimes); }},
    {"muf bands",      [](std::string_view v, Settings& s) { return OnOff(v, s.mufBands); }},
    {"units",          [](std::string_view v, Settings& s) -> std::string {
                           const std::string u = Lower(v);
                           if (u == "km") s.units = Units::Kilometres;
                           else if (u == "mi") s.units = Units::Miles;
                           else return Quoted(v) + " is neither km nor mi";
                           return ""; }},
    {"zone 1",         [](std::string_view v, Settings& s) { return Zone(v, s.markZones[1], "auto"); }},
    {"zone 2",         [](std::string_view v, Settings& s) { return Zone(v, s.markZones[2], "auto"); }},
    {"zone 3",         [](std::string_view v, Settings& s) { return Zone(v, s.markZones[3], "auto"); }},
    {"clock zone",     [](std::string_view v, Settings& s) { return Zone(v, s.clockZone, "none"); }},
    {"solar",          [](std::string_view v, Settings& s) -> std::string {
                           const auto number = ParseSunspot(v);
                           if (!number) return Quoted(v) + " is no sunspot number (0 to 250, 0N to 250N)"
                                                           " or solar flux (66F to 245F)";
                           s.sunspotNumber = number;
                           return ""; }},
    {"display extras", [](std::string_view v, Settings& s) { return OnOff(v, s.displayExtras); }},
    {"night edge",     [](std::string_view v, Settings& s) { return Edge(v, s.nightEdge); }},
    {"twilight bands", [](std::string_view v, Settings& s) { return OnOff(v, s.twilightBands); }},
    {"moon",           [](std::string_view v, Settings& s) { return OnOff(v, s.moon); }},
    {"whole window",   [](std::string_view v, Settings& s) { return OnOff(v, s.wholeWindow); }},
};
// clang-format on

std::string KeyList() {
    std::string list;
    for (const Key& k : Keys) list += std::string(list.empty() ? "" : ", ") + k.name;
    return list;
}

}  // namespace

SettingsAnswer ParseSettings(std::string_view text, std::string_view fileName) {
    Settings s;
    std::map<std::string, long, std::less<>> seen;  // each key given, and its line
    const std::string file = host::EscapeControlBytes(fileName);
    long number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = Trimmed(text.substr(at, end - at));
        at = end + 1;
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::string where = file + ":" + std::to_string(number) + ": ";
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return {std::nullopt, where + Quoted(line) + ": no \"=\" (a line is key = value)"};
        const std::string key = KeyOf(line.substr(0, eq));
        const std::string_view value = Trimmed(line.substr(eq + 1));
        if (key.empty()) return {std::nullopt, where + "no key before \"=\""};
        const std::string shown = host::EscapeControlBytes(key) + ": ";
        const Key* found = nullptr;
        for (const Key& k : Keys)
            if (key == k.name) found = &k;
        if (!found) return {std::nullopt, where + shown + "unknown key (the keys: " + KeyList() + ")"};
        if (auto before = seen.find(key); before != seen.end())
            return {std::nullopt, where + shown + "given twice (first on line " + std::to_string(before->second) + ")"};
        seen.emplace(key, number);
        if (std::string fault = found->read(value, s); !fault.empty()) return {std::nullopt, where + shown + fault};
    }
    return {s, ""};
}

std::string SettingsPath() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::string(config) + "/vespra/settings";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/vespra/settings";
    return "";
}

SettingsAnswer ReadSettings(const std::string& path, bool named) {
    struct stat st {};
    if (!named && (path.empty() || (stat(path.c_str(), &st) != 0 && errno == ENOENT))) return {Settings{}, ""};
    std::string text, error;
    if (!host::ReadKeyScriptFile(path, text, error, true))
        return {std::nullopt, host::EscapeControlBytes(path) + ": " + error};
    return ParseSettings(text, path);
}

}  // namespace vespra::settings
