'use strict';
// The vertical projection: which latitude each map row shows.
//
// The map has 155 rows in the 320 layout. The latitude labels beside the map
// sit on fixed rows, so those rows must show exactly the labelled latitudes;
// between them the latitude follows a monotone cubic (Fritsch-Carlson) through
// the anchors, which gives a smooth, strictly descending scale without the kinks
// of straight segments.
//
// Rows are measured with a real coordinate y: row r of the 320 layout is the
// band y in [r - 0.5, r + 0.5] and shows latitudeAt(r). Row k of the 640 layout
// is the band y in [k/2, (k+1)/2], so rows 2r-1 and 2r are the north and south
// halves of 320-row r.

const ROWS = 155;

const ANCHORS = [
  [1, 90], [23, 75], [38, 60], [50, 45], [60, 30], [69, 15], [78, 0],
  [87, -15], [96, -30], [106, -45], [118, -60], [133, -75], [155, -90],
];

function pchipSlopes(xs, ys) {
  const n = xs.length;
  const h = [];
  const delta = [];
  for (let i = 0; i < n - 1; i += 1) {
    h.push(xs[i + 1] - xs[i]);
    delta.push((ys[i + 1] - ys[i]) / h[i]);
  }
  const d = new Array(n).fill(0);
  for (let i = 1; i < n - 1; i += 1) {
    if (delta[i - 1] * delta[i] > 0) {
      // Weighted harmonic mean (Fritsch and Butland).
      const w1 = 2 * h[i] + h[i - 1];
      const w2 = h[i] + 2 * h[i - 1];
      d[i] = (w1 + w2) / (w1 / delta[i - 1] + w2 / delta[i]);
    }
  }
  const endSlope = (h0, h1, d0, d1) => {
    let s = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
    if (Math.sign(s) !== Math.sign(d0)) s = 0;
    else if (Math.sign(d0) !== Math.sign(d1) && Math.abs(s) > Math.abs(3 * d0)) s = 3 * d0;
    return s;
  };
  d[0] = endSlope(h[0], h[1], delta[0], delta[1]);
  d[n - 1] = endSlope(h[n - 2], h[n - 3], delta[n - 2], delta[n - 3]);
  return d;
}

const XS = ANCHORS.map((a) => a[0]);
const YS = ANCHORS.map((a) => a[1]);
const SLOPES = pchipSlopes(XS, YS);

// Latitude shown at row coordinate y (1 = top row, 155 = bottom row).
function latitudeAt(y) {
  if (y <= XS[0]) return YS[0];
  if (y >= XS[XS.length - 1]) return YS[YS.length - 1];
  let i = 0;
  while (y > XS[i + 1]) i += 1;
  const h = XS[i + 1] - XS[i];
  const t = (y - XS[i]) / h;
  const t2 = t * t;
  const t3 = t2 * t;
  const h00 = 2 * t3 - 3 * t2 + 1;
  const h10 = t3 - 2 * t2 + t;
  const h01 = -2 * t3 + 3 * t2;
  const h11 = t3 - t2;
  return h00 * YS[i] + h10 * h * SLOPES[i] + h01 * YS[i + 1] + h11 * h * SLOPES[i + 1];
}

// The 155 latitudes of LATITUDE.DAT, row 1 first. Anchor rows are exact.
function latitudeTable() {
  const table = [];
  for (let r = 1; r <= ROWS; r += 1) table.push(latitudeAt(r));
  for (const [row, lat] of ANCHORS) table[row - 1] = lat;
  return table;
}

module.exports = { ROWS, ANCHORS, latitudeAt, latitudeTable };
