#!/usr/bin/env python3
"""The game's parts are wired by the scene builders, not through process-wide lists: no static
callback list, no static test seam and no global accessor to the farm's model in farm/, ui/,
toolkit/ or app/ (a part holds a handle to the model: farm::ModelUser). In the folders whose
parts are handed their collaborators at creation (WIRED), no manager is looked up in the
registry (`X::Instance()`, `X::Existing()`) either, and no pool (`PoolingSystemSingle<T>` or an alias
of one, `...::HasInstance()` too): the builders take each pool once and hand out a
toolkit::PoolRef. Both stay only in the places named in ALLOWED_LOOKUPS.
Usage: check_globals.py ROOT. Prints each offending line and exits 1 when there is one."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
# A static data member or namespace-scope static holding a callback list, or the out-of-class
# definition of one.
static_list = re.compile(r"\b(static\s+(inline\s+)?|inline\s+static\s+)(engine::)?CallbackList<[^>]*>\s+\w+\s*[;{=]")
defined_list = re.compile(r"^(engine::)?CallbackList<[^>]*>\s+\w+::\w+\s*[;{=]")
seam = re.compile(r"ForTests\b")
global_model = re.compile(r"\bfarm::model\(\)|\bexistingModel\(|^FarmModel& model\(\);")
# A look-up of a registered manager or pool: `Name::Instance()`, `Name::Existing()` or
# `Name::HasInstance()` (a declaration of one has a return type before it and is not a call
# through a name).
lookup = re.compile(r"(?<![\w:])((?:\w+::)*\w+(?:<[^<>()]*>)?)::(Instance|Existing|HasInstance)\(\)")
# A pool by its class or an alias of it (`using EggPool = ...`): told apart only for the message.
pool = re.compile(r"(Pool|PoolingSystemSingle<[^<>]*>)$")
# The field's pool counts are members of the scene's farm::HudPools, which the builder hands to the
# controller and the display; a call through the class name is the old static accessor.
static_pools = re.compile(r"(?<![\w:])(farm::)?HudPools::(eggCount|chickenCount|eggCountChange|chickenCountChange)\(\)")

# Folders whose parts get their collaborators at creation, from the scene builders or from whoever
# places them (the spawners hand a farm::FieldKit to every actor, the UI builder a ui::UiContext
# to every screen part, the builders the back key to every panel, the farm builder the managers
# the controller, the buy button, the display and the ledger use).
WIRED = ("farm/chicken", "farm/egg", "farm/gifts", "farm/field", "farm/spawner", "farm/controller",
         "farm/ledger", "ui", "toolkit", "app")
ANY = None
# Where a look-up legitimately stays: file -> the managers it may look up (ANY: all), and why.
ALLOWED_LOOKUPS = {
    # Egg::EggAmountCalc, the design's static operation (no object to hold a handle); the eggs
    # themselves read their worth through their own handle to the books.
    "farm/egg/Egg.cpp": {"ModelHost"},
    # The scene builders: they find what they hand over (managers and pools), once, while the
    # scene is built.
    "app/FarmScene.cpp": ANY,
    "app/UiScene.cpp": ANY,
    # The run's one sheet downloader outlives the boot scene; a later boot takes the one placed.
    "app/BootScene.cpp": {"toolkit::SheetDownloader"},
    # The automation's reader: it reads whatever scene runs when a script asks for `state`, as
    # a debugger would; it is no part of a scene. It reads the pools through the chicken
    # spawner's kit, as the scene's actors hold them.
    "app/ScriptState.cpp": ANY,
    # toolkit::showToast, the toolkit's one way to tell the player something from anywhere.
    "toolkit/util/Toasts.cpp": {"Toasts"},
}


def allowed(rel, name):
    if rel not in ALLOWED_LOOKUPS:
        return False
    names = ALLOWED_LOOKUPS[rel]
    return names is ANY or name in names



def wired(rel):
    return any(rel == w or rel.startswith(w + "/") for w in WIRED)


bad = []
for folder in ("farm", "ui", "toolkit", "app"):
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(root).as_posix()
        for n, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            code = line.split("//", 1)[0]
            if static_list.search(code) or defined_list.search(code.strip()):
                bad.append(f"{rel}:{n}: a static callback list: {line.strip()}")
            if global_model.search(code):
                bad.append(f"{rel}:{n}: a global accessor to the model: {line.strip()}")
            if seam.search(code):
                bad.append(f"{rel}:{n}: a static test seam: {line.strip()}")
            if static_pools.search(code) and not re.match(r"\s*\S.*\bHudPools::\w+\(\) const \{", code):
                bad.append(f"{rel}:{n}: the pools' counts through a static accessor: {line.strip()}")
            if wired(rel):
                for m in lookup.finditer(code):
                    name = m.group(1)
                    if allowed(rel, name):
                        continue
                    what = "a pool" if pool.search(name) else "a manager"
                    bad.append(f"{rel}:{n}: {what} looked up, not handed over: {line.strip()}")

for b in bad:
    print(b)
sys.exit(1 if bad else 0)
