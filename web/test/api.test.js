// The package's own interface: the Canvas calls against the engine's
// table and against the same drawing as a script, the checks of their
// arguments, and the records of a refused and a checked script.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Canvas, COMMANDS, commands, ready, runScript } from '../src/index.js';

await ready();

test('every readable name of peldrin_names.h is a Canvas call or a hand-made one, and the engine knows it', async () => {
  const table = new Map((await commands()).filter((c) => c.name).map((c) => [c.name, c]));
  assert.equal(COMMANDS.length, 36);
  for (const c of COMMANDS) {
    const row = table.get(c.export);
    assert.ok(row, `${c.export} is in the engine's table`);
    const dashed = c.snake.replace(/_/g, '-');
    assert.ok(row.alias === dashed || row.also === dashed, `${c.export}: ${dashed} is its alias or other name`);
  }
  for (const name of ['fillPolygon', 'roundOutline', 'zoomCentre', 'useBackgroundPen', 'beginMask', 'pan']) {
    assert.equal(typeof Canvas.prototype[name], 'function', name);
  }
});

test('a Canvas draws what the same script draws, pixel for pixel', async () => {
  const script = `create 40 30
background #102030
clear
fit 0 0 400 300
colour #FF8000
line 10,10 390,290 10,290
AI 0x0000FF00
closed-line 50,50 350,50 200,250
round-line 20,280 380,20 25
polygon 100,100 300,120 200,280
zoom 2 200 150
disk 200 150 60
`;
  const [expected] = (await runScript(script)).canvases;
  const c = new Canvas(40, 30);
  try {
    c.setBackground(0x302010);
    c.clear();
    c.fitWindow(0, 0, 400, 300);
    c.setColour(0x0080ff);
    assert.deepEqual(c.line([[10, 10], [390, 290], [10, 290]]), [[1, 1], [39, 29], [1, 29]]);
    c.setColour(0x0000ff00);
    c.closedLine([50, 50, 350, 50, 200, 250]);
    c.roundLine([[20, 280], [380, 20]], 25);
    c.fillPolygon([[100, 100], [300, 120], [200, 280]]);
    c.zoom(2, 200, 150);
    c.disk(200, 150, 60);
    assert.equal(c.penColour(), 0x0000ff00);
    const image = c.image();
    assert.equal(image.digest, expected.digest);
    assert.deepEqual(image.indices, expected.indices);
    assert.deepEqual(c.toBMP(), expected.toBMP());
    assert.equal(c.dib().stride, 40);
  } finally {
    c.destroy();
  }
  assert.throws(() => c.clear(), { message: 'peldrin: clear: the canvas was destroyed' });
});

test('the arguments of the Canvas calls are checked', () => {
  const c = new Canvas(10, 10);
  const cases = [
    [() => c.disk(1, 2), TypeError, 'peldrin: disk: takes 3 arguments (x, y, diameter), got 2'],
    [() => c.disk(1, 2, 1.5), TypeError, 'peldrin: disk: diameter must be an integer, not 1.5'],
    [() => c.disk('1', 2, 3), TypeError, 'peldrin: disk: x must be an integer, not the string "1"'],
    [() => c.disk(2 ** 31, 2, 3), RangeError, 'peldrin: disk: x 2147483648 is outside -2147483648..2147483647'],
    [() => c.setColour(-1), RangeError, 'peldrin: setColour: colour -1 is outside 0..4294967295'],
    [() => c.zoom(NaN, 0, 0), RangeError, 'peldrin: zoom: factor must be finite, not NaN'],
    [() => c.zoom(null, 0, 0), TypeError, 'peldrin: zoom: factor must be a number, not null'],
    [() => c.line({}), TypeError, 'peldrin: line: vertices must be an array of [x, y] points, not an object'],
    [() => c.line([1, 2, 3]), RangeError,
      'peldrin: line: vertices as a flat list needs an even count of numbers, not 3'],
    [() => c.line([[1, 2], [3]]), TypeError, 'peldrin: line: vertices[1] must be an [x, y] point, not an array of 1'],
    [() => c.line([[1, 2], [3, 2 ** 32]]), RangeError,
      'peldrin: line: vertices[1][1] 4294967296 is outside -2147483648..2147483647'],
    [() => new Canvas(10), TypeError, 'peldrin: new Canvas: takes width and height, got 1 arguments'],
    [() => new Canvas(1e6, 1e6), RangeError, 'peldrin: new Canvas: the library cannot make a 1000000 x 1000000 canvas'],
  ];
  for (const [call, type, message] of cases) assert.throws(call, { name: type.name, message });
  c.destroy();
});

test('a refused script keeps its messages and draws nothing', async () => {
  const run = await runScript('AB 5 5\nAO 1,2\nfrobnicate 3\n');
  assert.equal(run.status, 2);
  assert.deepEqual(run.canvases, []);
  assert.deepEqual(run.messages, [{ line: 3, column: 0, severity: 'error', text: "unknown command 'frobnicate'" }]);
  await assert.rejects(runScript(42), { name: 'TypeError', message: 'peldrin: runScript: the script must be a string or a Uint8Array, not 42' });
});

test('checks, strictness and released rasters', async () => {
  const checked = await runScript('AB 48 11\nAD 100 = 0\nAE 1 = 130000\nAE 1 = 2\n', { check: true });
  assert.equal(checked.status, 3);
  assert.equal(checked.checksPassed, 2);
  assert.deepEqual(checked.messages,
    [{ line: 4, column: 0, severity: 'error', text: 'check failed: AE gives 130000, the recorded host saw 2' }]);
  const strict = await runScript('AB 3 3\n', { strict: true });
  assert.equal(strict.status, 2);
  assert.deepEqual(strict.messages.map((m) => [m.line, m.severity, m.text]),
    [[1, 'error', 'AB: width 3 is raised to 5'], [1, 'error', 'AB: height 3 is raised to 5']]);
  const released = await runScript('AB 10 10\nAY 10 10 0 0 10 10\n');
  const [image] = released.canvases;
  assert.equal(image.released, true);
  assert.equal(image.digest, null);
  assert.throws(() => image.toBMP(), { message: 'peldrin: toBMP: the canvas has no rasters (AY released them)' });
});
