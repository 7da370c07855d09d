// The playground page in a real browser (the installed chromium under
// puppeteer-core), against the native peldrin-draw: the digests of the
// gallery, the messages of a wrong script, the downloaded BMP, the
// inspector, share links, and scripts that would stall or break a page.
// PELDRIN_SCREENSHOT=FILE also saves the page with the city loaded.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, WEB } from './serve.mjs';
import { findChromium, launch, paste } from './browser.mjs';
import { runScript } from '../src/index.js';

const ROOT = join(WEB, '..');
const DRAW = process.env.PELDRIN_DRAW ?? join(ROOT, 'build/native/tools/peldrin-draw/peldrin-draw');
const chromium = findChromium();
// On CI a missing browser is a failure; elsewhere the tests say why they skip.
const skip = chromium || process.env.CI ? false : 'no chromium on PATH (or PELDRIN_CHROMIUM)';
const work = mkdtempSync(join(tmpdir(), 'peldrin-browser-'));
let server;
let url;
let browser;
let page;

const GALLERY = [
  ...readdirSync(join(ROOT, 'docs/gallery')).filter((f) => f.endsWith('.pd')).sort().map((f) => join(ROOT, 'docs/gallery', f)),
  join(ROOT, 'examples/city.pd'),
];

// The native tool's digest of the canvas a script leaves current, and its BMP.
function native(script, bmp) {
  const out = execFileSync(DRAW, [script, '--digest', ...(bmp ? ['-o', bmp] : [])], { cwd: work, encoding: 'utf8' });
  return out.trim().split('\n').at(-1);
}

const lastRun = (p) => p.$eval('#status', (s) => Number(s.dataset.run ?? 0));
async function ranAfter(p, run, timeout = 20000) {
  await p.waitForFunction((n) => Number(document.getElementById('status').dataset.run ?? 0) > n, { timeout }, run);
}

async function runText(p, text) {
  const run = await lastRun(p);
  await paste(p, text);
  await p.click('#run');
  await ranAfter(p, run);
}
const editorText = (p) => p.$eval('.cm-content', (e) => Array.from(e.querySelectorAll('.cm-line'), (l) => l.textContent).join('\n'));

async function downloaded(folder, ending, what) {
  for (let i = 0; i < 200; ++i) {
    const found = existsSync(folder) ? readdirSync(folder).filter((f) => f.endsWith(ending)) : [];
    if (found.length) return join(folder, found[0]);
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`${what}: nothing was downloaded`);
}

// Errors thrown in the page, which fail the test that made them.
const pageErrors = [];

async function open(hash = '') {
  const p = await browser.newPage();
  await p.setViewport({ width: 1400, height: 1000 });
  p.on('pageerror', (error) => pageErrors.push(error));
  await p.goto(`${url}index.html${hash}`);
  await p.waitForSelector('.cm-content');
  await p.waitForFunction(() => Number(document.getElementById('status').dataset.run ?? 0) > 0);
  return p;
}

before(async () => {
  if (skip) return;
  ({ server, url } = await serve());
  browser = await launch(chromium);
  page = await open();
});

after(async () => {
  assert.deepEqual(pageErrors, []);
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

test('every gallery script shows the native digest, the BMP downloads byte for byte, the PNG as the package makes it', { skip }, async () => {
  const names = await page.$$eval('#gallery button', (b) => b.map((x) => x.dataset.script));
  assert.deepEqual(names.sort(), GALLERY.map((f) => f.split('/').at(-1)).sort());
  const downloads = join(work, 'downloads');
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  for (const script of GALLERY) {
    const name = script.split('/').at(-1);
    const bmp = join(work, `${name}.bmp`);
    const digest = native(script, bmp);
    const run = await lastRun(page);
    await page.click(`#gallery button[data-script="${name}"]`);
    await ranAfter(page, run);
    assert.equal(await page.$eval('#digest', (d) => d.textContent), `digest ${digest}`, name);
    assert.match(await page.$eval('#timing', (t) => t.textContent), /^run [0-9.]+ ms in the worker/);
    rmSync(downloads, { recursive: true, force: true });
    await page.click('#bmp');
    const file = await downloaded(downloads, '.bmp', name);
    assert.ok(readFileSync(file).equals(readFileSync(bmp)), `${name}: the downloaded BMP differs from peldrin-draw -o`);
  }
  // The PNG button gives the package's PNG of the same canvas.
  rmSync(downloads, { recursive: true, force: true });
  await page.click('#png');
  const png = readFileSync(await downloaded(downloads, '.png', 'city.pd'));
  const run = await runScript(readFileSync(GALLERY.at(-1), 'utf8'));
  assert.ok(png.equals(Buffer.from(run.canvases.at(-1).toPNG())), 'the downloaded PNG differs from toPNG()');
});

test('the inspector shows the index and the world point of the pixel under the pointer', { skip }, async () => {
  const city = join(ROOT, 'examples/city.pd');
  const bmpFile = join(work, 'inspect.bmp');
  native(city, bmpFile);
  const bmp = readFileSync(bmpFile);
  const run = await lastRun(page);
  await page.click('#gallery button[data-script="city.pd"]');
  await ranAfter(page, run);
  await page.waitForFunction(() => document.getElementById('digest').textContent.startsWith('digest'));
  const width = bmp.readInt32LE(18);
  const height = bmp.readInt32LE(22);
  const stride = Math.ceil(width / 4) * 4;
  await page.$eval('#view', (v) => v.scrollIntoView());
  const box = await (await page.$('#view')).boundingBox();
  // The world window comes after the pixels; wait until the inspector knows it.
  for (const [x, y] of [[0, 0], [123, 45], [width - 1, height - 1]]) {
    const expected = bmp[bmp.readUInt32LE(10) + (height - 1 - y) * stride + x];
    const at = { x: box.x + ((x + 0.5) * box.width) / width, y: box.y + ((y + 0.5) * box.height) / height };
    await page.mouse.move(at.x, at.y);
    await page.waitForFunction((xx, yy) => {
      const i = document.getElementById('inspector');
      return i.dataset.x === String(xx) && i.dataset.y === String(yy) && !i.textContent.includes('unknown');
    }, { timeout: 5000 }, x, y).catch(async () => {
      await page.mouse.move(at.x + 0.1, at.y);
      await page.waitForFunction((xx, yy) => document.getElementById('inspector').dataset.x === String(xx), { timeout: 5000 }, x, y);
    });
    const shown = await page.$eval('#inspector', (i) => ({ index: i.dataset.index, text: i.textContent }));
    assert.equal(shown.index, String(expected), `index at ${x}, ${y}`);
    assert.match(shown.text, new RegExp(`^pixel ${x}, ${y}  world -?[0-9.]+, -?[0-9.]+  index ${expected}  colour #[0-9A-F]{6}$`));
  }
  await page.mouse.move(box.x + 0.5 * box.width / width, box.y + 0.5 * box.height / height);
  await page.waitForFunction(() => document.getElementById('inspector').dataset.x === '0');
  // The city's map: 10 m a pixel, the top left pixel at -2600, 2400 (its AF query).
  assert.match(await page.$eval('#inspector', (i) => i.textContent), /world -2600, 2400 /);
  if (process.env.PELDRIN_SCREENSHOT) {
    await page.evaluate(() => window.scrollTo(0, 0));
    const top = await (await page.$('#view')).boundingBox();
    await page.mouse.move(top.x + top.width * 0.4, top.y + top.height * 0.45);
    await page.screenshot({ path: process.env.PELDRIN_SCREENSHOT, clip: { x: 0, y: 0, width: 1400, height: 720 } });
  }
});

test('a wrong script marks its line and lists the tool\'s message; typing mends it', { skip }, async () => {
  const text = 'create 10 10\nclear\nbogus 1 2\nfit 0 0 100 100\n';
  const script = join(work, 'wrong.pd');
  writeFileSync(script, text);
  let said = '';
  try { execFileSync(DRAW, [script], { cwd: work, stdio: 'pipe' }); } catch (error) { said = error.stderr.toString(); }
  const [, line, words] = said.trim().split('\n')[0].match(/^.*wrong\.pd:([0-9]+): (.*)$/);
  await runText(page, text);
  assert.deepEqual(await page.$$eval('#messages li', (l) => l.map((x) => x.textContent)), [`line ${line}: ${words}`]);
  await page.waitForSelector('.cm-lintRange-error');
  const marked = await page.$eval('.cm-lintRange-error', (r) => Array.from(document.querySelectorAll('.cm-line')).indexOf(r.closest('.cm-line')) + 1);
  assert.equal(marked, Number(line));
  // Mended by typing alone: the page draws once the keys stop.
  const run = await lastRun(page);
  await page.focus('.cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('Home');
  await page.keyboard.up('Control');
  for (let i = 0; i < 2; ++i) await page.keyboard.press('ArrowDown');
  await page.keyboard.type('# ');
  await ranAfter(page, run);
  assert.deepEqual(await page.$$eval('#messages li', (l) => l.map((x) => x.textContent)), []);
  assert.match(await page.$eval('#status', (s) => s.textContent), /^status 0/);
});

test('a canvas too large for the module\'s memory gets the engine\'s message, one too large to show its digest', { skip }, async () => {
  await runText(page, 'create 30000 30000\nclear\n');
  const listed = await page.$$eval('#messages li', (l) => l.map((x) => x.textContent));
  assert.deepEqual(listed, ['line 1: AB could not create a canvas of 30000 x 30000 pixels']);
  assert.equal(await page.$eval('#digest', (d) => d.textContent), 'no canvas');
  // The module is still usable; a canvas too large to show has its digest.
  const large = join(work, 'large.pd');
  writeFileSync(large, 'create 5000 4000\nbackground #336699\nclear\n');
  await runText(page, readFileSync(large, 'utf8'));
  assert.match(await page.$eval('#status', (s) => s.textContent), /^status 0/);
  assert.equal(await page.$eval('#digest', (d) => d.textContent),
    `digest ${native(large)}: too large to show here (5000 x 4000, more than 16777216 pixels)`);
  assert.equal(await page.$eval('#bmp', (b) => b.disabled), true);
});

test('a long run leaves the editor taking input, and Cancel replaces the worker', { skip }, async () => {
  const heavy = `create 4000 4000\nclear\nfit 0 0 12000 12000\n${'disk 6000 6000 5900\n'.repeat(40000)}`;
  const run = await lastRun(page);
  await paste(page, heavy);
  await page.click('#run');
  await page.waitForFunction(() => document.getElementById('status').textContent === 'running...');
  await page.focus('.cm-content');
  await page.keyboard.press('End');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  const start = Date.now();
  await page.keyboard.type('# typed while drawing');
  const typed = Date.now() - start;
  assert.equal(await page.$eval('#status', (s) => s.textContent), 'running...', 'the run ended before the typing did: make it heavier');
  assert.ok((await editorText(page)).endsWith('# typed while drawing'), 'the editor took the keys');
  assert.ok(typed < 3000, `typing took ${typed} ms while the worker drew`);
  await page.click('#cancel');
  assert.match(await page.$eval('#status', (s) => s.textContent), /^cancelled/);
  assert.equal(await lastRun(page), run);
  await runText(page, 'create 4 4\nclear\n');
  assert.match(await page.$eval('#status', (s) => s.textContent), /^status 0/);
});

test('a share link carries the script; a corrupt or long one is refused with a clear message', { skip }, async () => {
  const text = 'create 20 10\nbackground #123456\nclear\nline 0,0 19,9\n';
  await runText(page, text);
  await page.click('#share');
  await page.waitForFunction(() => location.hash.startsWith('#s='));
  const link = await page.evaluate(() => location.hash);
  const other = await open(link);
  assert.equal(await editorText(other), text.replace(/\n$/, '\n'));
  assert.equal(await other.$eval('#notice', (n) => n.textContent), '');
  await other.close();

  const cases = [
    ['#s=not*base64', /^This share link is corrupt/],
    ['#s=AAAAAAAA', /^This share link is corrupt/],
    [`#s=${'A'.repeat(9000)}`, /^This share link is too long \(9000 characters/],
    // HTML in a link stays text.
    [`#s=<img src=x onerror="document.title='owned'">`, /^This share link is corrupt/],
  ];
  for (const [hash, said] of cases) {
    const p = await open(hash);
    assert.match(await p.$eval('#notice', (n) => n.textContent), said, hash.slice(0, 20));
    assert.equal(await p.$('#notice *'), null);
    assert.notEqual(await p.title(), 'owned');
    await p.close();
  }

  // A script that does not pack small enough is not shared.
  let seed = 1;
  const noise = Array.from({ length: 1500 }, () => `# ${(seed = (seed * 48271) % 2147483647).toString(36)}${(seed * 7).toString(36)}`).join('\n');
  await paste(page, noise);
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('The script is too long'));
});
