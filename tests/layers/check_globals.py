#!/usr/bin/env python3
"""The game's parts are wired by the scene builders, not through process-wide lists: no static
callback list, no static test seam and no global accessor to the farm's model in farm/, ui/ or
toolkit/ (a part holds a handle to the model: farm::ModelUser). Usage: check_globals.py ROOT.
Prints each offending line and exits 1 when there is one."""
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
# Left for later, named here so that nothing new joins them: the ads configuration still takes a
# test's stand-in through a static.
allowed_seams = {"toolkit/ads/AdsConfig.h", "toolkit/ads/AdsConfig.cpp"}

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
            if seam.search(code) and rel not in allowed_seams:
                bad.append(f"{rel}:{n}: a static test seam: {line.strip()}")

for b in bad:
    print(b)
sys.exit(1 if bad else 0)
