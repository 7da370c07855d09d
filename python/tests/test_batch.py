"""The batch methods draw what the loops of their single-shape methods draw."""
import numpy
import pytest

import peldrin
from peldrin import _batch

FAR = [-(1 << 31), (1 << 31) - 1, -(1 << 29), 1 << 29, 1 << 24]


def coordinates(rng, shape):
    """Mostly on the canvas and about it, now and then at the ends of the range."""
    values = rng.integers(-100, 700, size=shape)
    far = rng.random(shape) < 0.08
    values[far] = rng.choice(FAR, size=int(far.sum()))
    return values


def lengths(rng, n):
    values = rng.integers(0, 400, size=n)
    values[rng.random(n) < 0.1] = rng.choice([(1 << 31) - 1, 0, -1, 1 << 20])
    return values


def ragged(rng, n):
    """Offsets of n shapes, empty and one-vertex ones among them, starting anywhere."""
    counts = numpy.where(rng.random(n) < 0.25, rng.integers(0, 2, size=n), rng.integers(0, 9, size=n))
    offsets = numpy.concatenate([[0], numpy.cumsum(counts)]) + rng.integers(0, 3)
    return coordinates(rng, (int(offsets[-1]) + rng.integers(0, 3), 2)), offsets


# batch method, its single-shape method, the arrays it takes, the pen sizes
ROUND = ("xy", "diameters")
RAGGED = ("vertices", "offsets")
KINDS = [
    ("disks", "disk", ROUND, ()), ("circles", "circle", ROUND, ()),
    ("fill_rects", "fill_rect", ("corners",), ()), ("rects", "rect", ("corners",), ()),
    ("lines", "line", RAGGED, ()), ("closed_lines", "closed_line", RAGGED, ()),
    ("polygons", "polygon", RAGGED, ()), ("round_lines", "round_line", RAGGED, (70,)),
    ("rect_lines", "rect_line", RAGGED, (60, 30)),
]


def generate(rng, arrays, n):
    if arrays == ROUND:
        return [coordinates(rng, (n, 2)), lengths(rng, n)]
    if arrays == RAGGED:
        return list(ragged(rng, n))
    return [coordinates(rng, (n, 4))]


def loop(canvas, single, arrays, given, pens, colours):
    """What a caller writes without the batch."""
    method = getattr(canvas, single)
    n = len(given[0]) if arrays != RAGGED else len(given[1]) - 1
    for i in range(n):
        if colours is not None:
            canvas.set_colour(int(colours[i]))
        if arrays == ROUND:
            method(int(given[0][i][0]), int(given[0][i][1]), int(given[1][i]))
        elif arrays == RAGGED:
            vertices, offsets = given
            method(vertices[offsets[i]:offsets[i + 1]], *pens)
        else:
            method(*(int(value) for value in given[0][i]))


def spelled(kind, values):
    """The same arrays as int32, int64, strided views or lists."""
    if kind == "int32":
        return [numpy.ascontiguousarray(v, dtype=numpy.int32) for v in values]
    if kind == "int64":
        return [numpy.asarray(v, dtype=numpy.int64) for v in values]
    if kind == "strided":  # every other element of a bigger int32 array
        return [numpy.repeat(numpy.asarray(v, dtype=numpy.int32), 2, axis=0)[::2] for v in values]
    return [v.tolist() for v in values]


def image(canvas):
    return canvas.pixels.tobytes(), canvas.palette()


def fresh():
    made = peldrin.Canvas(67, 45)
    made.set_background("#204060")
    made.clear()
    made.fit_window(0, 0, 670, 450)
    return made


@pytest.mark.parametrize("batch, single, arrays, pens", KINDS, ids=[k[0] for k in KINDS])
@pytest.mark.parametrize("kind", ["int32", "int64", "strided", "lists"])
def test_a_batch_draws_its_loop(batch, single, arrays, pens, kind):
    rng = numpy.random.default_rng(sum(map(ord, batch + kind)))
    with fresh() as by_batch, fresh() as by_loop:
        for round_ in range(25):
            n = int(rng.integers(0, 20))
            given = spelled(kind, generate(rng, arrays, n))
            before = [numpy.array(v, copy=True) for v in given]
            # up to 300 colours over the rounds fill the palette
            colours = None if round_ % 3 == 0 else rng.integers(0, 300, size=n) * 0x010203 % 0x1000000
            if colours is not None and kind == "lists":
                colours = colours.tolist()
            getattr(by_batch, batch)(*given, *pens, colours=colours)
            loop(by_loop, single, arrays, given, pens, colours)
            for old, new in zip(before, given):
                assert numpy.array_equal(old, numpy.asarray(new))  # never written
            assert image(by_batch) == image(by_loop), f"round {round_}"
            assert by_batch.pen_colour == by_loop.pen_colour


def test_colours_take_every_spelling():
    xy, diameters = [(100, 100), (300, 200), (500, 300)], [120, 200, 90]
    spellings = ["#FF8000", 0x00FF00, (0, 0, 255)]
    with fresh() as by_batch, fresh() as by_loop:
        by_batch.disks(xy, diameters, spellings)
        for (x, y), d, colour in zip(xy, diameters, spellings):
            by_loop.set_colour(colour)
            by_loop.disk(x, y, d)
        assert image(by_batch) == image(by_loop)


def test_int32_arrays_are_read_where_they_lie():
    vertices = numpy.array([[1, 2], [3, 4], [5, 6]], dtype=numpy.int32)
    assert _batch.int32_rows(vertices, 2, "vertices").keep is vertices
    offsets = numpy.array([0, 3], dtype=numpy.int32)
    assert _batch.int32_rows(offsets, None, "offsets").keep is offsets
    # Anything else is converted into memory of its own.
    for other in (vertices.astype(numpy.int64), vertices[::-1], vertices.astype(">i4")):
        converted = _batch.int32_rows(other, 2, "vertices")
        assert not numpy.shares_memory(converted.keep, vertices)
        assert numpy.array_equal(converted.keep, other)


@pytest.mark.parametrize("call, error, message", [
    (lambda c: c.disks([(1, 2)], [3, 4]), ValueError, "1 centres but 2 diameters"),
    (lambda c: c.disks([(1, 2, 3)], [3]), ValueError, r"xy\[0\] has 3 values, not 2"),
    (lambda c: c.disks(numpy.zeros((2, 3), numpy.int32), [1, 2]), ValueError, r"shape \(n, 2\)"),
    (lambda c: c.disks(numpy.zeros((1, 2)), [1]), TypeError, "must hold integers, not float64"),
    (lambda c: c.disks([(1, 2)], ["3"]), TypeError, "diameters"),
    (lambda c: c.disks([(1, 2)], [1 << 31]), OverflowError, "32-bit"),
    (lambda c: c.disks(numpy.array([[1 << 40, 0]]), [1]), OverflowError, "xy holds values beyond"),
    (lambda c: c.disks([(1, 2)], [3], ["#FF0000", "#00FF00"]), ValueError, "2 colours for 1 shapes"),
    (lambda c: c.disks([(1, 2)], [3], ["red"]), ValueError, "#RRGGBB"),
    (lambda c: c.disks(5, [3]), TypeError, "xy must be a sequence"),
    (lambda c: c.fill_rects([(1, 2, 3)]), ValueError, r"corners\[0\] has 3 values, not 4"),
    (lambda c: c.lines([(1, 2)], []), ValueError, "at least one"),
    (lambda c: c.lines([(1, 2)], [0, 2]), ValueError, r"offsets\[1\] = 2 lies beyond 0..1"),
    (lambda c: c.polygons([(1, 2)] * 4, [0, 3, 2]), ValueError, r"offsets\[2\] = 2 is below offsets\[1\] = 3"),
    (lambda c: c.round_lines([(1, 2)], [-1, 1], 30), ValueError, r"offsets\[0\] = -1"),
    (lambda c: c.rect_lines([(1, 2)], [0, 1], 30, 1.5), TypeError, "pen_height"),
    (lambda c: c.closed_lines([(1, 2)], numpy.array([[0, 1]])), ValueError, r"offsets must have the shape \(n,\)"),
])
def test_bad_batches_are_refused_and_draw_nothing(call, error, message):
    with fresh() as canvas, fresh() as untouched:
        with pytest.raises(error, match=message):
            call(canvas)
        assert image(canvas) == image(untouched)


def test_a_released_canvas_refuses_batches():
    with fresh() as canvas:
        canvas.release_raster(100, 100, 0, 0, 1000, 1000)
        with pytest.raises(peldrin.ClosedCanvasError):
            canvas.disks([(1, 2)], [3])
