"""Table pictures: the day and night backgrounds, the turn highlight, the profile bar,
the first-player mark and the count badge."""

import math

import numpy as np
from PIL import Image, ImageChops, ImageFilter

from game_draw import Pen, fancy_text, fit_paste, leaf_pts, mix, noise_layer, rgba, star_pts

W, H = 1080, 1920

# Rows of the background image (top = 0) where the table's zones lie: the opponent's
# capture piles above its profile bar, the floor in the middle, and the person's bar,
# piles and hand below.
OPP_BAR_TOP, OPP_BAR_BOTTOM = 222, 390
OWN_BAR_TOP, OWN_BAR_BOTTOM = 1224, 1392
FLOOR_TOP, FLOOR_BOTTOM = 420, 1200

THEMES = {
    1: dict(felt=(40, 112, 72), felt_dark=(22, 70, 44), mat=(52, 130, 86), trim=(226, 190, 110),
            zone=(14, 46, 30), motif=(70, 150, 100), seed=11),
    2: dict(felt=(30, 44, 92), felt_dark=(14, 20, 48), mat=(40, 58, 116), trim=(200, 180, 120),
            zone=(8, 12, 34), motif=(60, 80, 150), seed=22),
}


def background(n):
    th = THEMES[n]
    yy, xx = np.mgrid[0:H, 0:W].astype("float64")
    # Felt: a soft vignette from the centre of the floor.
    d = np.sqrt(((xx - W / 2) / W) ** 2 + ((yy - 820) / (H * 0.75)) ** 2)
    t = np.clip(d * 1.5, 0, 1) ** 1.5
    base = np.array(th["felt"], "float64")
    dark = np.array(th["felt_dark"], "float64")
    img = base[None, None, :] * (1 - t[..., None]) + dark[None, None, :] * t[..., None]
    # Woven grain.
    grain = np.asarray(noise_layer(W, H, th["seed"], 9.0), "float64") - 128
    fibres = np.asarray(noise_layer(W, H, th["seed"] + 1, 14.0, scale=3), "float64") - 128
    img += (grain * 0.5 + fibres * 0.35)[..., None]
    out = Image.fromarray(np.clip(img, 0, 255).round().astype("uint8"), "RGB").convert("RGBA")

    deco = Pen(W, H, 1)
    # The floor mat: a rounded field with a double trim.
    mat = Pen(W, H, 1)
    mat.rrect((28, FLOOR_TOP, W - 28, FLOOR_BOTTOM), 60, fill=rgba(th["mat"], 70))
    out.alpha_composite(mat.img.filter(ImageFilter.GaussianBlur(10)))
    deco.rrect((28, FLOOR_TOP, W - 28, FLOOR_BOTTOM), 60, outline=rgba(th["trim"], 110), width=3)
    deco.rrect((40, FLOOR_TOP + 12, W - 40, FLOOR_BOTTOM - 12), 50, outline=rgba(th["trim"], 60), width=2)
    # Corner flowers of the mat, very faint.
    for cx, cy in ((90, FLOOR_TOP + 62), (W - 90, FLOOR_TOP + 62), (90, FLOOR_BOTTOM - 62),
                   (W - 90, FLOOR_BOTTOM - 62)):
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            deco.poly(leaf_pts(cx, cy, cx + math.cos(a) * 34, cy + math.sin(a) * 34, 18),
                      fill=rgba(th["motif"], 90))
        deco.circle(cx, cy, 7, fill=rgba(th["trim"], 120))
    # The draw-pile spot in the middle of the floor.
    deco.circle(540, 800, 120, outline=rgba(th["trim"], 50), width=2)
    deco.circle(540, 800, 108, fill=rgba(th["felt_dark"], 60))
    for i in range(12):
        a = math.radians(i * 30)
        deco.poly(leaf_pts(540 + math.cos(a) * 50, 800 + math.sin(a) * 50, 540 + math.cos(a) * 100,
                           800 + math.sin(a) * 100, 26), fill=rgba(th["motif"], 50))
    out.alpha_composite(deco.img)

    # Darker zones behind the two players' piles and hands.
    zones = Pen(W, H, 1)
    zones.rect((0, 0, W, OPP_BAR_TOP + 20), rgba(th["zone"], 110))
    zones.rect((0, OWN_BAR_BOTTOM - 20, W, H), rgba(th["zone"], 110))
    out.alpha_composite(zones.img.filter(ImageFilter.GaussianBlur(18)))
    # Thin gold lines along the zone edges.
    edge = Pen(W, H, 1)
    for y in (OPP_BAR_TOP - 14, OWN_BAR_BOTTOM + 14):
        edge.line([(0, y), (W, y)], rgba(th["trim"], 70), 2)
    if n == 2:
        rng = np.random.default_rng(7)
        for _ in range(60):
            x, y = rng.uniform(20, W - 20), rng.uniform(FLOOR_TOP + 30, FLOOR_BOTTOM - 30)
            edge.circle(x, y, rng.uniform(0.8, 2.0), fill=(220, 230, 255, int(rng.uniform(30, 90))))
    out.alpha_composite(edge.img)
    return out.convert("RGB")


def turn_highlight():
    w, h = 1080, 556
    yy = np.arange(h, dtype="float64")
    # Bright along both long edges (only the lower part shows above the opponent's
    # bar), a faint wash in between.
    edge = np.exp(-np.minimum(yy, h - 1 - yy) / 26.0)
    a = 36 + 120 * edge
    a = np.repeat(a[:, None], w, axis=1)
    xx = np.arange(w, dtype="float64")
    side = np.clip(np.minimum(xx, w - 1 - xx) / 80.0, 0, 1)
    a *= side[None, :]
    rgb = np.empty((h, w, 3))
    rgb[...] = (255, 226, 120)
    arr = np.dstack([rgb, a]).clip(0, 255).round().astype("uint8")
    img = Image.fromarray(arr, "RGBA")
    pen = Pen(w, h, 1)
    for y in (3, h - 4):
        pen.line([(60, y), (w - 60, y)], (255, 244, 200, 220), 3)
    img.alpha_composite(pen.img)
    return img


def profile_bar():
    w, h = 1080, 168
    pen = Pen(w, h, 2)
    pen.rect((0, 18, w, h - 18), (14, 10, 8, 190))
    pen.rect((0, 24, w, 70), (255, 255, 255, 18))
    for y in (18, h - 18):
        pen.line([(0, y), (w, y)], (226, 186, 96), 3)
    pen.line([(0, 24), (w, 24)], (120, 90, 40), 1.2)
    pen.line([(0, h - 24), (w, h - 24)], (120, 90, 40), 1.2)
    # Socket of the first-player mark.
    pen.circle(54, 84, 60, fill=(14, 10, 8, 220), outline=(226, 186, 96), width=3)
    # Panels behind the score and the money.
    pen.rrect((100, 40, 470, 128), 20, fill=(255, 255, 255, 20), outline=(226, 186, 96, 90), width=1.6)
    pen.rrect((560, 40, 1068, 128), 20, fill=(255, 255, 255, 20), outline=(226, 186, 96, 90), width=1.6)
    for x in (500, 515, 530):
        pen.poly(star_pts(x, 84, 7, 2.5, 4), fill=(226, 186, 96, 160))
    return pen.result()


def first_mark():
    w, h = 216, 108
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for k, (text, face, rim, ink) in enumerate(((("선"), (250, 200, 50), (255, 246, 200), (110, 40, 0)),
                                                ("후", (170, 176, 186), (240, 244, 250), (50, 56, 70)))):
        pen = Pen(108, 108, 3)
        pen.circle(54, 56, 48, fill=(0, 0, 0, 90))
        pen.circle(54, 53, 48, fill=mix(face, ink, 0.35), outline=ink, width=2.4)
        pen.circle(54, 53, 41, fill=face, outline=rim, width=2)
        pen.chord((20, 18, 88, 70), 180, 360, rgba((255, 255, 255), 70))
        pen.text((54, 55), text, 50, ink, stroke=1.5, stroke_fill=rim)
        out.alpha_composite(pen.result(), (k * 108, 0))
    return out


def num_box():
    out = Image.new("RGBA", (80, 40), (0, 0, 0, 0))
    pen = Pen(40, 40, 4)
    pen.circle(20, 20, 18.5, fill=(20, 20, 24, 235), outline=(255, 255, 255), width=2)
    out.alpha_composite(pen.result(), (0, 0))
    pen = Pen(40, 40, 4)
    pen.circle(20, 20, 18.5, fill=(255, 214, 40), outline=(140, 60, 0), width=2)
    pen.chord((6, 4, 34, 22), 180, 360, (255, 246, 190, 160))
    out.alpha_composite(pen.result(), (40, 0))
    return out


def build_all():
    """relative path under qvImage/game/ -> image (the card sheet is built elsewhere)."""
    return {
        "game_bg_1.jpg": background(1),
        "game_bg_2.jpg": background(2),
        "blind_turn.png": turn_highlight(),
        "game_profile.png": profile_bar(),
        "mark_first.png": first_mark(),
        "num_box.png": num_box(),
    }
