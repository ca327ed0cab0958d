"""The twelve month plants of the card faces, in the project's own flat style.

Each function draws on a Pen sized as one card face (196 x 288 units) and leaves the
top-left corner (the month badge) fairly clear. `rich` is True on the special faces
(bright, animal, ribbon), which carry a companion motif and want a lighter plant.
"""

import math

from game_draw import bezier, band_pts, ellipse_pts, leaf_pts, rot, star_pts

INK = (43, 33, 30)


def _outline_leaf(p, x0, y0, x1, y1, w, fill, vein=None, edge=INK, bulge=0.5):
    pts = leaf_pts(x0, y0, x1, y1, w, bulge=bulge)
    p.poly(pts, fill=fill, outline=edge, width=1.2)
    if vein:
        p.line([(x0, y0), (x0 + (x1 - x0) * 0.85, y0 + (y1 - y0) * 0.85)], vein, 1.0)


def _flower5(p, cx, cy, r, petal, centre, deg=0.0, notch=False, edge=INK):
    for i in range(5):
        a = math.radians(deg - 90 + 72 * i)
        px, py = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
        pts = ellipse_pts(px, py, r * 0.52, r * 0.42, math.degrees(a), n=28)
        p.poly(pts, fill=petal, outline=edge, width=0.9)
        if notch:
            nx, ny = cx + math.cos(a) * r * 1.02, cy + math.sin(a) * r * 1.02
            p.circle(nx, ny, r * 0.12, fill=(250, 245, 232))
    p.circle(cx, cy, r * 0.28, fill=centre)
    for i in range(5):
        a = math.radians(deg - 54 + 72 * i)
        p.line([(cx, cy), (cx + math.cos(a) * r * 0.42, cy + math.sin(a) * r * 0.42)], centre, 0.8)


def _branch(p, pts, w0, w1, color=(74, 48, 36)):
    p.poly(band_pts(pts, w0, w1), fill=color, outline=INK, width=1.0)


# --- 1 pine -----------------------------------------------------------------------

def _pine_tuft(p, cx, cy, r, dark=(22, 84, 48), light=(52, 130, 72)):
    # A fan of needles over a dark cushion.
    p.ellipse((cx - r, cy - r * 0.55, cx + r, cy + r * 0.45), fill=dark, outline=INK, width=1.0)
    for i in range(13):
        a = math.radians(200 + 140 * i / 12)
        p.line([(cx, cy + r * 0.2), (cx + math.cos(a) * r * 1.05, cy + math.sin(a) * r * 0.9)],
               light, 1.4)


def pine(p, rich):
    _branch(p, bezier((120, 282), (112, 220), (150, 170), (104, 96)), 22, 9, (104, 62, 34))
    _branch(p, bezier((128, 196), (96, 186), (70, 176), (40, 180)), 9, 4, (104, 62, 34))
    _branch(p, bezier((112, 130), (140, 120), (160, 118), (178, 104)), 8, 4, (104, 62, 34))
    for cx, cy, r in ((104, 92, 30), (46, 174, 26), (168, 104, 24), (142, 160, 22), (70, 226, 20)):
        if rich and cy < 120 and cx < 130:
            continue
        _pine_tuft(p, cx, cy, r)
    p.poly([(7, 262), (60, 250), (120, 258), (189, 246), (189, 281), (7, 281)], fill=(120, 150, 90))


# --- 2 plum -----------------------------------------------------------------------

def plum(p, rich):
    _branch(p, bezier((20, 281), (40, 200), (110, 190), (170, 110)), 14, 5)
    _branch(p, bezier((70, 210), (60, 160), (90, 120), (80, 70)), 8, 3)
    _branch(p, bezier((120, 168), (150, 170), (170, 190), (186, 200)), 6, 3)
    spots = [(168, 112, 15), (82, 74, 14), (60, 150, 13), (134, 150, 15), (176, 196, 11),
             (104, 198, 12), (36, 236, 12), (96, 116, 10)]
    for i, (x, y, r) in enumerate(spots):
        if rich and i in (5, 6):
            continue
        _flower5(p, x, y, r, (214, 40, 60), (255, 214, 120), deg=i * 17)
    for x, y in ((150, 130), (120, 100), (56, 190)):
        p.circle(x, y, 4, fill=(190, 30, 50), outline=INK, width=0.7)


# --- 3 cherry ---------------------------------------------------------------------

def cherry(p, rich):
    _branch(p, bezier((189, 60), (130, 70), (90, 110), (30, 110)), 10, 4)
    _branch(p, bezier((120, 80), (110, 130), (130, 160), (118, 200)), 6, 3)
    spots = [(40, 100, 16), (70, 124, 15), (100, 96, 14), (150, 82, 15), (176, 104, 13),
             (120, 150, 15), (140, 196, 14), (100, 210, 13), (60, 168, 13)]
    for i, (x, y, r) in enumerate(spots):
        if rich and y > 180:
            continue
        _flower5(p, x, y, r, (246, 170, 190), (226, 80, 120), deg=i * 23, notch=True)
    # Drifting petals.
    for x, y, a in ((40, 240, 20), (160, 250, -30), (90, 262, 60), (170, 160, 10)):
        if rich and y > 230:
            continue
        p.poly(ellipse_pts(x, y, 6, 3.6, a, 16), fill=(246, 170, 190), outline=INK, width=0.6)


# --- 4 wisteria -------------------------------------------------------------------

def wisteria(p, rich):
    _branch(p, bezier((7, 40), (70, 56), (130, 30), (189, 44)), 9, 7)
    strands = (52, 92, 132, 170) if not rich else (132, 170)
    for k, x in enumerate(strands):
        length = 170 + (k % 2) * 40
        for i in range(15):
            t = i / 14
            y = 54 + t * length
            sway = math.sin(t * 3.0 + k) * 6
            r = 8.5 * (1 - 0.55 * t)
            col = (110, 70, 160) if i % 2 == 0 else (140, 100, 190)
            p.ellipse((x + sway - r, y - r * 0.8, x + sway + r, y + r * 0.8), fill=col,
                      outline=INK, width=0.7)
    for x, y, a in ((30, 60, 100), (110, 60, 80), (160, 56, 70)):
        _outline_leaf(p, x, y, x + 20 * math.cos(math.radians(a)), y + 40, 14, (70, 130, 60),
                      vein=(40, 90, 40))


# --- 5 iris -----------------------------------------------------------------------

def _iris_flower(p, cx, cy, s):
    blue, light = (70, 60, 170), (120, 110, 220)
    p.poly(leaf_pts(cx, cy, cx - 22 * s, cy + 20 * s, 16 * s), fill=blue, outline=INK, width=1)
    p.poly(leaf_pts(cx, cy, cx + 22 * s, cy + 20 * s, 16 * s), fill=blue, outline=INK, width=1)
    p.poly(leaf_pts(cx, cy + 4 * s, cx, cy - 30 * s, 16 * s), fill=light, outline=INK, width=1)
    p.poly(leaf_pts(cx, cy, cx - 14 * s, cy - 22 * s, 10 * s), fill=light, outline=INK, width=1)
    p.poly(leaf_pts(cx, cy, cx + 14 * s, cy - 22 * s, 10 * s), fill=light, outline=INK, width=1)
    p.circle(cx, cy + 2 * s, 3.5 * s, fill=(250, 210, 60))


def iris(p, rich):
    p.poly([(7, 250), (189, 240), (189, 281), (7, 281)], fill=(140, 185, 210))
    for x, top, lean in ((40, 120, -10), (70, 90, 6), (110, 110, 12), (150, 80, -4), (178, 130, 8)):
        p.poly(leaf_pts(x, 281, x + lean, top, 13, bulge=0.35), fill=(46, 125, 50), outline=INK,
               width=1.0)
    flowers = [(70, 88, 1.0), (150, 78, 0.95), (108, 130, 0.85)]
    if not rich:
        flowers.append((40, 150, 0.8))
    for cx, cy, s in flowers:
        p.line([(cx, cy + 20 * s), (cx + 2, 281)], (40, 110, 46), 2.2)
        _iris_flower(p, cx, cy, s)


# --- 6 peony ----------------------------------------------------------------------

def _peony(p, cx, cy, r):
    for ring, (scale, col) in enumerate(((1.0, (190, 24, 80)), (0.72, (220, 60, 110)),
                                         (0.45, (245, 120, 150)))):
        n = 9 - ring * 2
        for i in range(n):
            a = 2 * math.pi * i / n + ring * 0.4
            px, py = cx + math.cos(a) * r * scale * 0.5, cy + math.sin(a) * r * scale * 0.45
            p.poly(ellipse_pts(px, py, r * scale * 0.5, r * scale * 0.36, math.degrees(a), 24),
                   fill=col, outline=INK, width=0.9)
    p.circle(cx, cy, r * 0.16, fill=(250, 210, 80), outline=INK, width=0.7)


def peony(p, rich):
    for x0, y0, x1, y1 in ((98, 200, 30, 250), (98, 200, 170, 256), (98, 200, 60, 150),
                           (98, 200, 150, 150), (98, 210, 100, 281)):
        _outline_leaf(p, x0, y0, x1, y1, 34, (46, 107, 48), vein=(28, 70, 30))
    if rich:
        _peony(p, 110, 184, 46)
    else:
        _peony(p, 98, 150, 56)
        p.circle(160, 86, 12, fill=(200, 40, 90), outline=INK, width=1)
        _outline_leaf(p, 160, 98, 150, 130, 12, (46, 107, 48))


# --- 7 bush clover ----------------------------------------------------------------

def bush_clover(p, rich):
    stems = [((20, 281), (40, 180), (90, 110), (150, 64)), ((60, 281), (90, 200), (140, 170), (186, 146)),
             ((120, 281), (110, 220), (70, 190), (24, 150)), ((160, 281), (150, 230), (130, 200), (110, 170))]
    if rich:
        stems = stems[:2]
    for k, stem in enumerate(stems):
        pts = bezier(*stem, n=30)
        p.line(pts, (110, 74, 43), 2.4)
        for i in range(4, 30, 3):
            x, y = pts[i]
            side = 1 if (i // 3) % 2 else -1
            # Three-part leaves along the stem...
            for a in (-35, 0, 35):
                aa = math.radians(-90 + side * 60 + a)
                p.poly(ellipse_pts(x + math.cos(aa) * 8, y + math.sin(aa) * 8, 6, 3.6, math.degrees(aa), 16),
                       fill=(96, 140, 60), outline=INK, width=0.6)
            # ...and small magenta flowers hanging beneath them.
            p.circle(x - side * 5, y + 5, 3.8, fill=(186, 50, 116), outline=INK, width=0.6)
            if i > 12:
                p.circle(x - side * 9, y + 10, 3.0, fill=(214, 90, 150), outline=INK, width=0.5)
        tx, ty = pts[-1]
        for d in range(4):
            p.circle(tx + (d % 2) * 5 - 2, ty + d * 5, 3.4, fill=(186, 50, 116), outline=INK, width=0.5)


# --- 8 pampas / moon hill ---------------------------------------------------------

def dusk_sky(p):
    for i in range(20):
        y0 = 7 + i * 8
        p.rect((7, y0, 189, y0 + 9), (250 - i * 1, 236 - i * 5, 206 - i * 8))


def moon_hill(p, rich):
    # A dark hill with pampas grass bending in the wind, under the dusk sky.
    ridge = bezier((7, 170), (40, 110), (90, 112), (118, 150), n=24) + \
        bezier((118, 150), (140, 132), (170, 130), (189, 150), n=16)[1:]
    p.poly([(7, 281)] + ridge + [(189, 281)], fill=(40, 38, 48))
    p.line(ridge, (120, 110, 120), 1.6)
    for i in range(16):
        x = 14 + i * 11.5
        top = 178 + 26 * math.sin(i * 1.7) + (0 if i % 3 else -20)
        bend = 18 + 6 * math.sin(i)
        stem = bezier((x, 281), (x, top + 40), (x + bend * 0.6, top + 6), (x + bend, top))
        p.line(stem, (200, 190, 170), 1.3)
        hx, hy = stem[-1]
        for k in range(5):
            a = math.radians(-60 + k * 22)
            p.line([(hx, hy), (hx + math.cos(a) * 12, hy + math.sin(a) * 12 - 4)], (246, 240, 226), 1.4)


# --- 9 chrysanthemum --------------------------------------------------------------

def _mum(p, cx, cy, r):
    for ring, (scale, col) in enumerate(((1.0, (232, 160, 10)), (0.7, (246, 190, 30)),
                                         (0.42, (252, 216, 80)))):
        n = 18 - ring * 4
        for i in range(n):
            a = 2 * math.pi * (i + ring * 0.5) / n
            p.poly(leaf_pts(cx, cy, cx + math.cos(a) * r * scale, cy + math.sin(a) * r * scale,
                            r * scale * 0.32), fill=col, outline=INK, width=0.7)
    p.circle(cx, cy, r * 0.14, fill=(200, 110, 0))


def chrysanthemum(p, rich):
    p.line(bezier((98, 281), (96, 230), (110, 190), (104, 150)), (60, 110, 50), 3)
    p.line(bezier((96, 250), (70, 220), (50, 200), (46, 190)), (60, 110, 50), 2.2)
    for x0, y0, x1, y1 in ((98, 230, 150, 220), (96, 250, 50, 270), (100, 200, 140, 180),
                           (92, 214, 56, 228)):
        _outline_leaf(p, x0, y0, x1, y1, 20, (60, 120, 52), vein=(35, 80, 30))
    if rich:
        _mum(p, 140, 110, 34)
        _mum(p, 48, 186, 22)
    else:
        _mum(p, 104, 130, 46)
        _mum(p, 46, 190, 24)
        _mum(p, 160, 76, 20)


# --- 10 maple ---------------------------------------------------------------------

def _maple_leaf(p, cx, cy, r, deg, col):
    pts = []
    for i in range(14):
        a = math.radians(deg - 90 + 360 * i / 14)
        rr = r if i % 2 == 0 else r * 0.45
        if i in (6, 8):
            rr *= 0.7
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    p.poly(pts, fill=col, outline=INK, width=0.9)
    p.line([(cx, cy), (cx + math.cos(math.radians(deg + 90)) * r * 0.9,
                       cy + math.sin(math.radians(deg + 90)) * r * 0.9)], (120, 30, 20), 1)


def maple(p, rich):
    _branch(p, bezier((189, 30), (140, 60), (90, 70), (10, 60)), 8, 4)
    _branch(p, bezier((120, 60), (116, 110), (100, 150), (110, 210)), 5, 3)
    leaves = [(40, 80, 22, 10), (80, 100, 20, -20), (150, 74, 22, 30), (170, 120, 18, 0),
              (110, 140, 21, 15), (70, 170, 20, -10), (140, 200, 22, 25), (96, 226, 18, -30),
              (40, 240, 16, 5), (170, 250, 14, 40)]
    for i, (x, y, r, a) in enumerate(leaves):
        if rich and i >= 7:
            continue
        col = (214, 38, 30) if i % 3 else (240, 96, 40)
        _maple_leaf(p, x, y, r, a, col)


# --- 11 paulownia -----------------------------------------------------------------

def _paulownia_leaf(p, cx, cy, r, deg):
    # A broad heart-shaped leaf with a notch at its stem.
    pts = []
    for i in range(41):
        t = 2 * math.pi * i / 40
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * r / 16, cy - y * r / 16))
    from game_draw import rot as _rot
    pts = _rot(pts, cx, cy, deg + 180)
    p.poly(pts, fill=(58, 108, 50), outline=INK, width=1.2)
    base = _rot([(cx, cy - r * 0.55)], cx, cy, deg + 180)[0]
    for a in (-55, -25, 0, 25, 55):
        aa = math.radians(deg + 90 + a)
        p.line([base, (base[0] + math.cos(aa) * r * 0.95, base[1] + math.sin(aa) * r * 0.95)],
               (120, 170, 90), 1.3)


def paulownia(p, rich):
    _paulownia_leaf(p, 56, 222, 44, -20)
    _paulownia_leaf(p, 144, 226, 42, 18)
    if not rich:
        _paulownia_leaf(p, 100, 256, 36, 0)
    # An upright cone of bell flowers on a branching stalk; on the bright it steps
    # aside for the phoenix.
    cx0 = 58 if rich else 100
    rows = 5 if rich else 7
    p.line([(cx0, 214), (cx0, 66)], (90, 64, 40), 3.2)
    for row in range(rows):
        y = 78 + row * 18
        half = 10 + row * 7
        p.line([(cx0 - half, y + 6), (cx0, y - 2), (cx0 + half, y + 6)], (90, 64, 40), 1.6)
        count = 2 + row // 2
        for k in range(count):
            x = cx0 - half + (2 * half) * (k / max(1, count - 1)) if count > 1 else cx0
            col = (150, 96, 196) if (row + k) % 2 else (118, 72, 170)
            p.poly([(x - 6, y + 2), (x + 6, y + 2), (x + 8, y + 16), (x - 8, y + 16)], fill=col,
                   outline=INK, width=0.8)
            p.ellipse((x - 8, y + 12, x + 8, y + 19), fill=(206, 170, 230), outline=INK, width=0.7)


# --- 12 willow / rain -------------------------------------------------------------

def willow(p, rich):
    _branch(p, bezier((189, 20), (140, 30), (110, 24), (60, 40)), 9, 5)
    for i in range(9):
        x = 70 + i * 14
        pts = bezier((x, 36), (x - 10, 100), (x + 8, 160), (x - 6, 200 + (i % 3) * 25), n=20)
        p.line(pts, (70, 120, 40), 1.6)
        for j in range(3, 20, 3):
            lx, ly = pts[j]
            p.poly(leaf_pts(lx, ly, lx + 6 * (1 if j % 2 else -1), ly + 12, 5), fill=(110, 160, 60))
    # Slanted rain.
    for i in range(16):
        x = 10 + (i * 37) % 180
        y = 40 + (i * 71) % 220
        p.line([(x, y), (x - 8, y + 22)], (80, 100, 140), 1.3)


# Backdrops drawn before a bright's sky piece, so the piece stays in front of them.
SKIES = {7: dusk_sky}

PLANTS = [pine, plum, cherry, wisteria, iris, peony, bush_clover, moon_hill, chrysanthemum, maple,
          paulownia, willow]

# A faint wash of colour behind each month's art, so the months tell apart at a glance.
MONTH_TINT = [(214, 232, 206), (246, 220, 222), (250, 228, 236), (232, 222, 244), (222, 230, 246),
              (248, 222, 228), (240, 228, 214), (246, 206, 150), (250, 236, 200), (248, 220, 200),
              (226, 232, 214), (214, 222, 232)]
