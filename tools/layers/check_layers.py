#!/usr/bin/env python3
"""Reads every #include of the game's code and of the tools, in each of its
forms (quoted, angled, relative to the including file), and reports each one
that the layer table beside this script does not allow, as file:line."""
import os
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".cpp", ".cc")
# The folders every target names its headers from, as the build sets them up:
# the repository root for the game, tools/ for the generator's own headers.
INCLUDE_ROOTS = ("", "tools")


def read_table(path):
    """Returns (folders: {folder: layer}, below: {layer: set of layers})."""
    folders, direct = {}, {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        layer, folder, *includes = line.split()
        if not folder.endswith("/") or layer in direct or any(
                folder.startswith(other) or other.startswith(folder) for other in folders):
            sys.exit(f"{path}:{number}: a layer is one folder (ending in /), inside no other, and appears once")
        folders[folder] = layer
        direct[layer] = set(includes) - {"-"}
    for layer, names in direct.items():
        unknown = names - direct.keys()
        if unknown:
            sys.exit(f"{path}: {layer} includes unknown layers {sorted(unknown)}")
    below = {}
    for layer in direct:
        seen, todo = set(), list(direct[layer])
        while todo:
            name = todo.pop()
            if name not in seen:
                seen.add(name)
                todo += direct[name]
        if layer in seen:
            sys.exit(f"{path}: {layer} reaches itself: the layers form a cycle")
        below[layer] = seen
    return folders, below


def layer_of(name, folders):
    """The layer of the table folder that holds the file, if any."""
    return next((layer for folder, layer in folders.items() if name.startswith(folder)), None)


def resolve(root, source, target):
    """The included file as a path from the root: an include that steps
    through "." or ".." from the including file's folder, every other one
    under the first include root that holds it, as the compiler finds it. A
    file that is not there is named as written, so that the check also judges
    includes of files yet to come."""
    if target.startswith("./") or ".." in Path(target).parts:
        here = source.parent.relative_to(root).as_posix()
        return Path(os.path.normpath(os.path.join(here, target))).as_posix()
    for base in INCLUDE_ROOTS:
        name = Path(os.path.normpath(os.path.join(base, target))).as_posix()
        if (root / name).is_file():
            return name
    return target


def check_file(root, source, folders, below):
    """Prints and counts the includes of one file that run against the table."""
    name = source.relative_to(root).as_posix()
    layer = layer_of(name, folders)
    faults = 0
    for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        target = resolve(root, source, match.group(1) or match.group(2))
        target_layer = layer_of(target, folders)
        if target_layer is None:
            continue  # a system header or a file of no layer (tests, fuzz targets)
        if target_layer != layer and target_layer not in below[layer]:
            print(f"{name}:{number}: {layer} may not include {target} ({target_layer})")
            faults += 1
    return faults


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]).resolve()
    folders, below = read_table(Path(__file__).with_name("layers.txt"))
    faults = 0
    for folder in sorted(folders):
        for source in sorted((root / folder).rglob("*")):
            if source.suffix in SOURCE_SUFFIXES and source.is_file():
                faults += check_file(root, source, folders, below)
    if faults:
        print(f"{faults} include(s) against the layer table")
        return 1
    print("The includes keep to the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
