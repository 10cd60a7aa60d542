#!/usr/bin/env node
'use strict';
// Renders MAPVALC.321 and MAPVALC.641 from a data directory as enlarged PNG
// pictures, for looking at the map by eye:
//   node preview.js DATA_DIR OUTPUT_DIR [--grid]
// With --grid the rows of the latitude labels (read back from LATITUDE.DAT)
// and every 30th meridian are drawn over the map in red.

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const real48 = require('./lib/real48');

const COLOURS = [[16, 40, 110], [255, 0, 255], [235, 235, 200], [40, 140, 60]];
const GRID = [220, 30, 30];

const CRC_TABLE = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n += 1) {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

function png(width, height, rgb) {
  const raw = Buffer.alloc((3 * width + 1) * height);
  for (let y = 0; y < height; y += 1) {
    rgb.copy(raw, y * (3 * width + 1) + 1, y * 3 * width, (y + 1) * 3 * width);
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8; // bit depth
  ihdr[9] = 2; // truecolour
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

function latitudeToRow(table, lat) {
  let i = table.findIndex((v) => v <= lat) + 1;
  if (i === 0) i = table.length;
  if (i > 1 && i < table.length && Math.abs(lat - table[i - 2]) < Math.abs(lat - table[i - 1])) i -= 1;
  return i;
}

function longitudeToColumn(lon) {
  let n = Math.trunc((lon + 180) / 1.6981132);
  while (n > 212) n -= 212;
  while (n <= 0) n += 212;
  return n;
}

function render(file, width, height, scale, table, grid) {
  const data = fs.readFileSync(file);
  if (data.length !== (width / 4) * height) throw new Error(`${file}: ${data.length} bytes`);
  const factor = width / 212; // 1 in the 320 layout, 2 in the 640 layout
  const cells = new Array(width * height);
  for (let r = 0; r < height; r += 1) {
    for (let c = 0; c < width; c += 1) {
      const b = data[r * (width / 4) + (c >> 2)];
      cells[r * width + c] = COLOURS[(b >> (6 - 2 * (c & 3))) & 3];
    }
  }
  if (grid) {
    for (const lat of [90, 75, 60, 45, 30, 15, 0, -15, -30, -45, -60, -75, -90]) {
      const r = latitudeToRow(table, lat);
      for (let k = 0; k < factor; k += 1) {
        for (let c = 0; c < width; c += 2) cells[((r - 1) * factor + k) * width + c] = GRID;
      }
    }
    for (let lon = -180; lon < 180; lon += 30) {
      const col = longitudeToColumn(lon);
      for (let k = 0; k < factor; k += 1) {
        for (let r = 0; r < height; r += 2) cells[r * width + (col - 1) * factor + k] = GRID;
      }
    }
  }
  const w = width * scale;
  const h = height * scale;
  const rgb = Buffer.alloc(w * h * 3);
  for (let y = 0; y < h; y += 1) {
    for (let x = 0; x < w; x += 1) {
      const colour = cells[Math.floor(y / scale) * width + Math.floor(x / scale)];
      rgb.set(colour, (y * w + x) * 3);
    }
  }
  return png(w, h, rgb);
}

function main() {
  const [dataDir, outDir, flag] = process.argv.slice(2);
  if (!dataDir || !outDir) {
    console.error('usage: node preview.js DATA_DIR OUTPUT_DIR [--grid]');
    process.exit(2);
  }
  const grid = flag === '--grid';
  const latBytes = fs.readFileSync(path.join(dataDir, 'LATITUDE.DAT'));
  const table = [];
  for (let i = 0; i < latBytes.length; i += 6) table.push(real48.decode(latBytes.subarray(i, i + 6)));
  fs.mkdirSync(outDir, { recursive: true });
  const suffix = grid ? '-grid' : '';
  for (const [file, width, height, scale] of [['MAPVALC.321', 212, 155, 4], ['MAPVALC.641', 424, 310, 2]]) {
    const out = path.join(outDir, `${file.replace('.', '-')}${suffix}.png`);
    fs.writeFileSync(out, render(path.join(dataDir, file), width, height, scale, table, grid));
    console.log(out);
  }
}

main();
