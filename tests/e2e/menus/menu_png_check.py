# Checks a window screenshot with a menu open: a 540x960 PNG whose middle is the menu's cream
# panel over the dimmed field (the dim leaves nothing else that light).
# Usage: menu_png_check.py FILE
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import eggpng  # noqa: E402

pic = eggpng.load(sys.argv[1])
assert (pic.width, pic.height) == (540, 960), f"size {pic.width}x{pic.height}"
samples = [pic.px(x, y) for y in range(150, 800, 5) for x in range(60, 480, 5)]
cream = sum(1 for r, g, b in samples if r > 235 and g > 220 and b > 190)
assert cream > len(samples) * 0.3, f"only {cream} of {len(samples)} light pixels: no menu panel"
# Above the panel the head-up display's light top bar is dimmed.
top = [pic.px(x, 20) for x in range(0, 540, 10)]
assert all(max(p) < 200 for p in top), "the head-up display above the menu is not dimmed"
