#!/usr/bin/env python3
"""Reads every #include "folder/..." in the game's code and reports each one
that the layer table beside this script does not allow, as file:line."""
import re
import sys
from pathlib import Path

GAME_FOLDERS = ["app", "world", "entities", "effects", "scenery", "audio", "resources", "core", "platform"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_table(path):
    """Returns (prefixes: [(prefix, layer)], below: {layer: set of layers})."""
    prefixes, direct = [], {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        layer, rest = words[0], words[1:]
        files = [w for w in rest if "/" in w]
        includes = [w for w in rest if "/" not in w and w != "-"]
        if not files or layer in direct:
            sys.exit(f"{path}:{number}: a layer needs files and appears once")
        prefixes += [(prefix, layer) for prefix in files]
        direct[layer] = set(includes)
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
    return sorted(prefixes, key=lambda p: -len(p[0])), below


def layer_of(path, prefixes):
    for prefix, layer in prefixes:
        if path.startswith(prefix):
            return layer
    return None


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    prefixes, below = read_table(Path(__file__).with_name("layers.txt"))
    faults = 0
    for folder in GAME_FOLDERS:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            name = source.relative_to(root).as_posix()
            layer = layer_of(name, prefixes)
            if layer is None:
                print(f"{name}: belongs to no layer of the table")
                faults += 1
                continue
            for number, line in enumerate(source.read_text().splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or "/" not in match.group(1):
                    continue
                target = match.group(1)
                target_layer = layer_of(target, prefixes)
                if target_layer is None and target.split("/")[0] not in GAME_FOLDERS:
                    continue  # not game code
                if target_layer != layer and target_layer not in below[layer]:
                    print(f"{name}:{number}: {layer} may not include {target} ({target_layer or 'no layer'})")
                    faults += 1
    if faults:
        print(f"{faults} include(s) against the layer table")
        return 1
    print("The includes keep to the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
