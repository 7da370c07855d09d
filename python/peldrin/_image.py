"""Views of a canvas's DIB, and its conversions to NumPy and Pillow."""
from __future__ import annotations

import ctypes
import itertools
import os
import stat
from typing import Any, List, Tuple

from ._library import DibDescriptor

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


def pixel_rows(block: "ctypes.Array[ctypes.c_ubyte]", dib: DibDescriptor) -> memoryview:
    """The pixels as a read-only (height, stride) view, bottom row first."""
    pixels = memoryview(block).cast("B")[HEADER_BYTES + PALETTE_BYTES:]
    return pixels.cast("B", (dib.height, dib.stride)).toreadonly()


def palette_rgb(block: "ctypes.Array[ctypes.c_ubyte]", entries: int = 256) -> List[int]:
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


def save_whole(image: Any, path: str) -> None:
    """Saves a PNG beside the path, then renames it over the path, so a
    failure leaves the old file as it was and no half-written one."""
    handle, temporary = _create_beside(path)
    try:
        with os.fdopen(handle, "wb") as stream:
            image.save(stream, format="PNG")
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise
