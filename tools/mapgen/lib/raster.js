'use strict';
// Scanline rasterisation of longitude/latitude polygons onto the map grid.
//
// Polygons are treated as planar in (longitude, latitude), which is exact for
// this map: columns are linear in longitude and rows are a function of
// latitude alone. Two things in the source rings need care:
//  - rings that cross the 180-degree meridian jump by 360 degrees between two
//    neighbouring points; they are unwrapped so the longitudes run on, and
//    rasterised a second time shifted by 360 degrees;
//  - a ring that goes once round a pole (Antarctica) is closed through that
//    pole, so that the land south of its coast is inside.
// The fill rule is even-odd over all rings of a shape, so holes need no
// special treatment.

function unwrapRing(ring) {
  const out = [[ring[0][0], ring[0][1]]];
  let shift = 0;
  for (let i = 1; i < ring.length; i += 1) {
    const step = ring[i][0] - ring[i - 1][0];
    if (step > 180) shift -= 360;
    else if (step < -180) shift += 360;
    out.push([ring[i][0] + shift, ring[i][1]]);
  }
  return { points: out, winding: shift };
}

// Turns GeoJSON rings into a flat list of edges [x1, y1, x2, y2], already
// replicated so that every longitude in [-180, 180) is covered once.
function edgesOf(rings) {
  const edges = [];
  for (const ring of rings) {
    // Slivers that hug a pole (a by-product of cutting the data at the poles)
    // cover nothing that a map row can show.
    if (ring.every((p) => Math.abs(p[1]) > 89.9)) continue;
    const { points, winding } = unwrapRing(ring);
    if (winding !== 0) {
      const meanLat = points.reduce((s, p) => s + p[1], 0) / points.length;
      const pole = meanLat < 0 ? -90 : 90;
      const last = points[points.length - 1];
      points.push([last[0], pole], [points[0][0], pole], [points[0][0], points[0][1]]);
    }
    let minX = Infinity;
    let maxX = -Infinity;
    for (const p of points) {
      minX = Math.min(minX, p[0]);
      maxX = Math.max(maxX, p[0]);
    }
    for (let k = -1; k <= 1; k += 1) {
      const dx = 360 * k;
      if (maxX + dx < -180 || minX + dx >= 180) continue;
      for (let i = 1; i < points.length; i += 1) {
        const a = points[i - 1];
        const b = points[i];
        if (a[1] === b[1]) continue; // horizontal edges never cross a scanline
        edges.push([a[0] + dx, a[1], b[0] + dx, b[1]]);
      }
    }
  }
  return edges;
}

function ringsOfGeometry(geometry) {
  if (!geometry) return [];
  if (geometry.type === 'Polygon') return geometry.coordinates;
  if (geometry.type === 'MultiPolygon') return geometry.coordinates.flat();
  throw new Error(`unexpected geometry ${geometry.type}`);
}

// Samples: lons ascending in [-180, 180), lats any order.
// Calls visit(latIndex, lonIndex) for every sample point inside the shape.
function rasterise(edges, lats, lons, visit) {
  const crossings = [];
  for (let li = 0; li < lats.length; li += 1) {
    const y = lats[li];
    crossings.length = 0;
    for (const [x1, y1, x2, y2] of edges) {
      if ((y1 > y) !== (y2 > y)) crossings.push(x1 + ((y - y1) * (x2 - x1)) / (y2 - y1));
    }
    if (crossings.length === 0) continue;
    crossings.sort((a, b) => a - b);
    let c = 0;
    for (let xi = 0; xi < lons.length; xi += 1) {
      const x = lons[xi];
      while (c < crossings.length && crossings[c] < x) c += 1;
      if (c % 2 === 1) visit(li, xi);
    }
  }
}

module.exports = { edgesOf, ringsOfGeometry, rasterise };
