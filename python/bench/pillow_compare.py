"""Draws one map tile with peldrin and with Pillow's ImageDraw in mode "P",
times both in the same run, and writes the comparison page.

    build/python-venv/bin/python python/bench/pillow_compare.py [--frames N]

writes docs/python-peldrin.png, docs/python-pillow.png and
docs/python-and-pillow.md (the code below, the two pictures, the times).
"""
from __future__ import annotations

import argparse
import inspect
import platform
import random
import statistics
import time
from pathlib import Path

from PIL import Image, ImageDraw

import peldrin

SIZE = 512  # pixels
UNIT = 16  # world units a pixel for peldrin
DOCS = Path(__file__).resolve().parents[2] / "docs"


def make_tile(seed=7):
    """The tile in world units, rows upward: blocks, a river, streets, trees."""
    rng = random.Random(seed)
    cell = 1024  # a street every 64 pixels
    blocks, trees = [], []
    for left in range(0, SIZE * UNIT, cell):
        for bottom in range(0, SIZE * UNIT, cell):
            if rng.random() < 0.2:  # a park
                trees += [(left + rng.randrange(150, cell - 150),
                           bottom + rng.randrange(150, cell - 150)) for _ in range(6)]
                continue
            for x in (left + 110, left + 540):
                for y in (bottom + 110, bottom + 540):
                    w, h = rng.randrange(250, 380), rng.randrange(250, 380)
                    slant = rng.choice((0, 0, 120))
                    blocks.append([(x, y), (x + w, y), (x + w, y + h - slant), (x, y + h)])
    streets = []
    for at in range(0, SIZE * UNIT + 1, cell):
        bend = [rng.randrange(-60, 60) for _ in range(9)]
        streets.append([(at + bend[i], i * cell) for i in range(9)])
        streets.append([(i * cell, at + bend[i]) for i in range(9)])
    river = [(0, 2900), (1800, 3600), (3600, 3000), (5400, 4400), (7200, 3900), (8400, 4600)]
    return blocks, streets, trees, river


def draw_peldrin(canvas, tile):
    blocks, streets, trees, river = tile
    canvas.set_background("#F2EBDD")
    canvas.clear()
    canvas.fit_window(0, 0, SIZE * UNIT, SIZE * UNIT)
    canvas.set_colour("#D9C7B0")
    for block in blocks:
        canvas.polygon(block)
    canvas.set_colour("#8C6A52")
    for block in blocks:
        canvas.closed_line(block)
    canvas.set_colour("#9FC5E8")
    canvas.round_line(river, 24 * UNIT)
    canvas.set_colour("#FFFFFF")
    for street in streets:
        canvas.round_line(street, 7 * UNIT)
    canvas.set_colour("#5E8C4A")
    for x, y in trees:
        canvas.disk(x, y, 12 * UNIT)


def draw_pillow(image, tile):
    blocks, streets, trees, river = tile

    def px(point):  # world units to Pillow's pixels, rows downward
        return (point[0] / UNIT, SIZE - 1 - point[1] / UNIT)

    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, SIZE, SIZE], fill=(0xF2, 0xEB, 0xDD))
    for block in blocks:
        draw.polygon([px(p) for p in block], fill=(0xD9, 0xC7, 0xB0))
    for block in blocks:
        draw.polygon([px(p) for p in block], outline=(0x8C, 0x6A, 0x52))
    draw.line([px(p) for p in river], fill=(0x9F, 0xC5, 0xE8), width=24, joint="curve")
    for street in streets:
        draw.line([px(p) for p in street], fill=(0xFF, 0xFF, 0xFF), width=7, joint="curve")
    for x, y in trees:
        cx, cy = px((x, y))
        draw.ellipse([cx - 6, cy - 6, cx + 6, cy + 6], fill=(0x5E, 0x8C, 0x4A))


def time_frames(draw_frame, frames):
    """Milliseconds a frame: the median of the frames' times."""
    times = []
    for _ in range(frames):
        start = time.perf_counter()
        draw_frame()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--frames", type=int, default=200, help="frames timed for each")
    parser.add_argument("--out", type=Path, default=DOCS, help="folder of the page")
    options = parser.parse_args()
    if options.frames < 1:
        parser.error("--frames must be at least 1")

    tile = make_tile()
    canvas = peldrin.Canvas(SIZE, SIZE)

    def peldrin_frame():
        draw_peldrin(canvas, tile)

    def pillow_frame():
        image = Image.new("P", (SIZE, SIZE))
        draw_pillow(image, tile)
        return image

    # Alternate the two, so both see the same load of a shared machine.
    peldrin_ms, pillow_ms = [], []
    for _ in range(5):
        peldrin_ms.append(time_frames(peldrin_frame, options.frames // 5 or 1))
        pillow_ms.append(time_frames(pillow_frame, options.frames // 5 or 1))
    peldrin_time, pillow_time = min(peldrin_ms), min(pillow_ms)

    options.out.mkdir(parents=True, exist_ok=True)
    peldrin_frame()
    canvas.save(options.out / "python-peldrin.png")
    canvas.close()
    pillow_frame().save(options.out / "python-pillow.png", optimize=True)

    page = PAGE.format(
        tile=inspect.getsource(make_tile), peldrin_code=inspect.getsource(draw_peldrin),
        pillow_code=inspect.getsource(draw_pillow), peldrin_ms=peldrin_time,
        pillow_ms=pillow_time, ratio=pillow_time / peldrin_time,
        python=platform.python_version(), pillow=Image.__version__,
        banner=peldrin.banner(), frames=options.frames)
    (options.out / "python-and-pillow.md").write_text(page)
    print(f"peldrin {peldrin_time:.2f} ms, Pillow {pillow_time:.2f} ms a frame "
          f"(Pillow / peldrin = {pillow_time / peldrin_time:.2f})")


PAGE = """\
# peldrin from Python, beside Pillow's ImageDraw

The same {size_note}map tile, drawn with the `peldrin` Python package and
with Pillow's `ImageDraw` on a mode "P" image: filled and outlined
blocks, 18 streets and a river as wide round-joined lines, trees as
disks. Made by `python/bench/pillow_compare.py`, which also timed both in
one run.

| peldrin | Pillow `ImageDraw`, mode "P" |
|---|---|
| ![peldrin](python-peldrin.png) | ![Pillow](python-pillow.png) |

## Time a frame

| | ms a frame |
|---|---|
| peldrin | {peldrin_ms:.2f} |
| Pillow `ImageDraw` | {pillow_ms:.2f} |
| Pillow / peldrin | {ratio:.2f} |

Best of five medians of {frames} frames in all, on a shared machine
(Python {python}, Pillow {pillow}, {banner}). A frame includes clearing (a
new image for Pillow) and the conversion of every vertex list in Python.
On a tile like this one, of many small shapes, both spend most of a frame
in Python's own cost of a call, not in drawing. Both draw without
antialiasing. peldrin's pixels are fixed by its rules,
so this picture is the same on every machine and every version; the two
pictures differ where the two libraries' rules differ (line ends, joins,
circle shapes and the polygons' edge pixels).

## The tile

```python
{tile}```

## peldrin

```python
{peldrin_code}```

## Pillow

```python
{pillow_code}```
"""

PAGE = PAGE.replace("{size_note}", f"{SIZE} x {SIZE} pixel ")

if __name__ == "__main__":
    main()
