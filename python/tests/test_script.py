"""run_script: what a run hands back, and how its arguments are checked."""
import os
import subprocess
import sys
from pathlib import Path

import pytest

import peldrin
from peldrin import _library

SCENE = ("create 48 11\nclear\nfit 156 -50 386 77\ncolour #2E6F9E\n"
         "polygon 250,-31 340,51 2147483647,-2147483648 174,-17\n"
         "AD 100\nsave out.png\nsave out.bmp\n@b create 5 5\n@b AE 1\n")


def drawn_by_methods():
    canvas = peldrin.Canvas(48, 11)
    canvas.clear()
    canvas.fit_window(156, -50, 386, 77)
    canvas.set_colour("#2E6F9E")
    canvas.polygon([(250, -31), (340, 51), (2147483647, -2147483648), (174, -17)])
    return canvas


def test_a_run_hands_back_canvases_saves_and_results():
    run = peldrin.run_script(SCENE)
    assert (run.status, run.messages) == (0, [])
    assert [(r.line, r.canvas, r.name, r.value) for r in run.results] == [
        (6, "", "AD", "13"), (10, "b", "AE", "130000")]
    first, second = run.canvases
    assert (first.name, first.format, first.size, first.stride) == ("", "dib", (48, 11), 48)
    assert (second.name, second.size) == ("b", (5, 5))
    assert [(s.name, s.format) for s in run.saves] == [("out.png", "png"), ("out.bmp", "bmp")]
    with drawn_by_methods() as canvas:
        assert first.pixels.tolist() == canvas.pixels.tolist()
        assert (first.array() == canvas.array()).all() and not first.array().flags.writeable
        assert first.palette() == canvas.palette()
        assert first.to_pillow().tobytes() == canvas.to_pillow().tobytes()
        assert first.to_pillow().getpalette() == canvas.to_pillow().getpalette()
    assert first.digest == run.saves[0].digest and len(first.digest) == 16


def test_saves_write_what_the_canvas_writes(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    png, bmp = peldrin.run_script(SCENE).saves
    bmp.write()
    png.write()
    png.write("copy.bmp")  # another path: the format follows its extension
    with drawn_by_methods() as canvas:
        canvas.save_bmp("canvas.bmp")
        canvas.save("canvas.png")
    assert Path("out.bmp").read_bytes() == Path("canvas.bmp").read_bytes()
    assert Path("copy.bmp").read_bytes() == Path("canvas.bmp").read_bytes()
    assert Path("out.png").read_bytes() == Path("canvas.png").read_bytes()
    with pytest.raises(TypeError, match="name one"):
        peldrin.run_script(SCENE).canvases[0].write()
    with pytest.raises(ValueError, match="extension"):
        bmp.write("out.gif")


def test_a_refused_script_runs_nothing():
    run = peldrin.run_script(b"AB 5 5\nAO 1,2\nfrobnicate 3\n")
    assert (run.status, run.canvases, run.results) == (2, [], [])
    assert [(m.line, m.severity) for m in run.messages] == [(3, "error")]
    assert "frobnicate" in run.messages[0].text


@pytest.mark.parametrize("flags, status, severities", [
    ({}, 0, ["warning"]), ({"quiet": True}, 0, []), ({"strict": True}, 2, ["error"]),
])
def test_warnings_follow_the_flags(flags, status, severities):
    run = peldrin.run_script("AB 5 5\nAH\nAW 0 0 50 50\nAN 10 10 0 0\n", **flags)
    assert run.status == status
    assert [m.severity for m in run.messages] == severities


def test_checks():
    run = peldrin.run_script("AB 5 5\nAH\nAD 100 = 0\nAD 100000000 = 2\n", check=True)
    assert (run.status, run.checks_passed) == (3, 1)
    assert "check failed" in run.messages[0].text


def test_a_released_canvas_has_no_pixels():
    run = peldrin.run_script("AB 20 20\nAY 800 600 0 0 8000 6000\nAD 1000\n")
    (canvas,) = run.canvases
    assert canvas.released and canvas.digest is None and canvas.size == (20, 20)
    with pytest.raises(peldrin.ClosedCanvasError, match="released"):
        canvas.array()


@pytest.mark.parametrize("arguments, keywords, message", [
    ((None,), {}, "str or bytes, not NoneType"),
    ((["AB 5 5"],), {}, "str or bytes, not list"),
    (("AB 5 5",), {"check": 1}, "check must be True or False, not int"),
    (("AB 5 5",), {"quiet": "yes"}, "quiet must be True or False, not str"),
])
def test_bad_arguments(arguments, keywords, message):
    with pytest.raises(TypeError, match=message):
        peldrin.run_script(*arguments, **keywords)


def test_the_script_library_is_looked_for_beside_the_drawing_library_first():
    places = _library.script_candidates("/built/libpeldrin.so", environ={},
                                        package_dir=Path("/pkg"), source_root=Path("/src"),
                                        platform="linux")
    assert places[:4] == ["/built/libpeldrin_script.so", "/built/libpeldrin_script.so.1",
                          "/pkg/libpeldrin_script.so", "/pkg/libpeldrin_script.so.1"]
    chosen = _library.candidates(environ={"PELDRIN_LIBRARY": "/opt/lib/libpeldrin.so"},
                                 package_dir=Path("/pkg"), platform="linux", script=True)
    assert "/opt/lib/libpeldrin_script.so" in chosen


def test_a_missing_script_library_fails_at_the_first_run_not_at_import(tmp_path):
    # The drawing library alone, in a folder of its own.
    lonely = tmp_path / Path(peldrin.library_path()).name
    lonely.write_bytes(Path(peldrin.library_path()).resolve().read_bytes())
    code = (
        "import peldrin\nfrom peldrin import _library\n"
        f"_library._loaded = _library.declare(_library.load_first([{str(lonely)!r}]))\n"
        "_library.candidates = lambda **where: []\n"
        "peldrin.Canvas(5, 5).close()\n"
        "try:\n    peldrin.run_script('AB 5 5')\n"
        "except peldrin.LibraryNotFoundError as error:\n    print(error)\n")
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                          env={"PYTHONPATH": os.pathsep.join(sys.path)})
    assert done.returncode == 0, done.stderr
    assert "cannot load the peldrin script library" in done.stdout
    assert str(tmp_path / "libpeldrin_script.so") in done.stdout
