"""Times many shapes drawn by one batch call against the loop of single
calls, on the same canvas, and checks that both drew the same pixels.

    build/python-venv/bin/python python/bench/batch_bench.py [--shapes N] [--repeat R]

Prints the best of R runs of each, in seconds and per shape.
"""
from __future__ import annotations

import argparse
import timeit

import numpy

import peldrin

SIZE = 1024


def canvas():
    made = peldrin.Canvas(SIZE, SIZE)
    made.clear()
    made.fit_window(0, 0, SIZE * 10, SIZE * 10)
    return made


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--shapes", type=int, default=100_000)
    parser.add_argument("--repeat", type=int, default=5)
    options = parser.parse_args()
    rng = numpy.random.default_rng(7)
    n = options.shapes
    xy = rng.integers(0, SIZE * 10, size=(n, 2), dtype=numpy.int32)
    diameters = rng.integers(20, 120, size=n, dtype=numpy.int32)
    colours = rng.integers(0, 200, size=n, dtype=numpy.int32) * 0x010305
    vertices = rng.integers(0, SIZE * 10, size=(4 * n, 2), dtype=numpy.int32)
    offsets = numpy.arange(0, 4 * n + 1, 4, dtype=numpy.int32)
    as_lists = (xy.tolist(), diameters.tolist(), colours.tolist())
    vertex_list = vertices.tolist()
    by_batch, by_loop = canvas(), canvas()

    def disks_loop():
        for (x, y), d, colour in zip(*as_lists):
            by_loop.set_colour(colour)
            by_loop.disk(x, y, d)

    def lines_loop():
        for i in range(n):
            by_loop.line(vertex_list[4 * i:4 * i + 4])

    cases = [
        ("disks, coloured", lambda: by_batch.disks(xy, diameters, colours), disks_loop),
        ("lines of 4 vertices", lambda: by_batch.lines(vertices, offsets), lines_loop),
    ]
    print(f"{n} shapes on a {SIZE} x {SIZE} canvas, best of {options.repeat}")
    for name, batch, loop in cases:
        batch_time = min(timeit.repeat(batch, number=1, repeat=options.repeat))
        loop_time = min(timeit.repeat(loop, number=1, repeat=options.repeat))
        assert by_batch.pixels.tobytes() == by_loop.pixels.tobytes(), name
        print(f"{name:22} batch {batch_time:8.3f} s ({batch_time / n * 1e9:7.0f} ns a shape)   "
              f"loop {loop_time:8.3f} s ({loop_time / n * 1e9:7.0f} ns a shape)   "
              f"{loop_time / batch_time:5.1f} x")


if __name__ == "__main__":
    main()
