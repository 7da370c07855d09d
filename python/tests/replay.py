"""Replays a peldrin-draw script through the Canvas methods.

Which method a command calls, and what arguments it takes, come from the
engine's own command table (peldrin.script_commands): a command's method
is the Canvas (or Mask) method named as the tool names it, and its usage
gives the argument kinds. Comparing the replay with peldrin.run_script,
which the tests hold to the tool, checks every method against the library
as a C host sees it.
"""
from __future__ import annotations

import inspect
import os
import re
from typing import Any, Callable, Dict, Iterator, List, NamedTuple, Optional, Tuple

import peldrin

FNV_OFFSET = 0xCBF29CE484222325
FNV_PRIME = 0x100000001B3
MASK64 = (1 << 64) - 1


def fnv1a64(data: bytes, value: int = FNV_OFFSET) -> int:
    for byte in data:
        value = ((value ^ byte) * FNV_PRIME) & MASK64
    return value


def digest(canvas: peldrin.Canvas) -> str:
    """The tool's --digest: FNV-1a 64 of the DIB header, palette and pixels."""
    return f"{fnv1a64(bytes(canvas._block_view())):016x}"


def python_names(command: peldrin.ScriptCommand) -> List[str]:
    """The tool's names for the command, as Python spells them."""
    return [word.replace("-", "_") for word in (command.alias, command.also) if word]


def mask_names(command: peldrin.ScriptCommand) -> List[str]:
    """The names a Mask method takes for the command: the tool's, less the
    word "mask", which the object it is called on supplies."""
    found = []
    for word in python_names(command):
        parts = word.split("_")
        if "mask" in parts and len(parts) > 1:
            parts.remove("mask")
            found.append("_".join(parts))
    return found


def current_attribute(cls: type, name: str) -> Any:
    """The class's attribute of that name, unless it is a deprecated name."""
    found = inspect.getattr_static(cls, name, None)
    return None if hasattr(found, "__deprecated__") else found


def dib_line(canvas: peldrin.Canvas) -> str:
    width, height = canvas.size
    return f"width {width} height {height} stride {canvas.stride} bitCount 8 bytesPerPixel 1"


# The commands that Python spells as an idiom rather than a method of the
# tool's name: the constructor, close(), the size properties, and the
# tool's checksum.
IDIOMS: Dict[str, str] = {
    "AB": "peldrin.Canvas(width, height)",
    "AC": "Canvas.size and Canvas.stride",
    "BA": "Canvas.close()",
    "digest": "the test's own checksum",
}

_WORD = re.compile(r'"(?:[^"\\]|\\.)*"|\S+')


def words(line: str) -> List[str]:
    """The words of a line, without its comment and its "= RESULT"."""
    found: List[str] = []
    for match in _WORD.finditer(line):
        word = match.group(0)
        if word == "=" and found:
            break
        is_colour = found and re.match(r"#[0-9A-Fa-f]", word)
        if word.startswith("#") and not is_colour:
            break
        found.append(word)
    return found


def colour(word: str) -> Any:
    if word.startswith("#"):
        return word  # "#RRGGBB"
    ref = int(word, 0) & 0xFFFFFFFF
    return (ref & 0xFF, ref >> 8 & 0xFF, ref >> 16 & 0xFF)  # COLORREF: red low


def text(word: str) -> str:
    if word.startswith('"'):
        return re.sub(r'\\(["\\])', r"\1", word[1:-1])
    return word


def integer(word: str) -> int:
    value = int(word, 0)
    return value - (1 << 32) if word.lower().startswith("0x") and value >= 1 << 31 else value


def engine_value(value: str) -> Any:
    """A query result as the engine prints it, read back as Python gives it."""
    if re.fullmatch(r"#[0-9A-F]{6}", value):
        return int(value[1:], 16)
    if re.fullmatch(r"-?\d+", value):
        return int(value)
    if re.fullmatch(r"(-?\d+,-?\d+)( -?\d+,-?\d+)*", value):
        return [tuple(int(n) for n in pair.split(",")) for pair in value.split()]
    return value


class Note(NamedTuple):
    line: int
    word: str
    why: str


class Replay:
    """Runs script lines against peldrin.Canvas, collecting the canvases as
    the script left them, the query results, the lines it could not call
    (`skipped`) and the line Python refused (`refused`), after which it
    stops, since the canvas no longer is what the script expects."""

    def __init__(self, directory: str) -> None:
        self.directory = directory
        self.commands = {word: command for command in peldrin.script_commands()
                         for word in command.names}
        self.canvases: Dict[str, peldrin.Canvas] = {}
        self.masks: Dict[str, peldrin.Mask] = {}
        self.current = ""
        self.done: List[Tuple[str, Optional[str]]] = []
        self.results: List[Tuple[int, str, str, Any]] = []
        self.skipped: List[Note] = []
        self.refused: Optional[Note] = None

    def run(self, script: str) -> None:
        for number, line in enumerate(script.lstrip("\ufeff").splitlines(), 1):
            tokens = words(line)
            if tokens and tokens[0].startswith("@"):
                self.current = tokens.pop(0)[1:]
            if not tokens:
                continue
            try:
                self.call(number, tokens[0], tokens[1:])
            except (RuntimeError, ValueError, TypeError, OSError) as error:
                self.refused = Note(number, tokens[0], f"{type(error).__name__}: {error}")
                break
        self.finish()

    def arguments(self, command: peldrin.ScriptCommand, tokens: List[str]) -> List[Any]:
        values: List[Any] = []
        rest = list(tokens)
        for kind in command.usage.split():
            if kind == "x,y...":
                points = []
                while rest and "," in rest[0]:
                    x, y = rest.pop(0).split(",")
                    points.append((integer(x), integer(y)))
                values.append(points)
                continue
            if kind.startswith("["):
                if not rest:
                    break
                if kind.startswith("[unused"):  # read by the tool, taken by no method
                    rest.pop(0)
                    continue
            word = rest.pop(0)
            name = kind.strip("[]")
            if name == "colour":
                values.append(colour(word))
            elif name == "factor":
                values.append(float(word))
            elif name == "path":
                values.append(os.path.join(self.directory, text(word)))
            else:
                values.append(integer(word))
        return values

    def method(self, command: peldrin.ScriptCommand) -> Optional[Callable[..., Any]]:
        """The Canvas method, the live Mask's or the package's function
        the command names."""
        canvas = self.canvases.get(self.current)
        mask = self.masks.get(self.current)
        for name in python_names(command) if canvas is None else []:
            if inspect.isfunction(getattr(peldrin, name, None)):
                return getattr(peldrin, name)
        for owner, names in ((canvas, python_names(command)), (mask, mask_names(command))):
            for name in names:
                found = current_attribute(type(owner), name) if owner is not None else None
                if isinstance(found, property):
                    return lambda owner=owner, name=name: getattr(owner, name)
                if found is not None:
                    return getattr(owner, name)
        return None

    def call(self, line: int, word: str, tokens: List[str]) -> None:
        command = self.commands.get(word)
        if command is None:
            self.skipped.append(Note(line, word, "not a command of the engine"))
            return
        key = command.name or command.alias
        canvas = self.canvases.get(self.current)
        arguments = self.arguments(command, tokens)
        if key == "AB":
            self.canvases[self.current] = peldrin.Canvas(*arguments)
            return
        if key == "BA":
            self.destroy(self.current)
            return
        if key == "AC":
            value: Any = dib_line(canvas)
        elif key == "digest":
            value = digest(canvas)
        else:
            method = self.method(command)
            if method is None:
                self.skipped.append(Note(line, word, "no Python method or mask to call"))
                return
            value = method(*arguments)
        if isinstance(value, peldrin.Mask):
            self.masks[self.current] = value
        elif value is not None:
            self.results.append((line, self.current, key, value))
        mask = self.masks.get(self.current)
        if mask is not None and not mask.active:
            del self.masks[self.current]

    def destroy(self, name: str) -> None:
        canvas = self.canvases.pop(name)
        self.masks.pop(name, None)
        self.done.append((name, None if canvas.released else digest(canvas)))
        canvas.close()

    def finish(self) -> None:
        for name in sorted(self.canvases):
            self.destroy(name)


def engine_records(run: peldrin.ScriptRun) -> Iterator[Tuple[int, str, str, Any]]:
    for result in run.results:
        yield result.line, result.canvas, result.name, engine_value(result.value)
