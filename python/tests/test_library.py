"""Finding the shared library."""
from pathlib import Path

import pytest

import peldrin
from peldrin import _library


def test_places_in_order(tmp_path):
    chosen = tmp_path / "chosen.so"
    places = _library.candidates(environ={"PELDRIN_LIBRARY": str(chosen)},
                                 package_dir=Path("/pkg"), source_root=Path("/src"),
                                 platform="linux")
    assert places[:5] == ["/pkg/libpeldrin.so", "/pkg/libpeldrin.so.1", str(chosen),
                          "/src/build/native/libpeldrin.so", "/src/build/native/libpeldrin.so.1"]
    assert places[-2:] == ["libpeldrin.so", "libpeldrin.so.1"]  # the system's search path


def test_a_folder_in_the_variable_is_searched(tmp_path):
    places = _library.candidates(environ={"PELDRIN_LIBRARY": str(tmp_path)},
                                 package_dir=Path("/pkg"), platform="win32")
    assert places[1] == str(tmp_path / "PELDRIN.dll")


def test_the_error_says_where_it_looked(tmp_path):
    missing = str(tmp_path / "libpeldrin.so")
    with pytest.raises(peldrin.LibraryNotFoundError) as caught:
        _library.load_first([missing, "libpeldrin-no-such-name.so"])
    message = str(caught.value)
    assert missing in message and "libpeldrin-no-such-name.so" in message
    assert "PELDRIN_LIBRARY" in message


def test_banner():
    assert peldrin.banner() == "PELDRIN.dll V1.2"
