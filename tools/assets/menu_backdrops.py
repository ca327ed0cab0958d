"""Full-screen pictures: the intro with the title, and the menu backgrounds by day and night."""
import numpy as np

from menu_draw import (CINNABAR, CINNABAR_DARK, GOLD, INK, JADE, JADE_DARK, JADE_LIGHT, OCHRE, PAPER, PLUM,
                       PLUM_LIGHT, WHITE, Canvas, blossom, branch, cloud, hills, mix, paper_box, rgba)

W, H = 1080, 1920


def _sky(cv, top, bottom):
    cv.gradient_box((0, 0, W, H), top, bottom)


def _mist(cv, y, h, colour, alpha):
    """A band of mist, clear at its edges and densest in the middle."""
    cv.gradient_box((0, y, W, y + h / 2), colour, colour, fade=(0, alpha))
    cv.gradient_box((0, y + h / 2, W, y + h), colour, colour, fade=(alpha, 0))


def intro():
    cv = Canvas(W, H)
    paper_box(cv, (0, 0, W, H), PAPER, seed=7, fibres=500)
    # the sun behind the title
    cv.circle(540, 600, 330, fill=rgba(CINNABAR, 36))
    cv.circle(540, 600, 290, fill=rgba(CINNABAR, 50))
    for k, (cx, cy, w) in enumerate([(150, 420, 220), (930, 250, 200), (930, 1210, 190)]):
        cloud(cv, cx, cy, w, fill=rgba(WHITE, 150), outline=rgba(JADE_LIGHT, 160), width=3)
    # far and near hills in washed ink
    hills(cv, (0, 1180, W, 1600), mix(JADE_LIGHT, PAPER, 0.45), seed=11, amp=0.6, peaks=4)
    hills(cv, (0, 1330, W, 1760), mix(JADE, PAPER, 0.35), seed=12, amp=0.55, peaks=3)
    _mist(cv, 1480, 200, PAPER, 170)
    hills(cv, (0, 1560, W, H), mix(JADE_DARK, INK, 0.2), seed=13, amp=0.5, peaks=3)
    # blossoming branches from the corners
    branch(cv, [(-20, 120), (150, 190), (300, 170), (430, 260)], 22, mix(INK, (90, 60, 40), 0.5), seed=21,
           blossoms=11, petal=PLUM, r=26)
    branch(cv, [(1100, 1330), (960, 1290), (860, 1320), (760, 1270)], 18, mix(INK, (90, 60, 40), 0.5), seed=22,
           blossoms=8, petal=PLUM_LIGHT, r=22)
    # the title: the seal disc with the game's Korean name, then its full name
    cv.shadow((300, 360, 780, 840), 240, blur=18, alpha=90, off=(0, 14))
    cv.circle(540, 600, 240, fill=rgba(CINNABAR))
    cv.circle(540, 600, 222, outline=rgba(GOLD), width=5)
    cv.circle(540, 600, 206, outline=rgba(GOLD, 160), width=2)
    cv.text_shadow((540, 585), "맞고", 190, rgba(PAPER), shadow=rgba(CINNABAR_DARK), off=6)
    blossom(cv, 720, 420, 40, PLUM_LIGHT, rot=0.3)
    blossom(cv, 370, 790, 30, PLUM_LIGHT, rot=0.9)
    cv.text_shadow((540, 960), "Petalfold Matgo", 96, rgba(INK), shadow=(0, 0, 0, 50), off=4)
    cv.line([(250, 1030), (830, 1030)], fill=rgba(GOLD), width=4)
    cv.text((540, 1082), "둘이서 즐기는 고스톱", 48, rgba(JADE_DARK))
    return cv.final().convert("RGB")


def _stars(cv, seed, n):
    rng = np.random.default_rng(seed)
    for _ in range(n):
        x, y = rng.uniform(0, W), rng.uniform(0, 1100)
        r = rng.uniform(1.0, 3.2)
        cv.circle(x, y, r, fill=(255, 250, 220, int(rng.uniform(120, 255))))


def menu_day():
    cv = Canvas(W, H)
    _sky(cv, (170, 212, 222), (246, 236, 214))
    cv.circle(600, 150, 150, fill=rgba(OCHRE, 40))
    cv.circle(600, 150, 120, fill=rgba(OCHRE, 50))
    cv.circle(600, 150, 96, fill=rgba(mix(CINNABAR, OCHRE, 0.55), 235))
    for cx, cy, w in [(420, 300, 300), (840, 520, 260), (200, 860, 280), (760, 980, 320)]:
        cloud(cv, cx, cy, w, fill=rgba(WHITE, 190), outline=rgba(JADE_LIGHT, 200), width=3)
    hills(cv, (0, 620, W, 1100), mix(JADE_LIGHT, PAPER, 0.3), seed=31, amp=0.6, peaks=4)
    hills(cv, (0, 800, W, 1300), mix(JADE, JADE_LIGHT, 0.4), seed=32, amp=0.5, peaks=3)
    _mist(cv, 1000, 240, PAPER, 150)
    hills(cv, (0, 1100, W, 1560), JADE, seed=33, amp=0.5, peaks=3)
    hills(cv, (0, 1380, W, H), JADE_DARK, seed=34, amp=0.4, peaks=4)
    branch(cv, [(1100, 1640), (960, 1600), (880, 1660), (760, 1620)], 18, mix(INK, (90, 60, 40), 0.5), seed=35,
           blossoms=7, petal=PLUM_LIGHT, r=22)
    return cv.final().convert("RGB")


def menu_night():
    cv = Canvas(W, H)
    _sky(cv, (14, 20, 44), (48, 62, 104))
    _stars(cv, 41, 160)
    cv.circle(640, 170, 170, fill=(255, 240, 190, 30))
    cv.circle(640, 170, 130, fill=(255, 240, 190, 40))
    cv.circle(640, 170, 96, fill=(250, 236, 190, 255))
    cv.circle(670, 150, 18, fill=(230, 214, 170, 255))
    cv.circle(615, 196, 12, fill=(232, 218, 176, 255))
    for cx, cy, w in [(380, 330, 300), (860, 560, 260), (220, 900, 280)]:
        cloud(cv, cx, cy, w, fill=(70, 86, 130, 150), outline=(120, 136, 180, 170), width=3)
    hills(cv, (0, 640, W, 1100), (58, 72, 116), seed=31, amp=0.6, peaks=4)
    hills(cv, (0, 820, W, 1300), (40, 54, 92), seed=32, amp=0.5, peaks=3)
    _mist(cv, 1020, 240, (70, 84, 126), 120)
    hills(cv, (0, 1100, W, 1560), (28, 40, 70), seed=33, amp=0.5, peaks=3)
    hills(cv, (0, 1380, W, H), (18, 26, 48), seed=34, amp=0.4, peaks=4)
    branch(cv, [(1100, 1640), (960, 1600), (880, 1660), (760, 1620)], 18, (12, 14, 22), seed=35,
           blossoms=7, petal=mix(PLUM_LIGHT, (120, 130, 170), 0.35), r=22)
    return cv.final().convert("RGB")
