"""Checks and conversions of the arguments the library takes.

The library validates nothing, so a bad value here would be silently
wrapped or ignored; each check raises instead.
"""
from __future__ import annotations

import ctypes
import math
import numbers
import operator
import os
import re
import sys
from itertools import chain
from typing import Any, List, Optional, Sequence, Tuple, Union

from ._library import Vertex

INT32_MIN = -(1 << 31)
INT32_MAX = (1 << 31) - 1

Colour = Union[int, str, Tuple[int, int, int]]
Point = Tuple[int, int]
Points = Union[Sequence[Sequence[int]], Any]  # any (x, y) pairs, or an (n, 2) integer array

_INT_ONLY = {int}
_HEX_COLOUR = re.compile(r"#[0-9A-Fa-f]{6}\Z")


def int32(value: Any, name: str) -> int:
    """A Python integer within the signed 32-bit range."""
    if isinstance(value, bool):
        raise TypeError(f"{name} must be an integer, not bool")
    try:
        number = operator.index(value)
    except TypeError:
        raise TypeError(f"{name} must be an integer, not {type(value).__name__}") from None
    if not INT32_MIN <= number <= INT32_MAX:
        raise OverflowError(f"{name} {number} lies beyond the signed 32-bit range")
    return number


def plain32(a: Any, b: Any, c: Any, d: Any = 0) -> bool:
    """Whether all are plain ints within 32 bits: the common case, checked
    before the full conversion, which then has nothing to do."""
    return (type(a) is int and type(b) is int and type(c) is int and type(d) is int
            and INT32_MIN <= a <= INT32_MAX and INT32_MIN <= b <= INT32_MAX
            and INT32_MIN <= c <= INT32_MAX and INT32_MIN <= d <= INT32_MAX)


def positive32(value: Any, name: str) -> int:
    number = int32(value, name)
    if number <= 0:
        raise ValueError(f"{name} must be positive, not {number}")
    return number


def factor(value: Any) -> float:
    """A zoom factor: any real number but NaN, which the library ignores."""
    if isinstance(value, (bool, str, bytes)) or not isinstance(value, numbers.Real):
        raise TypeError(f"the zoom factor must be a real number, not {type(value).__name__}")
    number = float(value)
    if math.isnan(number):
        raise ValueError("the zoom factor is NaN")
    return number


def colourref(colour: Colour) -> int:
    """0xRRGGBB, "#RRGGBB" or (r, g, b) as the library's COLORREF (red in the low byte)."""
    if isinstance(colour, str):
        if not _HEX_COLOUR.match(colour):
            raise ValueError(f"colour {colour!r} is not of the form '#RRGGBB'")
        rgb = int(colour[1:], 16)
    elif isinstance(colour, tuple):
        if len(colour) != 3:
            raise ValueError(f"a colour tuple has three parts (r, g, b), not {len(colour)}")
        parts = [int32(part, "a colour part") for part in colour]
        if any(not 0 <= part <= 255 for part in parts):
            raise ValueError(f"colour parts lie in 0..255: {colour!r}")
        rgb = parts[0] << 16 | parts[1] << 8 | parts[2]
    else:
        if isinstance(colour, bool) or not isinstance(colour, numbers.Integral):
            raise TypeError("a colour is 0xRRGGBB, '#RRGGBB' or (r, g, b), "
                            f"not {type(colour).__name__}")
        rgb = int(colour)
        if not 0 <= rgb <= 0xFFFFFF:
            raise ValueError(f"colour {rgb:#x} lies beyond 0xFFFFFF")
    return (rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16


def rgb(colourref_value: int) -> int:
    """A COLORREF as 0xRRGGBB."""
    return (colourref_value & 0xFF) << 16 | (colourref_value & 0xFF00) | (colourref_value >> 16) & 0xFF


def _is_array(points: Any) -> bool:
    return hasattr(points, "__array_interface__") and hasattr(points, "dtype")


def _iterable(points: Any) -> Any:
    if isinstance(points, (str, bytes)) or not hasattr(points, "__iter__"):
        raise TypeError("vertices are a sequence of (x, y) pairs, "
                        f"not {type(points).__name__}")
    return points


def _pairs(points: Any) -> List[Point]:
    pairs = []
    for index, pair in enumerate(_iterable(points)):
        if isinstance(pair, (str, bytes)) or not hasattr(pair, "__len__"):
            raise TypeError(f"vertex {index} is not an (x, y) pair: {pair!r}")
        if len(pair) != 2:
            raise ValueError(f"vertex {index} has {len(pair)} coordinates, not 2")
        pairs.append((int32(pair[0], f"vertex {index} x"), int32(pair[1], f"vertex {index} y")))
    return pairs


def fill_vertices(points: Points, room: "VertexRoom") -> int:
    """Copies the points into the room's array, which keeps a spare slot
    behind them; returns how many there are. The caller's data are untouched."""
    kind = type(points)
    if kind is not list and kind is not tuple:
        count = _fill_array(points, room)
        if count is not None:
            return count
        # Read an iterator once, so the checks below see the same points.
        points = list(_iterable(points))
    flat = _flat_ints(points)
    if flat is None:  # something is wrong: find it, with a message that names it
        flat = [value for pair in _pairs(points) for value in pair]
    count = len(flat) // 2
    room.reserve(count)
    room.ints[:len(flat)] = flat
    return count


def _fill_array(points: Any, room: "VertexRoom") -> Optional[int]:
    """fill_vertices for a NumPy array; None for anything else."""
    numpy = sys.modules.get("numpy")
    if (numpy is not None and type(points) is numpy.ndarray and points.ndim == 2
            and points.shape[1] == 2 and points.dtype == _int32(numpy)):
        # int32 needs no range check; numpy copies it straight into the room.
        count = points.shape[0]
        room.reserve(count)
        room.view(numpy)[:count] = points
        return count
    if _is_array(points):
        import numpy

        array = points
        if array.ndim != 2 or array.shape[1] != 2:
            raise ValueError(f"a vertex array has the shape (n, 2), not {array.shape}")
        if array.dtype.kind not in "iu":
            raise TypeError(f"a vertex array holds integers, not {array.dtype}")
        count = int(array.shape[0])
        if count and (array.min() < INT32_MIN or array.max() > INT32_MAX):
            raise OverflowError("vertex coordinates lie beyond the signed 32-bit range")
        native = numpy.ascontiguousarray(array, dtype=numpy.int32)
        buffer = room.reserve(count)
        ctypes.memmove(buffer, native.ctypes.data, count * ctypes.sizeof(Vertex))
        return count
    return None


_INT32_DTYPE: Any = None


def _int32(numpy: Any) -> Any:
    global _INT32_DTYPE
    if _INT32_DTYPE is None:
        _INT32_DTYPE = numpy.dtype(numpy.int32)
    return _INT32_DTYPE


def _flat_ints(points: Any) -> Optional[List[int]]:
    """x0, y0, x1, y1, ... when the points are plain in-range integer pairs,
    else None. The common case: one plain loop for a few points, else tests
    in bulk that each run in C."""
    if isinstance(points, (str, bytes)):
        return None
    if len(points) <= 8:
        # For a few points one plain loop costs less than the bulk tests' setup.
        few: List[int] = []
        for pair in points:
            if type(pair) is not tuple or len(pair) != 2:
                return _flat_ints_bulk(points)
            x, y = pair
            if (type(x) is not int or type(y) is not int or not INT32_MIN <= x <= INT32_MAX
                    or not INT32_MIN <= y <= INT32_MAX):
                return None
            few += pair
        return few
    return _flat_ints_bulk(points)


def _flat_ints_bulk(points: Any) -> Optional[List[int]]:
    try:
        flat = list(chain.from_iterable([(x, y) for x, y in points]))
    except (TypeError, ValueError):
        return None
    if flat and not (set(map(type, flat)) == _INT_ONLY
                     and min(flat) >= INT32_MIN and max(flat) <= INT32_MAX):
        return None
    return flat


def vertex_count(count: Optional[int], available: int) -> int:
    if count is None:
        return available
    number = int32(count, "count")
    if not 0 <= number <= available:
        raise ValueError(f"count {number} lies beyond the {available} vertices given")
    return number


class VertexRoom:
    """A growing vertex array with one spare slot, reused from call to call."""

    __slots__ = ("array", "ints", "_view")

    def __init__(self) -> None:
        self._allocate(16)

    def _allocate(self, size: int) -> None:
        self.array = (Vertex * size)()
        # The same memory as x0, y0, x1, y1, ..., filled by one slice store.
        self.ints = (ctypes.c_int32 * (2 * size)).from_buffer(self.array)
        self._view: Any = None

    def view(self, numpy: Any) -> Any:
        """The array as an (n, 2) int32 NumPy array over the same memory."""
        if self._view is None:
            self._view = numpy.frombuffer(self.array, dtype=numpy.int32).reshape(-1, 2)
        return self._view

    def reserve(self, count: int) -> "ctypes.Array[Vertex]":
        if count + 1 > len(self.array):
            size = len(self.array)
            while size < count + 1:
                size *= 2
            self._allocate(size)
        return self.array

    def points(self, count: int) -> List[Point]:
        return [(vertex.x, vertex.y) for vertex in self.array[:count]]


def native_path(path: Union[str, bytes, "os.PathLike[str]"]) -> bytes:
    """A path as the narrow string BF opens."""
    name = os.fspath(path)
    if isinstance(name, str):
        # BF hands the bytes to the C runtime, which reads them in the
        # ANSI code page on Windows.
        name = name.encode("mbcs") if sys.platform.startswith("win") else os.fsencode(name)
    if b"\0" in name:
        raise ValueError("the path holds a NUL byte")
    return name
