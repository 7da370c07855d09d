"""peldrin: exact palettised raster drawing.

Python bindings, through ctypes, to the peldrin shared library: 8-bit
palettised canvases whose every pixel is fixed by rule. Start with
`Canvas`::

    import peldrin

    with peldrin.Canvas(320, 240) as canvas:
        canvas.set_background("#FFFFFF")
        canvas.clear()
        canvas.fit_window(0, 0, 3200, 2400)
        canvas.set_colour("#FF0000")
        canvas.round_line([(100, 100), (3100, 2300)], 60)
        canvas.save("out.png")

`run_script` runs a whole peldrin-draw script through the script library
and returns its canvases, saved images, messages and query results.

The library is found next to this package, then at $PELDRIN_LIBRARY, then
in the source tree's build folder, then on the system's search path.
"""
from ._canvas import Canvas, ClosedCanvasError, banner
from ._library import LibraryNotFoundError, library_path
from ._mask import Mask
from ._script import (ScriptCommand, ScriptImage, ScriptMessage, ScriptResult, ScriptRun,
                      run_script, script_commands)

# help() and tracebacks name the public module.
for _public in (Canvas, ClosedCanvasError, LibraryNotFoundError, Mask, ScriptCommand, ScriptImage,
                ScriptMessage, ScriptResult, ScriptRun):
    _public.__module__ = __name__
del _public

__version__ = "1.2.0"
__all__ = ["Canvas", "ClosedCanvasError", "LibraryNotFoundError", "Mask", "ScriptCommand",
           "ScriptImage", "ScriptMessage", "ScriptResult", "ScriptRun", "banner", "library_path",
           "run_script", "script_commands"]
