// Runs the page's scripts off the main thread: the text comes in, the
// status, messages, results and every canvas (RGBA pixels, BMP and PNG
// bytes) go back.
import { runScript } from './src/index.js';

self.onmessage = async ({ data }) => {
  try {
    const run = await runScript(data.text);
    const canvases = run.canvases.map((c) => ({
      name: c.name, width: c.width, height: c.height, digest: c.digest, released: c.released,
      rgba: c.released ? null : c.toRGBA(), bmp: c.released ? null : c.toBMP(), png: c.released ? null : c.toPNG(),
    }));
    const buffers = canvases.flatMap((c) => (c.released ? [] : [c.rgba.buffer, c.bmp.buffer, c.png.buffer]));
    self.postMessage({ id: data.id, status: run.status, messages: run.messages, results: run.results, canvases }, buffers);
  } catch (error) {
    self.postMessage({ id: data.id, error: String(error && error.message || error) });
  }
};
