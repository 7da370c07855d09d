"""run_script against peldrin-draw, and every Canvas method against run_script."""
import subprocess
import threading
from pathlib import Path

import pytest
from PIL import Image

import peldrin
from conftest import SOURCE_ROOT
from replay import Replay, engine_records

ALL_SCRIPTS = sorted(
    str(path.relative_to(SOURCE_ROOT))
    for pattern in ("tests/tool/scripts/*.pd", "examples/*.pd", "docs/gallery/*.pd")
    for path in SOURCE_ROOT.glob(pattern))
# The refused scripts show that the run gives the tool's status and messages.
SCRIPTS = [script for script in ALL_SCRIPTS if not Path(script).name.startswith("bad-")]


def run_tool(tool, script, directory, *options):
    return subprocess.run([tool, str(SOURCE_ROOT / script), *options], cwd=directory,
                          capture_output=True, text=True)


def tool_message(label, message):
    """A message as the tool prints it."""
    where = f":{message.line}" if message.line > 0 else ""
    kind = "warning: " if message.severity == "warning" else ""
    return f"{label}{where}: {kind}{message.text}"


def files(directory):
    """What a script saved: BMP bytes; the pixels and palette of a PNG, which
    the tool and Pillow compress each in their own way."""
    saved = {}
    for path in Path(directory).iterdir():
        if path.suffix.lower() == ".png":
            with Image.open(path) as image:
                saved[path.name] = (image.mode, image.size, image.tobytes(), image.getpalette())
        else:
            saved[path.name] = path.read_bytes()
    return saved


def run_in(directory, script, monkeypatch, **flags):
    """run_script in the folder where its save-bmp lines write, with its
    saves written there too."""
    monkeypatch.chdir(directory)
    run = peldrin.run_script((SOURCE_ROOT / script).read_bytes(), **flags)
    for save in run.saves:
        save.write()
    return run


@pytest.mark.parametrize("script", ALL_SCRIPTS)
def test_run_script_matches_the_tool(draw_tool, script, tmp_path, monkeypatch):
    for folder in ("tool", "digest", "python"):
        (tmp_path / folder).mkdir()
    done = run_tool(draw_tool, script, tmp_path / "tool")
    run = run_in(tmp_path / "python", script, monkeypatch)

    assert run.status == done.returncode
    label = str(SOURCE_ROOT / script)
    assert [tool_message(label, m) for m in run.messages] == done.stderr.splitlines()
    assert [f"{r.name}: {r.value}" for r in run.results] == done.stdout.splitlines()
    assert files(tmp_path / "python") == files(tmp_path / "tool")
    if run.status == 0:
        # --digest adds the output canvas, "@NAME HEX" for a named one.
        lines = run_tool(draw_tool, script, tmp_path / "digest", "--digest").stdout.splitlines()
        made = {(c.name, c.digest) for c in run.canvases}
        for line in lines[len(run.results):]:
            name, _, digest = line.rpartition(" ")
            assert (name.lstrip("@"), digest) in made


@pytest.mark.parametrize("script", SCRIPTS)
def test_checks_match_the_tool(draw_tool, script, tmp_path, monkeypatch):
    done = run_tool(draw_tool, script, tmp_path, "--check", "--quiet")
    run = run_in(tmp_path, script, monkeypatch, check=True, quiet=True)
    assert run.status == done.returncode == 0
    told, n = done.stdout.splitlines()[-1], run.checks_passed
    if n == 0:
        assert told.startswith("no checks")
    else:
        assert told == (f"{n} check passed" if n == 1 else f"{n} checks passed")


@pytest.mark.parametrize("script", SCRIPTS)
def test_methods_match_the_engine(script, tmp_path, monkeypatch):
    (tmp_path / "python").mkdir()
    (tmp_path / "methods").mkdir()
    engine = run_in(tmp_path / "python", script, monkeypatch)
    replay = Replay(str(tmp_path / "methods"))
    replay.run((SOURCE_ROOT / script).read_text(encoding="utf-8"))

    # Python skips or refuses only what the tool warns of.
    warned = {m.line for m in engine.messages if m.severity == "warning"}
    notes = replay.skipped + ([replay.refused] if replay.refused else [])
    assert [n for n in notes if n.line not in warned] == []
    expected = list(engine_records(engine))
    if replay.refused is not None:
        expected = [r for r in expected if r[0] < replay.refused.line]
        assert replay.results == expected
        return
    assert replay.results == expected
    assert replay.done == [(c.name, c.digest) for c in engine.canvases]
    assert files(tmp_path / "methods") == files(tmp_path / "python")


def test_canvases_in_several_threads(draw_tool, tmp_path):
    expected = run_tool(draw_tool, "examples/city.pd", tmp_path, "--digest").stdout.split()[-1]
    text = (SOURCE_ROOT / "examples/city.pd").read_text()
    results, errors = [], []

    def work(index):
        try:
            for _ in range(2):
                directory = tmp_path / f"thread{index}"
                directory.mkdir(exist_ok=True)
                if index % 2:
                    replay = Replay(str(directory))
                    replay.run(text)
                    results.append(replay.done[-1][1])
                else:  # its save-bmp line would write into the shared folder
                    run = peldrin.run_script(text.replace("save-bmp city.bmp", ""))
                    results.append(run.canvases[-1].digest)
        except Exception as error:  # reported below, with the thread's own traceback lost
            errors.append(error)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert errors == []
    assert results == [expected] * 8
