# Checks a window screenshot: a PNG of the given size that is not one flat colour.
# Usage: png_check.py FILE WIDTH HEIGHT
import struct
import sys
import zlib

path, want_w, want_h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat, w, h, ctype = 8, b"", 0, 0, None
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        assert depth == 8, f"bit depth {depth}"
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
assert (w, h) == (want_w, want_h), f"size {w}x{h}, wanted {want_w}x{want_h}"
bpp = {2: 3, 6: 4}[ctype]
raw = zlib.decompress(idat)
stride = w * bpp
rows, prev = [], bytearray(stride)
for y in range(h):
    f = raw[y * (stride + 1)]
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if f == 1:
            line[i] = (line[i] + a) & 255
        elif f == 2:
            line[i] = (line[i] + b) & 255
        elif f == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
colours = {bytes(rows[y][x * bpp:x * bpp + 3]) for y in range(0, h, 4) for x in range(0, w, 4)}
assert len(colours) > 200, f"only {len(colours)} colours: a blank picture"
# The buyer column on the left is drawn: its half of the top of the screen is not one colour.
left = {bytes(rows[y][x * bpp:x * bpp + 3]) for y in range(150, 500, 2) for x in range(0, 160, 2)}
assert len(left) > 20, f"only {len(left)} colours where the buyer column stands"
