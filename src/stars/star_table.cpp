// The star table beside the index (RUDEZOD.TAB): exact callsigns of any
// length, full names, short names and the call areas of the large entities.
// It is text, read whole at the first look-up that needs it and checked line
// by line; a table that is missing or fails a check is not used at all, and
// the fault says why.
#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "stars/stars.hpp"

namespace vespra {

namespace {

constexpr std::size_t TableBytesMax = 16u << 20;
constexpr std::size_t TextMax = 80;
constexpr std::size_t ShortNameMax = 15;

struct CallArea {
    int star = 0;
    std::string letters;  // "*" for any
    int digit = 0;
    double latitude = 0, longitude = 0;
};

struct Table {
    std::vector<std::string> shortNames;  // star n at n - 1
    std::vector<std::pair<std::string, int>> calls, names;
    std::vector<CallArea> areas;
    std::string fault = "no star table";
};

Table Loaded;
// The table's file name, read at the first look-up that needs it, so a run
// that never looks beyond the keys never reads it; empty once read.
std::string Pending;

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

// A whole number of at most 6 digits and a sign within the bounds.
bool Number(std::string_view text, int low, int high, int& value) {
    if (text.empty() || text.size() > 7) return false;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && value >= low && value <= high;
}

bool AllOf(std::string_view text, std::size_t most, bool (*accepts)(char)) {
    return !text.empty() && text.size() <= most && std::all_of(text.begin(), text.end(), accepts);
}

bool CallChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'; }
bool NameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ' ';
}
bool LetterChar(char c) { return c >= 'A' && c <= 'Z'; }
bool Printable(char c) { return c >= 0x20 && c <= 0x7E; }

// Reads the table's lines into the table; the first fault found, or empty.
std::string Parse(const std::string& bytes, Table& table) {
    const int starCount = static_cast<int>(std::min<long>(StarData().recordCount - 1, MaxPageNumber));
    std::size_t at = 0;
    int lineNumber = 0;
    char lastKind = 'E';
    std::string_view previous;
    const std::string kinds = "ECNA";
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (end == std::string::npos) return where + "no line end";
        const std::string_view line(bytes.data() + at, end - at);
        at = end + 1;
        if (lineNumber == 1) {
            if (line != "RUDEZOD.TAB 1") return where + "not a star table of this program";
            continue;
        }
        const std::vector<std::string_view> f = Fields(line);
        if (f[0].size() != 1 || kinds.find(f[0][0]) == std::string::npos) return where + "unknown kind of line";
        const char kind = f[0][0];
        if (kinds.find(kind) < kinds.find(lastKind)) return where + "out of order";
        if (kind != lastKind) previous = {};
        lastKind = kind;
        int star = 0;
        if (kind == 'E') {
            if (f.size() != 3 || !Number(f[1], 1, starCount, star) ||
                star != static_cast<int>(table.shortNames.size()) + 1 || f[2].size() > ShortNameMax ||
                !std::all_of(f[2].begin(), f[2].end(), Printable))
                return where + "an entity line is damaged";
            table.shortNames.emplace_back(f[2]);
            continue;
        }
        const int entities = static_cast<int>(table.shortNames.size());
        if (kind == 'C' || kind == 'N') {
            if (f.size() != 3 || !AllOf(f[1], TextMax, kind == 'C' ? CallChar : NameChar) ||
                !Number(f[2], 1, entities, star))
                return where + (kind == 'C' ? "a callsign line is damaged" : "a name line is damaged");
            if (!previous.empty() && !(previous < f[1])) return where + "out of order";
            previous = f[1];
            (kind == 'C' ? table.calls : table.names).emplace_back(std::string(f[1]), star);
            continue;
        }
        CallArea area;
        int latitude = 0, longitude = 0;
        if (f.size() != 6 || !Number(f[1], 1, entities, area.star) || (f[2] != "*" && !AllOf(f[2], 8, LetterChar)) ||
            !Number(f[3], 0, 9, area.digit) || !Number(f[4], -9000, 9000, latitude) ||
            !Number(f[5], -18000, 18000, longitude))
            return where + "a call area line is damaged";
        area.letters = std::string(f[2]);
        area.latitude = latitude / 100.0;
        area.longitude = longitude / 100.0;
        table.areas.push_back(std::move(area));
    }
    if (lineNumber == 0) return "empty";
    if (table.shortNames.empty()) return "no entities";
    return {};
}

std::optional<int> Find(const std::vector<std::pair<std::string, int>>& list, std::string_view text) {
    const auto it =
        std::lower_bound(list.begin(), list.end(), text,
                         [](const std::pair<std::string, int>& e, std::string_view t) { return e.first < t; });
    if (it == list.end() || it->first != text) return std::nullopt;
    return it->second;
}

void ReadPendingTable() {
    if (Pending.empty()) return;
    const std::string name = std::move(Pending);
    Pending.clear();
    Loaded = Table{};
    std::string path;
    if (dos::ResolveName(name, path) != dos::NameFound::Present) {
        Loaded.fault = "no " + name + " file";
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Loaded.fault = "no " + name + " file";
        return;
    }
    std::string bytes;
    {
        std::vector<char> buffer(64 * 1024);
        while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || file.gcount() > 0) {
            bytes.append(buffer.data(), static_cast<std::size_t>(file.gcount()));
            if (bytes.size() > TableBytesMax) break;
        }
    }
    if (bytes.size() > TableBytesMax) {
        Loaded.fault = name + " is damaged: larger than 16 MiB";
        return;
    }
    if (!file.eof()) {
        Loaded.fault = name + " cannot be read";
        return;
    }
    Table table;
    const std::string fault = Parse(bytes, table);
    if (!fault.empty()) {
        Loaded.fault = name + " is damaged: " + fault;
        return;
    }
    Loaded = std::move(table);
    Loaded.fault.clear();
}

}  // namespace

void LoadStarTable(const std::string& name) {
    Loaded = Table{};
    Pending = name;
}

const std::string& StarTableFault() {
    ReadPendingTable();
    return Loaded.fault;
}

std::optional<int> TableCallsign(std::string_view call) {
    ReadPendingTable();
    return Find(Loaded.calls, call);
}

std::optional<int> TableFullName(std::string_view name) {
    ReadPendingTable();
    return Find(Loaded.names, name);
}

std::string TableShortName(int star) {
    ReadPendingTable();
    if (star < 1 || star > static_cast<int>(Loaded.shortNames.size())) return {};
    return Loaded.shortNames[static_cast<std::size_t>(star - 1)];
}

std::optional<Place> TableCallArea(int star, std::string_view letters, int digit) {
    ReadPendingTable();
    const CallArea* any = nullptr;
    for (const CallArea& a : Loaded.areas) {
        if (a.star != star || a.digit != digit) continue;
        if (a.letters == letters) return Place{a.latitude, a.longitude, {}};
        if (a.letters == "*") any = &a;
    }
    if (!any) return std::nullopt;
    return Place{any->latitude, any->longitude, {}};
}

}  // namespace vespra
