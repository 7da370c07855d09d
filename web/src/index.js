// peldrin in JavaScript: the library and its script engine, compiled to
// WebAssembly from the same sources as the native build. Nothing here
// draws; every pixel comes from the library.
import { COMMANDS } from '../dist/commands.js';
import { ready, loadedModule } from './load.js';
import { encodePng } from './png.js';

export { ready };

const SEVERITIES = ['error', 'warning', 'note'];
const DIB_HEADER = 40;
const PIXELS = 1064;
const INT32_MIN = -0x80000000;
const INT32_MAX = 0x7fffffff;
const decoder = new TextDecoder();
const encoder = new TextEncoder();

// Memory of the module. The views are fetched afresh each time: growing
// the memory replaces them.
const u8 = (m) => m.HEAPU8;
const i32 = (m, p) => m.HEAP32[p >>> 2];
const u32 = (m, p) => m.HEAPU32[p >>> 2];
function cstr(m, p) {
  if (p === 0) return null;
  const heap = u8(m);
  let end = p;
  while (heap[end] !== 0) ++end;
  return decoder.decode(heap.subarray(p, end));
}

// An image: a canvas as a script left it or as a `save` line found it, or
// a snapshot of a live Canvas. `dib` is a copy of the DIB block.
export class Image {
  #dib;
  constructor(fields, dib) {
    Object.assign(this, fields);
    this.#dib = dib;
    this.released = dib === null;
    // The rows top first, `width` bytes each (the library keeps them
    // bottom first, `stride` bytes each).
    this.indices = dib === null ? null : new Uint8Array(this.width * this.height);
    // The 256 palette entries as red, green, blue, alpha 255.
    this.palette = dib === null ? null : new Uint8Array(1024);
    if (dib !== null) {
      for (let y = 0; y < this.height; ++y) {
        const at = PIXELS + (this.height - 1 - y) * this.stride;
        this.indices.set(dib.subarray(at, at + this.width), y * this.width);
      }
      for (let i = 0; i < 256; ++i) {
        this.palette[4 * i] = dib[DIB_HEADER + 4 * i + 2];
        this.palette[4 * i + 1] = dib[DIB_HEADER + 4 * i + 1];
        this.palette[4 * i + 2] = dib[DIB_HEADER + 4 * i];
        this.palette[4 * i + 3] = 255;
      }
    }
  }

  #needRasters(what) {
    if (this.#dib === null) throw new Error(`peldrin: ${what}: the canvas has no rasters (AY released them)`);
  }

  // The pixels as RGBA, rows top first: what an ImageData takes.
  toRGBA() {
    this.#needRasters('toRGBA');
    const out = new Uint8ClampedArray(this.indices.length * 4);
    for (let i = 0; i < this.indices.length; ++i) out.set(this.palette.subarray(4 * this.indices[i], 4 * this.indices[i] + 4), 4 * i);
    return out;
  }

  // The BMP file BF writes, made by the library's own header writer.
  toBMP() {
    this.#needRasters('toBMP');
    const m = loadedModule();
    const dib = this.#dib;
    const bitCount = dib[14] | (dib[15] << 8);
    const input = m._malloc(dib.length);
    if (input === 0) throw new Error('peldrin: toBMP: out of memory');
    let output = 0;
    try {
      u8(m).set(dib, input);
      output = m._peldrin_web_bmp(this.width, this.height, bitCount, input, dib.length);
      if (output === 0) throw new Error('peldrin: toBMP: out of memory');
      return u8(m).slice(output, output + dib.length + 14);
    } finally {
      m._free(input);
      if (output !== 0) m._free(output);
    }
  }

  // An indexed PNG of the same pixels and palette, deflate blocks stored.
  toPNG() {
    this.#needRasters('toPNG');
    return encodePng(this.#dib, this.width, this.height, this.stride);
  }

  // A save's file as the script asked for it, by its format.
  toFile() {
    return this.format === 'png' ? this.toPNG() : this.toBMP();
  }
}

// A PeldrinScriptImage record (wasm32: name, format, width, height,
// stride, dib, size, digest at 0, 4, ... 28).
function readImage(m, p) {
  const dibAt = u32(m, p + 20);
  const size = u32(m, p + 24);
  const dib = dibAt === 0 ? null : u8(m).slice(dibAt, dibAt + size);
  return new Image({
    name: cstr(m, u32(m, p)), format: cstr(m, u32(m, p + 4)),
    width: i32(m, p + 8), height: i32(m, p + 12), stride: i32(m, p + 16),
    digest: cstr(m, u32(m, p + 28)) || null,
  }, dib);
}

function list(m, run, count, item, read) {
  const out = [];
  const n = m[count](run);
  for (let i = 0; i < n; ++i) out.push(read(m[item](run, i)));
  return out;
}

// Runs a script as peldrin-draw does (the options: check, strict, quiet,
// as its --check, --strict and --quiet). Resolves to everything it made.
export async function runScript(text, options = {}) {
  if (typeof text !== 'string' && !(text instanceof Uint8Array)) {
    throw new TypeError(`peldrin: runScript: the script must be a string or a Uint8Array, not ${describe(text)}`);
  }
  if (options === null || typeof options !== 'object') {
    throw new TypeError(`peldrin: runScript: options must be an object, not ${describe(options)}`);
  }
  const m = await ready();
  const bytes = typeof text === 'string' ? encoder.encode(text) : text;
  const flags = (options.check ? 1 : 0) | (options.strict ? 2 : 0) | (options.quiet ? 4 : 0);
  const textAt = m._malloc(Math.max(1, bytes.length));
  if (textAt === 0) throw new Error('peldrin: runScript: out of memory');
  u8(m).set(bytes, textAt);
  const run = m._peldrin_script_run(textAt, bytes.length, flags);
  m._free(textAt);
  if (run === 0) throw new Error('peldrin: runScript: out of memory');
  try {
    return {
      status: m._peldrin_script_status(run),
      checksPassed: m._peldrin_script_checks_passed(run),
      canvases: list(m, run, '_peldrin_script_canvas_count', '_peldrin_script_canvas', (p) => readImage(m, p)),
      saves: list(m, run, '_peldrin_script_save_count', '_peldrin_script_save', (p) => readImage(m, p)),
      messages: list(m, run, '_peldrin_script_message_count', '_peldrin_script_message', (p) => ({
        line: i32(m, p), column: i32(m, p + 4), severity: SEVERITIES[i32(m, p + 8)], text: cstr(m, u32(m, p + 12)),
      })),
      results: list(m, run, '_peldrin_script_result_count', '_peldrin_script_result', (p) => ({
        line: i32(m, p), canvas: cstr(m, u32(m, p + 4)), name: cstr(m, u32(m, p + 8)), value: cstr(m, u32(m, p + 12)),
      })),
    };
  } finally {
    m._peldrin_script_free(run);
  }
}

// The engine's command table: every command a script may use.
export async function commands() {
  const m = await ready();
  const out = [];
  const n = m._peldrin_script_command_count();
  for (let i = 0; i < n; ++i) {
    const p = m._peldrin_script_command(i);
    out.push({
      name: cstr(m, u32(m, p)), alias: cstr(m, u32(m, p + 4)), also: cstr(m, u32(m, p + 8)),
      usage: cstr(m, u32(m, p + 12)), summary: cstr(m, u32(m, p + 16)),
    });
  }
  return out;
}

function describe(value) {
  if (value === null) return 'null';
  if (Array.isArray(value)) return `an array of ${value.length}`;
  if (typeof value === 'string') return `the string ${JSON.stringify(value.length > 20 ? value.slice(0, 20) + '...' : value)}`;
  if (typeof value === 'number') return String(value);
  return typeof value === 'object' ? 'an object' : `a ${typeof value}`;
}

function integer(call, name, value, min, max) {
  if (typeof value !== 'number' || !Number.isInteger(value)) {
    throw new TypeError(`peldrin: ${call}: ${name} must be an integer, not ${describe(value)}`);
  }
  if (value < min || value > max) {
    throw new RangeError(`peldrin: ${call}: ${name} ${value} is outside ${min}..${max}`);
  }
  return value;
}

// Vertices as [x, y] pairs or as a flat list of numbers: a flat Int32Array.
function vertices(call, name, value) {
  if (!Array.isArray(value) && !ArrayBuffer.isView(value)) {
    throw new TypeError(`peldrin: ${call}: ${name} must be an array of [x, y] points, not ${describe(value)}`);
  }
  const pairs = value.length > 0 && Array.isArray(value[0]);
  if (!pairs && value.length % 2 !== 0) {
    throw new RangeError(`peldrin: ${call}: ${name} as a flat list needs an even count of numbers, not ${value.length}`);
  }
  const out = new Int32Array(pairs ? value.length * 2 : value.length);
  if (pairs) {
    for (let i = 0; i < value.length; ++i) {
      const point = value[i];
      if (!Array.isArray(point) || point.length !== 2) {
        throw new TypeError(`peldrin: ${call}: ${name}[${i}] must be an [x, y] point, not ${describe(point)}`);
      }
      out[2 * i] = integer(call, `${name}[${i}][0]`, point[0], INT32_MIN, INT32_MAX);
      out[2 * i + 1] = integer(call, `${name}[${i}][1]`, point[1], INT32_MIN, INT32_MAX);
    }
  } else {
    for (let i = 0; i < value.length; ++i) out[i] = integer(call, `${name}[${i}]`, value[i], INT32_MIN, INT32_MAX);
  }
  return out;
}

const finalizer = typeof FinalizationRegistry === 'function'
  ? new FinalizationRegistry(({ module, handle }) => module._BA(handle)) : null;

// Calls that Canvas defines by hand rather than from the table.
const BY_HAND = new Set(['banner', 'create', 'dib', 'save_bmp', 'destroy']);

// A live canvas of the library: AB makes it, destroy() (BA) ends it. Its
// drawing calls are the readable names of peldrin_names.h, in camel case
// (fillPolygon for peldrin_fill_polygon, AO). Calls that take vertices
// return them as the library overwrote them: device coordinates.
// Await ready() before the first one.
export class Canvas {
  #module;
  #handle;

  constructor(width, height) {
    if (arguments.length !== 2) throw new TypeError(`peldrin: new Canvas: takes width and height, got ${arguments.length} arguments`);
    integer('new Canvas', 'width', width, INT32_MIN, INT32_MAX);
    integer('new Canvas', 'height', height, INT32_MIN, INT32_MAX);
    this.#module = loadedModule();
    const handle = this.#module._AB(width, height);
    if (handle === 0) throw new RangeError(`peldrin: new Canvas: the library cannot make a ${width} x ${height} canvas`);
    this.#handle = handle;
    finalizer?.register(this, { module: this.#module, handle }, this);
  }

  static banner() { return cstr(loadedModule(), loadedModule()._AA()); }

  // The handle, for the generated calls; throws once the canvas is destroyed.
  _live(call) {
    if (this.#handle === 0) throw new Error(`peldrin: ${call}: the canvas was destroyed`);
    return [this.#module, this.#handle];
  }

  // AC: the descriptor's fields (the block itself stays in the module).
  dib() {
    const [m, h] = this._live('dib');
    const p = m._AC(h);
    return {
      width: i32(m, p + 12), height: i32(m, p + 16), bitCount: m.HEAP16[(p + 20) >>> 1],
      stride: m.HEAPU16[(p + 22) >>> 1], bytesPerPixel: m.HEAP16[(p + 24) >>> 1], released: u32(m, p) === 0,
    };
  }

  // The canvas as it stands, as an Image (the digest is peldrin-draw's).
  image(name = '') {
    const [m, h] = this._live('image');
    const p = m._AC(h);
    const block = u32(m, p);
    const width = i32(m, p + 12), height = i32(m, p + 16), stride = m.HEAPU16[(p + 22) >>> 1];
    const dib = block === 0 ? null : u8(m).slice(block, block + PIXELS + stride * height);
    return new Image({ name, format: 'dib', width, height, stride, digest: cstr(m, m._peldrin_web_digest(h)) || null }, dib);
  }

  toBMP() { return this.image().toBMP(); }
  toPNG() { return this.image().toPNG(); }

  // BA. Later calls throw.
  destroy() {
    if (this.#handle === 0) return;
    finalizer?.unregister(this);
    this.#module._BA(this.#handle);
    this.#handle = 0;
  }
}

function makeCall(command) {
  const args = command.params.filter((p) => p.kind !== 'handle');
  const call = command.name;
  const hasVertices = args.some((p) => p.kind === 'vertices');
  return function (...given) {
    if (given.length !== args.length) {
      throw new TypeError(`peldrin: ${call}: takes ${args.length} argument${args.length === 1 ? '' : 's'}` +
        ` (${args.map((p) => p.name).join(', ')}), got ${given.length}`);
    }
    const values = args.map((p, i) => {
      const v = given[i];
      switch (p.kind) {
        case 'int': return integer(call, p.name, v, INT32_MIN, INT32_MAX);
        case 'colour': return integer(call, p.name, v, 0, 0xffffffff);
        case 'double':
          if (typeof v !== 'number') throw new TypeError(`peldrin: ${call}: ${p.name} must be a number, not ${describe(v)}`);
          if (!Number.isFinite(v)) throw new RangeError(`peldrin: ${call}: ${p.name} must be finite, not ${v}`);
          return v;
        case 'vertices': return vertices(call, p.name, v);
        default: throw new Error(`peldrin: ${call}: no conversion for ${p.kind}`);
      }
    });
    const [m, h] = this._live(call);
    let points = null, pointsAt = 0;
    const cargs = [];
    for (const v of values) {
      if (v instanceof Int32Array) {
        points = v;
        pointsAt = m._malloc(Math.max(8, v.length * 4));
        if (pointsAt === 0) throw new Error(`peldrin: ${call}: out of memory`);
        m.HEAP32.set(v, pointsAt >>> 2);
        cargs.push(pointsAt, v.length / 2);
      } else {
        cargs.push(v);
      }
    }
    try {
      const result = m[`_${command.export}`](h, ...cargs);
      if (hasVertices) {
        const back = m.HEAP32.subarray(pointsAt >>> 2, (pointsAt >>> 2) + points.length);
        const out = [];
        for (let i = 0; i < back.length; i += 2) out.push([back[i], back[i + 1]]);
        if (command.result === 'void') return out;
      }
      switch (command.result) {
        case 'int': return result | 0;
        case 'colour': return result >>> 0;
        case 'bool': return result !== 0;
        default: return undefined;
      }
    } finally {
      if (pointsAt !== 0) m._free(pointsAt);
    }
  };
}

for (const command of COMMANDS) {
  if (BY_HAND.has(command.snake)) continue;
  Object.defineProperty(Canvas.prototype, command.name, {
    value: makeCall(command), writable: true, configurable: true,
  });
}

export { COMMANDS };
