// The time zone of a position, offline: the zone table of the data disk
// (ZONES.DAT, made by tools/zones from public time-zone boundaries) gives the
// IANA zone of every point on land or in a country's waters; elsewhere a
// point is at sea and gets the nautical zone of its longitude.
//
// The table is read whole and checked once: every count, offset, cell and
// zone number in it is checked before any look-up, so a damaged file is
// refused with a fault saying why and never gives an answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vespra {

struct ZoneAnswer {
    std::string zone;    // an IANA name: "America/New_York", "Etc/GMT+5"
    bool atSea = false;  // no zone's area holds the point: the nautical zone
};

// A checked zone table, a plain value.
class ZoneTable {
public:
    const std::vector<std::string>& Names() const { return names_; }

private:
    friend struct ZoneTableReader;
    std::vector<std::string> names_;    // zone n at n - 1
    std::vector<std::uint32_t> cells_;  // four children a cell
    std::vector<std::uint8_t> pictures_;
};

// What reading a table gave: the table, or why not.
struct ZoneTableRead {
    std::optional<ZoneTable> table;
    std::string fault;  // empty when the table was read
};

// Reads and checks a table's bytes.
ZoneTableRead ReadZoneTable(std::string_view bytes);

// The zone at a position (degrees, north and east positive). A longitude
// beyond a half turn is taken round the globe, a latitude beyond a pole as
// the pole; nothing for a position that is not a number.
std::optional<ZoneAnswer> LookUpZone(const ZoneTable& table, double latitude, double longitude);

// The nautical zone of a longitude: 15 degrees a zone centred on Greenwich,
// named as IANA does (west of Greenwich is Etc/GMT+N, east Etc/GMT-N).
std::string NauticalZone(double longitude);

// The data disk's table, owned here: LoadZoneTable names its file
// ("A:ZONES.DAT", as DataDiskFile gives it); it is read at the first look-up
// that needs it. ZoneTableFault says why there is no table ("no A:ZONES.DAT
// file", "A:ZONES.DAT is damaged: ..."), empty when there is one.
void LoadZoneTable(const std::string& name);
const std::string& ZoneTableFault();
// The zone at a position through the loaded table; nothing when there is no
// table (ZoneTableFault says why) or the position is not a number.
std::optional<ZoneAnswer> ZoneAt(double latitude, double longitude);

}  // namespace vespra
