// The bytes of a compiled zone file (TZif): its numbers are big-endian.
// Read by the check of a file and by its rule after the last transition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vespra::civil {

// The four bytes at `at` as a big-endian number; the caller has checked
// that they lie inside `b`.
inline std::uint32_t Word(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

}  // namespace vespra::civil
