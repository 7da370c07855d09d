import os
import shutil
import sys
from pathlib import Path

import pytest

HERE = Path(__file__).resolve().parent
SOURCE_ROOT = HERE.parent.parent
sys.path.insert(0, str(HERE))


@pytest.fixture(scope="session")
def draw_tool() -> str:
    """peldrin-draw, from PELDRIN_DRAW or the build tree's default place."""
    tool = os.environ.get("PELDRIN_DRAW") or str(
        SOURCE_ROOT / "build" / "native" / "tools" / "peldrin-draw" / "peldrin-draw")
    if not os.path.isfile(tool):
        found = shutil.which("peldrin-draw")
        if found is None:
            pytest.skip(f"peldrin-draw is not built ({tool})")
        tool = found
    return tool


@pytest.fixture
def canvas():
    import peldrin

    with peldrin.Canvas(60, 40) as made:
        made.set_background("#000000")
        made.clear()
        made.fit_window(0, 0, 600, 400)  # 10 world units a pixel
        yield made
