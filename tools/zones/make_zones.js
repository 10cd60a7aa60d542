'use strict';
// Writes the zone table (data/ZONES.DAT): the IANA time zone of every point
// on land or in a country's waters, as a quadtree over latitude and
// longitude, from the time-zone boundaries that the npm package geo-tz
// bundles (timezone-boundary-builder's full release, every zone kept under
// its own name). A point in no zone's area is at sea; the reader gives the
// nautical zone of its longitude there, so the table holds one "sea" value.
//
// The tree follows geo-tz's own quadtree down to its cells (the same bounds
// and the same halving, so a cell of one is a cell of the other), then goes on
// halving each cell that a boundary crosses until MaxDepth; a cell at that
// depth that a boundary still crosses is a small picture of the zones. Four
// sibling cells of one zone become one. The output is the same byte for byte
// on every run.
//
// usage: node make_zones.js DATA_DIR

const fs = require('fs');
const path = require('path');
const Pbf = require('pbf');
const geobuf = require('geobuf');
const zt = require('./zone_tree');

const geoTzData = path.join(__dirname, 'node_modules', 'geo-tz', 'data');
const IndexFile = path.join(geoTzData, 'timezones.geojson.index.json');
const FeatureFile = path.join(geoTzData, 'timezones.geojson.geo.dat');

// How far below the top a cell that a border between two zones crosses is
// halved: a cell at depth 12 is 1/4096 of the world's span (0.088 degrees of
// longitude, 0.044 of latitude), and it is then a picture of 16 x 16 squares,
// about 610 m by 305 m at the equator. A coast (a zone's waters against the
// sea) is followed to depth 11 only: its cells' centres lie within 11 km of
// any of their points, and a country's waters reach 22 km out, so a place on
// land is never taken for the sea.
const MaxDepth = 12;
const CoastDepth = 11;

function loadFeatures(fd, pos, len) {
  const buf = Buffer.alloc(len);
  if (fs.readSync(fd, buf, 0, len, pos) !== len) throw new Error('short read of geo.dat');
  return geobuf.decode(new Pbf(buf));
}

// The rings of a feature, each an array of [lon, lat].
function ringsOf(feature) {
  const g = feature.geometry;
  if (g.type === 'Polygon') return g.coordinates;
  if (g.type === 'MultiPolygon') return [].concat(...g.coordinates);
  throw new Error('unexpected geometry ' + g.type);
}

function ringArea(ring) {
  let a = 0;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    a += (ring[j][0] - ring[i][0]) * (ring[j][1] + ring[i][1]);
  }
  return Math.abs(a) / 2;
}

// Walks geo-tz's quadtree, calling visit(node, bounds) for each cell that is
// a leaf there (a list of zones, a pointer into the features, or nothing).
function walkIndex(index, visit) {
  function walk(node, b, depth) {
    for (let q = 0; q < 4; q++) {
      const cb = zt.childBounds(b, q);
      const child = node['abcd'[q]];
      if (child === undefined || Array.isArray(child) || (child.pos >= 0 && child.len)) {
        visit(child, cb, depth + 1, q);
      } else {
        walk(child, cb, depth + 1);
      }
    }
  }
  walk(index.lookup, zt.RootBounds, 0);
}

function main() {
  const outDir = process.argv[2];
  if (!outDir) {
    console.error('usage: node make_zones.js DATA_DIR');
    process.exit(2);
  }
  const index = JSON.parse(fs.readFileSync(IndexFile, 'utf8'));
  const names = index.timezones.slice();
  const fd = fs.openSync(FeatureFile, 'r');

  // Where two zones' areas overlap (a disputed area, or a zone laid over a
  // larger one), the smaller zone is the more particular answer: sum each
  // zone's area first.
  const area = new Map(names.map((n) => [n, 0]));
  walkIndex(index, (leaf, b) => {
    if (leaf === undefined) return;
    if (Array.isArray(leaf)) {
      for (const z of leaf) area.set(names[z], area.get(names[z]) + (b.top - b.bottom) * (b.right - b.left));
      return;
    }
    for (const f of loadFeatures(fd, leaf.pos, leaf.len).features) {
      let a = 0;
      for (const r of ringsOf(f)) a += ringArea(r);
      area.set(f.properties.tzid, area.get(f.properties.tzid) + a);
    }
  });

  // Zone numbers in the file: 0 is the sea, then the names in order.
  const sorted = names.slice().sort();
  const number = new Map(sorted.map((n, i) => [n, i + 1]));
  const rank = (n) => area.get(n);
  const pick = (list) =>
    list.length === 0 ? 0 : number.get(list.slice().sort((x, y) => rank(x) - rank(y) || (x < y ? -1 : 1))[0]);

  // The tree: a leaf is a zone number, a cell an array of four children in
  // the order of zone_tree.js's quadrants.
  function build(node, b, depth) {
    const kids = [];
    for (let q = 0; q < 4; q++) {
      const cb = zt.childBounds(b, q);
      const child = node['abcd'[q]];
      if (child === undefined) kids.push(0);
      else if (Array.isArray(child)) kids.push(pick(child.map((z) => names[z])));
      else if (child.pos >= 0 && child.len) {
        const features = loadFeatures(fd, child.pos, child.len).features;
        kids.push(zt.splitByEdges(features.map((f) => ({ zone: f.properties.tzid, rings: ringsOf(f) })), cb, depth + 1, MaxDepth, CoastDepth, pick));
      } else kids.push(build(child, cb, depth + 1));
    }
    return zt.merge(kids);
  }
  const tree = build(index.lookup, zt.RootBounds, 0);
  fs.closeSync(fd);

  const file = zt.serialise(tree, sorted);
  // The table ships on the data disk: it stays within 5 MB.
  if (file.length > 5000000) throw new Error(`ZONES.DAT would be ${file.length} bytes, more than 5 MB`);
  fs.writeFileSync(path.join(outDir, 'ZONES.DAT'), file);
  console.log(`ZONES.DAT: ${sorted.length} zones, ${file.length} bytes`);
}

main();
