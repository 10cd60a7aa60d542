// The star lookup: a typed name's first 8 characters are its key in the index.
#include <array>
#include <cstddef>

#include "stars/stars.hpp"

namespace vespra {

namespace {

DataFile Data;
IndexFile Index;

// Star record: status word, name (length byte and 25 characters), latitude
// and longitude in whole degrees (16-bit signed, little-endian).
std::array<std::uint8_t, StarRecordLength> StarRecord{};

double DegreesAt(std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(StarRecord[at] | StarRecord[at + 1] << 8));
}

// A control byte (C0, DEL or C1) would reach the location panel and the
// transcript as it stands; a name holding one is damaged.
bool ControlByte(std::uint8_t b) { return b < 0x20 || (b >= 0x7F && b <= 0x9F); }

// A record is sound when its name length lies within the name field, the name
// holds no control byte and the position lies on the globe.
bool SoundRecord() {
    const std::size_t length = StarRecord[2];
    if (length > StarNameLength) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (ControlByte(StarRecord[3 + i])) return false;
    const double latitude = DegreesAt(28), longitude = DegreesAt(30);
    return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
}

}  // namespace

const DataFile& StarData() { return Data; }
const IndexFile& StarIndex() { return Index; }

bool OpenStarData(const std::string& name) {
    OpenDataFile(Data, name, StarRecordLength);
    return OpenResult();
}

bool OpenStarIndex(const std::string& name) {
    OpenKeyIndex(Index, name, MaxKeyLength, false);
    return OpenResult();
}

void CloseStarFiles() {
    dos::CloseRecordFile(Data.file);
    dos::CloseRecordFile(Index.file);
    ResetPageCache();
}

bool LookUpStarKey(std::string_view key, int& dataReference) { return LookUpKey(Index, key, dataReference); }

int FindStarRecord(std::string_view key) {
    int dataReference = 0;
    if (!LookUpStarKey(key.substr(0, MaxKeyLength), dataReference)) return 0;
    return dataReference;
}

Place ReadStar(int record) {
    ReadDataRecord(Data, record, StarRecord);
    if (!SoundRecord()) {
        ReportDamagedRecord(Data, record);
    }
    return Place{DegreesAt(28), DegreesAt(30),
                 std::string(reinterpret_cast<const char*>(&StarRecord[3]), StarRecord[2])};
}

std::optional<Place> LookUpStar(std::string_view typed) {
    const int record = FindStarRecord(typed);
    if (record == 0) return std::nullopt;
    return ReadStar(record);
}

}  // namespace vespra
