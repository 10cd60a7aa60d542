// The star lookup: a typed name's first 8 characters are its key in the index.
#include <algorithm>
#include <array>
#include <cstddef>

#include "screen/screen.hpp"
#include "stars/stars.hpp"

namespace vespra {

DataFile StarData;
IndexFile StarIndex;

namespace {

// Star record: status word, name (length byte and 25 characters), latitude
// and longitude in whole degrees (16-bit signed, little-endian).
std::array<std::uint8_t, StarRecordLength> StarRecord{};

double DegreesAt(std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(StarRecord[at] | StarRecord[at + 1] << 8));
}

}  // namespace

void LookUpStar(double& latitude, double& longitude, std::string& name) {
    int dataReference = 0;
    if (!LookUpKey(StarIndex, std::string_view(name).substr(0, MaxKeyLength), dataReference)) {
        InvalidFlag = true;
        return;
    }
    InvalidFlag = false;
    ReadRecord(StarData, dataReference, StarRecord);
    latitude = DegreesAt(28);
    longitude = DegreesAt(30);
    // A length byte beyond the name field is cut to the field.
    const std::size_t length = std::min<std::size_t>(StarRecord[2], StarNameLength);
    name.assign(reinterpret_cast<const char*>(&StarRecord[3]), length);
}

}  // namespace vespra
