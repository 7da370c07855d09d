#!/usr/bin/env bash
# The Python package's tests: installs it editable into build/python-venv,
# a virtual environment made from Debian's Python (whose numpy, Pillow and
# pytest it sees), offline, then runs its suite against the native build.
set -euo pipefail
cd "$(dirname "$0")/.."
venv=build/python-venv
[ -x "$venv/bin/python" ] || /usr/bin/python3 -m venv --system-site-packages "$venv"
"$venv/bin/pip" install -q --no-index --no-build-isolation --disable-pip-version-check -e ./python
PELDRIN_DRAW="$PWD/build/native/tools/peldrin-draw/peldrin-draw" \
  "$venv/bin/python" -m pytest -q -p no:cacheprovider python/tests
