"""Copies the built shared libraries into the package when a build tree has them.

Metadata lives in pyproject.toml; this file only adds that step, so that
`pip install ./python` after `./build.sh demo` carries its own library, and
the script library built beside it. An editable install leaves them out and
finds the build tree instead.
"""
import shutil
from pathlib import Path

from setuptools import setup
from setuptools.command.build_py import build_py

HERE = Path(__file__).resolve().parent
# Where ./build.sh and the README's cmake commands put the library.
BUILD_DIRS = [HERE.parent / "build" / "native", HERE.parent / "build"]
NAMES = ["libpeldrin.so", "libpeldrin.dylib", "PELDRIN.dll"]
SCRIPT_NAMES = ["libpeldrin_script.so", "libpeldrin_script.dylib", "peldrin_script.dll"]


def built_libraries():
    """The drawing library, and the script library beside it when it was built."""
    for folder in BUILD_DIRS:
        for name, script in zip(NAMES, SCRIPT_NAMES):
            path = folder / name
            if path.is_file():
                return [path] + ([folder / script] if (folder / script).is_file() else [])
    return []


class BuildPyWithLibrary(build_py):
    def run(self):
        super().run()
        if getattr(self, "editable_mode", False):
            return
        for library in built_libraries():
            target = Path(self.build_lib) / "peldrin" / library.name
            # resolve(): copy the file behind the versioned symlinks.
            shutil.copyfile(library.resolve(), target)


setup(cmdclass={"build_py": BuildPyWithLibrary})
