"""The README's example runs and draws the picture beside it."""
import re

import numpy
from PIL import Image

from conftest import HERE

PACKAGE_ROOT = HERE.parent


def test_readme_example_draws_its_picture(tmp_path, monkeypatch):
    text = (PACKAGE_ROOT / "README.md").read_text()
    code = re.search(r"## Ten lines\n\n```python\n(.*?)```", text, re.S).group(1)
    monkeypatch.chdir(tmp_path)
    exec(compile(code, "README.md", "exec"), {})
    drawn, shown = Image.open(tmp_path / "example.png"), Image.open(PACKAGE_ROOT / "example.png")
    assert (numpy.asarray(drawn) == numpy.asarray(shown)).all()
    assert drawn.getpalette() == shown.getpalette()
