"""The caller's vertices are copied, never overwritten."""
import numpy
import pytest

WORLD = [[15, 25], [305, 25], [305, 205], [15, 205]]
DEVICE = [(1, 2), (30, 2), (30, 20), (1, 20)]  # 10 world units a pixel, origin (0, 0)

CALLS = [
    ("line", ()), ("closed_line", ()), ("polygon", ()), ("round_line", (40,)),
    ("rect_line", (40, 30)), ("round_outline", (40,)), ("rect_outline", (40, 30)),
]


@pytest.mark.parametrize("name, sizes", CALLS)
@pytest.mark.parametrize("kind", ["lists", "array"])
def test_vertices_are_never_overwritten(canvas, name, sizes, kind):
    given = [list(pair) for pair in WORLD] if kind == "lists" else numpy.array(WORLD)
    getattr(canvas, name)(given, *sizes)
    assert (given == WORLD) if kind == "lists" else (given == numpy.array(WORLD)).all()
    assert canvas.device_vertices == DEVICE


def test_array_and_pairs_draw_alike(canvas):
    canvas.set_colour("#FF0000")
    canvas.polygon(numpy.array(WORLD, dtype=numpy.int64))
    by_array = canvas.array().copy()
    canvas.clear()
    canvas.set_colour("#FF0000")
    canvas.polygon(tuple(tuple(pair) for pair in WORLD))
    assert (canvas.array() == by_array).all()
    assert by_array.any()


def test_count_draws_a_prefix(canvas):
    canvas.set_colour("#FFFFFF")
    canvas.line(WORLD, count=2)
    assert canvas.device_vertices == DEVICE[:2]
    rows = canvas.array()
    assert rows[39 - 2, 1:31].all() and not rows[39 - 20, 30]  # top-down rows


def test_screen_conversions_leave_the_input_alone(canvas):
    points = [[0, 0], [590, 390]]
    assert canvas.world_to_screen(points) == [(0, 40), (59, 1)]
    assert points == [[0, 0], [590, 390]]
    assert canvas.screen_to_world([(0, 40), (59, 1)]) == [(0, 0), (590, 390)]
    array = canvas.world_to_screen(numpy.array(points))
    assert array.dtype == numpy.int32 and array.tolist() == [[0, 40], [59, 1]]
