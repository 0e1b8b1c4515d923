#!/usr/bin/env python3
"""Every include of the game's sources goes down the layers, never up or across.

Layers, bottom up: engine; data and toolkit side by side; the farm's model (farm/model); the
rest of farm; ui; app. The build refuses an
upward include where it compiles one; this also covers headers nothing includes yet, paths that
step out of their folder with "..", and SDL headers outside the SDL backend.

Inside farm/ the folders stand in one order too (FARM_ORDER, bottom up): a folder includes only
folders below it, so no two include each other and the field's actors never reach up to the
managers and the controller that place them.

Usage: check_includes.py SOURCE_ROOT (prints each wrong include; exit 1 if there is one).
"""
import pathlib
import re
import sys

# What each layer may include, itself included.
ALLOWED = {
    "engine": {"engine"},
    "data": {"engine", "data"},
    "toolkit": {"engine", "toolkit"},
    "farm/model": {"engine", "data", "farm/model"},
    "farm": {"engine", "data", "toolkit", "farm", "farm/model"},
    "ui": {"engine", "data", "toolkit", "farm/model", "farm", "ui"},
    "app": {"engine", "data", "toolkit", "farm/model", "farm", "ui", "app"},
}
# The farm's folders, bottom up: the books' host; upgrades and quests;
# the field's shared headers and the controller's side of it (FieldControl); the actors (eggs,
# the chickens that lay them, the gifts above both); the chicken spawner; the gift spawner with
# the gifts; the ledger; the controller over all of them.
FARM_ORDER = ["model", "host", "skills", "quests", "field", "egg", "chicken", "spawner", "gifts",
              "ledger", "controller"]

SDL_BACKEND = "engine/backend/sdl/"
# Who may include the SDL backend's own headers: itself, and the app that opens the window.
SDL_BACKEND_USERS = (SDL_BACKEND, "app/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SDL_HEADER = re.compile(r"^SDL2?(_\w+)?\.h$|^SDL2?/")


def layer_of(path):
    """The layer a path from the source root belongs to."""
    if path.startswith("farm/model/"):
        return "farm/model"
    return path.split("/", 1)[0]


def farm_order_problem(where, rel, name):
    """An include between two farm folders that does not point down FARM_ORDER."""
    own, other = rel.split("/")[1], name.split("/")[1]
    if own == other or "/" not in rel[len("farm/"):] or "/" not in name[len("farm/"):]:
        return
    if own not in FARM_ORDER or other not in FARM_ORDER:
        yield f"{where}: farm/{own if own not in FARM_ORDER else other}/ has no place in FARM_ORDER"
    elif FARM_ORDER.index(other) > FARM_ORDER.index(own):
        yield f"{where}: farm/{own}/ stands below farm/{other}/ and may not include it"


def problems(root, path):
    rel = path.relative_to(root).as_posix()
    layer = layer_of(rel)
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        quote, name = m.groups()
        where = f"{rel}:{number}: {line.strip()}"
        if SDL_HEADER.search(name) and not rel.startswith(SDL_BACKEND):
            yield f"{where}: SDL headers belong to {SDL_BACKEND} alone"
            continue
        if quote == "<":
            continue
        if ".." in pathlib.PurePosixPath(name).parts:
            yield f'{where}: write includes from the source root ("layer/folder/file.h")'
            continue
        if rel.startswith("farm/") and name.startswith("farm/"):
            yield from farm_order_problem(where, rel, name)
        target = layer_of(name)
        if target not in ALLOWED:
            continue  # a header of the same folder, or a library's
        if target not in ALLOWED[layer]:
            yield f"{where}: {layer} may include only {', '.join(sorted(ALLOWED[layer]))}"
        elif name.startswith(SDL_BACKEND) and not rel.startswith(SDL_BACKEND_USERS):
            yield f"{where}: only the app and the backend itself use {SDL_BACKEND}"


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    found = []
    for layer in ALLOWED:
        if "/" in layer:
            continue  # a folder inside a layer: walked with its layer
        for path in sorted((root / layer).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                found.extend(problems(root, path))
    for p in found:
        print(p)
    if found:
        print(f"{len(found)} include(s) break the layer rules")
        return 1
    print("every include goes down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
