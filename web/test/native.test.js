// The package against the native build: every example, gallery and tool
// test script run by both, compared in status, messages, query results,
// digest, BMP bytes and PNG pixels. The native peldrin-draw is
// PELDRIN_DRAW, or build/native's (./build.sh test builds it first).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { runScript } from '../src/index.js';

const root = fileURLToPath(new URL('../..', import.meta.url));
const draw = process.env.PELDRIN_DRAW || join(root, 'build/native/tools/peldrin-draw/peldrin-draw');
const hasPngcheck = spawnSync('pngcheck', ['-h']).error === undefined;

const scripts = [join(root, 'examples/city.pd')];
for (const folder of ['docs/gallery', 'tests/tool/scripts']) {
  for (const name of readdirSync(join(root, folder)).sort()) {
    if (name.endsWith('.pd')) scripts.push(join(root, folder, name));
  }
}

function native(script, args, cwd) {
  const run = spawnSync(draw, [script, ...args], { cwd, encoding: 'latin1' });
  if (run.error) throw run.error;
  return run;
}

// The tool's message lines: "SCRIPT:LINE: [warning: ]TEXT".
const messageLine = (script, m) =>
  `${script}${m.line > 0 ? `:${m.line}` : ''}: ${m.severity === 'warning' ? 'warning: ' : ''}${m.text}`;

// A PNG's header, palette and inflated rows.
function decodePng(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const parts = { IDAT: [] };
  for (let at = 8; at < bytes.length;) {
    const size = view.getUint32(at);
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    const data = Buffer.from(bytes.subarray(at + 8, at + 8 + size));
    if (type === 'IDAT') parts.IDAT.push(data); else parts[type] = data;
    at += 12 + size;
  }
  return { IHDR: parts.IHDR, PLTE: parts.PLTE, rows: inflateSync(Buffer.concat(parts.IDAT)) };
}

function pngcheck(t, file) {
  if (!hasPngcheck) return t.diagnostic('pngcheck is not installed: the PNG is not checked by it');
  const run = spawnSync('pngcheck', ['-q', file], { encoding: 'utf8' });
  assert.equal(run.status, 0, `pngcheck ${file}: ${run.stdout}${run.stderr}`);
}

assert.ok(existsSync(draw), `the native peldrin-draw is needed (${draw}): build it, or set PELDRIN_DRAW`);

for (const script of scripts) {
  const label = script.slice(root.length);
  test(`${label} draws as the native tool draws it`, async (t) => {
    const work = mkdtempSync(join(tmpdir(), 'peldrin-web-'));
    try {
      // The plain run: its status, messages and query results.
      const expected = native(script, [], work);
      const run = await runScript(readFileSync(script));
      assert.equal(run.status, expected.status, 'exit status');
      const stderr = expected.stderr.split('\n').filter((l) => l !== '');
      assert.deepEqual(run.messages.map((m) => messageLine(script, m)), stderr, 'messages');
      assert.deepEqual(run.results.map((r) => r.value),
        expected.stdout.split('\n').filter((l) => l !== '').map((l, i) => l.slice(-run.results[i]?.value.length)),
        'query results');
      if (expected.status !== 0) return;

      // The output canvas: the tool prints its digest last ("HEX", or
      // "@NAME HEX" for a named canvas) and writes it with -o.
      const output = native(script, ['--digest', '-o', join(work, 'out.bmp')], work);
      const words = output.stdout.trim().split('\n').pop().split(' ');
      const digest = words.pop();
      const tag = words.pop() ?? '@';
      const name = tag.slice(1);
      const canvas = run.canvases.filter((c) => c.name === name).pop();
      assert.ok(canvas, `a canvas named "${name}"`);
      assert.equal(canvas.digest, digest, 'digest');
      assert.deepEqual(canvas.toBMP(), new Uint8Array(readFileSync(join(work, 'out.bmp'))), 'BMP bytes');

      const png = canvas.toPNG();
      native(script, ['-o', join(work, 'out.png')], work);
      assert.deepEqual(decodePng(png), decodePng(new Uint8Array(readFileSync(join(work, 'out.png')))), 'PNG');
      const ours = join(work, 'ours.png');
      (await import('node:fs')).writeFileSync(ours, png);
      pngcheck(t, ours);

      // Every image a `save` line kept, against the file the tool wrote.
      for (const save of run.saves) {
        const file = new Uint8Array(readFileSync(join(work, save.name)));
        if (save.format === 'bmp') assert.deepEqual(save.toFile(), file, `${save.name}: BMP bytes`);
        else assert.deepEqual(decodePng(save.toFile()), decodePng(file), `${save.name}: PNG`);
      }
    } finally {
      rmSync(work, { recursive: true, force: true });
    }
  });
}
