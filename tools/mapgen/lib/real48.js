'use strict';
// Six-byte real numbers as stored in LATITUDE.DAT.
//
// byte 0     exponent, biased by 129; 0 means the value is 0
// bytes 1..5 39-bit fraction, least significant byte first, in the low 39 bits
// bit 7 of byte 5: sign
// value = (-1)^sign * (1 + fraction / 2^39) * 2^(exponent - 129)

const FRACTION_BITS = 39;
const FRACTION_SCALE = 2 ** FRACTION_BITS;

function encode(value) {
  const out = Buffer.alloc(6);
  if (!Number.isFinite(value)) throw new RangeError(`cannot encode ${value}`);
  if (value === 0) return out;
  const negative = value < 0;
  let m = Math.abs(value);
  let e = 0;
  // Scaling by two is exact, so this finds the exponent without rounding.
  while (m >= 2) { m /= 2; e += 1; }
  while (m < 1) { m *= 2; e -= 1; }
  let fraction = Math.round((m - 1) * FRACTION_SCALE);
  if (fraction === FRACTION_SCALE) { fraction = 0; e += 1; }
  const biased = e + 129;
  if (biased < 1 || biased > 255) throw new RangeError(`${value} is outside the six-byte range`);
  out[0] = biased;
  let rest = fraction;
  for (let i = 1; i <= 5; i += 1) {
    out[i] = rest % 256;
    rest = Math.floor(rest / 256);
  }
  if (negative) out[5] |= 0x80;
  return out;
}

function decode(bytes) {
  if (bytes[0] === 0) return 0;
  let fraction = bytes[5] & 0x7f;
  for (let i = 4; i >= 1; i -= 1) fraction = fraction * 256 + bytes[i];
  const magnitude = (1 + fraction / FRACTION_SCALE) * 2 ** (bytes[0] - 129);
  return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

module.exports = { encode, decode };
