"""The card sheet: 48 month faces, the three bonus cards, the bomb filler face, the
hand-card marks, the card back and the shadow, on a 10 x 6 grid of 196 x 288 cells."""

import math

from PIL import Image, ImageChops, ImageFilter

import game_motifs as mo
from game_draw import Pen, ellipse_pts, leaf_pts, mix, rgba, star_pts
from game_plants import MONTH_TINT, PLANTS, SKIES

CELL_W, CELL_H = 196, 288
SHEET_W, SHEET_H = CELL_W * 10, CELL_H * 6

KWANG, TEN, LINE, PI = 0, 1, 2, 3

# (type, value) per face, in face order: four faces per month, then the bonus cards.
CATALOGUE = [
    (KWANG, 0), (LINE, 1), (PI, 1), (PI, 1),
    (TEN, 1), (LINE, 1), (PI, 1), (PI, 1),
    (KWANG, 0), (LINE, 1), (PI, 1), (PI, 1),
    (TEN, 1), (LINE, 3), (PI, 1), (PI, 1),
    (TEN, 0), (LINE, 3), (PI, 1), (PI, 1),
    (TEN, 0), (LINE, 2), (PI, 1), (PI, 1),
    (TEN, 0), (LINE, 3), (PI, 1), (PI, 1),
    (KWANG, 0), (TEN, 1), (PI, 1), (PI, 1),
    (TEN, 2), (LINE, 2), (PI, 1), (PI, 1),
    (TEN, 0), (LINE, 2), (PI, 1), (PI, 1),
    (KWANG, 0), (PI, 2), (PI, 1), (PI, 1),
    (KWANG, 1), (TEN, 0), (LINE, 0), (PI, 2),
    (PI, 2), (PI, 2), (PI, 3),
]

BORDER = (142, 20, 32)
BORDER_DARK = (96, 10, 20)
GOLD = (222, 178, 82)
CREAM = (251, 245, 230)
INK = (43, 33, 30)

# Sky pieces drawn behind a bright's plant, and animals drawn over their plant.
BRIGHT_SKY = {0: mo.sun, 8: mo.lantern, 28: mo.full_moon, 40: mo.phoenix, 44: mo.umbrella}
# The phoenix perches in front of its tree rather than behind it.
BRIGHT_FRONT = {40}
ANIMALS = {
    4: lambda p: mo.songbird(p, 104, 178, 1.1),
    12: lambda p: mo.flying_bird(p, 84, 200, 1.1),
    16: mo.bridge,
    20: lambda p: (mo.butterfly(p, 60, 84, 1.1, (236, 120, 40), (250, 200, 60), -15),
                   mo.butterfly(p, 150, 64, 0.9, (90, 120, 210), (170, 200, 250), 20)),
    24: mo.boar,
    29: mo.geese,
    32: mo.cup,
    36: mo.deer,
    45: mo.swallow,
}
RIBBONS = {
    LINE: {1: (mo.RIBBON_RED, "홍단"), 2: (mo.RIBBON_BLUE, "청단"), 3: (mo.RIBBON_RED, "초단"),
           0: (mo.RIBBON_RED, "")},
}


def cell_of_pic(pic):
    if pic < 48:
        return (pic % 8) * CELL_W, (pic // 8) * CELL_H
    return 1568, (pic - 48) * CELL_H


def _panel_mask(pen, inset, radius):
    m = Pen(pen.w, pen.h, pen.ss, bg=(0, 0, 0, 0))
    m.rrect((inset, inset, pen.w - inset, pen.h - inset), radius, fill=(255, 255, 255))
    return m.img.getchannel("A")


def _card_base(pen, border=BORDER, line=GOLD, tint=None):
    pen.rrect((0, 0, CELL_W, CELL_H), 16, fill=border)
    pen.rrect((3, 3, CELL_W - 3, CELL_H - 3), 13, outline=line, width=1.6)
    pen.rrect((7, 7, CELL_W - 7, CELL_H - 7), 10, fill=CREAM)
    if tint is not None:
        wash = pen.sub()
        for i in range(24):
            y0 = 7 + i * (CELL_H - 14) / 24
            t = (i / 23) ** 1.4
            wash.rect((7, y0, CELL_W - 7, y0 + (CELL_H - 14) / 24 + 1), mix(CREAM, tint, t))
        pen.paste(wash.img, _panel_mask(pen, 7, 10))


def _month_badge(pen, month):
    pen.circle(31, 31, 21, fill=INK, outline=CREAM, width=2)
    pen.circle(31, 31, 23.5, outline=BORDER_DARK, width=1.2)
    s = str(month)
    pen.text((31, 32.5), s, 30 if month < 10 else 24, (255, 236, 190))


def _bright_seal(pen):
    pen.circle(165, 31, 23, fill=(214, 28, 40), outline=(255, 214, 110), width=2.6)
    pen.text((165, 32), "光", 29, (255, 240, 170), hanja=True, stroke=0.8, stroke_fill=(120, 10, 20))


def _pill(pen, text, fill, fg=(255, 255, 255), y=264, size=17):
    from game_draw import font
    w = font(size * pen.ss).getlength(text) / pen.ss + 18
    pen.rrect((CELL_W / 2 - w / 2, y - 12, CELL_W / 2 + w / 2, y + 12), 12, fill=fill,
              outline=(255, 246, 220), width=1.6)
    pen.text((CELL_W / 2, y + 0.5), text, size, fg)


def month_face(pic):
    month = pic // 4
    kind, value = CATALOGUE[pic]
    pen = Pen(CELL_W, CELL_H)
    # Double junk is worth two: its face is washed in gold so it stands out in a pile.
    double = kind == PI and value == 2
    _card_base(pen, tint=(244, 200, 110) if double else MONTH_TINT[month])
    art = pen.sub()
    rich = kind != PI
    if month in SKIES:
        SKIES[month](art)
    if kind == KWANG and pic not in BRIGHT_FRONT:
        BRIGHT_SKY[pic](art)
    PLANTS[month](art, rich)
    if pic in BRIGHT_FRONT:
        BRIGHT_SKY[pic](art)
    if kind == TEN:
        ANIMALS[pic](art)
    if kind == LINE:
        colors, text = RIBBONS[LINE][value]
        mo.ribbon(art, colors, text)
    if kind == KWANG and pic == 44:
        # The rain bright keeps its rain in front of the umbrella.
        for i in range(8):
            x = 30 + (i * 53) % 150
            y = 150 + (i * 37) % 100
            art.line([(x, y), (x - 8, y + 22)], (80, 100, 140), 1.3)
    img = art.img
    if kind == PI and pic % 4 == 3 and value == 1:
        # The second junk face of a month mirrors the first so the two tell apart.
        img = img.transpose(Image.FLIP_LEFT_RIGHT)
    pen.paste(img, _panel_mask(pen, 7, 10))
    _month_badge(pen, month + 1)
    if kind == KWANG:
        _bright_seal(pen)
        _pill(pen, "비광" if value == 1 else "광", (196, 130, 20))
    elif kind == TEN:
        _pill(pen, "열끗", (46, 120, 70))
    elif kind == LINE:
        _pill(pen, "띠", (40, 70, 130) if value == 2 else (150, 30, 40))
    elif kind == PI and value == 2:
        _pill(pen, "쌍피", (196, 30, 44))
        pen.circle(165, 31, 19, fill=(196, 30, 44), outline=(255, 226, 140), width=2.2)
        pen.text((165, 32), "2", 26, (255, 240, 200))
    else:
        # single junk: every face names its kind, so a pile reads at a glance
        _pill(pen, "피", (110, 96, 84))
    return pen.result()


def bonus_face(pic):
    value = CATALOGUE[pic][1]
    pen = Pen(CELL_W, CELL_H)
    tint = [(250, 222, 150), (214, 236, 206), (246, 206, 214)][pic - 48]
    _card_base(pen, border=(176, 124, 30), line=(255, 236, 170), tint=tint)
    art = pen.sub()
    for i in range(24):
        a = math.radians(i * 15)
        r0, r1 = 36, 150
        art.poly([(98 + math.cos(a - 0.05) * r0, 136 + math.sin(a - 0.05) * r0),
                  (98 + math.cos(a) * r1, 136 + math.sin(a) * r1),
                  (98 + math.cos(a + 0.05) * r0, 136 + math.sin(a + 0.05) * r0)],
                 fill=(255, 255, 255, 110))
    for x, y in ((40, 226), (156, 226), (40, 80), (156, 80)):
        art.poly(star_pts(x, y, 12, 5, 5), fill=(236, 170, 30), outline=INK, width=0.8)
    pen.paste(art.img, _panel_mask(pen, 7, 10))
    pen.text((98, 40), "보너스", 24, (150, 20, 30), stroke=2, stroke_fill=(255, 246, 220))
    pen.circle(98, 136, 50, fill=(200, 30, 44), outline=(255, 214, 110), width=4)
    pen.circle(98, 136, 42, outline=(255, 236, 170), width=1.2)
    pen.text((98, 140), str(value), 66, (255, 240, 170), stroke=2, stroke_fill=(120, 10, 20))
    _pill(pen, "쌍피" if value == 2 else "쓰리피", (196, 30, 44), y=214, size=22)
    # Twin bonus faces differ by the emblem in the top corner.
    if pic == 48:
        pen.poly(star_pts(98, 264, 10, 4.5, 5), fill=(200, 30, 44))
    elif pic == 49:
        pen.circle(98, 264, 7, fill=(46, 120, 70))
    else:
        for dx in (-16, 0, 16):
            pen.poly(star_pts(98 + dx, 264, 8, 3.5, 5), fill=(200, 30, 44))
    return pen.result()


def filler_face():
    pen = Pen(CELL_W, CELL_H)
    _card_base(pen, border=(110, 104, 100), line=(200, 196, 186), tint=(226, 222, 214))
    # A looping arrow: playing this card only flips the draw pile.
    pen.arc((48, 94, 148, 194), 200, 500, (120, 112, 104), 12)
    pen.poly([(136, 98), (162, 126), (128, 132)], fill=(120, 112, 104))
    pen.text((98, 146), "패", 34, (120, 112, 104))
    _pill(pen, "뒤집기", (120, 112, 104), y=238, size=20)
    return pen.result()


def card_back():
    pen = Pen(CELL_W, CELL_H)
    pen.rrect((0, 0, CELL_W, CELL_H), 16, fill=(120, 14, 26))
    pen.rrect((3, 3, CELL_W - 3, CELL_H - 3), 13, outline=GOLD, width=1.6)
    pen.rrect((9, 9, CELL_W - 9, CELL_H - 9), 9, fill=(164, 24, 38))
    lat = pen.sub()
    for k in range(-20, 30):
        x = k * 16
        lat.line([(x, 0), (x + 288 * 0.6, 288)], (128, 14, 28), 2)
        lat.line([(x, 288), (x + 288 * 0.6, 0)], (128, 14, 28), 2)
    for k in range(-4, 16):
        for j in range(0, 20):
            cx, cy = k * 16 + (j % 2) * 8, j * 16 - 2
            lat.circle(cx, cy, 1.6, fill=(214, 120, 80))
    pen.paste(lat.img, _panel_mask(pen, 9, 9))
    pen.rrect((16, 16, CELL_W - 16, CELL_H - 16), 6, outline=(222, 178, 82, 200), width=1.4)
    # The folded-petal emblem.
    cx, cy = 98, 144
    pen.circle(cx, cy, 56, fill=(120, 14, 26), outline=GOLD, width=2.4)
    for i in range(8):
        a = math.radians(i * 45)
        tip = (cx + math.cos(a) * 48, cy + math.sin(a) * 48)
        pen.poly(leaf_pts(cx, cy, tip[0], tip[1], 28), fill=(250, 236, 200) if i % 2 else GOLD,
                 outline=(96, 10, 20), width=1.0)
    pen.circle(cx, cy, 12, fill=(214, 28, 40), outline=GOLD, width=2)
    for x, y in ((30, 30), (166, 30), (30, 258), (166, 258)):
        pen.poly(star_pts(x, y, 9, 3.5, 4, deg=-90), fill=GOLD)
    return pen.result()


def shadow_cell():
    img = Image.new("L", (CELL_W, CELL_H), 0)
    pen = Pen(CELL_W, CELL_H, 1)
    pen.rrect((9, 9, CELL_W - 9, CELL_H - 9), 14, fill=(255, 255, 255))
    a = pen.img.getchannel("A").point(lambda v: v * 190 // 255).filter(ImageFilter.GaussianBlur(5))
    img = Image.new("RGBA", (CELL_W, CELL_H), (12, 8, 6, 0))
    img.putalpha(a)
    return img


def match_mark(color):
    """A glowing frame laid over a hand card; the card shows through the middle."""
    pen = Pen(CELL_W, CELL_H)
    pen.rrect((4, 4, CELL_W - 4, CELL_H - 4), 15, outline=color, width=7)
    pen.rrect((1, 1, CELL_W - 1, CELL_H - 1), 17, outline=(255, 255, 255, 200), width=1.6)
    sharp = pen.result()
    glow_pen = Pen(CELL_W, CELL_H, 1)
    glow_pen.rrect((6, 6, CELL_W - 6, CELL_H - 6), 14, outline=color, width=10)
    glow = glow_pen.img.filter(ImageFilter.GaussianBlur(6))
    out = Image.new("RGBA", (CELL_W, CELL_H), (0, 0, 0, 0))
    out.alpha_composite(glow)
    out.alpha_composite(sharp)
    return out


def match_mark_last(color):
    out = match_mark(color)
    pen = Pen(CELL_W, CELL_H)
    for x, y in ((20, 20), (176, 20), (20, 268), (176, 268)):
        pen.poly(star_pts(x, y, 14, 5, 4), fill=(255, 255, 255), outline=color, width=1.4)
    out.alpha_composite(pen.result())
    return out


def bomb_mark():
    pen = Pen(CELL_W, CELL_H)
    cx, cy = 98, 152
    pen.circle(cx, cy, 42, fill=(36, 32, 40), outline=(250, 236, 200), width=3)
    pen.circle(cx - 14, cy - 14, 12, fill=(110, 104, 120))
    pen.rrect((cx + 14, cy - 50, cx + 34, cy - 30), 4, fill=(90, 84, 96), outline=(250, 236, 200), width=2,)
    pen.line([(cx + 26, cy - 48), (cx + 40, cy - 70), (cx + 54, cy - 74)], (200, 150, 90), 3)
    pen.poly(star_pts(cx + 58, cy - 78, 18, 6, 8), fill=(255, 210, 40), outline=(230, 60, 20), width=1.5)
    pen.text((cx, cy + 8), "폭탄", 26, (255, 236, 120), stroke=2, stroke_fill=(36, 32, 40))
    return pen.result()


def shake_mark():
    pen = Pen(CELL_W, CELL_H)
    cx, cy = 98, 150
    for side in (-1, 1):
        for k in (0, 1):
            r = 52 + k * 12
            pen.arc((cx - r, cy - r, cx + r, cy + r), (200 if side < 0 else -20) - 20,
                    (200 if side < 0 else -20) + 20, (255, 220, 80), 3)
    bell = [(cx - 36, cy + 26), (cx - 30, cy - 10)] + \
        [(cx + math.cos(math.radians(a)) * 28, cy - 14 + math.sin(math.radians(a)) * 30)
         for a in range(180, 361, 15)] + [(cx + 30, cy - 10), (cx + 36, cy + 26)]
    pen.poly(bell, fill=(240, 180, 30), outline=(110, 60, 10), width=2.4)
    pen.rrect((cx - 42, cy + 22, cx + 42, cy + 32), 5, fill=(200, 130, 20), outline=(110, 60, 10), width=2)
    pen.circle(cx, cy + 38, 8, fill=(200, 130, 20), outline=(110, 60, 10), width=2)
    pen.circle(cx, cy - 46, 6, fill=(240, 180, 30), outline=(110, 60, 10), width=2)
    pen.text((cx, cy + 2), "흔들", 22, (120, 30, 10))
    return pen.result()


def build_sheet():
    sheet = Image.new("RGBA", (SHEET_W, SHEET_H), (0, 0, 0, 0))
    for pic in range(48):
        sheet.paste(month_face(pic), cell_of_pic(pic))
    for pic in range(48, 51):
        sheet.paste(bonus_face(pic), cell_of_pic(pic))
    sheet.paste(filler_face(), (1568, 864))
    sheet.paste(bomb_mark(), (1568, 1152))
    sheet.paste(card_back(), (1568, 1440))
    sheet.paste(shadow_cell(), (1764, 0))
    sheet.paste(match_mark_last((90, 230, 255)), (1764, 288))
    sheet.paste(match_mark((255, 214, 40)), (1764, 576))
    sheet.paste(shake_mark(), (1764, 864))
    return sheet
