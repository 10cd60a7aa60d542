'use strict';
// The zone table's quadtree: its cells, the halving of a cell by the
// boundaries that cross it, its file layout, and a reader of that layout
// that the check uses.
//
// The file, all numbers little-endian:
//   0  8 bytes  "VSPZONE1"
//   8  u32      the number of zone names, N
//  12  u32      the number of cells, M
//  16  u32      the length of the names block, L
//  20  u32      the length of the pictures block, P
//  24  u32      CRC-32 of every byte from offset 28 to the end
//  28  L bytes  N names, each a length byte and that many characters
//  28+L         M cells of four u32 children, NE, NW, SW, SE
//  28+L+16M     P bytes of pictures
// A child's top two bits tell what it is:
//   10  a leaf: the low 30 bits are 0 for the sea or a name's number from 1;
//   01  a picture: the low 30 bits are its offset in the pictures block;
//   00  a cell: the number of a later cell (cell 0 covers the world).
// A picture is a byte K (2 to 255), K u16 zone numbers (its palette), then
// 16 x 16 squares, rows from the south and each row from the west, each the
// palette number of its zone in 1 bit (K = 2), 2 (K <= 4), 4 (K <= 16) or 8,
// packed from the low bit of each byte up.

// The world as the tree covers it (geo-tz's own bounds): a point beyond them
// is taken as the nearest point inside.
const RootBounds = { top: 89.9999, bottom: -89.9999, left: -179.9999, right: 179.9999 };
const LeafBit = 0x80000000;
const PictureBit = 0x40000000;
const KindMask = 0xc0000000;
const ValueMask = 0x3fffffff;
const Magic = 'VSPZONE1';
const HeaderSize = 28;
// A picture's squares a side.
const Side = 16;

// Quadrants in this order: 0 NE, 1 NW, 2 SW, 3 SE. A point on a cell's
// middle line belongs to the northern or eastern half.
function childBounds(b, q) {
  const midLat = (b.top + b.bottom) / 2;
  const midLon = (b.left + b.right) / 2;
  switch (q) {
    case 0: return { top: b.top, bottom: midLat, left: midLon, right: b.right };
    case 1: return { top: b.top, bottom: midLat, left: b.left, right: midLon };
    case 2: return { top: midLat, bottom: b.bottom, left: b.left, right: midLon };
    default: return { top: midLat, bottom: b.bottom, left: midLon, right: b.right };
  }
}

function quadrantOf(b, lat, lon) {
  const midLat = (b.top + b.bottom) / 2;
  const midLon = (b.left + b.right) / 2;
  if (lat >= midLat) return lon >= midLon ? 0 : 1;
  return lon < midLon ? 2 : 3;
}

function merge(kids) {
  if (typeof kids[0] === 'number' && kids.every((k) => k === kids[0])) return kids[0];
  return kids;
}

// Does the segment (x1,y1)-(x2,y2) touch the closed rectangle b?
function segmentTouches(x1, y1, x2, y2, b) {
  if (Math.max(x1, x2) < b.left || Math.min(x1, x2) > b.right) return false;
  if (Math.max(y1, y2) < b.bottom || Math.min(y1, y2) > b.top) return false;
  const dx = x2 - x1;
  const dy = y2 - y1;
  const s = (x, y) => Math.sign(dx * (y - y1) - dy * (x - x1));
  const c = [s(b.left, b.bottom), s(b.left, b.top), s(b.right, b.bottom), s(b.right, b.top)];
  return !(c.every((v) => v > 0) || c.every((v) => v < 0));
}

// The subtree of one of geo-tz's cells whose features (each {zone, rings},
// already clipped to the cell) are given: a cell that no boundary crosses is
// a leaf of the zone at its centre, one that a boundary crosses is halved
// until maxDepth. pick chooses one zone number from the names of the zones
// that hold a point (0 for none).
function splitByEdges(features, bounds, depth, maxDepth, coastDepth, pick) {
  // Every edge, as flat arrays; the clipping's own edges along the cell's
  // border count for inside-or-out but are no boundary.
  const ex1 = [], ey1 = [], ex2 = [], ey2 = [], ef = [], border = [];
  const eps = 2e-6;
  const onLine = (a, b, v) => Math.abs(a - v) < eps && Math.abs(b - v) < eps;
  features.forEach((f, fi) => {
    for (const ring of f.rings) {
      for (let i = 0; i + 1 < ring.length; i++) {
        const [x1, y1] = ring[i];
        const [x2, y2] = ring[i + 1];
        if (x1 === x2 && y1 === y2) continue;
        ex1.push(x1); ey1.push(y1); ex2.push(x2); ey2.push(y2); ef.push(fi);
        border.push(
          onLine(x1, x2, bounds.left) || onLine(x1, x2, bounds.right) ||
          onLine(y1, y2, bounds.top) || onLine(y1, y2, bounds.bottom));
      }
    }
  });
  // Rows of edges for the inside tests: a ray to the east meets only the
  // edges of its row.
  const Rows = 256;
  const rowH = (bounds.top - bounds.bottom) / Rows;
  const rowOf = (y) => Math.min(Rows - 1, Math.max(0, Math.floor((y - bounds.bottom) / rowH)));
  const rows = Array.from({ length: Rows }, () => []);
  for (let e = 0; e < ex1.length; e++) {
    const lo = rowOf(Math.min(ey1[e], ey2[e]));
    const hi = rowOf(Math.max(ey1[e], ey2[e]));
    for (let r = lo; r <= hi; r++) rows[r].push(e);
  }
  const parity = new Uint8Array(features.length);
  function zoneAt(x, y) {
    parity.fill(0);
    for (const e of rows[rowOf(y)]) {
      const ya = ey1[e], yb = ey2[e];
      if ((ya > y) !== (yb > y)) {
        const xc = ex1[e] + ((y - ya) * (ex2[e] - ex1[e])) / (yb - ya);
        if (xc > x) parity[ef[e]] ^= 1;
      }
    }
    const inside = [];
    for (let i = 0; i < features.length; i++) if (parity[i]) inside.push(features[i].zone);
    return pick(inside);
  }

  // An edge between a zone and the sea is a coast; one between two zones a
  // border. A coast's cells stop halving at coastDepth.
  const coast = new Uint8Array(ex1.length);
  for (let e = 0; e < ex1.length; e++) {
    if (border[e]) continue;
    const dx = ex2[e] - ex1[e], dy = ey2[e] - ey1[e];
    const len = Math.hypot(dx, dy);
    const mx = (ex1[e] + ex2[e]) / 2, my = (ey1[e] + ey2[e]) / 2;
    const nx = (-dy / len) * 1e-5, ny = (dx / len) * 1e-5;
    const a = zoneAt(mx + nx, my + ny), c = zoneAt(mx - nx, my - ny);
    coast[e] = a === 0 || c === 0 ? 1 : 0;
  }

  // A cell at the deepest level that a boundary still crosses is a picture:
  // the zone at the centre of each of its Side x Side squares, the rows
  // from the south and each row from the west.
  function picture(b) {
    const px = new Uint16Array(Side * Side);
    const w = (b.right - b.left) / Side;
    const h = (b.top - b.bottom) / Side;
    for (let j = 0; j < Side; j++) {
      for (let i = 0; i < Side; i++) px[j * Side + i] = zoneAt(b.left + (i + 0.5) * w, b.bottom + (j + 0.5) * h);
    }
    return px.every((z) => z === px[0]) ? px[0] : { px };
  }

  function split(edges, b, d) {
    if (d >= coastDepth && edges.length !== 0) edges = edges.filter((e) => !coast[e]);
    if (edges.length === 0) {
      return zoneAt((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    if (d >= maxDepth) return picture(b);
    const kids = [];
    for (let q = 0; q < 4; q++) {
      const cb = childBounds(b, q);
      const mine = edges.filter((e) => segmentTouches(ex1[e], ey1[e], ex2[e], ey2[e], cb));
      kids.push(split(mine, cb, d + 1));
    }
    return merge(kids);
  }
  const all = [];
  for (let e = 0; e < ex1.length; e++) if (!border[e]) all.push(e);
  return split(all, bounds, depth);
}

const CrcTable = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

function crc32(buf, start) {
  let c = 0xffffffff;
  for (let i = start; i < buf.length; i++) c = CrcTable[(c ^ buf[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// The bytes of a picture: its palette and its squares' palette numbers.
function pictureBytes(px) {
  const palette = [...new Set(px)].sort((a, b) => a - b);
  if (palette.length > 255) throw new Error('picture with too many zones');
  const bits = palette.length <= 2 ? 1 : palette.length <= 4 ? 2 : palette.length <= 16 ? 4 : 8;
  const out = Buffer.alloc(1 + 2 * palette.length + (Side * Side * bits) / 8);
  out[0] = palette.length;
  palette.forEach((z, i) => out.writeUInt16LE(z, 1 + 2 * i));
  const at = 1 + 2 * palette.length;
  px.forEach((z, p) => {
    const v = palette.indexOf(z);
    const bit = p * bits;
    out[at + (bit >> 3)] |= v << (bit & 7);
  });
  return out;
}

// The file of a tree (a zone number, a picture or an array of four
// subtrees) and the sorted zone names. Cells are numbered breadth first, so
// each child cell comes after its parent; equal pictures are stored once.
function serialise(tree, names) {
  const root = Array.isArray(tree) ? tree : [tree, tree, tree, tree];
  const cells = [root];
  const numbers = new Map([[root, 0]]);
  for (let i = 0; i < cells.length; i++) {
    for (const k of cells[i]) {
      if (Array.isArray(k)) {
        numbers.set(k, cells.length);
        cells.push(k);
      }
    }
  }
  const nameBytes = [];
  for (const n of names) {
    const b = Buffer.from(n, 'ascii');
    if (b.length === 0 || b.length > 255) throw new Error('zone name too long: ' + n);
    nameBytes.push(Buffer.from([b.length]), b);
  }
  const namesBlock = Buffer.concat(nameBytes);
  const pictures = [];
  const pictureAt = new Map();
  let pictureLength = 0;
  function pictureRef(px) {
    const bytes = pictureBytes(px);
    const key = bytes.toString('latin1');
    if (!pictureAt.has(key)) {
      pictureAt.set(key, pictureLength);
      pictures.push(bytes);
      pictureLength += bytes.length;
    }
    return (PictureBit | pictureAt.get(key)) >>> 0;
  }
  const body = Buffer.alloc(cells.length * 16);
  cells.forEach((c, i) => {
    c.forEach((k, q) => {
      let v;
      if (typeof k === 'number') v = (LeafBit | k) >>> 0;
      else if (Array.isArray(k)) v = numbers.get(k);
      else v = pictureRef(k.px);
      body.writeUInt32LE(v, i * 16 + q * 4);
    });
  });
  const pictureBlock = Buffer.concat(pictures);
  const header = Buffer.alloc(HeaderSize);
  header.write(Magic, 0, 'ascii');
  header.writeUInt32LE(names.length, 8);
  header.writeUInt32LE(cells.length, 12);
  header.writeUInt32LE(namesBlock.length, 16);
  header.writeUInt32LE(pictureBlock.length, 20);
  const file = Buffer.concat([header, namesBlock, body, pictureBlock]);
  file.writeUInt32LE(crc32(file, HeaderSize), 24);
  return file;
}

// A reader of the file for the checks: lookUp(lat, lon) gives the zone's
// name, or null at sea.
function reader(file) {
  if (file.toString('ascii', 0, 8) !== Magic) throw new Error('not a zone table');
  if (crc32(file, HeaderSize) !== file.readUInt32LE(24)) throw new Error('checksum');
  const n = file.readUInt32LE(8);
  const m = file.readUInt32LE(12);
  const l = file.readUInt32LE(16);
  const pl = file.readUInt32LE(20);
  const names = [];
  for (let p = HeaderSize; p < HeaderSize + l; p += 1 + file[p]) names.push(file.toString('ascii', p + 1, p + 1 + file[p]));
  if (names.length !== n) throw new Error('name count');
  const cellsAt = HeaderSize + l;
  const picturesAt = cellsAt + m * 16;
  if (file.length !== picturesAt + pl) throw new Error('size');
  const nameOf = (z) => (z === 0 ? null : names[z - 1]);
  return {
    names,
    lookUp(lat, lon) {
      lat = Math.min(RootBounds.top, Math.max(RootBounds.bottom, lat));
      lon = Math.min(RootBounds.right, Math.max(RootBounds.left, lon));
      let b = RootBounds;
      let cell = 0;
      for (;;) {
        const q = quadrantOf(b, lat, lon);
        const v = file.readUInt32LE(cellsAt + cell * 16 + q * 4);
        b = childBounds(b, q);
        if ((v & KindMask) >>> 0 === LeafBit) return nameOf(v & ValueMask);
        if ((v & KindMask) >>> 0 === PictureBit) {
          const at = picturesAt + (v & ValueMask);
          const k = file[at];
          const bits = k <= 2 ? 1 : k <= 4 ? 2 : k <= 16 ? 4 : 8;
          const [i, j] = squareOf(b, lat, lon);
          const bit = (j * Side + i) * bits;
          const idx = (file[at + 1 + 2 * k + (bit >> 3)] >> (bit & 7)) & ((1 << bits) - 1);
          return nameOf(file.readUInt16LE(at + 1 + 2 * idx));
        }
        cell = v;
      }
    },
  };
}

// The square of a picture of cell b that holds a point: column from the
// west, row from the south.
function squareOf(b, lat, lon) {
  const i = Math.min(Side - 1, Math.max(0, Math.floor(((lon - b.left) / (b.right - b.left)) * Side)));
  const j = Math.min(Side - 1, Math.max(0, Math.floor(((lat - b.bottom) / (b.top - b.bottom)) * Side)));
  return [i, j];
}

module.exports = { RootBounds, childBounds, quadrantOf, merge, splitByEdges, serialise, reader, crc32 };
