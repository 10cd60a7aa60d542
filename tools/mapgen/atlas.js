#!/usr/bin/env node
'use strict';
// Writes the world map as vectors, WORLD.VEC, into the directory given on the
// command line: the land polygons (with their holes) of Natural Earth 1:50m
// land, and the borders between countries of Natural Earth 1:50m admin-0
// countries (the arcs two countries share), both from the world-atlas package.
//
// The file, all numbers little-endian:
//   0  8 bytes   "VSPWORLD"
//   8  u16       version, 1
//  10  u16       units per degree, 180
//  12  u32       the number of rings, R
//  16  u32       the number of lines, L
//  20  u32       the number of points, P
//  24  R+L u32   the points of each ring (at least 3), then of each line (at
//                least 2); they add up to P
//  24+4(R+L)     P points, each an i16 longitude and an i16 latitude in units
//                of 1/180 degree (east and north positive)
// The file ends there. A ring is closed from its last point back to its
// first. Consecutive points are joined the short way round, so a ring or
// line that crosses the 180th meridian jumps from +180 to -180 or back; a
// ring whose walk goes once round the globe (Antarctica) is closed through
// the pole on its side. An edge along the 180th meridian (both its ends at
// +-180) is a cut of the source data, not a coast.

const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');
const land = require('world-atlas/land-50m.json');
const countries = require('world-atlas/countries-50m.json');

const UNITS = 180;
const VERSION = 1;

function quantise(points) {
  const out = [];
  for (const [lon, lat] of points) {
    const q = [Math.round(lon * UNITS), Math.round(lat * UNITS)];
    if (Math.abs(q[0]) > 180 * UNITS || Math.abs(q[1]) > 90 * UNITS) throw new Error(`point out of range: ${lon} ${lat}`);
    const last = out[out.length - 1];
    if (last && last[0] === q[0] && last[1] === q[1]) continue;
    out.push(q);
  }
  return out;
}

function landRings() {
  const collection = topojson.feature(land, land.objects.land);
  const features = collection.type === 'FeatureCollection' ? collection.features : [collection];
  const rings = [];
  for (const feature of features) {
    const g = feature.geometry;
    if (!g) continue;
    const polygons = g.type === 'Polygon' ? [g.coordinates] : g.type === 'MultiPolygon' ? g.coordinates : [];
    for (const polygon of polygons) {
      for (const source of polygon) {
        // Slivers hugging a pole (a by-product of cutting the data at the
        // poles) cover nothing a map row shows.
        if (source.every((p) => Math.abs(p[1]) > 89.9)) continue;
        const ring = quantise(source);
        const first = ring[0];
        const last = ring[ring.length - 1];
        if (ring.length > 1 && first[0] === last[0] && first[1] === last[1]) ring.pop();
        if (ring.length >= 3) rings.push(ring);
      }
    }
  }
  return rings;
}

function borderLines() {
  const mesh = topojson.mesh(countries, countries.objects.countries, (a, b) => a !== b);
  return mesh.coordinates.map(quantise).filter((line) => line.length >= 2);
}

function encode(rings, lines) {
  const shapes = rings.concat(lines);
  const points = shapes.reduce((n, s) => n + s.length, 0);
  const buffer = Buffer.alloc(24 + 4 * shapes.length + 4 * points);
  buffer.write('VSPWORLD', 0, 'latin1');
  buffer.writeUInt16LE(VERSION, 8);
  buffer.writeUInt16LE(UNITS, 10);
  buffer.writeUInt32LE(rings.length, 12);
  buffer.writeUInt32LE(lines.length, 16);
  buffer.writeUInt32LE(points, 20);
  let at = 24;
  for (const s of shapes) {
    buffer.writeUInt32LE(s.length, at);
    at += 4;
  }
  for (const s of shapes) {
    for (const [lon, lat] of s) {
      buffer.writeInt16LE(lon, at);
      buffer.writeInt16LE(lat, at + 2);
      at += 4;
    }
  }
  return buffer;
}

function main() {
  const dir = process.argv[2];
  if (!dir) {
    process.stderr.write('usage: node atlas.js DATA_DIR\n');
    process.exit(2);
  }
  const rings = landRings();
  const lines = borderLines();
  const bytes = encode(rings, lines);
  fs.writeFileSync(path.join(dir, 'WORLD.VEC'), bytes);
  process.stdout.write(`WORLD.VEC: ${rings.length} rings, ${lines.length} lines, ${bytes.length} bytes\n`);
}

main();
