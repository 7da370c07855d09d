// The playground's figures, measured by hand (not a test: nothing here
// passes or fails):
//   node bench/web_bench.mjs [RUNS]
// after .ci/build-web.sh and the native build. Prints the gzipped size of
// what the page loads, the city's run inside the worker beside the native
// peldrin-draw (a whole process, so an upper bound; its start-up is most
// of it), the same for a heavy script of large disks, and, for each gallery
// script, the time from a keystroke to its pixels on the page (the
// page's debounce of typing included, and without it).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { serve, WEB } from '../web/browser/serve.mjs';
import { findChromium, launch, paste } from '../web/browser/browser.mjs';

const ROOT = join(WEB, '..');
const DRAW = process.env.PELDRIN_DRAW ?? join(ROOT, 'build/native/tools/peldrin-draw/peldrin-draw');
const RUNS = Number(process.argv[2] ?? 20);
const DEBOUNCE_MS = 250; // page.js
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const ms = (x) => `${x.toFixed(1)} ms`;

const LOADED = ['index.html', 'page.css', 'page.js', 'worker.js', 'src/index.js', 'src/load.js', 'src/png.js',
  'dist/commands.js', 'dist/peldrin.mjs', 'dist/peldrin.wasm', 'dist/editor.js'];
const sizes = LOADED.map((f) => [f, gzipSync(readFileSync(join(WEB, f)), { level: 9 }).length]);
const part = (names) => sizes.filter(([f]) => names.includes(f)).reduce((n, [, s]) => n + s, 0);
console.log(`gzipped: module ${part(['dist/peldrin.mjs', 'dist/peldrin.wasm'])} B, editor ${part(['dist/editor.js'])} B, ` +
  `all the page loads ${part(LOADED)} B`);

const city = join(ROOT, 'examples/city.pd');
const work = mkdtempSync(join(tmpdir(), 'peldrin-bench-'));
const heavyText = `create 4000 4000\nclear\nfit 0 0 12000 12000\n${'disk 6000 6000 5900\n'.repeat(2000)}`;
const heavy = join(work, 'heavy.pd');
writeFileSync(heavy, heavyText);
function nativeRun(script, runs) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const start = process.hrtime.bigint();
    execFileSync(DRAW, [script, '--digest'], { cwd: work });
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return median(times);
}

const { server, url } = await serve();
const browser = await launch(findChromium());
const page = await browser.newPage();
await page.setViewport({ width: 1400, height: 1000 });
await page.goto(`${url}index.html`);
await page.waitForSelector('#gallery button');
const lastRun = () => page.$eval('#status', (s) => Number(s.dataset.run ?? 0));
const ran = (n) => page.waitForFunction((k) => Number(document.getElementById('status').dataset.run ?? 0) > k, { polling: 'raf' }, n);
const workerMs = () => page.$eval('#timing', (t) => Number(t.textContent.match(/^run ([0-9.]+) ms/)[1]));

await page.click('#gallery button[data-script="city.pd"]');
await ran(0);
const wasmTimes = [];
for (let i = 0; i < RUNS; ++i) {
  const n = await lastRun();
  await page.click('#run');
  await ran(n);
  wasmTimes.push(await workerMs());
}
const tiny = join(work, 'tiny.pd');
writeFileSync(tiny, 'create 8 8\nclear\n');
console.log(`city.pd: ${ms(median(wasmTimes))} in the worker (runScript, median of ${RUNS}), ` +
  `${ms(nativeRun(city, RUNS))} the native peldrin-draw process (which also writes city.bmp and city.png; ` +
  `${ms(nativeRun(tiny, RUNS))} for an 8 x 8 one)`);

await paste(page, heavyText);
const heavyTimes = [];
for (let i = 0; i < 5; ++i) {
  const n = await lastRun();
  await page.click('#run');
  await ran(n);
  heavyTimes.push(await workerMs());
}
console.log(`2000 disks on 4000 x 4000: ${ms(median(heavyTimes))} in the worker, ${ms(nativeRun(heavy, 5))} the native process`);
rmSync(work, { recursive: true, force: true });

const names = readdirSync(join(ROOT, 'docs/gallery')).filter((f) => f.endsWith('.pd')).sort().concat('city.pd');
for (const name of names) {
  let n = await lastRun();
  await page.click(`#gallery button[data-script="${name}"]`);
  await ran(n);
  await page.focus('.cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  const latency = [];
  for (let i = 0; i < Math.min(RUNS, 10); ++i) {
    n = await lastRun();
    const start = performance.now();
    await page.keyboard.type(i % 2 ? '\n' : ' ');
    await ran(n);
    latency.push(performance.now() - start);
  }
  const typed = median(latency);
  console.log(`${name}: keystroke to pixels ${ms(typed)} (${ms(typed - DEBOUNCE_MS)} after the ${DEBOUNCE_MS} ms pause), ` +
    `run ${ms(await workerMs())} in the worker`);
}
await browser.close();
server.close();
