"""Python spells every export as the tool does, by the engine's own command table."""
import inspect
import re

import pytest

import peldrin
from replay import IDIOMS, mask_names, python_names

# A call of an export: through a helper, self._call("AD", ...), or direct, lib.AA().
CALL = re.compile(r'\._\w+\(\s*"([A-Z][A-Z])"|\.([A-Z][A-Z])\(')
EXPORTS = {command.name: command for command in peldrin.script_commands() if command.name}


def exports_called(namespace):
    """(public name, exports its own code calls) for the methods and
    properties of a class, or the functions a module exports; deprecated
    names left out."""
    if inspect.ismodule(namespace):
        public = {name: getattr(namespace, name) for name in namespace.__all__}
    else:
        public = {name: value for name, value in vars(namespace).items() if name[0] != "_"}
    for name, attribute in public.items():
        function = attribute.fget if isinstance(attribute, property) else attribute
        if not inspect.isfunction(function) or hasattr(function, "__deprecated__"):
            continue
        found = {a or b for a, b in CALL.findall(inspect.getsource(function))}
        if found:
            yield name, found


OWNERS = [(peldrin.Canvas, python_names), (peldrin.Mask, mask_names),
          (peldrin, python_names)]


@pytest.mark.parametrize("owner, names", OWNERS, ids=lambda o: getattr(o, "__name__", ""))
def test_every_method_is_named_as_the_tool_names_its_export(owner, names):
    wrong = [(name, export, EXPORTS[export].names)
             for name, exports in exports_called(owner) for export in sorted(exports)
             if name not in names(EXPORTS[export])]
    assert wrong == []


def test_every_export_has_a_method():
    covered = {export for owner, _ in OWNERS for _, exports in exports_called(owner)
               for export in exports}
    assert covered  # the pattern still finds the calls
    assert sorted(set(EXPORTS) - covered - set(IDIOMS)) == []


@pytest.mark.parametrize("old, new, points", [
    ("to_world", "screen_to_world", [(0, 40), (59, 1)]),
    ("to_screen", "world_to_screen", [(0, 0), (590, 390)]),
])
def test_old_names_warn_and_give_the_new(canvas, old, new, points):
    with pytest.warns(DeprecationWarning, match=f"use Canvas.{new}"):
        assert getattr(canvas, old)(points) == getattr(canvas, new)(points)
    # The old name is no name the tool has: `to-world` there is AE.
    assert inspect.signature(getattr(canvas, old)) == inspect.signature(getattr(canvas, new))
