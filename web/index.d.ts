// peldrin: the library and its script engine in WebAssembly.
import type { CanvasCalls, Point, Points } from './dist/commands.js';

export type { Point, Points };

/** Loads the module (once); every other call needs it loaded. `wasm`: the
 * module's bytes or URL, by default dist/peldrin.wasm beside it. */
export function ready(options?: { wasm?: ArrayBuffer | ArrayBufferView | string | URL }): Promise<unknown>;

/** A canvas as a script left it or a `save` line found it, or a snapshot of a live Canvas. */
export declare class Image {
  /** The canvas's name ("" for a script's one unnamed canvas); for a save, the path it named. */
  readonly name: string;
  /** "dib" for a canvas; "bmp" or "png" for a save. */
  readonly format: 'dib' | 'bmp' | 'png';
  readonly width: number;
  readonly height: number;
  /** Bytes a row in the library's DIB (a multiple of 4). */
  readonly stride: number;
  /** peldrin-draw's --digest, 16 hex digits; null once AY released the rasters. */
  readonly digest: string | null;
  /** True once AY released the rasters: indices, palette and the files are then missing. */
  readonly released: boolean;
  /** Palette indices, rows top first, `width` bytes each (no padding). */
  readonly indices: Uint8Array | null;
  /** The 256 palette entries as red, green, blue, alpha (255): 1024 bytes. */
  readonly palette: Uint8Array | null;
  /** RGBA pixels, rows top first, for an ImageData. */
  toRGBA(): Uint8ClampedArray;
  /** The BMP file BF writes, byte for byte. */
  toBMP(): Uint8Array;
  /** An indexed PNG of the same pixels and palette (stored deflate blocks). */
  toPNG(): Uint8Array;
  /** A save's file in the format the script asked for. */
  toFile(): Uint8Array;
}

export interface Message {
  /** 0: the script as a whole. */
  line: number;
  /** 0: not known. */
  column: number;
  severity: 'error' | 'warning' | 'note';
  /** In peldrin-draw's words, without "FILE:LINE: ". */
  text: string;
}

export interface Result {
  line: number;
  /** "" for a script's one unnamed canvas. */
  canvas: string;
  /** The export's name ("AD"), or the tool command's. */
  name: string;
  /** As peldrin-draw prints it after "NAME: ". */
  value: string;
}

export interface Run {
  /** peldrin-draw's exit status: 0 done, 1 a library failure, 2 refused, 3 a failed check. */
  status: 0 | 1 | 2 | 3;
  /** How many "= RESULT" checks passed, under `check`. */
  checksPassed: number;
  /** Every canvas, in the order the script was done with it. */
  canvases: Image[];
  /** The images of the `save` lines, in their order. */
  saves: Image[];
  messages: Message[];
  results: Result[];
}

/** Runs a script as peldrin-draw does; the options are its --check, --strict and --quiet. */
export function runScript(text: string | Uint8Array,
  options?: { check?: boolean; strict?: boolean; quiet?: boolean }): Promise<Run>;

export interface Command {
  /** The export's name ("AO"), or null for a command of the tool's own. */
  name: string | null;
  alias: string;
  also: string | null;
  usage: string;
  summary: string;
}

/** The engine's command table: every command a script may use. */
export function commands(): Promise<Command[]>;

/** The Canvas calls, read from include/peldrin_names.h. */
export declare const COMMANDS: ReadonlyArray<{
  export: string; snake: string; name: string;
  params: ReadonlyArray<{ name: string; kind: string }>; result: string;
}>;

export interface Canvas extends CanvasCalls {}
/** A live canvas of the library (AB). Await ready() first. Arguments are
 * checked: a TypeError for a wrong type or count, a RangeError for a value
 * outside 32 bits (colours: 0..0xFFFFFFFF, COLORREF 0x00BBGGRR). Calls that
 * take vertices return them as the library overwrote them. */
export declare class Canvas {
  constructor(width: number, height: number);
  /** AA: the library's banner. */
  static banner(): string;
  /** AC: the descriptor's fields. */
  dib(): { width: number; height: number; bitCount: number; stride: number; bytesPerPixel: number; released: boolean };
  /** The canvas as it stands. */
  image(name?: string): Image;
  toBMP(): Uint8Array;
  toPNG(): Uint8Array;
  /** BA; later calls throw. */
  destroy(): void;
}
