"""Finding and loading the peldrin shared libraries, and their prototypes."""
from __future__ import annotations

import ctypes
import ctypes.util
import os
import sys
import threading
from pathlib import Path
from typing import List, Mapping, Optional, Sequence

PACKAGE_DIR = Path(__file__).resolve().parent
# The package lives at <source>/python/peldrin when it runs from the source
# tree (an editable install, or PYTHONPATH=python).
SOURCE_ROOT = PACKAGE_DIR.parent.parent


class LibraryNotFoundError(OSError):
    """No peldrin shared library could be loaded; the message says where it looked."""


class Vertex(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int32), ("y", ctypes.c_int32)]


class DibDescriptor(ctypes.Structure):
    _fields_ = [
        ("block", ctypes.c_void_p),
        ("header", ctypes.c_void_p),
        ("bits", ctypes.c_void_p),
        ("width", ctypes.c_int32),
        ("height", ctypes.c_int32),
        ("bitCount", ctypes.c_int16),
        ("stride", ctypes.c_uint16),
        ("bytesPerPixel", ctypes.c_int16),
    ]


def library_names(platform: str = sys.platform) -> List[str]:
    if platform.startswith("win"):
        return ["PELDRIN.dll"]
    if platform == "darwin":
        return ["libpeldrin.dylib"]
    return ["libpeldrin.so", "libpeldrin.so.1"]


def script_library_names(platform: str = sys.platform) -> List[str]:
    """The names of the script engine's library, which the build puts
    beside the drawing library."""
    if platform.startswith("win"):
        return ["peldrin_script.dll"]
    if platform == "darwin":
        return ["libpeldrin_script.dylib"]
    return ["libpeldrin_script.so", "libpeldrin_script.so.1"]


def build_dirs(root: Path, platform: str = sys.platform) -> List[Path]:
    if platform.startswith("win"):
        wide = ctypes.sizeof(ctypes.c_void_p) == 8
        return [root / "build" / ("win64" if wide else "win32"), root / "build"]
    return [root / "build" / "native", root / "build"]


def candidates(environ: Mapping[str, str] = os.environ, package_dir: Path = PACKAGE_DIR,
               source_root: Path = SOURCE_ROOT, platform: str = sys.platform,
               script: bool = False) -> List[str]:
    """The places to try, in order: next to the package, PELDRIN_LIBRARY, the
    build tree, then the system's search path (bare names). With `script`,
    the script library's names in the same places, PELDRIN_LIBRARY's folder
    when it names a file."""
    names = script_library_names(platform) if script else library_names(platform)
    places = [str(package_dir / name) for name in names]
    chosen = environ.get("PELDRIN_LIBRARY")
    if chosen:
        path = Path(chosen)
        if path.is_dir() or script:
            folder = path if path.is_dir() else path.parent
            places += [str(folder / name) for name in names]
        else:
            places.append(chosen)
    for folder in build_dirs(source_root, platform):
        places += [str(folder / name) for name in names]
    found = ctypes.util.find_library("peldrin_script" if script else "peldrin")
    places += [found] if found else []
    places += names
    return places


def load_first(places: Sequence[str], what: str = "peldrin library") -> ctypes.CDLL:
    """Loads the first place that works, or raises with every place and why it failed."""
    failures = []
    for place in places:
        is_path = os.sep in place or (os.altsep is not None and os.altsep in place)
        if is_path and not os.path.isfile(place):
            failures.append(f"  {place}: no such file")
            continue
        try:
            # use_errno: BF's failed fopen leaves the reason in errno.
            return ctypes.CDLL(place, use_errno=True)
        except OSError as error:
            failures.append(f"  {place}: {error}")
    raise LibraryNotFoundError(
        f"cannot load the {what}; looked in:\n" + "\n".join(failures) +
        "\nBuild it (./build.sh demo) or set PELDRIN_LIBRARY to the library file.")


def declare(lib: ctypes.CDLL) -> ctypes.CDLL:
    """Gives every export its argument and result types."""
    h = ctypes.c_void_p
    i32 = ctypes.c_int32
    vp = ctypes.POINTER(Vertex)
    table = {
        "AA": ([], ctypes.c_char_p),
        "AB": ([i32, i32], h),
        "AC": ([h], ctypes.POINTER(DibDescriptor)),
        "AD": ([h, i32], i32),
        "AE": ([h, i32], i32),
        "AF": ([h, vp, i32], None),
        "AG": ([h, vp, i32], None),
        "AH": ([h], None),
        "AI": ([h, ctypes.c_uint32], None),
        "AJ": ([h], ctypes.c_uint32),
        "AK": ([h, vp, i32, i32], None),
        "AL": ([h, vp, i32, i32, i32], None),
        "AM": ([h, i32, i32, i32], None),
        "AN": ([h, i32, i32, i32, i32], None),
        "AO": ([h, vp, i32], None),
        "AP": ([h, vp, i32, i32], None),
        "AQ": ([h, vp, i32, i32, i32], None),
        "AR": ([h, i32, i32, i32], None),
        "AS": ([h, i32, i32, i32, i32], None),
        "AT": ([h, vp, i32], None),
        "AU": ([h, vp, i32], None),
        "AV": ([h, ctypes.c_double, i32, i32], None),
        "AW": ([h, i32, i32, i32, i32], None),
        "AX": ([h, i32, i32, i32, i32, i32, i32], None),
        "AY": ([h, i32, i32, i32, i32, i32, i32], None),
        "AZ": ([h], None),
        "BA": ([h], None),
        "BB": ([h, i32, i32, i32, i32], None),
        "BC": ([h], None),
        "BD": ([h], None),
        "BE": ([h], None),
        "BF": ([h, ctypes.c_char_p], ctypes.c_ubyte),
        "BG": ([h, i32, i32], None),
        "BH": ([h, ctypes.c_uint32], None),
        "BI": ([h], None),
        "ZZ": ([h, ctypes.c_double, i32, i32], None),
    }
    for name, (arguments, result) in table.items():
        function = getattr(lib, name)
        function.argtypes = arguments
        function.restype = result
    return lib


_lock = threading.Lock()
_loaded: Optional[ctypes.CDLL] = None


def library() -> ctypes.CDLL:
    """The loaded library, loaded on first use."""
    global _loaded
    with _lock:
        if _loaded is None:
            _loaded = declare(load_first(candidates()))
        return _loaded


def library_path() -> str:
    """The file name of the loaded library."""
    return library()._name


class ScriptImage(ctypes.Structure):
    _fields_ = [
        ("name", ctypes.c_char_p),
        ("format", ctypes.c_char_p),
        ("width", ctypes.c_int32),
        ("height", ctypes.c_int32),
        ("stride", ctypes.c_int32),
        ("dib", ctypes.c_void_p),
        ("size", ctypes.c_size_t),
        ("digest", ctypes.c_char_p),
    ]


class ScriptMessage(ctypes.Structure):
    _fields_ = [("line", ctypes.c_int32), ("column", ctypes.c_int32),
                ("severity", ctypes.c_int32), ("text", ctypes.c_char_p)]


class ScriptResult(ctypes.Structure):
    _fields_ = [("line", ctypes.c_int32), ("canvas", ctypes.c_char_p),
                ("name", ctypes.c_char_p), ("value", ctypes.c_char_p)]


class ScriptCommand(ctypes.Structure):
    _fields_ = [(field, ctypes.c_char_p) for field in ("name", "alias", "also", "usage", "summary")]


def declare_script(lib: ctypes.CDLL) -> ctypes.CDLL:
    """Gives the functions of peldrin_script.h and peldrin_batch.h their
    argument and result types."""
    run = ctypes.c_void_p
    size = ctypes.c_size_t
    table = {
        "peldrin_script_run": ([ctypes.c_char_p, size, ctypes.c_uint], run),
        "peldrin_script_status": ([run], ctypes.c_int32),
        "peldrin_script_checks_passed": ([run], size),
        "peldrin_script_canvas_count": ([run], size),
        "peldrin_script_canvas": ([run, size], ctypes.POINTER(ScriptImage)),
        "peldrin_script_save_count": ([run], size),
        "peldrin_script_save": ([run, size], ctypes.POINTER(ScriptImage)),
        "peldrin_script_message_count": ([run], size),
        "peldrin_script_message": ([run, size], ctypes.POINTER(ScriptMessage)),
        "peldrin_script_result_count": ([run], size),
        "peldrin_script_result": ([run, size], ctypes.POINTER(ScriptResult)),
        "peldrin_script_command_count": ([], size),
        "peldrin_script_command": ([size], ctypes.POINTER(ScriptCommand)),
        "peldrin_script_free": ([run], None),
    }
    # The batch calls of peldrin_batch.h, built into the same library; the
    # arrays are passed as addresses.
    h = address = ctypes.c_void_p
    i32 = ctypes.c_int32
    ragged = [h, address, i32, address, address, i32]
    table.update({
        "peldrin_batch_disks": ([h, address, address, address, i32], i32),
        "peldrin_batch_circles": ([h, address, address, address, i32], i32),
        "peldrin_batch_fill_rects": ([h, address, address, i32], i32),
        "peldrin_batch_rects": ([h, address, address, i32], i32),
        "peldrin_batch_lines": (ragged, i32),
        "peldrin_batch_closed_lines": (ragged, i32),
        "peldrin_batch_fill_polygons": (ragged, i32),
        "peldrin_batch_round_lines": (ragged + [i32], i32),
        "peldrin_batch_rect_lines": (ragged + [i32, i32], i32),
    })
    for name, (arguments, result) in table.items():
        function = getattr(lib, name)
        function.argtypes = arguments
        function.restype = result
    return lib


def script_candidates(main: str, **where: object) -> List[str]:
    """Beside the loaded drawing library first, so that both come from one
    build; then wherever the drawing library is looked for."""
    beside = []
    folder = Path(main).parent
    if main and str(folder) not in ("", "."):
        beside = [str(folder / name) for name in script_library_names()]
    places = beside + candidates(script=True, **where)  # type: ignore[arg-type]
    return list(dict.fromkeys(places))


_script_loaded: Optional[ctypes.CDLL] = None


def script_library() -> ctypes.CDLL:
    """The script engine's library, loaded on first use. The drawing library
    is loaded first: the script library needs it, and finds it loaded."""
    global _script_loaded
    main = library_path()
    with _lock:
        if _script_loaded is None:
            _script_loaded = declare_script(load_first(script_candidates(main),
                                                       "peldrin script library"))
        return _script_loaded
