/*
 * Converts between doubles and six-byte reals. Byte 0 holds the exponent plus 129, and bytes 1 to
 * 5 hold a 39-bit fraction, low byte first, with the sign in the top bit of byte 5. The mantissa's
 * leading 1 is implied, not stored, so exponent byte 0 is free to mean zero.
 */
#include "display/real48.hpp"

#include <cmath>

namespace vespra {

namespace {

constexpr int kFractionBits = 39;
constexpr int kExponentBias = 129;
constexpr std::uint64_t kFractionOne = std::uint64_t{1} << kFractionBits;
constexpr std::uint8_t kSignBit = 0x80;

void Store(int biasedExponent, std::uint64_t fraction, bool negative, std::uint8_t bytes[6]) {
    bytes[0] = static_cast<std::uint8_t>(biasedExponent);
    for (int i = 1; i <= 5; ++i) {
        bytes[i] = static_cast<std::uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    if (negative) bytes[5] = static_cast<std::uint8_t>(bytes[5] | kSignBit);
}

}  // namespace

double Real48ToDouble(const std::uint8_t bytes[6]) {
    if (bytes[0] == 0) return 0.0;
    std::uint64_t fraction = bytes[5] & 0x7F;
    for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
    const double mantissa = 1.0 + std::ldexp(static_cast<double>(fraction), -kFractionBits);
    // For example, 90.0 is 1.40625 * 2^6, stored with exponent byte 135.
    const double magnitude = std::ldexp(mantissa, bytes[0] - kExponentBias);
    return (bytes[5] & kSignBit) ? -magnitude : magnitude;
}

void DoubleToReal48(double value, std::uint8_t bytes[6]) {
    // Zero goes in first, so NaN, zero and magnitudes too small for exponent byte 1 all leave it
    // standing.
    Store(0, 0, false, bytes);
    if (std::isnan(value) || value == 0.0) return;

    const bool negative = std::signbit(value);
    if (std::isinf(value)) {
        Store(255, kFractionOne - 1, negative, bytes);
        return;
    }

    int exponent = 0;
    // |value| = m * 2^exponent with m in [0.5, 1), so 2m is the mantissa 1.f.
    const double m = std::frexp(std::fabs(value), &exponent);
    --exponent;
    // 2m - 1 and the scaling by 2^39 are exact; only the rounding loses bits.
    auto fraction = static_cast<std::uint64_t>(std::round(std::ldexp(2.0 * m - 1.0, kFractionBits)));
    // Rounding up can reach 2^39, a bit that Store would put on the sign; it becomes fraction 0,
    // one exponent higher.
    if (fraction == kFractionOne) {
        fraction = 0;
        ++exponent;
    }

    const int biased = exponent + kExponentBias;
    if (biased > 255) {
        Store(255, kFractionOne - 1, negative, bytes);
    } else if (biased >= 1) {
        Store(biased, fraction, negative, bytes);
    }
}

}  // namespace vespra
