"""Views of a DIB block (a canvas's, or a copy a script run made), its
conversions to NumPy and Pillow, and its files."""
from __future__ import annotations

import ctypes
import itertools
import os
import stat
import struct
from typing import Any, Callable, List, Tuple, Union

from ._library import DibDescriptor

# The DIB block as AC describes it: header, palette, then the pixels.
Block = Union["ctypes.Array[ctypes.c_ubyte]", bytes]
PathLike = Union[str, bytes, "os.PathLike[str]"]

HEADER_BYTES = 40
_BINARY = getattr(os, "O_BINARY", 0)
PALETTE_BYTES = 256 * 4


def block_view(dib: DibDescriptor, owner: object) -> "ctypes.Array[ctypes.c_ubyte]":
    """A ctypes array over the header, palette and pixels of the DIB. It keeps
    `owner` alive, so the memory stays while any view of it exists."""
    size = HEADER_BYTES + PALETTE_BYTES + dib.stride * dib.height
    block = (ctypes.c_ubyte * size).from_address(dib.header)
    block._owner = owner  # type: ignore[attr-defined]
    return block


def pixel_rows(block: Block, height: int, stride: int) -> memoryview:
    """The pixels as a read-only (height, stride) view, bottom row first."""
    pixels = memoryview(block).cast("B")[HEADER_BYTES + PALETTE_BYTES:]
    return pixels.cast("B", (height, stride)).toreadonly()


def palette_rgb(block: Block, entries: int = 256) -> List[int]:
    """The palette as a flat r, g, b list (the DIB stores blue, green, red, 0)."""
    raw = bytes(memoryview(block).cast("B")[HEADER_BYTES:HEADER_BYTES + 4 * entries])
    flat: List[int] = []
    for index in range(entries):
        blue, green, red = raw[4 * index:4 * index + 3]
        flat += (red, green, blue)
    return flat


def top_down_array(rows: memoryview, width: int) -> Any:
    """A NumPy view of the rows, top row first and cropped to the width."""
    import numpy

    return numpy.asarray(rows)[::-1, :width]


def pillow_image(rows: memoryview, width: int, palette: List[int]) -> Any:
    """A mode "P" image holding a copy of the pixels and the palette."""
    from PIL import Image

    height, stride = rows.shape
    image = Image.frombytes("P", (width, height), rows.tobytes(), "raw", "P", stride, -1)
    image.putpalette(palette)
    return image


def _create_beside(path: str) -> Tuple[int, str]:
    """A new file in the path's folder, created exclusively, with the mode a
    plain open would give it (0666 less the umask) or the mode of the file
    it will replace."""
    folder, name = os.path.split(os.path.abspath(path))
    try:
        mode = stat.S_IMODE(os.stat(path).st_mode)
    except OSError:
        mode = None
    for attempt in itertools.count():
        temporary = os.path.join(folder, f".{name}.{os.getpid()}.{attempt}.tmp")
        try:
            handle = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_EXCL | _BINARY, 0o666)
        except FileExistsError:
            continue
        if mode is not None:
            os.chmod(temporary, mode)
        return handle, temporary
    raise AssertionError("unreachable")


def save_whole(write: Callable[[Any], None], path: str) -> None:
    """Writes the file beside the path, then renames it over the path, so a
    failure leaves the old file as it was and no half-written one."""
    handle, temporary = _create_beside(path)
    try:
        with os.fdopen(handle, "wb") as stream:
            write(stream)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def file_format(path: PathLike) -> str:
    """"bmp" or "png", as the path's extension says."""
    extension = os.path.splitext(os.fsdecode(os.fspath(path)))[1].lower()
    if extension not in (".bmp", ".png"):
        raise ValueError(f"cannot tell the format of {os.fspath(path)!r}: "
                         "use a .bmp or .png extension")
    return extension[1:]


def save_png(rows: memoryview, width: int, palette: List[int], path: PathLike) -> None:
    """An indexed PNG whose palette runs up to the highest index the image
    holds, as peldrin-draw writes it."""
    try:
        image = pillow_image(rows, width, palette)
    except ImportError:
        raise ImportError("saving PNG needs Pillow (Debian: python3-pil)") from None
    highest = max(image.getextrema()[1], 0)
    image.putpalette(image.getpalette()[:3 * (highest + 1)])
    save_whole(lambda stream: image.save(stream, format="PNG"), os.fspath(path))  # type: ignore[arg-type]


def bmp_bytes(block: bytes, width: int, height: int) -> bytes:
    """The BMP file as BF writes it: a 14-byte file header whose size field
    is 0, a 40-byte information header holding only the size, the sizes,
    the planes and the bit count, then the palette and the rows bottom first."""
    headers = struct.pack("<2sIHHIIiiHH24x", b"BM", 0, 0, 0, 14 + HEADER_BYTES + PALETTE_BYTES,
                          HEADER_BYTES, width, height, 1, 8)
    return headers + bytes(block[HEADER_BYTES:])


def save_bmp(block: bytes, width: int, height: int, path: PathLike) -> None:
    data = bmp_bytes(block, width, height)
    save_whole(lambda stream: stream.write(data), os.fspath(path))  # type: ignore[arg-type]


class PaletteImage:
    """What a palettised image offers, over the DIB block `_layout` gives:
    (block, width, height, stride)."""

    __slots__ = ()

    def _layout(self) -> Tuple[Block, int, int, int]:
        raise NotImplementedError

    @property
    def pixels(self) -> memoryview:
        """A read-only memoryview of shape (height, stride) over the DIB's
        pixels, bottom row first, as the library stores them."""
        block, _, height, stride = self._layout()
        return pixel_rows(block, height, stride)

    def palette(self) -> List[Tuple[int, int, int]]:
        """The 256 palette entries as (r, g, b) tuples."""
        flat = palette_rgb(self._layout()[0])
        return [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]  # type: ignore[misc]

    def array(self) -> Any:
        """A read-only NumPy view of the palette indices, shape (height,
        width), top row first. Needs NumPy; shares the image's memory."""
        block, width, height, stride = self._layout()
        return top_down_array(pixel_rows(block, height, stride), width)

    def to_pillow(self) -> Any:
        """A copy of the image as a PIL.Image in mode "P" with the image's
        palette. Needs Pillow."""
        block, width, height, stride = self._layout()
        return pillow_image(pixel_rows(block, height, stride), width, palette_rgb(block))
