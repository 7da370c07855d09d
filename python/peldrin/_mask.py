"""Mask mode as a context manager."""
from __future__ import annotations

from types import TracebackType
from typing import Any, Optional, Protocol, Type


class MaskOwner(Protocol):
    """What a mask needs of its canvas; the canvas passes itself."""

    @property
    def closed(self) -> bool: ...

    def _call_drawable(self, name: str, *arguments: Any) -> Any: ...

    def _mask_ended(self) -> None: ...


class Mask:
    """Mask mode of a canvas, begun by `Canvas.mask`.

    While it is on, drawing goes to the mask layer: `erase()` makes drawing
    erase the mask, `draw()` makes it draw again. `end()`, or leaving the
    `with` block, lays the pen colour chosen before `mask` onto every pixel
    of the rectangle whose mask pixel is set::

        canvas.set_colour("#A8D08D")
        with canvas.mask(-2550, 2350, -950, 850) as mask:
            canvas.fill_rect(-2550, 850, -950, 2350)
            mask.erase()
            canvas.disk(-1750, 1600, 500)

    Its methods are peldrin-draw's `mask-erase`, `mask-draw` and `end-mask`,
    the word "mask" left to the object they are called on.
    """

    __slots__ = ("_canvas", "_on")

    def __init__(self, canvas: MaskOwner) -> None:
        self._canvas = canvas
        self._on = True

    @property
    def active(self) -> bool:
        """Whether mask mode is still on."""
        return self._on

    def _call(self, name: str) -> None:
        if not self._on:
            raise RuntimeError("the mask has ended")
        self._canvas._call_drawable(name)

    def erase(self) -> None:
        """Make drawing erase the mask (BD)."""
        self._call("BD")

    def draw(self) -> None:
        """Make drawing set the mask again (BE)."""
        self._call("BE")

    def end(self) -> None:
        """End mask mode and lay the mask onto the image (BC). Ending twice does nothing."""
        if not self._on:
            return
        self._call("BC")
        self._on = False
        self._canvas._mask_ended()

    def __enter__(self) -> "Mask":
        return self

    def __exit__(self, kind: Optional[Type[BaseException]], value: Optional[BaseException],
                 trace: Optional[TracebackType]) -> None:
        if self._on and not self._canvas.closed:
            self.end()
