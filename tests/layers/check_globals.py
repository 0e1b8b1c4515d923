#!/usr/bin/env python3
"""The game's parts are wired by the scene builders, not through process-wide lists: no static
callback list, no static test seam and no global accessor to the farm's model in farm/, ui/,
toolkit/ or app/ (a part holds a handle to the model: farm::ModelUser). In the folders whose
parts are handed their collaborators at creation (WIRED), no manager is looked up in the
registry (`X::Instance()`, `X::Existing()`) either, outside the places named in ALLOWED_LOOKUPS.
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
# A look-up of a registered manager: `Name::Instance()` or `Name::Existing()` (a declaration of
# one has a return type before it and is not a call through a name).
lookup = re.compile(r"(?<![\w:])((?:\w+::)*\w+(?:<[^<>()]*>)?)::(Instance|Existing)\(\)")
# The pools are plain objects of the scene's life, not managers: reaching them is not a look-up
# of a collaborator (they are dropped with the scene, UIManager::ResetInstance).
pool = re.compile(r"(Pool|PoolingSystemSingle<[^<>]*>)$")

# Folders whose parts get their collaborators at creation, from the scene builders or from whoever
# places them (the spawners hand a farm::FieldKit to every actor).
WIRED = ("farm/chicken", "farm/egg", "farm/gifts", "farm/field", "farm/spawner")
# Where a look-up legitimately stays: file -> the managers it may look up, and why.
ALLOWED_LOOKUPS = {
    # Egg::EggAmountCalc, the design's static operation (no object to hold a handle); the eggs
    # themselves read their worth through their own handle to the books.
    "farm/egg/Egg.cpp": {"ModelHost"},
}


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
            if wired(rel):
                for m in lookup.finditer(code):
                    name = m.group(1)
                    if not pool.search(name) and name not in ALLOWED_LOOKUPS.get(rel, ()):
                        bad.append(f"{rel}:{n}: a manager looked up, not handed over: {line.strip()}")

for b in bad:
    print(b)
sys.exit(1 if bad else 0)
