"""Times single drawing calls through the package against the bare ctypes
call underneath, so the cost of the argument checks shows.

    build/python-venv/bin/python python/bench/single_calls.py [--number N]

prints microseconds per call, the best of five runs of N calls each.
"""
from __future__ import annotations

import argparse
import ctypes
import timeit

import numpy

import peldrin
from peldrin._library import Vertex, library


def cases():
    canvas = peldrin.Canvas(512, 512)
    canvas.fit_window(0, 0, 8192, 8192)
    canvas.set_colour(0xFF0000)
    raw = canvas._raw
    am, au = library().AM, library().AU
    few = [(100, 100), (4000, 5000), (8000, 200)]
    many = [((i * 79) % 8192, (i * 131) % 8192) for i in range(100)]
    few_array = numpy.array(few, dtype=numpy.int32)
    many_array = numpy.array(many, dtype=numpy.int32)
    # The library overwrites the vertices with device coordinates, so the
    # bare call copies the world ones back first, as the package does.
    world = (Vertex * 4)(*few)
    room = (Vertex * 4)()
    size = ctypes.sizeof(world)

    def raw_line() -> None:
        ctypes.memmove(room, world, size)
        au(raw, room, 3)

    return [
        ("raw ctypes AM", lambda: am(raw, 4000, 4000, 64)),
        ("raw ctypes AU, 3 vertices", raw_line),
        ("Canvas.disk", lambda: canvas.disk(4000, 4000, 64)),
        ("Canvas.line, 3 tuples", lambda: canvas.line(few)),
        ("Canvas.line, 3 int32 array", lambda: canvas.line(few_array)),
        ("Canvas.line, 100 tuples", lambda: canvas.line(many)),
        ("Canvas.line, 100 int32 array", lambda: canvas.line(many_array)),
    ]


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--number", type=int, default=10000)
    number = parser.parse_args().number
    for name, call in cases():
        best = min(timeit.repeat(call, number=number, repeat=5)) / number
        print(f"{name:30s} {best * 1e6:7.2f} us")


if __name__ == "__main__":
    main()
