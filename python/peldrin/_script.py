"""Running peldrin-draw scripts through the script library (peldrin_script.h)."""
from __future__ import annotations

import ctypes
from typing import Any, List, NamedTuple, Optional, Tuple, Union

from . import _image
from ._canvas import ClosedCanvasError
from ._library import ScriptImage as _RawImage
from ._library import script_library

CHECK, STRICT, QUIET = 1, 2, 4
SEVERITIES = ("error", "warning", "note")


class ScriptMessage(NamedTuple):
    """A fault or warning, in peldrin-draw's words without "FILE:LINE: ".
    Line 0 is the script as a whole, column 0 not known; severity is
    "error", "warning" or "note" (a count of messages not shown)."""
    line: int
    column: int
    severity: str
    text: str


class ScriptResult(NamedTuple):
    """What a query line gave: the export's name ("AD") or the tool
    command's, the canvas it ran on ("" for a script's one unnamed canvas)
    and the value as peldrin-draw prints it after "NAME: "."""
    line: int
    canvas: str
    name: str
    value: str


def _text(raw: Optional[bytes]) -> str:
    return raw.decode("utf-8") if raw is not None else ""


class ScriptImage(_image.PaletteImage):
    """A read-only copy of an image a script made: a canvas as the script
    left it (format "dib"), or as a `save` line found it (format "bmp" or
    "png", `name` the path it named). The copy outlives the run."""

    __slots__ = ("name", "format", "size", "stride", "digest", "_block")

    def __init__(self, raw: _RawImage) -> None:
        self.name = _text(raw.name)
        self.format = _text(raw.format)
        self.size: Tuple[int, int] = (raw.width, raw.height)
        self.stride: int = raw.stride
        # peldrin-draw's --digest checksum; None once AY released the rasters.
        self.digest: Optional[str] = _text(raw.digest) or None
        self._block: Optional[bytes] = ctypes.string_at(raw.dib, raw.size) if raw.dib else None

    @property
    def released(self) -> bool:
        """Whether the script released the canvas's rasters (AY), so there
        are no pixels."""
        return self._block is None

    @property
    def dib(self) -> bytes:
        """The DIB block: the 40-byte header, the 1024-byte palette and
        stride x height bytes of pixels, rows bottom first."""
        return self._layout()[0]  # type: ignore[return-value]

    def _layout(self) -> Tuple[bytes, int, int, int]:
        if self._block is None:
            raise ClosedCanvasError(f"canvas {self.name!r}: the script released its rasters (AY)")
        return self._block, self.size[0], self.size[1], self.stride

    def write(self, path: Optional[_image.PathLike] = None) -> None:
        """Write the image as a file: to `path`, or for a save to the path
        its line named (relative to the current folder). The format is the
        save's, or follows the extension: a BMP as BF writes it, or an
        indexed PNG as `Canvas.save` writes it."""
        if path is None:
            if self.format == "dib":
                raise TypeError("a canvas has no path of its own: name one")
            path, kind = self.name, self.format
        else:
            kind = _image.file_format(path)
        block, width, height, _ = self._layout()
        if kind == "bmp":
            _image.save_bmp(block, width, height, path)
        else:
            _image.save_png(self.pixels, width, _image.palette_rgb(block), path)

    def __repr__(self) -> str:
        width, height = self.size
        name = f" {self.name!r}" if self.name else ""
        return f"<peldrin.ScriptImage {self.format}{name} {width} x {height}>"


class ScriptRun:
    """What `run_script` made: `status` (peldrin-draw's exit status: 0 done,
    1 a library failure, 2 refused before anything ran, or a warning under
    strict, 3 a failed check), `checks_passed`, `canvases` (in the order the
    script was done with them), `saves`, `messages` and `results`."""

    __slots__ = ("status", "checks_passed", "canvases", "saves", "messages", "results")

    def __init__(self, status: int, checks_passed: int, canvases: List[ScriptImage],
                 saves: List[ScriptImage], messages: List[ScriptMessage],
                 results: List[ScriptResult]) -> None:
        self.status = status
        self.checks_passed = checks_passed
        self.canvases = canvases
        self.saves = saves
        self.messages = messages
        self.results = results

    def __repr__(self) -> str:
        return (f"<peldrin.ScriptRun status {self.status}: {len(self.canvases)} canvases, "
                f"{len(self.saves)} saves, {len(self.messages)} messages, "
                f"{len(self.results)} results>")


def _flag(value: Any, name: str) -> bool:
    if not isinstance(value, bool):
        raise TypeError(f"{name} must be True or False, not {type(value).__name__}")
    return value


def _collect(lib: ctypes.CDLL, run: int) -> ScriptRun:
    def items(kind: str) -> List[Any]:
        count = getattr(lib, f"peldrin_script_{kind}_count")(run)
        return [getattr(lib, f"peldrin_script_{kind}")(run, i).contents for i in range(count)]

    messages = [ScriptMessage(m.line, m.column, SEVERITIES[m.severity]
                              if 0 <= m.severity < len(SEVERITIES) else str(m.severity),
                              _text(m.text)) for m in items("message")]
    results = [ScriptResult(r.line, _text(r.canvas), _text(r.name), _text(r.value))
               for r in items("result")]
    return ScriptRun(lib.peldrin_script_status(run), lib.peldrin_script_checks_passed(run),
                     [ScriptImage(image) for image in items("canvas")],
                     [ScriptImage(image) for image in items("save")], messages, results)


def run_script(text: Union[str, bytes], *, check: bool = False, strict: bool = False,
               quiet: bool = False) -> ScriptRun:
    """Run a peldrin-draw script, as `peldrin-draw` would with --check,
    --strict or --quiet, and return what it made. Nothing is printed, and
    `save` lines write no file: their images are in `saves` (see
    `ScriptImage.write`); `save-bmp` (BF) writes through the library, into
    the current folder for a relative path. Needs the script library,
    libpeldrin_script, which is looked for beside the drawing library."""
    if isinstance(text, str):
        data = text.encode("utf-8")
    elif isinstance(text, (bytes, bytearray, memoryview)):
        data = bytes(text)
    else:
        raise TypeError(f"the script text must be str or bytes, not {type(text).__name__}")
    flags = ((CHECK if _flag(check, "check") else 0) | (STRICT if _flag(strict, "strict") else 0)
             | (QUIET if _flag(quiet, "quiet") else 0))
    lib = script_library()
    run = lib.peldrin_script_run(data, len(data), flags)
    if not run:
        raise MemoryError("the script library could not get memory for the run")
    try:
        return _collect(lib, run)
    finally:
        lib.peldrin_script_free(run)


class ScriptCommand(NamedTuple):
    """A row of the engine's command table: the export's name ("AO"), or
    None for a command of peldrin-draw's own; its alias ("polygon"); one
    more name or None ("fill-polygon"); its arguments as messages show them;
    and a line of what it does."""
    name: Optional[str]
    alias: str
    also: Optional[str]
    usage: str
    summary: str

    @property
    def names(self) -> Tuple[str, ...]:
        """Every name scripts may call it by."""
        return tuple(word for word in (self.name, self.alias, self.also) if word)


def script_commands() -> List[ScriptCommand]:
    """The commands scripts can call, from the engine's own table."""
    lib = script_library()
    rows = [lib.peldrin_script_command(i).contents for i in range(lib.peldrin_script_command_count())]
    return [ScriptCommand(row.name.decode() if row.name else None, _text(row.alias),
                          row.also.decode() if row.also else None, _text(row.usage),
                          _text(row.summary)) for row in rows]
