// An indexed PNG of a canvas: the pixels and palette of the DIB block,
// rows top first, each behind filter byte 0, as peldrin-draw writes them,
// but in stored (uncompressed) deflate blocks: the web build has no zlib,
// and the tool's encoder is zlib's deflate. Any PNG reader decodes the
// same pixels from either file.

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes, crc = 0) {
  let c = ~crc >>> 0;
  for (let i = 0; i < bytes.length; ++i) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return ~c >>> 0;
}

function adler32(bytes) {
  let a = 1, b = 0;
  // 5552 bytes keep both sums below 2^32 before the reduction.
  for (let i = 0; i < bytes.length; ) {
    const end = Math.min(i + 5552, bytes.length);
    for (; i < end; ++i) { a += bytes[i]; b += a; }
    a %= 65521; b %= 65521;
  }
  return ((b << 16) | a) >>> 0;
}

function chunk(type, data) {
  const out = new Uint8Array(12 + data.length);
  const view = new DataView(out.buffer);
  view.setUint32(0, data.length);
  for (let i = 0; i < 4; ++i) out[4 + i] = type.charCodeAt(i);
  out.set(data, 8);
  view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
  return out;
}

// A zlib stream of stored blocks (at most 65535 bytes each).
function storedZlib(raw) {
  const blocks = Math.max(1, Math.ceil(raw.length / 65535));
  const out = new Uint8Array(2 + raw.length + 5 * blocks + 4);
  out[0] = 0x78; out[1] = 0x01;
  let at = 2;
  for (let b = 0; b < blocks; ++b) {
    const start = b * 65535, size = Math.min(65535, raw.length - start);
    out[at] = b === blocks - 1 ? 1 : 0;
    out[at + 1] = size & 0xff; out[at + 2] = size >>> 8;
    out[at + 3] = ~size & 0xff; out[at + 4] = (~size >>> 8) & 0xff;
    out.set(raw.subarray(start, start + size), at + 5);
    at += 5 + size;
  }
  new DataView(out.buffer).setUint32(at, adler32(raw));
  return out;
}

// `dib`: the DIB block (40-byte header, 1024-byte palette, rows bottom first).
export function encodePng(dib, width, height, stride) {
  const bits = 1064;
  let highest = 0;
  const raw = new Uint8Array(height * (width + 1));
  for (let y = 0; y < height; ++y) {
    const row = dib.subarray(bits + (height - 1 - y) * stride, bits + (height - 1 - y) * stride + width);
    raw.set(row, y * (width + 1) + 1);
    for (let x = 0; x < width; ++x) if (row[x] > highest) highest = row[x];
  }
  // As the tool: the palette up to the highest index used.
  const entries = highest + 1;
  const plte = new Uint8Array(entries * 3);
  for (let i = 0; i < entries; ++i) {
    plte[3 * i] = dib[40 + 4 * i + 2];
    plte[3 * i + 1] = dib[40 + 4 * i + 1];
    plte[3 * i + 2] = dib[40 + 4 * i];
  }
  const ihdr = new Uint8Array(13);
  const view = new DataView(ihdr.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  ihdr[8] = 8; // bit depth
  ihdr[9] = 3; // indexed colour
  const zlib = storedZlib(raw);
  const parts = [new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
    chunk('PLTE', plte)];
  // IDAT chunks of 64 KiB, as the tool's.
  for (let at = 0; at < zlib.length; at += 65536) parts.push(chunk('IDAT', zlib.subarray(at, at + 65536)));
  parts.push(chunk('IEND', new Uint8Array(0)));
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) { out.set(p, at); at += p.length; }
  return out;
}
