"""Where the library would silently do nothing or wrap, Python raises."""
import math

import numpy
import pytest

import peldrin

BAD_CALLS = [
    # (call, error)
    (lambda c: c.zoom(math.nan, 30, 20), ValueError),
    (lambda c: c.zoom_centre(float("nan")), ValueError),
    (lambda c: c.zoom_centre("2"), TypeError),
    (lambda c: c.line([(0, 0), (10, 10)], count=3), ValueError),
    (lambda c: c.polygon([(0, 0), (10, 10), (0, 10)], count=-1), ValueError),
    (lambda c: c.line([(0, 2 ** 31), (0, 0)]), OverflowError),
    (lambda c: c.disk(0, 0, -(2 ** 31) - 1), OverflowError),
    (lambda c: c.pan(1, 2 ** 40), OverflowError),
    (lambda c: c.disk(1.5, 0, 10), TypeError),
    (lambda c: c.fill_rect("0", 0, 10, 10), TypeError),
    (lambda c: c.line("0,0 10,10"), TypeError),
    (lambda c: c.line([(0.5, 1), (2, 3)]), TypeError),
    (lambda c: c.line([(0, 0, 0), (1, 1, 1)]), ValueError),
    (lambda c: c.line(iter([(0, 0), (1.5, 1)])), TypeError),  # an iterator, read once
    (lambda c: c.line(5), TypeError),
    (lambda c: c.line(numpy.zeros((3, 2))), TypeError),
    (lambda c: c.line(numpy.zeros((3, 3), dtype=numpy.int32)), ValueError),
    (lambda c: c.line(numpy.array([[0, 2 ** 32]], dtype=numpy.int64)), OverflowError),
    (lambda c: c.set_colour(0x1000000), ValueError),
    (lambda c: c.set_colour("#12345"), ValueError),
    (lambda c: c.set_colour("red"), ValueError),
    (lambda c: c.set_colour((1, 2)), ValueError),
    (lambda c: c.set_colour((256, 0, 0)), ValueError),
    (lambda c: c.set_colour(1.5), TypeError),
    (lambda c: c.set_background(None), TypeError),
    (lambda c: c.fit_raster(0, 10, 0, 0, 100, 100), ValueError),
    (lambda c: c.release_raster(10, -1, 0, 0, 100, 100), ValueError),
    (lambda c: c.save("picture.gif"), ValueError),
]


@pytest.mark.parametrize("call, error", BAD_CALLS)
def test_bad_arguments_raise(canvas, call, error):
    before = canvas.array().copy()
    with pytest.raises(error):
        call(canvas)
    assert (canvas.array() == before).all()  # nothing was drawn half-way


def test_sizes_beyond_32_bits_and_failed_creation():
    with pytest.raises(OverflowError):
        peldrin.Canvas(2 ** 31, 10)
    with pytest.raises(TypeError):
        peldrin.Canvas(10.0, 10)
    with pytest.raises(MemoryError):
        peldrin.Canvas(65532, 2 ** 31 - 1)  # far beyond any address space


def test_failed_bmp_write_names_the_path(canvas, tmp_path):
    target = tmp_path / "missing" / "out.bmp"
    with pytest.raises(OSError) as caught:
        canvas.save(target)
    assert caught.value.filename == str(target)
    assert not target.parent.exists()


# Every method with arguments it accepts on a live canvas.
CALLS = {
    "clear": (), "set_colour": (0xFF0000,), "set_background": ("#102030",),
    "use_background_pen": (), "fit_window": (0, 0, 100, 100),
    "fit_raster": (10, 10, 0, 0, 100, 100), "release_raster": (10, 10, 0, 0, 100, 100),
    "line": ([(0, 0), (5, 5)],), "closed_line": ([(0, 0), (5, 5)],),
    "polygon": ([(0, 0), (50, 0), (0, 50)],), "fill_polygon": ([(0, 0), (50, 0), (0, 50)],),
    "round_line": ([(0, 0), (50, 50)], 40), "rect_line": ([(0, 0), (50, 50)], 40, 40),
    "round_outline": ([(0, 0), (50, 50)], 40), "rect_outline": ([(0, 0), (50, 50)], 40, 40),
    "disk": (30, 30, 40), "circle": (30, 30, 40), "fill_rect": (0, 0, 30, 30),
    "rect": (0, 0, 30, 30), "origin": (), "zoom": (0.5, 30, 20), "zoom_centre": (2.0,),
    "pan": (1, 3), "mask": (0, 30, 30, 0), "save": ("never.bmp",), "save_bmp": ("never.bmp",), "to_pixels": (10,),
    "length_to_world": (2,), "world_to_screen": ([(0, 0)],), "screen_to_world": ([(0, 0)],),
    "array": (), "to_pillow": (), "palette": (),
}
PROPERTIES = ["pixels", "size", "stride", "scale", "pen_colour"]
# What still works once the rasters are released: the mapping and the pen.
AFTER_RELEASE = {"use_background_pen", "fit_window", "fit_raster", "release_raster", "zoom",
                 "zoom_centre", "pan", "to_pixels", "length_to_world", "world_to_screen",
                 "screen_to_world", "scale", "pen_colour"}


def test_every_call_after_close_raises(canvas):
    canvas.close()
    for name, arguments in CALLS.items():
        with pytest.raises(peldrin.ClosedCanvasError):
            getattr(canvas, name)(*arguments)
    for name in PROPERTIES:
        with pytest.raises(peldrin.ClosedCanvasError):
            getattr(canvas, name)
    canvas.close()  # a second close does nothing


def test_calls_that_need_the_pixels_raise_after_release(canvas):
    canvas.release_raster(800, 600, 0, 0, 8000, 6000)
    for name, arguments in CALLS.items():
        if name in AFTER_RELEASE:
            getattr(canvas, name)(*arguments)
        else:
            with pytest.raises(peldrin.ClosedCanvasError):
                getattr(canvas, name)(*arguments)
    for name in PROPERTIES:
        if name in AFTER_RELEASE:
            getattr(canvas, name)
        else:
            with pytest.raises(peldrin.ClosedCanvasError):
                getattr(canvas, name)


def test_release_is_refused_while_pixel_views_exist(canvas):
    view = canvas.array()
    with pytest.raises(BufferError):
        canvas.release_raster(10, 10, 0, 0, 100, 100)
    del view
    canvas.release_raster(10, 10, 0, 0, 100, 100)
    assert canvas.released


def test_mask_misuse(canvas):
    with canvas.mask(0, 300, 300, 0) as mask:
        with pytest.raises(RuntimeError):
            canvas.mask(0, 300, 300, 0)
    assert not mask.active
    with pytest.raises(RuntimeError):
        mask.erase()
    mask.end()  # ending twice does nothing
