"""Effect sheets of the table: go / stop / event banners, floor-event badges, score
marks, the landing flash, the spark and the smoke strip."""

import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

from game_draw import Pen, fancy_text, fit_paste, mix, radial_alpha, rgba, star_pts

# Every grid: (cell w, cell h, cells per row, cell count).
GRIDS = {
    "game_eff_0.png": (340, 224, 3, 9),
    "game_eff_1.png": (460, 224, 2, 5),
    "game_eff_2.png": (296, 120, 2, 9),
    "game_eff_3.png": (244, 144, 2, 4),
    "game_eff_4.png": (296, 120, 1, 4),
    "game_eff_5.png": (296, 120, 1, 4),
    "game_eff_smog.png": (320, 320, 3, 9),
}


def sheet_size(name):
    w, h, n, count = GRIDS[name]
    rows = (count + n - 1) // n
    return w * min(n, count), h * rows


def cell_origin(name, k):
    w, h, n, _ = GRIDS[name]
    return (k % n) * w, (k // n) * h


def _burst(w, h, cx, cy, r_in, r_out, rays, c1, c2, seed_turn=0.0):
    pen = Pen(w, h, 2)
    for i in range(rays):
        a0 = 2 * math.pi * i / rays + seed_turn
        a1 = a0 + math.pi / rays
        r = r_out * (0.82 if i % 2 else 1.0)
        pen.poly([(cx + math.cos(a0) * r_in, cy + math.sin(a0) * r_in),
                  (cx + math.cos(a0) * r, cy + math.sin(a0) * r),
                  (cx + math.cos(a1) * r, cy + math.sin(a1) * r),
                  (cx + math.cos(a1) * r_in, cy + math.sin(a1) * r_in)], fill=c1 if i % 2 else c2)
    img = pen.result()
    # Rays fade towards their tips.
    fade = radial_alpha(w, h, cx, cy, r_out, power=0.7)
    img.putalpha(ImageChops.multiply(img.getchannel("A"), fade))
    return img


def _glow_disc(w, h, cx, cy, r, color, peak=230):
    g = Image.new("RGBA", (w, h), rgba(color, 0))
    g.putalpha(radial_alpha(w, h, cx, cy, r, power=1.6, peak=peak))
    return g


def go_banner(k):
    w, h = 340, 224
    tiers = [((255, 210, 40), (255, 150, 20)), ((255, 120, 40), (220, 40, 40)),
             ((240, 80, 200), (150, 40, 220))]
    c1, c2 = tiers[0 if k < 3 else 1 if k < 6 else 2]
    cell = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    cell.alpha_composite(_glow_disc(w, h, w / 2, h / 2, 112, c1, 150))
    cell.alpha_composite(_burst(w, h, w / 2, h / 2, 20, 110, 24, rgba(c1, 200), rgba(c2, 200), k * 0.2))
    txt = fancy_text("%d고" % (k + 1), 118, (255, 255, 230), (255, 196, 40), outline=(120, 20, 10),
                     outline_w=9, inner=(255, 240, 200), glow=((255, 255, 200), 6))
    fit_paste(cell, txt, w / 2, h / 2 + 4, w - 8, h - 8)
    return cell


def _ribbon_plate(w, h, face, dark, rim=(255, 220, 120)):
    """A wide banner with folded swallow-tail ends."""
    pen = Pen(w, h, 2)
    top, bot = h * 0.16, h * 0.82
    # Tails behind the band.
    for side in (-1, 1):
        x_in = w / 2 + side * (w * 0.36)
        x_out = w / 2 + side * (w * 0.49)
        pen.poly([(x_in, top + 14), (x_out, top + 14), (x_out - side * 16, (top + bot) / 2 + 7),
                  (x_out, bot + 14), (x_in, bot + 14)], fill=dark, outline=(40, 10, 10), width=2)
    pen.rrect((w * 0.08, top, w * 0.92, bot), 14, fill=face, outline=(40, 10, 10), width=2.4)
    pen.rrect((w * 0.08 + 5, top + 5, w * 0.92 - 5, bot - 5), 10, outline=rim, width=2)
    img = pen.result()
    return img


EFFECT_1 = [
    ("스톱!", ((255, 255, 255), (255, 220, 220)), (150, 10, 20), ((214, 30, 40), (130, 10, 20))),
    ("나가리", ((240, 246, 255), (170, 196, 230)), (30, 40, 80), ((80, 100, 140), (40, 54, 90))),
    ("총통!", ((255, 255, 220), (255, 200, 40)), (110, 40, 0), ((200, 40, 30), (120, 20, 10))),
    ("쓰리뻑!", ((255, 240, 255), (255, 160, 240)), (80, 10, 90), ((130, 40, 170), (80, 20, 110))),
    ("3연뻑!", ((255, 255, 230), (255, 140, 200)), (100, 10, 60), ((214, 40, 120), (130, 20, 70))),
]


def event_banner(k):
    w, h = 460, 224
    text, (top, bottom), outline, (face, dark) = EFFECT_1[k]
    cell = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    cell.alpha_composite(_glow_disc(w, h, w / 2, h / 2, 200, face, 110))
    cell.alpha_composite(_ribbon_plate(w, h, face, dark))
    txt = fancy_text(text, 104, top, bottom, outline=outline, outline_w=8, glow=((255, 255, 255), 4))
    fit_paste(cell, txt, w / 2, h * 0.49, w * 0.76, h * 0.62)
    return cell


def _plate(w, h, face, dark, rim):
    pen = Pen(w, h, 2)
    pen.rrect((6, 10, w - 6, h - 6), 20, fill=(0, 0, 0, 90))
    pen.rrect((4, 4, w - 8, h - 12), 20, fill=dark, outline=(30, 10, 10), width=2.6)
    pen.rrect((10, 10, w - 14, h * 0.55), 14, fill=face)
    pen.rrect((4, 4, w - 8, h - 12), 20, outline=rim, width=1.6)
    return pen.result()


BAK = [("광박", (240, 170, 40), (160, 90, 10)), ("멍박", (70, 150, 90), (30, 90, 50)),
       ("피박", (214, 40, 50), (130, 14, 24)), ("고박", (120, 70, 190), (70, 30, 120))]
SETS = [("홍단", (214, 36, 48), (140, 14, 26)), ("청단", (44, 96, 200), (20, 54, 130)),
        ("초단", (60, 150, 70), (26, 90, 40)), ("고도리", (240, 170, 30), (170, 96, 10))]


# The bright marks and the bright-bak mark stand at x 96 beside the bright pile and pop up at
# full size (296 wide, so from x -52) before they shrink to 0.44: their first 52 columns would
# be off the screen, so these marks are drawn on the rest of the cell.
LEFT_EDGE_MARK_SKIP = 148 - 96


def _shifted(draw, w, h, skip):
    cell = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    cell.alpha_composite(draw(w - skip, h), (skip, 0))
    return cell


def bak_mark(k):
    if k == 0:
        return _shifted(lambda w, h: _bak_mark(k, w, h), 296, 120, LEFT_EDGE_MARK_SKIP - 4)
    return _bak_mark(k, 296, 120)


def _bak_mark(k, w, h):
    text, face, dark = BAK[k]
    cell = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    # A stamped seal: a tilted frame with a double rim.
    pen = Pen(w, h, 2)
    pen.rrect((20, 14, w - 16, h - 8), 18, fill=(0, 0, 0, 100))
    pen.rrect((16, 10, w - 20, h - 12), 18, fill=dark, outline=(255, 250, 236), width=4)
    pen.rrect((25, 19, w - 29, h - 21), 10, outline=face, width=2.5)
    cell.alpha_composite(pen.result())
    txt = fancy_text(text, 76, (255, 255, 255), mix(face, (255, 255, 255), 0.55), outline=(30, 8, 8),
                     outline_w=5, shadow=False)
    fit_paste(cell, txt, w / 2 - 2, h / 2 - 1, w - 70, h - 34)
    return cell.rotate(-4, resample=Image.BICUBIC, center=(w / 2, h / 2))


def pending_set(k):
    w, h = 296, 120
    text, face, dark = SETS[k]
    cell = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    pen = Pen(w, h, 2)
    pen.rrect((8, 10, w - 8, h - 10), 22, fill=(255, 250, 240, 220), outline=face, width=4)
    # Two of three: two lit pips and an empty one.
    for i in range(3):
        x = w - 44
        y = 32 + i * 28
        if i < 2:
            pen.circle(x, y, 9, fill=face, outline=dark, width=2)
        else:
            pen.circle(x, y, 9, fill=(255, 255, 255), outline=dark, width=2.4)
    cell.alpha_composite(pen.result())
    txt = fancy_text(text, 70, mix(face, (255, 255, 255), 0.25), face, outline=dark, outline_w=4,
                     shadow=False)
    fit_paste(cell, txt, (w - 60) / 2 + 8, h / 2 + 1, w - 90, h - 28)
    return cell


def cancel_cross():
    w, h = 296, 120
    pen = Pen(w, h, 3)
    for (x0, y0, x1, y1) in ((60, 14, 236, 106), (236, 14, 60, 106)):
        pen.line([(x0, y0), (x1, y1)], (60, 0, 0, 200), 22)
    for (x0, y0, x1, y1) in ((60, 14, 236, 106), (236, 14, 60, 106)):
        pen.line([(x0, y0), (x1, y1)], (230, 30, 30), 15)
        pen.line([(x0, y0 - 2), (x1, y1 - 2)], (255, 120, 110), 4)
    return pen.result()


def complete_set(k):
    w, h = 296, 120
    text, face, dark = SETS[k]
    cell = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    cell.alpha_composite(_plate(w, h, mix(face, (255, 255, 255), 0.2), face, (255, 226, 130)))
    txt = fancy_text(text, 78, (255, 255, 240), (255, 214, 90), outline=dark, outline_w=6)
    fit_paste(cell, txt, w / 2 - 2, h / 2 - 2, w - 40, h - 24)
    pen = Pen(w, h, 2)
    for x, y, r in ((26, 22, 12), (w - 30, h - 34, 10), (w - 46, 20, 7)):
        pen.poly(star_pts(x, y, r, r * 0.35, 4), fill=(255, 255, 220))
    cell.alpha_composite(pen.result())
    return cell


KWANG = ["삼광", "사광", "오광", "비삼광"]


def bright_mark(k):
    return _shifted(lambda w, h: _bright_mark(k, w, h), 296, 120, LEFT_EDGE_MARK_SKIP - 4)


def _bright_mark(k, w, h):
    cell = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    face = [(200, 30, 40), (200, 30, 40), (214, 120, 10), (70, 90, 150)][k]
    dark = [(120, 10, 20), (120, 10, 20), (140, 60, 0), (30, 40, 90)][k]
    cell.alpha_composite(_plate(w, h, mix(face, (255, 255, 255), 0.18), face, (255, 226, 130)))
    pen = Pen(w, h, 2)
    pen.circle(44, 54, 30, fill=(255, 214, 90), outline=dark, width=3)
    pen.text((44, 55), "光", 38, dark, hanja=True)
    cell.alpha_composite(pen.result())
    txt = fancy_text(KWANG[k], 74, (255, 255, 240), (255, 210, 80), outline=dark, outline_w=6)
    # the text centred between the coin and the plate's right end
    fit_paste(cell, txt, (80 + w - 12) / 2, h / 2 - 2, w - 96, h - 24)
    return cell


def floor_badge(k):
    w, h = 244, 144
    text = ["쪽", "뻑", "따닥", "자뻑"][k]
    c1, c2, ink = [((120, 220, 255), (30, 140, 230), (10, 40, 100)),
                   ((255, 110, 90), (214, 30, 40), (90, 0, 10)),
                   ((255, 200, 60), (240, 120, 20), (110, 40, 0)),
                   ((220, 130, 255), (140, 50, 210), (60, 10, 90))][k]
    pen = Pen(w, h, 2)
    cx, cy = w / 2, h / 2
    # The table centres a badge at most at x 1004 (jjok, ppeok) or 974 (ttadak, self-ppeok), so
    # its right half may reach 76 or 106 pixels before the screen edge cuts it: the one-syllable
    # badges are drawn narrower.
    rx = 64 if len(text) == 1 else 104
    pts = []
    n = 14 if len(text) > 1 else 10
    for i in range(2 * n):
        r = (1.0 if i % 2 == 0 else 0.72) * (1.0 + 0.08 * math.sin(i * 2.3))
        a = math.pi * i / n
        pts.append((cx + math.cos(a) * rx * r, cy + math.sin(a) * 60 * r))
    pen.poly(pts, fill=(20, 10, 10, 120))
    pen.poly([(x - 2, y - 3) for x, y in pts], fill=c2, outline=ink, width=3)
    inner = [(cx + (x - cx) * 0.78, cy + (y - cy) * 0.78 - 3) for x, y in pts]
    pen.poly(inner, fill=c1)
    cell = pen.result()
    txt = fancy_text(text, 78 if len(text) == 1 else 70, (255, 255, 255), (255, 240, 190), outline=ink,
                     outline_w=7)
    fit_paste(cell, txt, cx, cy, 190 if len(text) > 1 else 110, 110)
    return cell


def hit_flash():
    w = h = 1080
    c = w / 2
    yy, xx = np.mgrid[0:h, 0:w].astype("float64")
    d = np.sqrt((xx - c) ** 2 + (yy - c) ** 2)
    ang = np.arctan2(yy - c, xx - c)
    core = np.clip(1 - d / 170, 0, 1) ** 1.5 * 235
    halo = np.clip(1 - d / 520, 0, 1) ** 2.2 * 120
    rays = (np.clip(np.cos(ang * 12) * 0.5 + 0.5, 0, 1) ** 6) * np.clip(1 - d / 500, 0, 1) ** 1.4 * 150
    rays *= np.clip(d / 60, 0, 1)
    a = np.clip(core + halo + rays, 0, 255)
    # White at the heart, warm gold at the rim.
    t = np.clip(d / 500, 0, 1)
    r = 255 * np.ones_like(t)
    g = 255 - 45 * t
    b = 235 - 160 * t
    arr = np.dstack([r, g, b, a]).round().astype("uint8")
    return Image.fromarray(arr, "RGBA")


def hit_spark():
    w, h = 140, 120
    pen = Pen(w, h, 3)
    cx, cy = 70, 60
    for i in range(10):
        a = math.radians(i * 36 + 8)
        r0, r1 = 14, 50 if i % 2 == 0 else 36
        pen.line([(cx + math.cos(a) * r0, cy + math.sin(a) * r0), (cx + math.cos(a) * r1, cy + math.sin(a) * r1)],
                 (255, 236, 140), 4 if i % 2 == 0 else 2.6)
    pen.poly(star_pts(cx, cy, 26, 8, 4), fill=(255, 255, 240))
    pen.poly(star_pts(cx + 38, cy - 30, 10, 3, 4), fill=(255, 246, 200))
    pen.poly(star_pts(cx - 40, cy + 26, 8, 2.5, 4), fill=(255, 246, 200))
    img = pen.result()
    glow = Image.new("RGBA", (w, h), (255, 220, 120, 0))
    glow.putalpha(radial_alpha(w, h, cx, cy, 56, power=1.5, peak=170))
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.alpha_composite(glow)
    out.alpha_composite(img)
    return out


def smoke_strip():
    fw = 320
    out = Image.new("RGBA", (fw * 3, fw * 3), (0, 0, 0, 0))
    rng = np.random.default_rng(20240611)
    puffs = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.05, 1.0) ** 0.6, rng.uniform(0.4, 1.0),
              rng.uniform(-0.3, 0.3)) for _ in range(30)]
    yy, xx = np.mgrid[0:fw, 0:fw].astype("float64")
    for f in range(9):
        t = f / 8.0
        spread = 20 + 84 * (1 - (1 - t) ** 2)
        alpha = np.zeros((fw, fw))
        shade = np.zeros((fw, fw))
        for ang, dist, size, lift in puffs:
            px = fw / 2 + math.cos(ang) * dist * spread
            py = fw / 2 + 14 + math.sin(ang) * dist * spread * 0.8 - t * 16 * (0.5 + lift)
            r = (30 + 40 * t) * size + 14
            d2 = ((xx - px) ** 2 + (yy - py) ** 2) / (r * r)
            blob = np.exp(-d2 * 1.6)
            alpha = np.maximum(alpha, blob)
            # Lit from the top-left.
            shade += blob * np.clip(1 - ((xx - px + r * 0.4) ** 2 + (yy - py + r * 0.4) ** 2) / (r * r * 1.4), 0, 1)
        fade = (1 - t) ** 1.6 if f > 0 else 0.9
        a = np.clip(alpha * 240 * (0.12 + 0.88 * fade), 0, 255)
        if f == 0:
            a *= 0.8
        light = np.clip(shade, 0, 1)
        base = 170 + 70 * light
        arr = np.dstack([base, base - 4, base - 10, a]).clip(0, 255).round().astype("uint8")
        frame = Image.fromarray(arr, "RGBA").filter(ImageFilter.GaussianBlur(3))
        out.alpha_composite(frame, ((f % 3) * fw, (f // 3) * fw))
    return out


def build_all():
    """name -> image for every file under qvImage/effect/."""
    files = {}

    def grid(name, cells):
        img = Image.new("RGBA", sheet_size(name), (0, 0, 0, 0))
        for k, c in enumerate(cells):
            img.alpha_composite(c, cell_origin(name, k))
        files[name] = img

    grid("game_eff_0.png", [go_banner(k) for k in range(9)])
    grid("game_eff_1.png", [event_banner(k) for k in range(5)])
    grid("game_eff_2.png", [bak_mark(k) for k in range(4)] + [pending_set(k) for k in range(4)]
         + [cancel_cross()])
    grid("game_eff_3.png", [floor_badge(k) for k in range(4)])
    grid("game_eff_4.png", [complete_set(k) for k in range(4)])
    grid("game_eff_5.png", [bright_mark(k) for k in range(4)])
    files["game_eff_hit.png"] = hit_flash()
    files["game_eff_hit_ani.png"] = hit_spark()
    files["game_eff_smog.png"] = smoke_strip()
    return files
