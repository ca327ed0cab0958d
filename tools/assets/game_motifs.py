"""Companion motifs of the special faces: the brights' sky pieces, the animals and
objects of the animal faces, and the ribbons. Same units as game_plants (one face)."""

import math

from game_draw import bezier, band_pts, ellipse_pts, leaf_pts, rot, star_pts

INK = (43, 33, 30)


# --- brights ----------------------------------------------------------------------

def sun(p):
    for i in range(16):
        a = math.radians(i * 22.5)
        p.poly([(150 + math.cos(a - 0.08) * 40, 70 + math.sin(a - 0.08) * 40),
                (150 + math.cos(a) * 62, 70 + math.sin(a) * 62),
                (150 + math.cos(a + 0.08) * 40, 70 + math.sin(a + 0.08) * 40)], fill=(240, 170, 60))
    p.circle(150, 70, 38, fill=(214, 30, 40), outline=INK, width=1.4)


def lantern(p):
    p.line([(150, 7), (150, 40)], INK, 1.6)
    p.rrect((134, 38, 166, 46), 2, fill=(50, 40, 36))
    p.ellipse((120, 44, 180, 150), fill=(226, 54, 40), outline=INK, width=1.4)
    for k in range(1, 6):
        y = 44 + k * 106 / 6
        half = math.sqrt(max(0.0, 1 - ((y - 97) / 53) ** 2)) * 30
        p.line([(150 - half, y), (150 + half, y)], (250, 200, 90), 1.4)
    p.rrect((134, 148, 166, 156), 2, fill=(50, 40, 36))
    for k in range(5):
        p.line([(140 + k * 5, 156), (140 + k * 5, 176)], (250, 200, 90), 1.2)


def full_moon(p):
    from PIL import ImageFilter
    p.circle(112, 92, 58, fill=(255, 250, 220, 120))
    p.circle(112, 92, 50, fill=(255, 246, 200), outline=(200, 170, 90), width=1.6)
    p.circle(96, 80, 8, fill=(245, 232, 180))
    p.circle(126, 108, 6, fill=(245, 232, 180))


def phoenix(p):
    gold, red, green, blue = (236, 170, 30), (210, 40, 50), (40, 130, 80), (60, 90, 180)
    # Tail plumes sweep down to the left, behind the body.
    for k, col in enumerate((red, green, gold, blue, red)):
        end = (22 + k * 16, 262 - abs(k - 2) * 8)
        path = bezier((118, 166), (96 - k * 6, 176 + k * 4), (70 - k * 4, 214), end)
        p.poly(band_pts(path, 16, 6), fill=col, outline=INK, width=1.0)
        p.circle(end[0], end[1], 7, fill=(250, 220, 90), outline=INK, width=0.9)
        p.circle(end[0], end[1], 3, fill=blue)
    p.poly(ellipse_pts(138, 156, 34, 22, -32, 40), fill=gold, outline=INK, width=1.3)
    # The neck rises to the head in a gentle S.
    neck = bezier((150, 140), (166, 118), (146, 104), (160, 84))
    p.poly(band_pts(neck, 18, 9), fill=gold, outline=INK, width=1.1)
    p.circle(162, 80, 12, fill=gold, outline=INK, width=1.2)
    p.poly([(172, 76), (188, 84), (172, 88)], fill=(240, 120, 30), outline=INK, width=0.9)
    p.circle(165, 77, 2.6, fill=INK)
    for k in range(3):
        p.poly(leaf_pts(158, 70, 146 + k * 8, 52 - k * 2, 6), fill=red, outline=INK, width=0.8)
    # Wing raised over the back, red with a gold rim.
    wing = leaf_pts(124, 158, 182, 120, 34, bulge=0.4)
    p.poly(wing, fill=red, outline=INK, width=1.2)
    for k in range(4):
        t = 0.3 + k * 0.15
        x, y = 124 + (182 - 124) * t, 158 + (120 - 158) * t
        p.line([(x, y), (x + 6, y + 14)], (250, 210, 90), 1.4)


def umbrella(p):
    cx, cy = 112, 120
    p.pieslice((cx - 62, cy - 50, cx + 62, cy + 50), 180, 360, (214, 50, 40))
    for k in range(1, 6):
        a = math.radians(180 + k * 30)
        p.line([(cx, cy), (cx + math.cos(a) * 62, cy + math.sin(a) * 50)], (250, 210, 120), 1.4)
    p.arc((cx - 62, cy - 50, cx + 62, cy + 50), 180, 360, INK, 1.6)
    p.line([(cx - 62, cy), (cx + 62, cy)], INK, 1.6)
    p.line([(cx, cy - 52), (cx, cy + 80)], (70, 46, 30), 3)
    p.arc((cx - 14, cy + 70, cx, cy + 90), 0, 180, (70, 46, 30), 3)


# --- animals and objects ----------------------------------------------------------

def songbird(p, x=110, y=150, s=1.0, body=(150, 170, 60), mirror=False):
    def P(pts):
        return [((2 * x - px) if mirror else px, py) for px, py in pts]
    p.poly(P(leaf_pts(x + 10 * s, y + 4 * s, x - 36 * s, y + 24 * s, 14 * s)), fill=(90, 110, 40),
           outline=INK, width=1)
    p.poly(P(ellipse_pts(x, y, 26 * s, 18 * s, -10, 40)), fill=body, outline=INK, width=1.2)
    p.poly(P(ellipse_pts(x + 2 * s, y + 6 * s, 16 * s, 10 * s, -10, 30)), fill=(240, 228, 170))
    p.circle(x + (-22 if mirror else 22) * s, y - 14 * s, 13 * s, fill=body, outline=INK, width=1.2)
    p.poly(P([(x + 33 * s, y - 16 * s), (x + 46 * s, y - 12 * s), (x + 33 * s, y - 9 * s)]),
           fill=(240, 140, 40), outline=INK, width=0.8)
    p.circle(x + (-26 if mirror else 26) * s, y - 16 * s, 2.6 * s, fill=INK)
    p.poly(P(leaf_pts(x - 6 * s, y - 4 * s, x + 18 * s, y + 8 * s, 12 * s)), fill=(110, 130, 40),
           outline=INK, width=0.8)
    for dx in (-4, 6):
        p.line(P([(x + dx * s, y + 16 * s), (x + dx * s, y + 26 * s)]), (220, 120, 40), 1.6)


def flying_bird(p, x, y, s, body=(70, 70, 86), wing=(50, 50, 64)):
    p.poly(leaf_pts(x - 4 * s, y, x - 60 * s, y - 40 * s, 22 * s, bulge=0.35), fill=wing, outline=INK, width=1)
    p.poly(ellipse_pts(x, y, 30 * s, 12 * s, -8, 40), fill=body, outline=INK, width=1.2)
    p.poly([(x - 28 * s, y + 2 * s), (x - 50 * s, y - 6 * s), (x - 46 * s, y + 12 * s)], fill=wing,
           outline=INK, width=1)
    p.poly(leaf_pts(x + 4 * s, y - 2 * s, x + 36 * s, y - 50 * s, 22 * s, bulge=0.35), fill=wing,
           outline=INK, width=1)
    p.circle(x + 28 * s, y - 6 * s, 9 * s, fill=body, outline=INK, width=1)
    p.poly([(x + 35 * s, y - 8 * s), (x + 46 * s, y - 5 * s), (x + 35 * s, y - 2 * s)],
           fill=(240, 170, 40), outline=INK, width=0.8)
    p.circle(x + 31 * s, y - 8 * s, 2.8 * s, fill=(220, 40, 40))
    p.circle(x + 31 * s, y - 8 * s, 1.2 * s, fill=INK)


def bridge(p):
    planks = [(20, 190), (70, 170), (120, 194), (170, 174)]
    for (x0, y0), (x1, y1) in zip(planks, planks[1:]):
        p.poly([(x0, y0), (x1, y1), (x1, y1 + 16), (x0, y0 + 16)], fill=(176, 120, 70), outline=INK,
               width=1.2)
        for k in range(1, 5):
            t = k / 5
            xa, ya = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            p.line([(xa, ya), (xa, ya + 16)], (120, 80, 44), 1)
        for xx, yy in ((x0, y0), (x1, y1)):
            p.rect((xx - 3, yy + 16, xx + 3, yy + 44), (120, 80, 44))


def butterfly(p, x, y, s, c1, c2, deg=0):
    parts = []
    parts.append((ellipse_pts(x - 14 * s, y - 10 * s, 15 * s, 11 * s, -30, 32), c1))
    parts.append((ellipse_pts(x + 14 * s, y - 10 * s, 15 * s, 11 * s, 30, 32), c1))
    parts.append((ellipse_pts(x - 10 * s, y + 10 * s, 10 * s, 8 * s, 30, 28), c2))
    parts.append((ellipse_pts(x + 10 * s, y + 10 * s, 10 * s, 8 * s, -30, 28), c2))
    for pts, c in parts:
        p.poly(rot(pts, x, y, deg), fill=c, outline=INK, width=1)
    for px, py in ((x - 16 * s, y - 12 * s), (x + 16 * s, y - 12 * s)):
        qx, qy = rot([(px, py)], x, y, deg)[0]
        p.circle(qx, qy, 4 * s, fill=(250, 240, 200))
    p.poly(rot(ellipse_pts(x, y, 3 * s, 14 * s, 0, 16), x, y, deg), fill=INK)
    for side in (-1, 1):
        p.line(rot([(x, y - 12 * s), (x + side * 8 * s, y - 26 * s)], x, y, deg), INK, 1)


def boar(p):
    x, y = 98, 200
    for dx in (-30, -14, 20, 34):
        p.rrect((x + dx - 5, y + 10, x + dx + 5, y + 44), 3, fill=(70, 44, 30), outline=INK, width=1)
    p.poly(ellipse_pts(x, y, 58, 32, 0, 48), fill=(120, 78, 48), outline=INK, width=1.4)
    p.poly(ellipse_pts(x - 6, y - 18, 44, 16, 0, 40), fill=(90, 58, 36))
    for k in range(8):
        p.line([(x - 34 + k * 9, y - 30), (x - 30 + k * 9, y - 40)], (60, 40, 26), 2)
    p.poly([(x + 44, y - 24), (x + 84, y - 2), (x + 82, y + 14), (x + 44, y + 18)], fill=(120, 78, 48),
           outline=INK, width=1.2)
    p.ellipse((x + 78, y - 4, x + 90, y + 14), fill=(200, 140, 120), outline=INK, width=1)
    p.circle(x + 60, y - 8, 3, fill=INK)
    p.poly([(x + 50, y - 24), (x + 56, y - 38), (x + 62, y - 22)], fill=(90, 58, 36), outline=INK, width=1)
    p.line(bezier((x + 76, y + 12), (x + 84, y + 20), (x + 90, y + 6)), (250, 246, 230), 3)
    p.line(bezier((x - 56, y - 6), (x - 66, y - 10), (x - 64, y + 4)), INK, 1.6)


def geese(p):
    # Three geese in a falling line across the dusk sky.
    for x, y, s in ((150, 46, 1.15), (100, 78, 1.0), (52, 104, 0.85)):
        col = (28, 28, 36)
        p.poly(leaf_pts(x - 4 * s, y, x - 30 * s, y - 30 * s, 16 * s, bulge=0.35), fill=col, outline=INK, width=1)
        p.poly(ellipse_pts(x, y, 20 * s, 8 * s, -12, 32), fill=col)
        p.poly([(x - 18 * s, y + 2 * s), (x - 30 * s, y - 2 * s), (x - 28 * s, y + 8 * s)], fill=col)
        p.poly(leaf_pts(x + 2 * s, y, x + 22 * s, y - 34 * s, 16 * s, bulge=0.35), fill=(50, 50, 62),
               outline=INK, width=1)
        p.line([(x + 16 * s, y - 4 * s), (x + 26 * s, y - 12 * s)], col, 3.2 * s)
        p.circle(x + 27 * s, y - 13 * s, 4.4 * s, fill=col)
        p.poly([(x + 30 * s, y - 15 * s), (x + 38 * s, y - 12 * s), (x + 30 * s, y - 10 * s)],
               fill=(236, 160, 40))


def cup(p):
    x, y = 112, 190
    p.ellipse((x - 26, y + 34, x + 26, y + 50), fill=(150, 20, 30), outline=INK, width=1.2)
    p.rect((x - 12, y + 20, x + 12, y + 42), (170, 26, 36))
    p.pieslice((x - 56, y - 44, x + 56, y + 36), 0, 180, (196, 30, 40))
    p.arc((x - 56, y - 44, x + 56, y + 36), 0, 180, INK, 1.4)
    p.ellipse((x - 56, y - 14, x + 56, y + 6), fill=(236, 180, 60), outline=INK, width=1.2)
    p.ellipse((x - 48, y - 10, x + 48, y + 2), fill=(250, 236, 200))
    for k in range(8):
        a = 2 * math.pi * k / 8
        p.poly(leaf_pts(x, y + 18, x + math.cos(a) * 12, y + 18 + math.sin(a) * 8, 6),
               fill=(240, 190, 60))
    p.circle(x, y + 18, 3, fill=(250, 230, 140))


def deer(p):
    x, y = 100, 190
    body, dark = (176, 110, 60), (120, 70, 36)
    for dx, lean in ((-34, -4), (-22, 2), (24, -2), (36, 4)):
        p.line([(x + dx, y + 8), (x + dx + lean, y + 62)], dark, 5)
    p.poly(ellipse_pts(x, y, 46, 20, -4, 44), fill=body, outline=INK, width=1.4)
    for sx, sy in ((-20, -6), (-4, -10), (12, -6), (-12, 6), (6, 4), (24, -2)):
        p.circle(x + sx, y + sy, 3, fill=(250, 236, 210))
    p.poly([(x + 30, y - 10), (x + 44, y - 60), (x + 58, y - 58), (x + 48, y - 4)], fill=body,
           outline=INK, width=1.2)
    p.poly(ellipse_pts(x + 58, y - 62, 16, 9, 20, 30), fill=body, outline=INK, width=1.2)
    p.circle(x + 58, y - 66, 2.6, fill=INK)
    p.circle(x + 72, y - 56, 2.8, fill=INK)
    p.poly(leaf_pts(x + 46, y - 70, x + 36, y - 84, 8), fill=body, outline=INK, width=1)
    for side in (-1, 1):
        base = (x + 52 + side * 4, y - 72)
        p.line([base, (base[0] + side * 6, base[1] - 30)], dark, 2.4)
        p.line([(base[0] + side * 3, base[1] - 14), (base[0] + side * 16, base[1] - 22)], dark, 2)
        p.line([(base[0] + side * 5, base[1] - 24), (base[0] - side * 4, base[1] - 36)], dark, 2)
    p.poly([(x - 44, y - 6), (x - 56, y - 16), (x - 48, y + 2)], fill=(250, 240, 220), outline=INK, width=1)


def swallow(p):
    x, y = 110, 150
    col = (30, 40, 90)
    p.poly([(x - 20, y + 4), (x - 74, y + 30), (x - 40, y + 6), (x - 76, y + 4), (x - 24, y - 4)], fill=col,
           outline=INK, width=1)
    p.poly(leaf_pts(x - 4, y - 4, x - 30, y - 64, 22, bulge=0.35), fill=col, outline=INK, width=1)
    p.poly(ellipse_pts(x, y, 30, 12, -10, 40), fill=col, outline=INK, width=1.2)
    p.poly(ellipse_pts(x + 4, y + 6, 18, 6, -10, 30), fill=(250, 246, 236))
    p.poly(leaf_pts(x + 2, y, x + 58, y - 40, 20, bulge=0.35), fill=col, outline=INK, width=1)
    p.circle(x + 28, y - 8, 10, fill=col, outline=INK, width=1)
    p.circle(x + 32, y - 3, 4, fill=(210, 50, 40))
    p.circle(x + 31, y - 10, 2, fill=(250, 250, 250))
    p.poly([(x + 37, y - 10), (x + 46, y - 8), (x + 37, y - 5)], fill=INK)


# --- ribbons ----------------------------------------------------------------------

RIBBON_RED = ((204, 30, 44), (150, 14, 28))
RIBBON_BLUE = ((36, 84, 190), (20, 50, 130))


def ribbon(p, colors, text, text_fill=(255, 226, 120)):
    """A hanging ribbon, slightly slanted, with its name written down it."""
    face, dark = colors
    cx, top, bottom, w = 64, 58, 262, 38
    deg = -5
    body = [(cx - w / 2, top), (cx + w / 2, top), (cx + w / 2, bottom - 10), (cx, bottom + 4),
            (cx - w / 2, bottom - 10)]
    body = rot(body, cx, (top + bottom) / 2, deg)
    shade = rot([(cx + w / 2 - 8, top), (cx + w / 2, top), (cx + w / 2, bottom - 10), (cx + w / 2 - 8,
                                                                                      bottom - 4)],
                cx, (top + bottom) / 2, deg)
    p.poly(body, fill=face, outline=INK, width=1.4)
    p.poly(shade, fill=dark)
    knot = rot([(cx - w / 2 - 4, top - 8), (cx + w / 2 + 4, top - 8), (cx + w / 2 + 4, top + 8),
                (cx - w / 2 - 4, top + 8)], cx, (top + bottom) / 2, deg)
    p.poly(knot, fill=dark, outline=INK, width=1.2)
    # Thin gold edges.
    for off in (-w / 2 + 4, w / 2 - 4):
        p.line(rot([(cx + off, top + 12), (cx + off, bottom - 16)], cx, (top + bottom) / 2, deg),
               (236, 190, 80), 1.0)
    if text:
        mid = (top + bottom) / 2
        for i, ch in enumerate(text):
            y = mid - 28 + i * 56
            tx, ty = rot([(cx, y)], cx, mid, deg)[0]
            p.text((tx, ty), ch, 30, text_fill, stroke=1.2, stroke_fill=dark)
    else:
        # A plain ribbon carries a woven pattern instead of a name.
        for k in range(6):
            y = top + 30 + k * 28
            pts = rot([(cx - w / 2 + 6, y), (cx, y + 10), (cx + w / 2 - 6, y)], cx, (top + bottom) / 2, deg)
            p.line(pts, (236, 190, 80), 1.6)
