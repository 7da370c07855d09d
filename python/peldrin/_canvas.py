"""The canvas: one peldrin canvas handle and its 36 calls."""
from __future__ import annotations

import ctypes
import functools
import os
import warnings
import weakref
from types import TracebackType
from typing import Any, Callable, List, Optional, Tuple, Type, TypeVar

from . import _batch, _image, _values
from ._library import library
from ._mask import Mask
from ._image import PathLike
from ._values import Colour, Point, Points

_Method = TypeVar("_Method", bound=Callable[..., Any])


def _renamed(method: _Method, old: str) -> _Method:
    """`method` under the name it had before the names were settled on the
    tool's; calling it warns."""
    new = method.__name__

    @functools.wraps(method)
    def deprecated(self: Any, *arguments: Any, **keywords: Any) -> Any:
        warnings.warn(f"Canvas.{old} is deprecated; use Canvas.{new}", DeprecationWarning,
                      stacklevel=2)
        return method(self, *arguments, **keywords)

    deprecated.__name__ = old
    deprecated.__qualname__ = f"Canvas.{old}"
    deprecated.__doc__ = f"Deprecated: the old name of `{new}`."
    deprecated.__deprecated__ = f"use {new}"  # type: ignore[attr-defined]
    return deprecated  # type: ignore[return-value]


class ClosedCanvasError(ValueError):
    """The canvas was closed, or its rasters released, so the call would do nothing."""


class _Handle:
    """Owns the library handle; destroys it (BA) exactly once, when closed or collected."""

    __slots__ = ("value", "destroy", "__weakref__")
    live: "weakref.WeakSet[_Handle]" = weakref.WeakSet()

    def __init__(self, lib: ctypes.CDLL, value: int) -> None:
        self.value = value
        self.destroy = weakref.finalize(self, lib.BA, value)
        _Handle.live.add(self)


def live_canvases() -> int:
    """How many canvas handles the package holds that BA has not destroyed yet."""
    return sum(1 for handle in list(_Handle.live) if handle.destroy.alive)


class Canvas(_image.PaletteImage):
    """An 8-bit palettised canvas of the peldrin library.

    Positions and lengths are integer world units; `fit_window` chooses how
    many make a pixel. Colours are 0xRRGGBB integers, "#RRGGBB" strings or
    (r, g, b) tuples. Vertices are any sequence of (x, y) pairs or an
    (n, 2) integer NumPy array; they are copied, so the caller's data are
    never overwritten (`device_vertices` shows what the library mapped
    them to).

    The library itself checks nothing; this class raises where a call would
    silently do nothing or wrap: TypeError for wrong types, OverflowError
    for values beyond 32 bits, ValueError for a NaN zoom factor or a count
    beyond the vertices, ClosedCanvasError after `close()` (and, for the
    calls that need the pixels, after `release_raster`), MemoryError when
    the canvas cannot be created, OSError when `save` fails.

    Methods are named as peldrin-draw names the export they call, dashes
    made underscores (`screen_to_world` for the tool's `screen-to-world`,
    AF).

    A canvas is its own context manager: leaving the `with` block closes it,
    as does garbage collection. Use one canvas from one thread at a time;
    separate canvases may be drawn from separate threads at once.
    """

    def __init__(self, width: int, height: int) -> None:
        """Create a canvas (AB). Sizes below 5 become 5, widths above 65532
        become 65532; `size` gives what was made. A new canvas is
        blank: every pixel is palette index 0, the background."""
        lib = library()
        raw = lib.AB(_values.int32(width, "width"), _values.int32(height, "height"))
        if not raw:
            raise MemoryError(f"cannot create a {width} x {height} canvas")
        self._lib = lib
        self._handle: Optional[_Handle] = _Handle(lib, raw)
        self._raw = raw
        self._released = False
        self._mask: Optional[Mask] = None
        self._block: Optional["weakref.ref[Any]"] = None
        self._room = _values.VertexRoom()
        self._mapped = 0

    # --- life ---------------------------------------------------------------

    @property
    def closed(self) -> bool:
        """Whether `close()` has run."""
        return self._handle is None

    @property
    def released(self) -> bool:
        """Whether `release_raster` has freed the pixels."""
        return self._released

    def close(self) -> None:
        """Destroy the canvas (BA). Closing twice does nothing. Pixel views
        still held keep the memory until they are gone."""
        handle, self._handle = self._handle, None
        if handle is not None and self._live_block() is None:
            handle.destroy()

    def __enter__(self) -> "Canvas":
        self._require_open()
        return self

    def __exit__(self, kind: Optional[Type[BaseException]], value: Optional[BaseException],
                 trace: Optional[TracebackType]) -> None:
        self.close()

    def __repr__(self) -> str:
        if self.closed:
            return "<peldrin.Canvas closed>"
        if self._released:
            return "<peldrin.Canvas released>"
        width, height = self.size
        return f"<peldrin.Canvas {width} x {height}>"

    def _require_open(self) -> int:
        if self._handle is None:
            raise ClosedCanvasError("the canvas is closed")
        return self._raw

    def _require_rasters(self) -> int:
        raw = self._require_open()
        if self._released:
            raise ClosedCanvasError("the canvas's rasters were released by release_raster")
        return raw

    def _call(self, name: str, *arguments: Any) -> Any:
        return getattr(self._lib, name)(self._require_open(), *arguments)

    def _call_drawable(self, name: str, *arguments: Any) -> Any:
        return getattr(self._lib, name)(self._require_rasters(), *arguments)

    def _live_block(self) -> Any:
        return self._block() if self._block is not None else None

    # --- the image ------------------------------------------------------------

    def _dib(self) -> Any:
        self._require_rasters()
        return self._lib.AC(self._raw).contents

    def _block_view(self) -> "ctypes.Array[ctypes.c_ubyte]":
        block = self._live_block()
        if block is None:
            block = _image.block_view(self._dib(), self._handle)
            self._block = weakref.ref(block)
        return block

    def _layout(self) -> Tuple["ctypes.Array[ctypes.c_ubyte]", int, int, int]:
        # The views share the canvas's memory: later drawing shows through them.
        dib = self._dib()
        return self._block_view(), dib.width, dib.height, dib.stride

    @property
    def size(self) -> Tuple[int, int]:
        """(width, height) in pixels (AC)."""
        dib = self._dib()
        return dib.width, dib.height

    @property
    def stride(self) -> int:
        """Bytes per row of pixels, a multiple of 4 (AC)."""
        return int(self._dib().stride)

    def save(self, path: PathLike) -> None:
        """Write the image; the format follows the extension. ".bmp" writes
        through the library (`save_bmp`), ".png" an indexed PNG through
        Pillow whose palette runs up to the highest index the image holds."""
        self._require_rasters()
        extension = _image.file_format(path)
        if extension == "bmp":
            self.save_bmp(path)
        else:
            _image.save_png(self.pixels, self.size[0], _image.palette_rgb(self._block_view()), path)

    def save_bmp(self, path: PathLike) -> None:
        """Write the image as a BMP file through the library (BF), whatever
        the path's extension."""
        ctypes.set_errno(0)
        if not self._call_drawable("BF", _values.native_path(path)):
            code = ctypes.get_errno() or 5  # EIO when the runtime gives no reason
            raise OSError(code, f"cannot write the BMP file ({os.strerror(code)})",
                          os.fspath(path))

    # --- queries --------------------------------------------------------------

    @property
    def banner(self) -> str:
        """The library banner (AA), "PELDRIN.dll V1.2"."""
        return banner()

    @property
    def scale(self) -> int:
        """World units per pixel: `length_to_world(1)`."""
        return self.length_to_world(1)

    @property
    def pen_colour(self) -> int:
        """The colour last selected with `set_colour`, as 0xRRGGBB (AJ). It
        need not be the colour that draws: `clear`, `origin`,
        `use_background_pen` and a full palette change the pen but not this."""
        return _values.rgb(self._call("AJ"))

    def to_pixels(self, length: int) -> int:
        """A world length in pixels, trunc(length / scale + 0.5) (AD)."""
        return int(self._call("AD", _values.int32(length, "length")))

    def length_to_world(self, pixels: int) -> int:
        """A pixel length in world units, pixels * scale (AE)."""
        return int(self._call("AE", _values.int32(pixels, "pixels")))

    def _convert(self, name: str, points: Points) -> Any:
        self._require_open()
        room = _values.VertexRoom()
        count = _values.fill_vertices(points, room)
        self._call(name, room.array, count)
        result = room.points(count)
        if _values._is_array(points):
            import numpy

            return numpy.array(result, dtype=numpy.int32).reshape(count, 2)
        return result

    def world_to_screen(self, points: Points) -> Any:
        """World points as screen points, columns from the left and rows
        from the top, screen y = height - device y (AG). Returns a list of
        (x, y), or an (n, 2) array for an array."""
        return self._convert("AG", points)

    def screen_to_world(self, points: Points) -> Any:
        """Screen points as world points (AF); the inverse of
        `world_to_screen`, truncated to multiples of the scale."""
        return self._convert("AF", points)

    # The names before they followed the tool's; `to_world` there is AE.
    to_screen = _renamed(world_to_screen, "to_screen")
    to_world = _renamed(screen_to_world, "to_world")

    @property
    def device_vertices(self) -> List[Point]:
        """The device pixels (rows from the bottom) that the last drawing call
        with vertices mapped them to."""
        return self._room.points(self._mapped)

    # --- the mapping -----------------------------------------------------------

    def fit_window(self, x0: int, y0: int, width: int, height: int) -> None:
        """Fit the world window with lower-left corner (x0, y0) and the given
        extent to the canvas (AW): the scale is the larger of width / columns
        and height / rows, within [3, 130000], and the window is centred
        along the other axis. Empties the zoom history."""
        self._call("AW", *self._ints(x0=x0, y0=y0, width=width, height=height))

    def fit_raster(self, raster_width: int, raster_height: int, x0: int, y0: int,
                   width: int, height: int) -> None:
        """Fit the world window as if the canvas had the given raster size
        (AX); the canvas keeps its own size."""
        self._call("AX", _values.positive32(raster_width, "raster_width"),
                   _values.positive32(raster_height, "raster_height"),
                   *self._ints(x0=x0, y0=y0, width=width, height=height))

    def release_raster(self, raster_width: int, raster_height: int, x0: int, y0: int,
                       width: int, height: int) -> None:
        """Take the raster size for good, fit the window to it and free the
        pixels (AY). Afterwards only the mapping, `pen_colour`,
        `use_background_pen` and `close` work; the rest raise
        ClosedCanvasError. Refused with BufferError while pixel views exist."""
        arguments = (_values.positive32(raster_width, "raster_width"),
                     _values.positive32(raster_height, "raster_height"),
                     *self._ints(x0=x0, y0=y0, width=width, height=height))
        self._require_open()
        if self._mask is not None:
            raise RuntimeError("end the mask before releasing the rasters")
        if self._live_block() is not None:
            raise BufferError("pixel views of the canvas still exist")
        self._call("AY", *arguments)
        self._released = True

    def zoom(self, factor: float, x: int, y: int) -> None:
        """Zoom by the factor about screen pixel (x, y), which moves to the
        middle (AV). A factor below 1 zooms in. Zooms about the middle are
        recorded, and one in the opposite direction steps back."""
        self._call("AV", _values.factor(factor), *self._ints(x=x, y=y))

    def zoom_centre(self, factor: float) -> None:
        """Zoom by the factor about the middle of the canvas (ZZ)."""
        self._call("ZZ", _values.factor(factor), 0, 0)

    def pan(self, axis: int, delta: int) -> None:
        """Move the view by delta pixels (BG): axis 1 along x, any other
        along y; a positive delta moves the drawing right or up."""
        self._call("BG", *self._ints(axis=axis, delta=delta))

    # --- pen and palette ---------------------------------------------------------

    def clear(self) -> None:
        """Clear the drawing layer to the background, and reset the palette
        and the pen, which then draws white, entry 1 (AH). Select the colour
        again afterwards."""
        self._call_drawable("AH")

    def set_colour(self, colour: Colour) -> None:
        """Select the pen colour (AI). The palette holds the background,
        white and 253 more colours; beyond that the pen draws white. Does
        nothing in mask mode."""
        self._call_drawable("AI", _values.colourref(colour))

    def set_background(self, colour: Colour) -> None:
        """Set the background colour, palette entry 0 (BH)."""
        self._call_drawable("BH", _values.colourref(colour))

    def use_background_pen(self) -> None:
        """Draw with entry 0, the background (BI); in mask mode, erase."""
        self._call("BI")

    # --- shapes with vertices ---------------------------------------------------

    def _shape(self, name: str, points: Points, count: Optional[int], *sizes: int) -> None:
        raw = self._require_rasters()
        room = self._room
        available = _values.fill_vertices(points, room)
        number = available if count is None else _values.vertex_count(count, available)
        getattr(self._lib, name)(raw, room.array, number, *sizes)
        self._mapped = number

    def line(self, vertices: Points, *, count: Optional[int] = None) -> None:
        """One-pixel polyline (AU)."""
        self._shape("AU", vertices, count)

    def closed_line(self, vertices: Points, *, count: Optional[int] = None) -> None:
        """Closed one-pixel outline (AT); a single vertex draws its pixel."""
        self._shape("AT", vertices, count)

    def polygon(self, vertices: Points, *, count: Optional[int] = None) -> None:
        """Filled polygon (AO); self-intersecting ones are filled close to
        even-odd. Fewer than three vertices draw the open thin line."""
        self._shape("AO", vertices, count)

    fill_polygon = polygon

    def round_line(self, vertices: Points, width: int, *, count: Optional[int] = None) -> None:
        """Polyline drawn with a filled round pen of the world width (AK).
        Pens under 3 pixels draw the thin line; one vertex draws nothing."""
        self._shape("AK", vertices, count, _values.int32(width, "width"))

    def rect_line(self, vertices: Points, pen_width: int, pen_height: int, *,
                  count: Optional[int] = None) -> None:
        """Polyline swept by a filled rectangular pen (AL); one vertex draws
        the pen's rectangle."""
        self._shape("AL", vertices, count, *self._ints(pen_width=pen_width, pen_height=pen_height))

    def round_outline(self, vertices: Points, width: int, *, count: Optional[int] = None) -> None:
        """Outline of the round-pen stroke: a circle about every vertex and
        each segment's band (AP)."""
        self._shape("AP", vertices, count, _values.int32(width, "width"))

    def rect_outline(self, vertices: Points, pen_width: int, pen_height: int, *,
                     count: Optional[int] = None) -> None:
        """Outlines of the rectangular-pen stroke (AQ)."""
        self._shape("AQ", vertices, count, *self._ints(pen_width=pen_width, pen_height=pen_height))

    # --- other shapes ----------------------------------------------------------

    def disk(self, x: int, y: int, diameter: int) -> None:
        """Filled disk about world (x, y); the radius in pixels is
        trunc(diameter / 2 / scale + 0.5) (AM)."""
        if _values.plain32(x, y, diameter) and self._handle is not None and not self._released:
            self._lib.AM(self._raw, x, y, diameter)
        else:
            self._call_drawable("AM", *self._ints(x=x, y=y, diameter=diameter))

    def circle(self, x: int, y: int, diameter: int) -> None:
        """Circle outline about world (x, y), radius as for `disk` (AR)."""
        if _values.plain32(x, y, diameter) and self._handle is not None and not self._released:
            self._lib.AR(self._raw, x, y, diameter)
        else:
            self._call_drawable("AR", *self._ints(x=x, y=y, diameter=diameter))

    def fill_rect(self, x1: int, y1: int, x2: int, y2: int) -> None:
        """Filled rectangle from the lower-left (x1, y1) to the upper-right
        (x2, y2), both inclusive (AN). Crossed corners fill nothing."""
        if _values.plain32(x1, y1, x2, y2) and self._handle is not None and not self._released:
            self._lib.AN(self._raw, x1, y1, x2, y2)
        else:
            self._call_drawable("AN", *self._ints(x1=x1, y1=y1, x2=x2, y2=y2))

    def rect(self, x1: int, y1: int, x2: int, y2: int) -> None:
        """Rectangle outline, corners as for `fill_rect` (AS)."""
        if _values.plain32(x1, y1, x2, y2) and self._handle is not None and not self._released:
            self._lib.AS(self._raw, x1, y1, x2, y2)
        else:
            self._call_drawable("AS", *self._ints(x1=x1, y1=y1, x2=x2, y2=y2))

    def origin(self) -> None:
        """A 21 x 21 pixel cross on the world origin in entry 1, which stays
        the pen until the next colour (AZ)."""
        self._call_drawable("AZ")

    # --- many shapes a call ------------------------------------------------------
    #
    # Each draws exactly what the loop of its single-shape method draws, in
    # one call into the script library. Arrays: (n, 2) centres or vertices,
    # (n, 4) corners, 1-D diameters and offsets; NumPy int32 C-contiguous
    # arrays are read where they lie, other integer arrays, lists and tuples
    # are converted. `colours` is None (the current pen) or one colour a
    # shape, as `set_colour` takes them (or an integer array of 0xRRGGBB),
    # selected before its shape. Vertex shapes are cut from one vertex array
    # by n + 1 offsets: shape i is vertices[offsets[i]:offsets[i + 1]]. The
    # caller's arrays are never written; `device_vertices` is left empty.

    def _batch(self) -> int:
        raw = self._require_rasters()
        self._mapped = 0
        return raw

    def disks(self, xy: Any, diameters: Any, colours: Any = None) -> None:
        """Disks about the world points xy[i] with diameters[i], as `disk` each."""
        _batch.round_shapes("peldrin_batch_disks", self._batch(), xy, diameters, colours)

    def circles(self, xy: Any, diameters: Any, colours: Any = None) -> None:
        """Circle outlines, as `circle` each."""
        _batch.round_shapes("peldrin_batch_circles", self._batch(), xy, diameters, colours)

    def fill_rects(self, corners: Any, colours: Any = None) -> None:
        """Filled rectangles from (n, 4) corners x1, y1, x2, y2, as `fill_rect` each."""
        _batch.boxes("peldrin_batch_fill_rects", self._batch(), corners, colours)

    def rects(self, corners: Any, colours: Any = None) -> None:
        """Rectangle outlines, as `rect` each."""
        _batch.boxes("peldrin_batch_rects", self._batch(), corners, colours)

    def lines(self, vertices: Any, offsets: Any, colours: Any = None) -> None:
        """One-pixel polylines, as `line` each."""
        _batch.ragged("peldrin_batch_lines", self._batch(), vertices, offsets, colours)

    def closed_lines(self, vertices: Any, offsets: Any, colours: Any = None) -> None:
        """Closed one-pixel outlines, as `closed_line` each."""
        _batch.ragged("peldrin_batch_closed_lines", self._batch(), vertices, offsets, colours)

    def polygons(self, vertices: Any, offsets: Any, colours: Any = None) -> None:
        """Filled polygons, as `polygon` each."""
        _batch.ragged("peldrin_batch_fill_polygons", self._batch(), vertices, offsets, colours)

    def round_lines(self, vertices: Any, offsets: Any, width: int, colours: Any = None) -> None:
        """Round-pen polylines with one pen width, as `round_line` each."""
        pen = _values.int32(width, "width")
        _batch.ragged("peldrin_batch_round_lines", self._batch(), vertices, offsets, colours, (pen,))

    def rect_lines(self, vertices: Any, offsets: Any, pen_width: int, pen_height: int,
                   colours: Any = None) -> None:
        """Rectangular-pen polylines with one pen, as `rect_line` each."""
        pens = self._ints(pen_width=pen_width, pen_height=pen_height)
        _batch.ragged("peldrin_batch_rect_lines", self._batch(), vertices, offsets, colours, pens)

    def mask(self, left: int, top: int, right: int, bottom: int) -> Mask:
        """Begin mask mode over a world rectangle (BB); top is the larger y.
        Select the colour first: `set_colour` does nothing in mask mode.
        Use the result as a context manager, or call its `end()`."""
        arguments = self._ints(left=left, top=top, right=right, bottom=bottom)
        self._require_rasters()
        if self._mask is not None:
            raise RuntimeError("mask mode is already on; end the first mask")
        self._call_drawable("BB", *arguments)
        self._mask = Mask(self)
        return self._mask

    def _mask_ended(self) -> None:
        self._mask = None

    @staticmethod
    def _ints(**values: int) -> List[int]:
        return [_values.int32(value, name) for name, value in values.items()]


def banner() -> str:
    """The library banner (AA), "PELDRIN.dll V1.2"."""
    return library().AA().decode("ascii")

