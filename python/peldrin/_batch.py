"""Many shapes a call through the batch functions of peldrin_batch.h.

Each batch is the loop of single calls, made in C by the script library.
NumPy arrays that are already int32, C-contiguous and aligned go to the
library as they are; anything else (other integer arrays, lists, tuples)
is checked and converted once.
"""
from __future__ import annotations

import array
import ctypes
from itertools import chain
from typing import Any, List, NamedTuple, Optional, Sequence

from . import _values
from ._library import script_library

# The refusals of peldrin_batch.h.
NEGATIVE_COUNT, NULL_ARRAY, BAD_OFFSETS, NO_MEMORY = -1, -2, -3, -4


class Int32s(NamedTuple):
    """Rows of int32 values in memory the library may read: `address`, how
    many `rows`, and `keep`, the object that owns the memory."""
    address: Optional[int]
    rows: int
    keep: Any


def _shape_text(width: Optional[int]) -> str:
    return "(n,)" if width is None else f"(n, {width})"


def _from_array(values: Any, width: Optional[int], name: str) -> Int32s:
    import numpy

    if values.ndim != (1 if width is None else 2) or (width is not None and values.shape[1] != width):
        raise ValueError(f"{name} must have the shape {_shape_text(width)}, not {values.shape}")
    if values.dtype.kind not in "iu":
        raise TypeError(f"{name} must hold integers, not {values.dtype}")
    native = values.dtype == numpy.dtype(numpy.int32)
    if not (native and values.flags.c_contiguous and values.flags.aligned):
        if values.size and (values.min() < _values.INT32_MIN or values.max() > _values.INT32_MAX):
            raise OverflowError(f"{name} holds values beyond the signed 32-bit range")
        values = numpy.ascontiguousarray(values, dtype=numpy.int32)
    return Int32s(values.ctypes.data if values.size else None, int(values.shape[0]), values)


def _flat(rows: List[Any], width: Optional[int]) -> Optional[List[int]]:
    """The values row by row when every row is `width` plain in-range
    integers (or each is one, for width None), else None. The common case,
    checked in bulk."""
    try:
        flat = list(rows) if width is None else list(chain.from_iterable(rows))
    except TypeError:
        return None
    if width is not None and (len(flat) != width * len(rows)
                              or not all(map(width.__eq__, map(len, rows)))):
        return None
    if flat and not (set(map(type, flat)) == {int}
                     and min(flat) >= _values.INT32_MIN and max(flat) <= _values.INT32_MAX):
        return None
    return flat


def _checked(rows: List[Any], width: Optional[int], name: str) -> List[int]:
    """The values, or the error that names the first wrong one."""
    if width is None:
        return [_values.int32(value, f"{name}[{index}]") for index, value in enumerate(rows)]
    flat: List[int] = []
    for index, row in enumerate(rows):
        if isinstance(row, (str, bytes)) or not hasattr(row, "__len__"):
            raise TypeError(f"{name}[{index}] is not a row of {width} integers: {row!r}")
        if len(row) != width:
            raise ValueError(f"{name}[{index}] has {len(row)} values, not {width}")
        flat += [_values.int32(value, f"{name}[{index}][{part}]") for part, value in enumerate(row)]
    return flat


def int32_rows(values: Any, width: Optional[int], name: str) -> Int32s:
    """`values` as int32 rows of `width` (None: single values), without a
    copy for an int32 C-contiguous NumPy array."""
    if _values._is_array(values):
        return _from_array(values, width, name)
    if isinstance(values, (str, bytes)) or not hasattr(values, "__iter__"):
        raise TypeError(f"{name} must be a sequence or an array of the shape {_shape_text(width)}, "
                        f"not {type(values).__name__}")
    rows = list(values)
    flat = _flat(rows, width)
    if flat is None:
        flat = _checked(rows, width, name)
    # array("i") is C's int, 32 bits wherever the library builds.
    memory = array.array("i", flat)
    address = memory.buffer_info()[0] if flat else None
    return Int32s(address, len(rows), memory)


def colour_refs(colours: Any, n: int) -> Int32s:
    """One COLORREF a shape, from colours as `set_colour` takes them, or
    from an integer array of 0xRRGGBB values."""
    if _values._is_array(colours):
        import numpy

        if colours.ndim != 1:
            raise ValueError(f"colours must have the shape (n,), not {colours.shape}")
        if colours.dtype.kind not in "iu":
            raise TypeError(f"a colour array holds 0xRRGGBB integers, not {colours.dtype}")
        if colours.size and (colours.min() < 0 or colours.max() > 0xFFFFFF):
            raise ValueError("a colour array holds values beyond 0..0xFFFFFF")
        rgb = colours.astype(numpy.uint32)
        refs = numpy.ascontiguousarray((rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16)
        result = Int32s(refs.ctypes.data if refs.size else None, int(refs.shape[0]), refs)
    else:
        if isinstance(colours, (str, bytes)) or not hasattr(colours, "__iter__"):
            raise TypeError(f"colours must be a sequence of colours, not {type(colours).__name__}")
        memory = array.array("I", [_values.colourref(colour) for colour in colours])
        result = Int32s(memory.buffer_info()[0] if memory else None, len(memory), memory)
    if result.rows != n:
        raise ValueError(f"{result.rows} colours for {n} shapes")
    return result


def _count(rows: int, what: str) -> int:
    if rows > _values.INT32_MAX:
        raise OverflowError(f"{rows} {what} are more than one batch takes")
    return rows


def _offsets_fault(offsets: Int32s, vertices: int) -> str:
    """Why the library refused the offsets; read only once it has."""
    values = list(ctypes.cast(offsets.address, ctypes.POINTER(ctypes.c_int32))[:offsets.rows])
    for index, value in enumerate(values):
        if not 0 <= value <= vertices:
            return f"offsets[{index}] = {value} lies beyond 0..{vertices}, the vertices given"
        if index and value < values[index - 1]:
            return f"offsets[{index}] = {value} is below offsets[{index - 1}] = {values[index - 1]}"
    return "the offsets were refused"


def _result(code: int, offsets: Optional[Int32s] = None, vertices: int = 0) -> None:
    if code >= 0:
        return
    if code == NO_MEMORY:
        raise MemoryError("no memory for the batch's scratch vertices")
    if code == BAD_OFFSETS and offsets is not None:
        raise ValueError(_offsets_fault(offsets, vertices))
    raise ValueError(f"the batch library refused the call ({code})")


def _colours(colours: Any, n: int) -> Int32s:
    return Int32s(None, n, None) if colours is None else colour_refs(colours, n)


def round_shapes(name: str, canvas: int, xy: Any, diameters: Any, colours: Any) -> None:
    """Disks or circles: centres (n, 2) and n diameters."""
    centres = int32_rows(xy, 2, "xy")
    sizes = int32_rows(diameters, None, "diameters")
    if sizes.rows != centres.rows:
        raise ValueError(f"{centres.rows} centres but {sizes.rows} diameters")
    n = _count(centres.rows, "shapes")
    refs = _colours(colours, n)
    _result(getattr(script_library(), name)(canvas, centres.address, sizes.address, refs.address, n))


def boxes(name: str, canvas: int, corners: Any, colours: Any) -> None:
    """Rectangles: (n, 4) corners x1, y1, x2, y2."""
    rows = int32_rows(corners, 4, "corners")
    n = _count(rows.rows, "shapes")
    refs = _colours(colours, n)
    _result(getattr(script_library(), name)(canvas, rows.address, refs.address, n))


def ragged(name: str, canvas: int, vertices: Any, offsets: Any, colours: Any,
           pens: Sequence[int] = ()) -> None:
    """Vertex shapes: (m, 2) vertices cut by n + 1 offsets."""
    points = int32_rows(vertices, 2, "vertices")
    cuts = int32_rows(offsets, None, "offsets")
    if cuts.rows == 0:
        raise ValueError("offsets hold one more entry than there are shapes, so at least one")
    m = _count(points.rows, "vertices")
    n = _count(cuts.rows - 1, "shapes")
    refs = _colours(colours, n)
    code = getattr(script_library(), name)(canvas, points.address, m, cuts.address, refs.address, n,
                                           *pens)
    _result(code, cuts, m)
