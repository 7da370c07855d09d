// The playground's editor: CodeMirror 6 with the script notation's
// colours and the run's messages as diagnostics. Bundled by esbuild into
// dist/editor.js (.ci/build-web.sh); the page falls back to a plain text
// area without it.
import { EditorView, basicSetup } from 'codemirror';
import { keymap } from '@codemirror/view';
import { EditorState, Prec } from '@codemirror/state';
import { StreamLanguage, HighlightStyle, syntaxHighlighting } from '@codemirror/language';
import { lintGutter, setDiagnostics } from '@codemirror/lint';
import { tags } from '@lezer/highlight';

// The notation's words: a comment from a `#` that begins a word, `@NAME`
// canvases, the command at the start of a line, colours, numbers, paths.
const notation = StreamLanguage.define({
  startState: () => ({ first: true }),
  token(stream, state) {
    if (stream.sol()) state.first = true;
    if (stream.eatSpace()) return null;
    if (stream.match(/^#(?![0-9A-Fa-f]{6}\b)/)) { stream.skipToEnd(); return 'comment'; }
    if (stream.match(/^@[A-Za-z0-9_-]+/)) return 'labelName';
    if (stream.match(/^"[^"]*"?/)) { state.first = false; return 'string'; }
    if (state.first && stream.match(/^[A-Za-z][A-Za-z0-9-]*/)) { state.first = false; return 'keyword'; }
    if (stream.match(/^#[0-9A-Fa-f]{6}\b/)) return 'atom';
    if (stream.match(/^=/)) return 'operator';
    if (stream.match(/^-?(0x[0-9A-Fa-f]+|[0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?)/)) return 'number';
    stream.next();
    return null;
  },
});

const colours = HighlightStyle.define([
  { tag: tags.comment, color: '#6a737d', fontStyle: 'italic' },
  { tag: tags.keyword, color: '#005cc5', fontWeight: 'bold' },
  { tag: tags.labelName, color: '#6f42c1' },
  { tag: tags.number, color: '#b31d28' },
  { tag: tags.atom, color: '#22863a' },
  { tag: tags.string, color: '#032f62' },
]);

export function createEditor(parent, text, onRun, onChange = () => {}) {
  const view = new EditorView({
    parent,
    state: EditorState.create({
      doc: text,
      extensions: [
        Prec.highest(keymap.of([{ key: 'Mod-Enter', run: () => { onRun(); return true; } }])),
        basicSetup, notation, syntaxHighlighting(colours), lintGutter(),
        EditorView.updateListener.of((update) => { if (update.docChanged) onChange(); }),
        EditorView.theme({ '&': { height: '28em', background: '#fff' }, '.cm-scroller': { fontFamily: 'ui-monospace, monospace' } }),
      ],
    }),
  });
  return {
    text: () => view.state.doc.toString(),
    setText(value) {
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: value } });
    },
    focus: () => view.focus(),
    // The run's messages under their lines (line 0: the first line).
    show(messages) {
      const doc = view.state.doc;
      view.dispatch(setDiagnostics(view.state, messages.map((m) => {
        const line = doc.line(Math.min(Math.max(m.line, 1), doc.lines));
        const from = m.column > 0 ? Math.min(line.from + m.column - 1, line.to) : line.from;
        return { from, to: line.to, severity: m.severity === 'note' ? 'info' : m.severity, message: m.text };
      })));
    },
    goToLine(number) {
      const doc = view.state.doc;
      if (number <= 0 || number > doc.lines) return;
      const line = doc.line(number);
      view.dispatch({ selection: { anchor: line.from, head: line.to }, scrollIntoView: true });
      view.focus();
    },
  };
}
