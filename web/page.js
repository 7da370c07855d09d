// The playground: the script is drawn in a worker (worker.js) by the
// library's WebAssembly build; this page shows what came back.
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

const area = document.getElementById('script');
const status = document.getElementById('status');
const messages = document.getElementById('messages');
const results = document.getElementById('results');
const canvases = document.getElementById('canvases');
const worker = new Worker(new URL('./worker.js', import.meta.url), { type: 'module' });
let runs = 0;
const urls = [];

const saved = localStorage.getItem('peldrin-script') ?? DEFAULT;

// The text area, for when the editor bundle (dist/editor.js) was not built.
function plainEditor() {
  area.value = saved;
  area.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      run();
    }
  });
  return {
    text: () => area.value,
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
  editor = createEditor(area.parentElement.insertBefore(document.createElement('div'), area), saved, () => run());
} catch {
  editor = plainEditor();
}

function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  urls.push(url);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.textContent = name;
  return a;
}

function show(reply) {
  while (urls.length) URL.revokeObjectURL(urls.pop());
  messages.replaceChildren();
  canvases.replaceChildren();
  results.textContent = '';
  if (reply.error) {
    status.textContent = reply.error;
    return;
  }
  editor.show(reply.messages);
  const words = ['done', 'a library failure', 'refused: nothing ran', 'a check failed'];
  status.textContent = `status ${reply.status}: ${words[reply.status] ?? ''}`;
  for (const m of reply.messages) {
    const li = document.createElement('li');
    li.className = m.severity;
    li.textContent = `${m.line > 0 ? `line ${m.line}${m.column > 0 ? `:${m.column}` : ''}` : 'script'}: ` +
      `${m.severity === 'error' ? '' : `${m.severity}: `}${m.text}`;
    li.addEventListener('click', () => editor.goToLine(m.line));
    messages.append(li);
  }
  results.textContent = reply.results.map((r) => `${r.line}: ${r.canvas ? `@${r.canvas} ` : ''}${r.name}: ${r.value}`).join('\n');
  for (const c of reply.canvases) {
    const figure = document.createElement('figure');
    const caption = document.createElement('figcaption');
    const title = `${c.name ? `@${c.name}` : 'canvas'} ${c.width} x ${c.height}`;
    caption.append(c.released ? `${title}: rasters released` : `${title}, digest ${c.digest}`);
    if (!c.released) {
      const view = document.createElement('canvas');
      view.width = c.width;
      view.height = c.height;
      view.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(c.rgba), c.width, c.height), 0, 0);
      // A whole number of screen pixels a canvas pixel, up to 640 wide.
      const scale = Math.max(1, Math.floor(640 / c.width));
      view.style.width = `${c.width * scale}px`;
      view.style.height = `${c.height * scale}px`;
      const base = c.name || 'canvas';
      caption.append(download(c.bmp, `${base}.bmp`, 'image/bmp'), download(c.png, `${base}.png`, 'image/png'));
      figure.append(view);
    }
    figure.append(caption);
    canvases.append(figure);
  }
}

worker.onmessage = ({ data }) => { if (data.id === runs) show(data); };
worker.onerror = (event) => { status.textContent = `the worker failed: ${event.message}`; };

function run() {
  const text = editor.text();
  localStorage.setItem('peldrin-script', text);
  status.textContent = 'running...';
  worker.postMessage({ id: ++runs, text });
}

document.getElementById('run').addEventListener('click', run);
run();
