# Checks a window screenshot: a PNG of the given size that is not one flat colour.
# Usage: png_check.py FILE WIDTH HEIGHT
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import eggpng  # noqa: E402

path, want_w, want_h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
pic = eggpng.load(path)
assert (pic.width, pic.height) == (want_w, want_h), \
    f"size {pic.width}x{pic.height}, wanted {want_w}x{want_h}"
colours = pic.colours(range(0, pic.width, 4), range(0, pic.height, 4))
assert len(colours) > 200, f"only {len(colours)} colours: a blank picture"
# The buyer column on the left is drawn: its half of the top of the screen is not one colour.
left = pic.colours(range(0, 160, 2), range(150, 500, 2))
assert len(left) > 20, f"only {len(left)} colours where the buyer column stands"
