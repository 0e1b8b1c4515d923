#!/usr/bin/env python3
"""Draws the game's pictures as SVG files under assets/Sprites/.

    python3 tools/gen_art.py            # rewrite every picture
    python3 tools/gen_art.py --check    # exit 1 if a file differs from what this writes
    python3 tools/gen_art.py --list     # print the sprite names it writes

Chickens are drawn in a shared 256x256 model frame and every layer is shifted by its part's
local pose from tools/gen_data.py (PART_POSES), so the layers line up when the game puts each
one on its part node. Output is deterministic. Standard library only. See docs/art.md.
"""

import argparse
import pathlib
import re
import sys

TOOLS = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))

import gen_data  # noqa: E402  (the part poses and kind count)
from art import boot, chickens, eggs, items, field, gifts, menus  # noqa: E402
from art.svg import Doc, num  # noqa: E402

ROOT = TOOLS.parent
OUT = ROOT / "assets" / "Sprites"
PPU = 100  # pixels per world unit
CK = 256   # chicken canvas

OWNED = ["Chicken", "ChickenUI", "ChickenFace", "ChickenAct", "Egg", "Buyer", "Box", "Hud", "Ui",
         "Drone"]

# Anything SDL2_image's SVG reader cannot draw.
FORBIDDEN = re.compile(r"<text|<style|filter|<mask|mask=|clipPath|clip-path|<image|<use|"
                       r"xlink:href|href=|@import|url\((?!#)")


def pose_shift(part):
    """Translation that puts the model frame into the canvas of a layer on part's node."""
    x, y = gen_data.PART_POSES[part]
    return -x * PPU, y * PPU


def framed(part, draw):
    d = Doc(CK, CK)
    dx, dy = pose_shift(part)
    shifted = abs(dx) > 1e-9 or abs(dy) > 1e-9
    if shifted:
        d.open(f"translate({num(dx)} {num(dy)})")
    draw(d)
    if shifted:
        d.close()
    return d


def chicken_files():
    out = {}
    for lv in range(1, gen_data.KINDS + 1):
        nn = f"{lv:02d}"
        for layer in chickens.LAYERS:
            out[f"Chicken/ck{nn}_{layer}"] = framed(
                layer, lambda d, lv=lv, layer=layer: chickens.draw_layer(d, lv, layer))
        flat = Doc(CK, CK)
        for layer in chickens.LAYERS:
            chickens.draw_layer(flat, lv, layer)
        out[f"ChickenUI/ck{nn}"] = flat
    for name, fn in chickens.FACES.items():
        out[f"ChickenFace/{name}"] = framed("face", fn)
    for name, fn in chickens.ACTS.items():
        out[f"ChickenAct/{name}"] = framed("prop", fn)
    return out


def all_files():
    files = {}
    files.update(chicken_files())
    files.update(eggs.files(gen_data.KINDS))
    files.update(items.files())
    files.update(field.files())
    files.update(gifts.files())
    files.update(menus.files())
    files.update(boot.files())
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the files on disk instead of writing them")
    parser.add_argument("--list", action="store_true", help="print the sprite names")
    parser.add_argument("--out", type=pathlib.Path, default=OUT, help="output folder")
    args = parser.parse_args()

    files = all_files()
    if args.list:
        print("\n".join(sorted(files)))
        return 0
    stale, bad = [], []
    for name, doc in sorted(files.items()):
        text = doc.text()
        if FORBIDDEN.search(text):
            bad.append(name)
        path = args.out / (name + ".svg")
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if args.check:
        # Folders this script owns alone: a picture there that it no longer writes is stale.
        for folder in OWNED:
            for path in sorted((args.out / folder).glob("*.svg")):
                name = f"{folder}/{path.stem}"
                if name not in files:
                    stale.append(name + " (not written any more)")
    if bad:
        print("unsupported SVG features in: " + ", ".join(bad), file=sys.stderr)
        return 1
    if stale:
        print(f"out of date: {len(stale)} pictures, e.g. {stale[0]} (run tools/gen_art.py)",
              file=sys.stderr)
        return 1
    if not args.check:
        print(f"wrote {len(files)} pictures under {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
