"""Replays a peldrin-draw script through the Python API.

The tool calls the exports directly, so running the same script both ways
and comparing digests, query lines and saved files checks every method
against the library as a C host sees it.
"""
from __future__ import annotations

import os
import re
from typing import Any, Callable, Dict, List, Optional, Tuple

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
    block = canvas._block_view()
    return f"{fnv1a64(bytes(block)):016x}"


# name -> (alias, argument kinds): i integer, c colour, v vertices, f factor,
# p path; kinds in brackets may be left out.
COMMANDS: Dict[str, Tuple[str, str]] = {
    "AA": ("banner", ""), "AB": ("create", "ii"), "AC": ("dib", ""),
    "AD": ("to-pixels", "i"), "AE": ("to-world", "i"), "AF": ("screen-to-world", "v"),
    "AG": ("world-to-screen", "v"), "AH": ("clear", ""), "AI": ("colour", "c"),
    "AJ": ("pen-colour", ""), "AK": ("round-line", "vi"), "AL": ("rect-line", "vii"),
    "AM": ("disk", "iii"), "AN": ("fill-rect", "iiii"), "AO": ("polygon", "v"),
    "AP": ("round-outline", "vi"), "AQ": ("rect-outline", "vii"), "AR": ("circle", "iii"),
    "AS": ("rect", "iiii"), "AT": ("closed-line", "v"), "AU": ("line", "v"),
    "AV": ("zoom", "fii"), "AW": ("fit", "iiii"), "AX": ("fit-raster", "iiiiii"),
    "AY": ("release", "iiiiii"), "AZ": ("origin", ""), "BA": ("destroy", ""),
    "BB": ("mask", "iiii"), "BC": ("end-mask", ""), "BD": ("mask-erase", ""),
    "BE": ("mask-draw", ""), "BF": ("save", "p"), "BG": ("pan", "ii"),
    "BH": ("background", "c"), "BI": ("background-pen", ""), "ZZ": ("zoom-centre", "f"),
}
BY_ALIAS = {alias: name for name, (alias, _) in COMMANDS.items()}
# The readable names, which the tool accepts as well.
BY_ALIAS.update({
    "length-to-world": "AE", "set-colour": "AI", "fill-polygon": "AO", "fit-window": "AW",
    "release-raster": "AY", "begin-mask": "BB", "save-bmp": "BF", "set-background": "BH",
    "use-background-pen": "BI",
})

_WORD = re.compile(r'"(?:[^"\\]|\\.)*"|\S+')


def words(line: str) -> List[str]:
    found = []
    for match in _WORD.finditer(line):
        word = match.group(0)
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


def path(word: str) -> str:
    if word.startswith('"'):
        return re.sub(r'\\(["\\])', r"\1", word[1:-1])
    return word


def integer(word: str) -> int:
    value = int(word, 0)
    return value - (1 << 32) if word.lower().startswith("0x") and value >= 1 << 31 else value


class Replay:
    """Runs script lines against peldrin.Canvas, collecting the query lines
    the tool would print and the digest it would take."""

    def __init__(self, directory: str) -> None:
        self.directory = directory
        self.canvas: Optional[peldrin.Canvas] = None
        self.mask: Optional[peldrin.Mask] = None
        self.output: List[str] = []
        self.last_digest: Optional[str] = None

    def run(self, text: str) -> None:
        for line in text.splitlines():
            tokens = words(line)
            if tokens:
                self.call(tokens[0], tokens[1:])
        if self.canvas is not None:
            self.last_digest = digest(self.canvas) if not self.canvas.released else None

    def arguments(self, kinds: str, tokens: List[str]) -> List[Any]:
        values: List[Any] = []
        rest = list(tokens)
        for kind in kinds:
            if kind == "v":
                points = []
                while rest and "," in rest[0]:
                    x, y = rest.pop(0).split(",")
                    points.append((integer(x), integer(y)))
                values.append(points)
            else:
                word = rest.pop(0)
                convert: Callable[[str], Any] = {"i": integer, "c": colour, "f": float,
                                                 "p": path}[kind]
                values.append(convert(word))
        return values

    def call(self, word: str, tokens: List[str]) -> None:
        if word == "digest":  # the tool's own query of the checksum
            self.output.append(f"digest: {digest(self.canvas)}")
            return
        name = BY_ALIAS.get(word, word)
        alias, kinds = COMMANDS[name]
        a = self.arguments(kinds, tokens)
        c = self.canvas

        def points(result: List[Tuple[int, int]]) -> str:
            return " ".join(f"{x},{y}" for x, y in result)

        if name == "AA":
            self.output.append(f"AA: {peldrin.banner()}")
        elif name == "AB":
            self.canvas = peldrin.Canvas(*a)
        elif name == "BA":
            self.finish()
        elif name == "AC":
            width, height = c.size
            self.output.append(f"AC: width {width} height {height} stride {c.stride} "
                               "bitCount 8 bytesPerPixel 1")
        elif name == "AD":
            self.output.append(f"AD: {c.to_pixels(*a)}")
        elif name == "AE":
            self.output.append(f"AE: {c.length_to_world(*a)}")
        elif name == "AF":
            self.output.append(f"AF: {points(c.to_world(*a))}")
        elif name == "AG":
            self.output.append(f"AG: {points(c.to_screen(*a))}")
        elif name == "AJ":
            self.output.append(f"AJ: #{c.pen_colour:06X}")
        elif name == "BB":
            self.mask = c.mask(*a)
        elif name == "BC":
            self.mask.end()
            self.mask = None
        elif name in ("BD", "BE"):
            if self.mask is not None:  # outside mask mode the library does nothing
                (self.mask.erase if name == "BD" else self.mask.draw)()
        elif name == "BF":
            target = os.path.join(self.directory, a[0])
            if word != "save":  # BF itself, whatever the name's extension
                c._call_drawable("BF", os.fsencode(target))
            else:
                c.save(target)
        else:
            method = {
                "AH": c.clear, "AI": c.set_colour, "AK": c.round_line, "AL": c.rect_line,
                "AM": c.disk, "AN": c.fill_rect, "AO": c.polygon, "AP": c.round_outline,
                "AQ": c.rect_outline, "AR": c.circle, "AS": c.rect, "AT": c.closed_line,
                "AU": c.line, "AV": c.zoom, "AW": c.fit_window, "AX": c.fit_raster,
                "AY": c.release_raster, "AZ": c.origin, "BG": c.pan,
                "BH": c.set_background, "BI": c.use_background_pen, "ZZ": c.zoom_centre,
            }[name]
            method(*a)

    def finish(self) -> None:
        if self.canvas is not None:
            if not self.canvas.released:
                self.last_digest = digest(self.canvas)
            self.canvas.close()
            self.canvas = None
            self.mask = None
