"""Every method against the same calls made by peldrin-draw."""
import subprocess
import threading
from pathlib import Path

import pytest
from PIL import Image

from conftest import SOURCE_ROOT
from replay import Replay

SCRIPTS = [
    "examples/city.pd",
    "tests/tool/scripts/shapes.pd",
    "tests/tool/scripts/small-scene.pd",
    "tests/tool/scripts/queries.pd",
    "tests/tool/scripts/released.pd",
]


def run_tool(tool, script, directory):
    done = subprocess.run([tool, str(SOURCE_ROOT / script), "--digest"], cwd=directory,
                          capture_output=True, text=True, check=True)
    *queries, digest = done.stdout.splitlines()
    return queries, digest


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


@pytest.mark.parametrize("script", SCRIPTS)
def test_replay_matches_the_tool(draw_tool, script, tmp_path):
    tool_dir, python_dir = tmp_path / "tool", tmp_path / "python"
    tool_dir.mkdir()
    python_dir.mkdir()
    queries, digest = run_tool(draw_tool, script, tool_dir)

    replay = Replay(str(python_dir))
    replay.run((SOURCE_ROOT / script).read_text())
    replay.finish()

    assert replay.output == queries
    assert replay.last_digest == digest
    assert files(python_dir) == files(tool_dir)


def test_canvases_in_several_threads(draw_tool, tmp_path):
    _, expected = run_tool(draw_tool, "examples/city.pd", tmp_path)
    text = (SOURCE_ROOT / "examples/city.pd").read_text()
    results, errors = [], []

    def work(index):
        try:
            for _ in range(2):
                directory = tmp_path / f"thread{index}"
                directory.mkdir(exist_ok=True)
                replay = Replay(str(directory))
                replay.run(text)
                replay.finish()
                results.append(replay.last_digest)
        except Exception as error:  # reported below, with the thread's own traceback lost
            errors.append(error)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert errors == []
    assert results == [expected] * 8
