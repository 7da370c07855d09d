// Runs the page's scripts off the main thread: the text comes in, the
// status, messages, results, the run's time and every canvas (RGBA
// pixels, palette indices, BMP and PNG bytes) go back. A second message
// follows with each canvas's world window (the AF query), for the page's
// inspector; it comes after the pixels so that they are not held up.
import { runScript } from './src/index.js';

// A canvas above this many pixels is not sent to the page as pixels, BMP
// and PNG (six copies of it, four of them at four bytes a pixel, would
// take seconds and gigabytes); the page shows its digest alone.
const SHOW_LIMIT = 4096 * 4096;
// The world windows are asked for only after runs faster than this.
const WINDOWS_BUDGET_MS = 500;

// The engine's AF answer: the world coordinates of the top left and the
// bottom right pixel, `x0,y0 x1,y1`.
function parseWindow(value) {
  const n = String(value).match(/-?[0-9.]+(?:[eE][-+]?[0-9]+)?/g);
  return n && n.length === 4 ? n.map(Number) : null;
}

// The same script with AF queries of the corner pixels at its end, whose
// results are read from the lines past the script's own: the canvas left
// current, and each named one (the last of its name). If the engine
// refuses the lot (a named canvas destroyed), the current one alone.
async function windows(text, canvases) {
  const lines = text.split('\n').length;
  const ask = async (picked) => {
    const asks = picked.map((i) => {
      const c = canvases[i];
      return `${i === canvases.length - 1 ? '' : `@${c.name} `}AF 0,0 ${c.width - 1},${c.height - 1}`;
    });
    const run = await runScript(`${text}\n${asks.join('\n')}\n`, { quiet: true });
    const found = canvases.map(() => null);
    if (run.status === 2) return null;
    for (const r of run.results) {
      const k = r.line - lines - 1;
      if (k >= 0 && k < picked.length && r.name === 'AF') found[picked[k]] = parseWindow(r.value);
    }
    return found;
  };
  const last = canvases.length - 1;
  const named = canvases.map((c, i) => i).filter((i) => i < last && canvases[i].name &&
    !canvases.slice(i + 1).some((d) => d.name === canvases[i].name));
  return (named.length > 0 && await ask([...named, last])) || await ask([last]) || canvases.map(() => null);
}

self.onmessage = async ({ data }) => {
  try {
    const start = performance.now();
    const run = await runScript(data.text);
    const ms = performance.now() - start;
    const live = run.canvases.filter((c) => !c.released);
    const canvases = run.canvases.map((c) => {
      const tooLarge = !c.released && c.width * c.height > SHOW_LIMIT;
      const shown = !c.released && !tooLarge;
      return {
        name: c.name, width: c.width, height: c.height, digest: c.digest, released: c.released, tooLarge,
        rgba: shown ? c.toRGBA() : null, indices: shown ? c.indices : null,
        bmp: shown ? c.toBMP() : null, png: shown ? c.toPNG() : null,
      };
    });
    const buffers = canvases.flatMap((c) => (c.rgba ? [c.rgba.buffer, c.indices.buffer, c.bmp.buffer, c.png.buffer] : []));
    self.postMessage({ id: data.id, status: run.status, messages: run.messages, results: run.results, ms, showLimit: SHOW_LIMIT, canvases }, buffers);
    // The second run costs as much as the first: a slow script goes without.
    if (live.length > 0 && run.status !== 2 && ms < WINDOWS_BUDGET_MS) {
      self.postMessage({ id: data.id, windows: await windows(data.text, run.canvases) });
    }
  } catch (error) {
    self.postMessage({ id: data.id, error: String(error && error.message || error) });
  }
};
