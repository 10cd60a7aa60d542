// The display device: from the command tail, else from the detected hardware.
#include <array>
#include <cctype>

#include "shell/shell.hpp"
#include "text/text.hpp"

namespace vespra {
namespace {

// Finds a 16-bit device code in one of two ways: from "/" options in the command tail, looked up
// in a table of letters, or from a mask of hardware bits, tested in a fixed order. Either way, 0
// means that nothing matched. KitErrorText stands apart and words a kit status.
struct DeviceOption {
    char letter;
    std::uint16_t plain;
    std::array<std::uint16_t, 10> withDigit;  // index 1..9; 0 = not listed
};

// Letters must be upper case, since the tail is raised before the lookup. Digits left out are
// filled with 0 and fall back to the plain code.
constexpr std::array<DeviceOption, 15> DeviceOptions{{
    {'A', 0x0080, {0, 0x0080, 0x0081, 0x0082}},
    {'C', 0x0006, {0, 0x0006, 0x0004}},
    {'D', 0x0020, {0, 0x0020, 0x0021}},
    {'E', 0x0210, {0, 0x0200, 0x0220, 0x0210, 0x0230, 0x0232, 0x0231, 0x0233, 0x0234}},
    {'G', 0x0002, {}},
    {'H', 0x0008, {}},
    {'J', 0x0273, {0, 0x0273, 0x0263}},
    {'L', 0x0204, {}},
    {'O', 0x4000, {}},
    {'S', 0x0100, {0, 0x0100, 0x0101, 0x0102, 0, 0x0180}},
    {'T', 0x0010, {0, 0x0010, 0x0011, 0x0013, 0x0014, 0x0012}},
    {'U', 0x0208, {0, 0x0208, 0x0209, 0x020A, 0x020B, 0, 0, 0x0205, 0x0206, 0x0202}},
    {'V', 0x0400, {0, 0x0400, 0x0401}},
    {'W', 0x0042, {0, 0x0042, 0x0041, 0x0040}},
    {'X', 0x0800, {0, 0x0800, 0x0801}},
}};

}  // namespace

std::uint16_t DeviceCodeFromCommandLine(const std::string& commandTail) {
    std::string s = commandTail;
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::uint16_t code = 0;
    if (s.empty() || s.size() > 126) return code;
    // Positions 1 to length - 1: a "/" in the last position has no letter after it.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        // The scan runs on after a match, so the last known option wins: "/C /V:1" gives 0x0401.
        if (s[i] != '/') continue;
        for (const DeviceOption& option : DeviceOptions) {
            if (option.letter != s[i + 1]) continue;
            code = option.plain;
            // Just one digit is read: "/E:4" gives 0x0230, and "/E:12" counts as "/E:1". "/S:4" is
            // listed as 0 and keeps 0x0100.
            if (i + 3 < s.size() && s[i + 2] == ':' && s[i + 3] >= '1' && s[i + 3] <= '9') {
                std::uint16_t listed = option.withDigit[static_cast<std::size_t>(s[i + 3] - '0')];
                if (listed) code = listed;
            }
        }
    }
    return code;
}

// Several bits may be set and the first test that fits decides, so the order is part of the
// result: 0x0006 gives 0x0004, never 0x0002.
std::uint16_t DeviceCodeFromMask(std::uint16_t m) {
    auto both = [m](std::uint16_t bits) { return (m & bits) == bits; };
    // Needs 0x0010 set and 0x0020 clear for 0x0200: mask 0x0218 gives 0x0200, 0x0238 gives 0x0220.
    auto colourOrMono = [m]() -> std::uint16_t { return (m & 0x0030) == 0x0010 ? 0x0200 : 0x0220; };
    if (both(0x0208)) return colourOrMono();
    if (both(0x0204)) return colourOrMono();
    if (m & 0x0200) {
        if (m & 0x0100) return (m & 0x0010) ? 0x0233 : 0x0232;
        return colourOrMono();
    }
    if (m & 0x0080) return (m & 0x0001) ? 0x0082 : 0x0080;
    if (m & 0x4000) return 0x4000;
    if (m & 0x0004) return 0x0004;
    if (m & 0x0008) return 0x0008;
    if (m & 0x0010) return 0x0012;
    if (m & 0x0400) return 0x0400;
    if (m & 0x2000) return 0x2000;
    if (m & 0x0100) return 0x0101;
    if (m & 0x0800) return (m & 0x0001) ? 0x0801 : 0x0800;
    if (m & 0x0020) return 0x0020;
    if (m & 0x0040) return 0x0042;
    if (m & 0x0002) return 0x0002;
    return 0;
}

std::string KitErrorText(std::uint16_t status) {
    // A status below 128 yields no text, even if it is not zero. 385 is 3 * 128 + 1: error 1 in 3.
    if (status / 128 == 0) return "";
    return "MW Error=" + IntegerText(status % 128) + "in" + IntegerText(status / 128);
}

}  // namespace vespra
