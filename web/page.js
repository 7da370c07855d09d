// The playground: the script is drawn in a worker (worker.js) by the
// library's WebAssembly build; this page shows what came back. Nothing
// that comes from a script, a run or a share link goes into the page as
// HTML: text only.
const DEFAULT = `# a small scene: 40 x 30 pixels, 10 world units a pixel
create 40 30
background #102030
clear
fit 0 0 400 300
colour #FF8000
line 10,10 390,290 10,290
AI 0x0000FF00                      # green, as a COLORREF
closed-line 50,50 350,50 200,250
colour #3080FF
disk 200 150 90
AD 100                             # a query: its result is listed below
`;
// A longer share link is refused rather than cut: browsers and chats cut
// long addresses silently.
const SHARE_LIMIT = 8192;
// What a share link may unpack to, so that a crafted one cannot fill the memory.
const UNPACKED_LIMIT = 1 << 20;
const DEBOUNCE_MS = 250;

const $ = (id) => document.getElementById(id);
const area = $('script');
const status = $('status');
const timing = $('timing');
const notice = $('notice');
const messages = $('messages');
const results = $('results');
const pick = $('pick');
const view = $('view');
const inspector = $('inspector');
const digest = $('digest');
const cancelButton = $('cancel');

let worker = null;
let runs = 0;          // the id of the latest run asked for
let busy = 0;          // the id of the run the worker is on, 0 when idle
let waiting = false;   // an edit came while the worker was busy
let asked = 0;         // when the latest run was asked for
let reply = null;      // the latest run's reply
let shown = -1;        // the canvas on show
let timer = 0;

// Share links: the script deflated and in base64url, after `#s=`.
const toBase64url = (bytes) => btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join(''))
  .replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
function fromBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it has characters that base64url does not use');
  const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (text.length % 4)) % 4));
  return Uint8Array.from(plain, (c) => c.charCodeAt(0));
}
async function pack(text) {
  const stream = new Blob([new TextEncoder().encode(text)]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return toBase64url(new Uint8Array(await new Response(stream).arrayBuffer()));
}
async function unpack(code) {
  const reader = new Blob([fromBase64url(code)]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > UNPACKED_LIMIT) {
      reader.cancel();
      throw new Error(`it unpacks to more than ${UNPACKED_LIMIT / 1024} KB`);
    }
    parts.push(value);
  }
  return new TextDecoder('utf-8', { fatal: true }).decode(await new Blob(parts).arrayBuffer());
}

// The script a share link carries, or null with the reason in the notice.
async function fromLink() {
  const hash = location.hash;
  if (!hash.startsWith('#s=')) return null;
  const code = hash.slice(3);
  if (code.length > SHARE_LIMIT) {
    notice.textContent = `This share link is too long (${code.length} characters, more than ${SHARE_LIMIT}): the saved script is shown instead.`;
    return null;
  }
  try {
    return await unpack(code);
  } catch (error) {
    notice.textContent = `This share link is corrupt (${error.message || 'it does not unpack'}): the saved script is shown instead.`;
    return null;
  }
}

const linked = await fromLink();
const saved = linked ?? localStorage.getItem('peldrin-script') ?? DEFAULT;

// The text area, for when the editor bundle (dist/editor.js) was not built.
function plainEditor() {
  area.value = saved;
  area.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      run();
    }
  });
  area.addEventListener('input', edited);
  return {
    text: () => area.value,
    setText(value) { area.value = value; edited(); },
    focus: () => area.focus(),
    show() {},
    goToLine(line) {
      if (line <= 0) return;
      const lines = area.value.split('\n');
      const start = lines.slice(0, line - 1).reduce((n, l) => n + l.length + 1, 0);
      area.focus();
      area.setSelectionRange(start, start + (lines[line - 1] ?? '').length);
    },
  };
}

let editor;
try {
  const { createEditor } = await import('./dist/editor.js');
  area.hidden = true;
  editor = createEditor(area.parentElement.insertBefore(document.createElement('div'), area), saved, () => run(), edited);
} catch {
  editor = plainEditor();
}

// Render as you type: a run once the typing pauses.
function edited() {
  clearTimeout(timer);
  timer = setTimeout(run, DEBOUNCE_MS);
}

function startWorker() {
  worker = new Worker(new URL('./worker.js', import.meta.url), { type: 'module' });
  worker.onmessage = ({ data }) => received(data);
  worker.onerror = (event) => {
    busy = 0;
    cancelButton.disabled = true;
    status.textContent = `the worker failed: ${event.message}`;
  };
}

function run() {
  clearTimeout(timer);
  const text = editor.text();
  localStorage.setItem('peldrin-script', text);
  // One run at a time: an edit during a run is drawn when it ends.
  if (busy) {
    waiting = true;
    return;
  }
  waiting = false;
  busy = ++runs;
  asked = performance.now();
  status.textContent = 'running...';
  cancelButton.disabled = false;
  worker.postMessage({ id: busy, text });
}

// A run that takes too long is stopped by replacing the worker.
function cancel() {
  if (!busy) return;
  worker.terminate();
  busy = 0;
  waiting = false;
  cancelButton.disabled = true;
  status.textContent = 'cancelled: the run was stopped (edit the script or press Run to draw again)';
  startWorker();
}

function received(data) {
  if (data.windows) {
    if (reply && data.id === reply.id) reply.windows = data.windows;
    return;
  }
  if (data.id !== busy) return;
  busy = 0;
  cancelButton.disabled = true;
  show(data, performance.now() - asked);
  if (waiting) run();
}

function line(m) {
  const where = m.line > 0 ? `line ${m.line}${m.column > 0 ? `:${m.column}` : ''}` : 'script';
  return `${where}: ${m.severity === 'error' ? '' : `${m.severity}: `}${m.text}`;
}

function show(data, roundTrip) {
  // Which run the page shows, for whoever waits on it (the browser tests).
  status.dataset.run = String(data.id);
  messages.replaceChildren();
  results.textContent = '';
  if (data.error) {
    status.textContent = data.error;
    return;
  }
  reply = data;
  editor.show(data.messages);
  const words = ['done', 'a library failure', 'refused: nothing ran', 'a check failed'];
  status.textContent = `status ${data.status}: ${words[data.status] ?? ''}`;
  timing.textContent = `run ${data.ms.toFixed(1)} ms in the worker, ${roundTrip.toFixed(1)} ms to the page`;
  for (const m of data.messages) {
    const li = document.createElement('li');
    li.className = m.severity;
    li.textContent = line(m);
    li.addEventListener('click', () => editor.goToLine(m.line));
    messages.append(li);
  }
  results.textContent = data.results.map((r) => `${r.line}: ${r.canvas ? `@${r.canvas} ` : ''}${r.name}: ${r.value}`).join('\n');
  const previous = pick.value === '' ? -1 : Number(pick.value);
  const before = pick.options.length;
  pick.replaceChildren();
  data.canvases.forEach((c, i) => {
    const option = document.createElement('option');
    option.value = String(i);
    option.textContent = `${c.name ? `@${c.name}` : `canvas ${i + 1}`} ${c.width} x ${c.height}${c.released ? ' (released)' : ''}`;
    pick.append(option);
  });
  // The one picked before while the script makes as many canvases, else the last.
  select(before === data.canvases.length && previous >= 0 ? previous : data.canvases.length - 1);
}

function select(index) {
  shown = index;
  pick.value = String(index);
  const c = reply?.canvases[index];
  const live = c && !c.released && !c.tooLarge;
  $('bmp').disabled = !live;
  $('png').disabled = !live;
  inspector.textContent = '';
  if (!c) {
    digest.textContent = 'no canvas';
    view.width = view.height = 1;
    view.hidden = true;
    return;
  }
  digest.textContent = c.released ? 'rasters released' : `digest ${c.digest}${c.tooLarge
    ? `: too large to show here (${c.width} x ${c.height}, more than ${reply.showLimit} pixels)` : ''}`;
  view.hidden = !live;
  if (!live) return;
  view.width = c.width;
  view.height = c.height;
  view.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(c.rgba), c.width, c.height), 0, 0);
  // A whole number of screen pixels a canvas pixel, up to 640 wide.
  const scale = Math.max(1, Math.floor(640 / c.width));
  view.style.width = `${c.width * scale}px`;
  view.style.height = `${c.height * scale}px`;
}

// The pixel under the pointer: where it is, in the world too, its index and colour.
function inspect(event) {
  const c = reply?.canvases[shown];
  if (!c?.rgba) return;
  const box = view.getBoundingClientRect();
  const x = Math.floor(((event.clientX - box.left) / box.width) * c.width);
  const y = Math.floor(((event.clientY - box.top) / box.height) * c.height);
  if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
  const index = c.indices[y * c.width + x];
  const rgb = c.rgba.slice(4 * (y * c.width + x), 4 * (y * c.width + x) + 3);
  const hex = `#${Array.from(rgb, (v) => v.toString(16).padStart(2, '0')).join('').toUpperCase()}`;
  const w = reply.windows?.[shown];
  let world = 'world: unknown';
  if (w) {
    // Between the corner pixels' world points, as the mapping places them.
    const wx = c.width > 1 ? w[0] + ((w[2] - w[0]) * x) / (c.width - 1) : w[0];
    const wy = c.height > 1 ? w[1] + ((w[3] - w[1]) * y) / (c.height - 1) : w[1];
    world = `world ${+wx.toFixed(2)}, ${+wy.toFixed(2)}`;
  }
  inspector.textContent = `pixel ${x}, ${y}  ${world}  index ${index}  colour ${hex}`;
  inspector.dataset.index = String(index);
  inspector.dataset.x = String(x);
  inspector.dataset.y = String(y);
}

function download(kind) {
  const c = reply?.canvases[shown];
  if (!c?.[kind]) return;
  const url = URL.createObjectURL(new Blob([c[kind]], { type: `image/${kind}` }));
  const a = document.createElement('a');
  a.href = url;
  a.download = `${c.name || 'canvas'}.${kind}`;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

async function share() {
  const code = await pack(editor.text());
  if (code.length > SHARE_LIMIT) {
    notice.textContent = `The script is too long to share as a link: it packs to ${code.length} characters, more than ${SHARE_LIMIT}.`;
    return;
  }
  history.replaceState(null, '', `#s=${code}`);
  notice.textContent = 'The link in the address bar holds the script.';
  try { await navigator.clipboard?.writeText(location.href); notice.textContent += ' It is copied.'; } catch { /* no clipboard: the address bar has it */ }
}

// The gallery: the scripts that .ci/build-web.sh copies into dist/gallery.
async function gallery() {
  const nav = $('gallery');
  try {
    const response = await fetch('dist/gallery/index.json');
    if (!response.ok) return;
    for (const name of await response.json()) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name.replace(/\.pd$/, '');
      button.dataset.script = name;
      button.addEventListener('click', async () => {
        const script = await fetch(`dist/gallery/${encodeURIComponent(name)}`);
        if (!script.ok) return;
        editor.setText(await script.text());
        run();
      });
      nav.append(button);
    }
  } catch { /* no gallery: the page works without it */ }
}

view.addEventListener('pointermove', inspect);
pick.addEventListener('change', () => select(Number(pick.value)));
$('run').addEventListener('click', run);
cancelButton.addEventListener('click', cancel);
$('share').addEventListener('click', share);
$('bmp').addEventListener('click', () => download('bmp'));
$('png').addEventListener('click', () => download('png'));
window.addEventListener('hashchange', async () => {
  const text = await fromLink();
  if (text !== null) { notice.textContent = ''; editor.setText(text); run(); }
});
startWorker();
gallery();
run();
