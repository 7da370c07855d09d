// Loads the WebAssembly module once. The bytes of peldrin.wasm are read
// here (a file in Node, a fetch in a browser or worker) and handed to the
// module, so the module itself carries no code for either environment.
import createPeldrinModule from '../dist/peldrin.mjs';

const WASM_URL = new URL('../dist/peldrin.wasm', import.meta.url);
let loading = null;
let loaded = null;

async function wasmBytes(source) {
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) return source;
  const url = source ?? WASM_URL;
  if (typeof process === 'object' && process.versions?.node && String(url).startsWith('file:')) {
    const { readFile } = await import('node:fs/promises');
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`peldrin: cannot fetch ${url}: HTTP ${response.status}`);
  return response.arrayBuffer();
}

// `wasm`: the module's bytes or its URL; by default peldrin.wasm beside the module.
export function ready(options = {}) {
  if (!loading) {
    loading = wasmBytes(options.wasm)
      .then((bytes) => createPeldrinModule({ wasmBinary: bytes, print() {}, printErr() {} }))
      .then((module) => { loaded = module; return module; })
      .catch((error) => { loading = null; throw error; });
  }
  return loading;
}

// The module, once ready() has settled.
export function loadedModule() {
  if (!loaded) throw new Error('peldrin: the module is not loaded yet: await ready() first');
  return loaded;
}
