"""Copies the built shared library into the package when a build tree has one.

Metadata lives in pyproject.toml; this file only adds that step, so that
`pip install ./python` after `./build.sh demo` carries its own library.
An editable install leaves it out and finds the build tree instead.
"""
import shutil
from pathlib import Path

from setuptools import setup
from setuptools.command.build_py import build_py

HERE = Path(__file__).resolve().parent
# Where ./build.sh and the README's cmake commands put the library.
BUILD_DIRS = [HERE.parent / "build" / "native", HERE.parent / "build"]
NAMES = ["libpeldrin.so", "libpeldrin.dylib", "PELDRIN.dll"]


def built_library():
    for folder in BUILD_DIRS:
        for name in NAMES:
            path = folder / name
            if path.is_file():
                return path
    return None


class BuildPyWithLibrary(build_py):
    def run(self):
        super().run()
        if getattr(self, "editable_mode", False):
            return
        library = built_library()
        if library is not None:
            target = Path(self.build_lib) / "peldrin" / library.name
            # resolve(): copy the file behind the versioned symlinks.
            shutil.copyfile(library.resolve(), target)


setup(cmdclass={"build_py": BuildPyWithLibrary})
