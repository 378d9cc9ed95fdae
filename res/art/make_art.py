#!/usr/bin/env python3
"""Draws Zentrova's bitmaps and icon: the split-menu pictures (16 colours), the
pictures of the General and About pages and the program icon (16, 32, 48 pixels).

Pure Python, no imaging library. The results are committed under res/bitmaps and
res/icons; run this again after changing a drawing:  python3 res/art/make_art.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.dirname(HERE)

# The standard 16-colour palette.
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GRAY, BLUE, WHITE = 0, 4, 7, 8, 12, 15

# 5 x 7 digits.
DIGITS = {
    '1': ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    '2': [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    '3': [".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."],
    '4': ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
}
# 3 x 5 digits for narrow panels.
SMALL_DIGITS = {
    '1': [".#.", "##.", ".#.", ".#.", "###"],
    '2': ["##.", "..#", ".#.", "#..", "###"],
    '3': ["##.", "..#", ".#.", "..#", "##."],
    '4': ["#.#", "#.#", "###", "..#", "..#"],
}

# 5 x 7 capitals of the wordmark.
LETTERS = {
    'Z': ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    'E': ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    'N': ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'V': ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
}


def glyph_pixel(text, scale, x, y):
    """True where text, drawn from (0, 0) in 5 x 7 glyphs with one blank column, is set."""
    if x < 0 or y < 0 or y >= 7 * scale:
        return False
    k, col = divmod(x // scale, 6)
    if k >= len(text) or col >= 5:
        return False
    return LETTERS[text[k]][y // scale][col] == '#'


class Canvas:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # inclusive-exclusive
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                row[x] = c

    def frame(self, x0, y0, x1, y1, c, t=1):
        self.rect(x0, y0, x1, y0 + t, c)
        self.rect(x0, y1 - t, x1, y1, c)
        self.rect(x0, y0, x0 + t, y1, c)
        self.rect(x1 - t, y0, x1, y1, c)

    def digit(self, ch, cx, cy, c, scale=1, small=False):
        glyph = SMALL_DIGITS[ch] if small else DIGITS[ch]
        gw, gh = len(glyph[0]) * scale, len(glyph) * scale
        x0, y0 = cx - gw // 2, cy - gh // 2
        for j, line in enumerate(glyph):
            for i, v in enumerate(line):
                if v == '#':
                    self.rect(x0 + i * scale, y0 + j * scale,
                              x0 + (i + 1) * scale, y0 + (j + 1) * scale, c)


def write_bmp4(path, cv):
    """16-colour bottom-up BMP with the standard palette."""
    stride = ((cv.w * 4 + 31) // 32) * 4
    rows = []
    for y in reversed(range(cv.h)):
        row = cv.px[y]
        b = bytearray()
        for x in range(0, cv.w, 2):
            hi = row[x]
            lo = row[x + 1] if x + 1 < cv.w else 0
            b.append((hi << 4) | lo)
        b.extend(b'\0' * (stride - len(b)))
        rows.append(bytes(b))
    data = b''.join(rows)
    pal = b''.join(struct.pack('<BBBB', bl, g, r, 0) for (r, g, bl) in PALETTE16)
    off = 14 + 40 + len(pal)
    hdr = struct.pack('<2sIHHI', b'BM', off + len(data), 0, 0, off)
    info = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    with open(path, 'wb') as f:
        f.write(hdr + info + pal + data)


def write_bmp24(path, w, h, pixel):
    """24-bit bottom-up BMP; pixel(x, y) -> (r, g, b)."""
    stride = ((w * 3 + 3) // 4) * 4
    out = bytearray()
    for y in reversed(range(h)):
        row = bytearray()
        for x in range(w):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b'\0' * (stride - len(row))
        out += row
    hdr = struct.pack('<2sIHHI', b'BM', 54 + len(out), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(out), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(hdr + info + bytes(out))


# ---------------------------------------------------------------- split pictures
SPLIT_W, SPLIT_H = 64, 48


def split_picture(cols, rows):
    """A blue-bordered navy screen cut into cols x rows panels, numbered row by row."""
    cv = Canvas(SPLIT_W, SPLIT_H, BLUE)
    x0, y0, x1, y1 = 3, 3, SPLIT_W - 3, SPLIT_H - 3
    cv.rect(x0, y0, x1, y1, NAVY)
    xs = [x0 + (x1 - x0) * i // cols for i in range(cols + 1)]
    ys = [y0 + (y1 - y0) * j // rows for j in range(rows + 1)]
    for x in xs[1:-1]:
        cv.rect(x, y0, x + 1, y1, WHITE)
    for y in ys[1:-1]:
        cv.rect(x0, y, x1, y + 1, WHITE)
    n = 1
    for j in range(rows):
        for i in range(cols):
            cx = (xs[i] + xs[i + 1] + 1) // 2
            cy = (ys[j] + ys[j + 1] + 1) // 2
            small = (ys[j + 1] - ys[j]) < 12
            cv.digit(str(n), cx, cy, WHITE, small=small)
            n += 1
    return cv


SPLITS = [
    ('split_1.bmp', 1, 1),
    ('split_side_2.bmp', 2, 1),
    ('split_side_3.bmp', 3, 1),
    ('split_side_4.bmp', 4, 1),
    ('split_stack_2.bmp', 1, 2),
    ('split_stack_3.bmp', 1, 3),
    ('split_stack_4.bmp', 1, 4),
    ('split_quad.bmp', 2, 2),
]


# ---------------------------------------------------------------- page pictures
def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def touch_panel_scene(w, h, bg_top, bg_bottom, with_text_band=False):
    """A stylised touch panel on a stand with a finger touch and ripple rings."""
    cx, cy = w * 0.5, h * 0.46
    pw, ph = w * 0.62, h * 0.66
    if with_text_band:
        cx, pw, ph = w * 0.26, w * 0.36, h * 0.70
    px0, py0 = cx - pw / 2, cy - ph / 2
    px1, py1 = cx + pw / 2, cy + ph / 2
    bez = max(3, int(min(w, h) * 0.035))
    tx, ty = px0 + pw * 0.63, py0 + ph * 0.42  # touch point
    ring_r = [ph * 0.10, ph * 0.18, ph * 0.26]

    def pixel(x, y):
        # background: vertical gradient
        c = lerp(bg_top, bg_bottom, y / max(1, h - 1))
        # stand
        if abs(x - cx) < pw * 0.07 and py1 <= y < py1 + h * 0.12:
            c = (70, 78, 92)
        if abs(x - cx) < pw * 0.26 and py1 + h * 0.12 <= y < py1 + h * 0.16:
            c = (70, 78, 92)
        # bezel and screen
        if px0 - bez <= x < px1 + bez and py0 - bez <= y < py1 + bez:
            c = (40, 44, 54)
        if px0 <= x < px1 and py0 <= y < py1:
            t = (y - py0) / ph
            c = lerp((0, 0, 150), (0, 0, 90), t)
            # grid of the touch sensor
            gx = (x - px0) / pw * 8
            gy = (y - py0) / ph * 6
            if abs(gx - round(gx)) < 0.04 or abs(gy - round(gy)) < 0.05:
                c = lerp(c, (90, 120, 255), 0.35)
            # ripples around the touch point
            d = ((x - tx) ** 2 + (y - ty) ** 2) ** 0.5
            for i, r in enumerate(ring_r):
                if abs(d - r) < 1.1:
                    c = lerp(c, (255, 255, 255), 0.9 - 0.25 * i)
            if d < ph * 0.045:
                c = (255, 255, 255)
        return c

    return pixel


def main_picture(w, h):
    return touch_panel_scene(w, h, (222, 230, 242), (170, 186, 214))


def about_picture(w, h):
    base = touch_panel_scene(w, h, (16, 36, 96), (40, 80, 170), with_text_band=True)
    word = "ZENTROVA"
    scale = max(2, h // 32)
    word_w = (6 * len(word) - 1) * scale
    x0 = int(w * 0.50) + max(0, (int(w * 0.45) - word_w) // 2)
    y0 = int(h * 0.5) - 7 * scale // 2 - scale

    def pixel(x, y):
        c = base(x, y)
        if glyph_pixel(word, scale, x - x0, y - y0):
            c = lerp((255, 255, 255), (150, 200, 255), (y - y0) / (7.0 * scale))
        # a bright line under the wordmark
        if x0 <= x < x0 + word_w and y0 + 9 * scale <= y < y0 + 9 * scale + 2:
            c = (120, 170, 255)
        return c

    return pixel


# ---------------------------------------------------------------- icon
def icon_image(size):
    """RGBA rows (top-down) of the program icon at one size: a touch panel with a touch."""
    s = size
    img = [[(0, 0, 0, 0)] * s for _ in range(s)]
    m = max(1, s // 16)           # margin
    b = max(1, s // 16)           # bezel
    x0, y0, x1, y1 = m, m + s // 10, s - m, s - m - s // 8
    for y in range(s):
        for x in range(s):
            c = None
            if x0 <= x < x1 and y0 <= y < y1:
                c = (40, 44, 54, 255)
                if x0 + b <= x < x1 - b and y0 + b <= y < y1 - b:
                    t = (y - y0) / max(1, (y1 - y0))
                    r, g, bl = lerp((0, 0, 200), (0, 0, 110), t)
                    c = (r, g, bl, 255)
            # stand
            if abs(x - s / 2 + 0.5) < max(1, s / 10) and y1 <= y < s - m:
                c = (70, 78, 92, 255)
            if abs(x - s / 2 + 0.5) < s / 4 and s - m - max(1, s // 16) <= y < s - m:
                c = (70, 78, 92, 255)
            if c:
                img[y][x] = c
    # touch point with one or two rings
    tx, ty = x0 + (x1 - x0) * 0.62, y0 + (y1 - y0) * 0.45
    rings = [s * 0.16] if s < 32 else [s * 0.14, s * 0.24]
    for y in range(y0 + b, y1 - b):
        for x in range(x0 + b, x1 - b):
            d = ((x + 0.5 - tx) ** 2 + (y + 0.5 - ty) ** 2) ** 0.5
            if d < max(1.2, s * 0.06):
                img[y][x] = (255, 255, 255, 255)
            for r in rings:
                if abs(d - r) < max(0.6, s / 48):
                    img[y][x] = (200, 220, 255, 255)
    return img


def write_ico(path, sizes):
    entries, blobs = [], []
    for s in sizes:
        img = icon_image(s)
        xor = bytearray()
        for y in reversed(range(s)):
            for x in range(s):
                r, g, b, a = img[y][x]
                xor += bytes((b, g, r, a))
        mstride = ((s + 31) // 32) * 4
        mask = bytearray()
        for y in reversed(range(s)):
            row = bytearray(mstride)
            for x in range(s):
                if img[y][x][3] == 0:
                    row[x // 8] |= 0x80 >> (x % 8)
            mask += row
        hdr = struct.pack('<IiiHHIIiiII', 40, s, s * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        blobs.append(hdr + bytes(xor) + bytes(mask))
    off = 6 + 16 * len(sizes)
    out = struct.pack('<HHH', 0, 1, len(sizes))
    for s, blob in zip(sizes, blobs):
        out += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, 1, 32, len(blob), off)
        off += len(blob)
    with open(path, 'wb') as f:
        f.write(out + b''.join(blobs))


# Picture sizes in pixels: those of the picture controls at the dialogs' base units
# under the usual 96-dpi system font (a smaller or larger control centres or clips it).
MAIN_SIZE = (int(os.environ.get('MAIN_W', 206)), int(os.environ.get('MAIN_H', 132)))
ABOUT_SIZE = (int(os.environ.get('ABOUT_W', 432)), int(os.environ.get('ABOUT_H', 144)))

if __name__ == '__main__':
    bmp = os.path.join(RES, 'bitmaps')
    os.makedirs(bmp, exist_ok=True)
    for name, cols, rows in SPLITS:
        write_bmp4(os.path.join(bmp, name), split_picture(cols, rows))
    write_bmp24(os.path.join(bmp, 'main.bmp'), *MAIN_SIZE, main_picture(*MAIN_SIZE))
    write_bmp24(os.path.join(bmp, 'about.bmp'), *ABOUT_SIZE, about_picture(*ABOUT_SIZE))
    write_ico(os.path.join(RES, 'icons', 'Zentrova.ico'), [16, 32, 48])
