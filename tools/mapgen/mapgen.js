#!/usr/bin/env node
'use strict';
// Writes the world map tables MAPVALC.321 and MAPVALC.641 and the latitude
// table LATITUDE.DAT into the directory given on the command line.
//
// Source: Natural Earth 1:50m admin-0 countries and the land merged from them,
// as TopoJSON from the world-atlas package.
//
// Pixel values: 3 land, 0 sea, 2 coastline (and, in the 640 layout, borders
// between countries).

const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');
const world = require('world-atlas/countries-50m.json');

const latitudes = require('./lib/latitudes');
const real48 = require('./lib/real48');
const { edgesOf, ringsOfGeometry, rasterise } = require('./lib/raster');

const SEA = 0;
const COAST = 2;
const LAND = 3;

// Sub-samples per pixel along each axis; a pixel is land when at least half of
// its S*S samples are.
const S = 8;
const LAND_SHARE = 0.5;
// Islands smaller than half a pixel would vanish altogether; a pixel that is
// at least this much land and has no land pixel around it is kept as land.
const ISLAND_SHARE = 0.2;

// Both layouts are described in 320-layout units: u is the column coordinate
// (column c of the 320 layout is u in [c, c+1), longitude -180 + u * 360/212,
// so that column 106 starts at Greenwich and column 212 holds 180 degrees to
// 178.3 W), y the row coordinate (row r is y in [r - 0.5, r + 0.5]).
const LAYOUTS = [
  {
    file: 'MAPVALC.321', width: 212, height: 155, borders: false,
    colBand: (c) => [c, c + 1],
    rowBand: (r) => [r - 0.5, r + 0.5],
  },
  {
    file: 'MAPVALC.641', width: 424, height: 310, borders: true,
    colBand: (c) => [(c + 1) / 2, (c + 2) / 2],
    rowBand: (r) => [r / 2, (r + 1) / 2],
  },
];

const DEGREES_PER_COLUMN = 360 / 212;

function wrapLongitude(lon) {
  let x = lon;
  while (x >= 180) x -= 360;
  while (x < -180) x += 360;
  return x;
}

// Sample longitudes in ascending order with the (0-based) column of each.
function lonSamples(layout) {
  const samples = [];
  for (let c = 1; c <= layout.width; c += 1) {
    const [u0, u1] = layout.colBand(c);
    for (let i = 0; i < S; i += 1) {
      const u = u0 + ((u1 - u0) * (i + 0.5)) / S;
      samples.push({ lon: wrapLongitude(-180 + u * DEGREES_PER_COLUMN), col: c - 1 });
    }
  }
  samples.sort((a, b) => a.lon - b.lon || a.col - b.col);
  return samples;
}

function latSamples(layout) {
  const samples = [];
  for (let r = 1; r <= layout.height; r += 1) {
    const [y0, y1] = layout.rowBand(r);
    for (let i = 0; i < S; i += 1) {
      samples.push({ lat: latitudes.latitudeAt(y0 + ((y1 - y0) * (i + 0.5)) / S), row: r - 1 });
    }
  }
  return samples;
}

// Number of samples inside the shape, per pixel (row-major, 0-based).
function coverage(edges, layout, lats, lons) {
  const counts = new Uint16Array(layout.width * layout.height);
  rasterise(edges, lats.map((s) => s.lat), lons.map((s) => s.lon), (li, xi) => {
    counts[lats[li].row * layout.width + lons[xi].col] += 1;
  });
  return counts;
}

function buildPixels(layout, landEdges, countries) {
  const { width, height } = layout;
  const lats = latSamples(layout);
  const lons = lonSamples(layout);
  const landCounts = coverage(landEdges, layout, lats, lons);
  const pixels = new Uint8Array(width * height);
  for (let i = 0; i < pixels.length; i += 1) {
    pixels[i] = landCounts[i] >= LAND_SHARE * S * S ? LAND : SEA;
  }
  const islands = [];
  for (let r = 0; r < height; r += 1) {
    for (let c = 0; c < width; c += 1) {
      if (pixels[r * width + c] === LAND || landCounts[r * width + c] < ISLAND_SHARE * S * S) continue;
      let alone = true;
      for (let dr = -1; dr <= 1 && alone; dr += 1) {
        for (let dc = -1; dc <= 1; dc += 1) {
          const rr = r + dr;
          if (rr >= 0 && rr < height && pixels[rr * width + ((c + dc + width) % width)] === LAND) alone = false;
        }
      }
      if (alone) islands.push(r * width + c);
    }
  }
  for (const i of islands) pixels[i] = LAND;

  const at = (r, c) => pixels[r * width + ((c + width) % width)];
  const isSea = (r, c) => r >= 0 && r < height && at(r, c) === SEA;

  // Coastline: land with sea beside, above or below it. The map wraps east-west.
  const coast = new Uint8Array(width * height);
  for (let r = 0; r < height; r += 1) {
    for (let c = 0; c < width; c += 1) {
      if (at(r, c) !== LAND) continue;
      if (isSea(r, c - 1) || isSea(r, c + 1) || isSea(r - 1, c) || isSea(r + 1, c)) {
        coast[r * width + c] = 1;
      }
    }
  }

  if (layout.borders) {
    // Each land pixel belongs to the country that covers most of it; a pixel
    // whose right or lower neighbour belongs to another country is drawn as
    // border, which gives lines one pixel wide.
    const best = new Uint16Array(width * height);
    const owner = new Int16Array(width * height).fill(-1);
    countries.forEach((edges, id) => {
      const counts = coverage(edges, layout, lats, lons);
      for (let i = 0; i < counts.length; i += 1) {
        if (counts[i] > best[i]) { best[i] = counts[i]; owner[i] = id; }
      }
    });
    const ownerAt = (r, c) => owner[r * width + ((c + width) % width)];
    for (let r = 0; r < height; r += 1) {
      for (let c = 0; c < width; c += 1) {
        if (at(r, c) !== LAND) continue;
        const me = ownerAt(r, c);
        if (me < 0) continue;
        const differs = (rr, cc) => {
          if (rr >= height || at(rr, cc) === SEA) return false;
          const other = ownerAt(rr, cc);
          return other >= 0 && other !== me;
        };
        if (differs(r, c + 1) || differs(r + 1, c)) coast[r * width + c] = 1;
      }
    }
  }

  for (let i = 0; i < pixels.length; i += 1) if (coast[i]) pixels[i] = COAST;
  return pixels;
}

// Four two-bit pixels a byte, the leftmost in bits 6-7; one record a row.
function encodeMap(layout, pixels) {
  const bytesPerRow = layout.width / 4;
  const out = Buffer.alloc(bytesPerRow * layout.height);
  for (let r = 0; r < layout.height; r += 1) {
    for (let j = 0; j < bytesPerRow; j += 1) {
      let b = 0;
      for (let k = 0; k < 4; k += 1) b = (b << 2) | pixels[r * layout.width + 4 * j + k];
      out[r * bytesPerRow + j] = b;
    }
  }
  return out;
}

function encodeLatitudes() {
  const table = latitudes.latitudeTable();
  for (let i = 1; i < table.length; i += 1) {
    if (!(table[i] < table[i - 1])) throw new Error(`latitudes not descending at row ${i + 1}`);
  }
  const out = Buffer.concat(table.map((v) => real48.encode(v)));
  for (const [row, lat] of latitudes.ANCHORS) {
    const back = real48.decode(out.subarray(6 * (row - 1), 6 * row));
    if (back !== lat) throw new Error(`row ${row} holds ${back}, not ${lat}`);
  }
  return out;
}

function main() {
  const outDir = process.argv[2];
  if (!outDir) {
    console.error('usage: node mapgen.js OUTPUT_DIRECTORY');
    process.exit(2);
  }
  fs.mkdirSync(outDir, { recursive: true });

  const land = topojson.feature(world, world.objects.land);
  const landEdges = edgesOf(land.features.flatMap((f) => ringsOfGeometry(f.geometry)));
  const countries = topojson.feature(world, world.objects.countries).features
    .map((f) => edgesOf(ringsOfGeometry(f.geometry)))
    .filter((edges) => edges.length > 0);

  for (const layout of LAYOUTS) {
    const data = encodeMap(layout, buildPixels(layout, landEdges, countries));
    fs.writeFileSync(path.join(outDir, layout.file), data);
    console.log(`${layout.file}: ${data.length} bytes`);
  }
  const lat = encodeLatitudes();
  fs.writeFileSync(path.join(outDir, 'LATITUDE.DAT'), lat);
  console.log(`LATITUDE.DAT: ${lat.length} bytes`);
}

main();
