"""Pixels are views of the canvas's memory; Pillow and NumPy see the same image."""

import os

import numpy
import pytest
from PIL import Image

import peldrin


def test_views_share_the_canvas_memory(canvas):
    rows, array = canvas.pixels, canvas.array()
    assert rows.readonly and rows.shape == (40, 60)  # 60 columns: stride 60
    assert not array.flags.writeable and array.shape == (40, 60)
    canvas.set_colour("#FF0000")
    canvas.fill_rect(0, 0, 90, 390)  # columns 0 to 9, every row
    # Both views, taken before the drawing, see it.
    assert rows[0, 9] == 2 and rows[0, 10] == 0
    assert (array[:, :10] == 2).all() and (array[:, 10:] == 0).all()
    assert numpy.shares_memory(array, canvas.array())


def test_array_is_top_down_and_cropped():
    with peldrin.Canvas(6, 5) as canvas:  # stride 8
        canvas.clear()
        canvas.fit_window(0, 0, 60, 50)
        canvas.set_colour("#00FF00")
        canvas.fill_rect(0, 0, 0, 0)  # the bottom-left pixel
        assert canvas.pixels.shape == (5, 8)
        assert canvas.pixels[0, 0] == 2
        array = canvas.array()
        assert array.shape == (5, 6) and array[4, 0] == 2 and array.sum() == 2


@pytest.mark.parametrize("colour", [0x123456, "#123456", (0x12, 0x34, 0x56)])
def test_colour_forms(canvas, colour):
    canvas.set_colour(colour)
    assert canvas.pen_colour == 0x123456
    assert canvas.palette()[2] == (0x12, 0x34, 0x56)


def test_pillow_image_and_png_match_the_canvas(canvas, tmp_path):
    canvas.set_background("#102030")
    canvas.clear()
    canvas.set_colour("#FF8000")
    canvas.disk(300, 200, 250)
    canvas.set_colour("#00C0FF")
    canvas.round_line([(0, 0), (590, 390)], 40)

    image = canvas.to_pillow()
    assert image.mode == "P" and image.size == (60, 40)
    assert (numpy.asarray(image) == canvas.array()).all()
    assert image.getpalette()[:9] == [0x10, 0x20, 0x30, 255, 255, 255, 255, 0x80, 0]

    canvas.save(tmp_path / "out.png")
    canvas.save(tmp_path / "out.bmp")
    png, bmp = Image.open(tmp_path / "out.png"), Image.open(tmp_path / "out.bmp")
    assert png.format == "PNG" and png.mode == "P"
    assert (numpy.asarray(png) == numpy.asarray(bmp)).all()
    assert len(png.getpalette()) == 3 * 4  # entries 0 to 3, the highest index used
    assert png.getpalette() == bmp.getpalette()[:12]


def test_bmp_holds_the_block(canvas, tmp_path):
    canvas.set_colour("#FF0000")
    canvas.fill_rect(0, 0, 50, 50)
    canvas.save(str(tmp_path / "out.bmp"))
    data = (tmp_path / "out.bmp").read_bytes()
    assert data[:2] == b"BM" and len(data) == 1078 + 60 * 40
    assert data[1078:] == canvas.pixels.tobytes()


def test_failed_png_save_keeps_the_old_file(canvas, tmp_path, monkeypatch):
    target = tmp_path / "out.png"
    target.write_bytes(b"the old picture")

    def fail_half_way(image, stream, format=None):
        stream.write(b"\x89PNG half")
        raise OSError(28, "No space left on device")

    monkeypatch.setattr(Image.Image, "save", fail_half_way)
    with pytest.raises(OSError):
        canvas.save(target)
    assert target.read_bytes() == b"the old picture"
    assert [path.name for path in tmp_path.iterdir()] == ["out.png"]


def test_png_save_keeps_the_mode_of_the_file_it_replaces(canvas, tmp_path):
    target = tmp_path / "out.png"
    canvas.save(target)
    fresh = target.stat().st_mode & 0o777
    target.chmod(0o640)
    canvas.save(target)
    assert fresh == 0o666 & ~current_umask()
    assert target.stat().st_mode & 0o777 == 0o640


def current_umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask
