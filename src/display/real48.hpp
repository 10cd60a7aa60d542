#pragma once

#include <cstdint>

namespace vespra {

// Six-byte real numbers, the format of the latitude table file.
//
//   byte 0      exponent e, biased by 129; e = 0 means the value 0
//   bytes 1..5  39-bit fraction f, least significant byte first, in the low
//               39 bits
//   bit 7 of byte 5: sign
//
//   value = (-1)^sign * (1 + f / 2^39) * 2^(e - 129)
//
// The representable magnitudes run from 2^-128 to (2 - 2^-39) * 2^126, with
// 40 significant bits, so every six-byte real converts to a double exactly.

// Decodes six bytes. An exponent byte of 0 gives 0.0 whatever the other bytes
// hold.
double Real48ToDouble(const std::uint8_t bytes[6]);

// Encodes a double, rounding to the nearest six-byte real (halves away from
// zero). Out of range values are clamped:
//  - 0, -0 and NaN give six zero bytes (the format has no NaN);
//  - magnitudes above the largest six-byte real, infinities included, give the
//    largest one with the value's sign;
//  - magnitudes that round to less than 2^-128 give zero.
void DoubleToReal48(double value, std::uint8_t bytes[6]);

}  // namespace vespra
