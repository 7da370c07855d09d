"""Canvases are destroyed by close(), by with and by garbage collection."""
import gc

import peldrin
from peldrin._canvas import live_canvases


def test_with_closes():
    before = live_canvases()
    with peldrin.Canvas(10, 10) as canvas:
        assert live_canvases() == before + 1
    assert canvas.closed and live_canvases() == before


def test_garbage_collection_destroys():
    before = live_canvases()
    canvas = peldrin.Canvas(10, 10)
    cycle = [canvas]
    cycle.append(cycle)  # only the collector can free this one
    del canvas, cycle
    gc.collect()
    assert live_canvases() == before


def test_views_outlive_close():
    before = live_canvases()
    canvas = peldrin.Canvas(8, 8)
    canvas.clear()
    canvas.fit_window(0, 0, 80, 80)
    canvas.set_colour("#FF0000")
    canvas.fill_rect(0, 0, 79, 79)
    array = canvas.array()
    canvas.close()
    # The memory stays while the view exists, and goes with it.
    assert live_canvases() == before + 1
    assert (array == 2).all()
    del array
    assert live_canvases() == before
