"""The main menu's two sheets: main.png (side scroll, start and ranking buttons, the five small
buttons, the information button) and set.png (options panel, attendance stamps, selectors)."""
import math

from menu_draw import (CINNABAR, CINNABAR_DARK, GOLD, GOLD_DARK, GREY, INK, INK_DEEP, JADE, JADE_DARK,
                       JADE_LIGHT, NAVY, OCHRE, PAPER, PLUM, WHITE, Canvas, band, blossom,
                       branch, corner_knots, frame_lines, in_cell, lozenge_row, mix, paper_box, rgba, seal)
import menu_layout as L


def _box(cell, inset=0):
    x, y, w, h = cell
    return (x + inset, y + inset, x + w - inset, y + h - inset)


def side_scroll(cv, cell):
    """A hanging scroll with a moonlit blossom branch and the game's name written downwards.
    The leftmost 58 pixels stay off screen, so the scroll sits in the visible part."""
    x0, y0, _, _ = cell
    sx0, sx1 = x0 + 90, x0 + 334
    cv.shadow((sx0, y0 + 30, sx1, y0 + 610), 6, blur=10, alpha=120, off=(6, 8))
    # silk mount and paper
    cv.rect((sx0, y0 + 26, sx1, y0 + 612), fill=rgba(JADE_DARK))
    cv.rect((sx0 + 6, y0 + 30, sx1 - 6, y0 + 608), outline=rgba(GOLD, 200), width=2)
    paper_box(cv, (sx0 + 22, y0 + 70, sx1 - 22, y0 + 570), PAPER, seed=51, fibres=60)
    band(cv, (sx0 + 22, y0 + 70, sx1 - 22, y0 + 80), colours=(CINNABAR, OCHRE, CINNABAR))
    band(cv, (sx0 + 22, y0 + 560, sx1 - 22, y0 + 570), colours=(CINNABAR, OCHRE, CINNABAR))
    # rods
    for ry in (y0 + 8, y0 + 612):
        cv.rrect((sx0 - 22, ry, sx1 + 22, ry + 24), 10, fill=rgba(mix(INK, (110, 70, 40), 0.6)))
        cv.rrect((sx0 - 30, ry + 2, sx0 - 14, ry + 22), 6, fill=rgba(GOLD))
        cv.rrect((sx1 + 14, ry + 2, sx1 + 30, ry + 22), 6, fill=rgba(GOLD))
    cx = (sx0 + sx1) / 2
    cv.line([(cx, y0), (cx - 40, y0 + 14)], fill=rgba(INK), width=3)
    cv.line([(cx, y0), (cx + 40, y0 + 14)], fill=rgba(INK), width=3)
    # painting: moon, branch, name
    cv.circle(cx + 40, y0 + 160, 62, fill=rgba(mix(OCHRE, PAPER, 0.55)))
    branch(cv, [(sx0 + 22, y0 + 300), (cx - 20, y0 + 250), (cx + 40, y0 + 200), (sx1 - 40, y0 + 120)], 12,
           mix(INK, (90, 60, 40), 0.4), seed=52, blossoms=7, petal=PLUM, r=17)
    cv.vtext(cx - 34, y0 + 330, "꽃놀이", 58, rgba(INK), step=64)
    cv.vtext(cx + 40, y0 + 360, "한판", 40, rgba(mix(INK, PAPER, 0.3)), step=46)
    seal(cv, (cx + 22, y0 + 480, cx + 74, y0 + 532), "맞", 30, r=6)


# The two big buttons are 800 wide and centred at x 720, so the screen's right edge (x 1080)
# falls 760 pixels into their cells: the last 40 columns are never seen. Each button is drawn
# whole on the visible part, its rounded right end a little short of the screen edge.
VISIBLE_W = 1080 - (720 - 800 // 2)
BUTTON_RIGHT = VISIBLE_W - 16


def _big_button_box(y0, h, top, bottom):
    return (14, y0 + top, BUTTON_RIGHT, y0 + h - bottom)


def start_button(cv, cell):
    x0, y0, w, h = cell
    box = _big_button_box(y0, h, 16, 18)
    cv.shadow(box, 44, blur=10, alpha=120, off=(0, 8))
    cv.gradient_box(box, mix(CINNABAR, OCHRE, 0.25), CINNABAR_DARK, r=44)
    frame_lines(cv, (box[0] + 8, box[1] + 8, box[2] - 8, box[3] - 8), 38, GOLD, widths=(4, 2), gap=6)
    lozenge_row(cv, x0 + 120, box[2] - 60, y0 + 44, 5, rgba(GOLD, 220))
    lozenge_row(cv, x0 + 120, box[2] - 60, y0 + h - 46, 5, rgba(GOLD, 220))
    # a fan of three plain cards
    fx, fy = x0 + 130, y0 + 140
    for k, ang in enumerate((-22, 0, 22)):
        _card_icon(cv, fx + k * 10 - 10, fy, ang, [PLUM, JADE_LIGHT, OCHRE][k])
    # the title in the space between the fan and the button's right end
    cv.text_shadow(((x0 + 222 + box[2] - 24) / 2, y0 + 134), "게임 시작", 104, rgba(WHITE),
                   shadow=rgba(CINNABAR_DARK, 220), off=5, stroke=3, stroke_fill=rgba(CINNABAR_DARK))


def _card_icon(cv, cx, cy, ang, accent):
    a = math.radians(ang)
    hw, hh = 34, 52
    pts = []
    for px, py in ((-hw, -hh), (hw, -hh), (hw, hh), (-hw, hh)):
        # rotate about the card's lower centre so the fan opens upwards
        qy = py - hh
        pts.append((cx + px * math.cos(a) - qy * math.sin(a), cy + hh + px * math.sin(a) + qy * math.cos(a)))
    cv.polygon(pts, fill=rgba(PAPER), outline=rgba(INK))
    mx = sum(p[0] for p in pts) / 4
    my = sum(p[1] for p in pts) / 4
    blossom(cv, mx, my, 20, accent, rot=a)


def rank_button(cv, cell):
    x0, y0, w, h = cell
    box = _big_button_box(y0, h, 12, 14)
    cv.shadow(box, 44, blur=10, alpha=120, off=(0, 8))
    cv.gradient_box(box, mix(JADE, JADE_LIGHT, 0.25), JADE_DARK, r=44)
    frame_lines(cv, (box[0] + 8, box[1] + 8, box[2] - 8, box[3] - 8), 38, GOLD, widths=(4, 2), gap=6)
    # trophy
    tx, ty = x0 + 150, y0 + 96
    cv.polygon([(tx - 34, ty - 40), (tx + 34, ty - 40), (tx + 22, ty + 6), (tx - 22, ty + 6)], fill=rgba(GOLD))
    cv.ellipse((tx - 34, ty - 48, tx + 34, ty - 32), fill=rgba(mix(GOLD, WHITE, 0.3)))
    cv.d.arc(Canvas._b((tx - 54, ty - 38, tx - 22, ty - 6)), 90, 270, fill=rgba(GOLD), width=8)
    cv.d.arc(Canvas._b((tx + 22, ty - 38, tx + 54, ty - 6)), 270, 90, fill=rgba(GOLD), width=8)
    cv.rect((tx - 6, ty + 4, tx + 6, ty + 22), fill=rgba(GOLD_DARK))
    cv.rrect((tx - 26, ty + 20, tx + 26, ty + 34), 4, fill=rgba(GOLD_DARK))
    cv.text_shadow(((x0 + 222 + box[2] - 24) / 2, y0 + 92), "월간 랭킹", 80, rgba(WHITE), shadow=rgba(JADE_DARK, 230), off=4,
                   stroke=3, stroke_fill=rgba(JADE_DARK))
    # the strip under this month's income: the screen writes it centred at (422, 84) from the
    # cell's bottom-left, and the longest amount ("이번달 수입 : -1000억1234만냥") is about 600
    # wide at its size, so the strip spans 422 +- 320 and stays inside the button
    cy = y0 + h - 84
    half = min(320, box[2] - 16 - 422)
    cv.rrect((x0 + 422 - half, cy - 34, x0 + 422 + half, cy + 34), 30, fill=rgba(INK_DEEP, 150),
             outline=rgba(GOLD, 140), width=2)


ICONS = ["podium", "medal", "book", "star", "share"]
SMALL_LABELS = ["순위", "업적", "기록", "평가", "공유"]
SMALL_COLOURS = [NAVY, CINNABAR_DARK, JADE_DARK, mix(OCHRE, CINNABAR_DARK, 0.45), mix(NAVY, JADE, 0.5)]


def _icon(cv, kind, cx, cy):
    c = rgba(GOLD)
    light = rgba(PAPER)
    if kind == "podium":
        cv.rrect((cx - 54, cy - 4, cx - 20, cy + 40), 4, fill=light)
        cv.rrect((cx - 17, cy - 26, cx + 17, cy + 40), 4, fill=c)
        cv.rrect((cx + 20, cy + 8, cx + 54, cy + 40), 4, fill=light)
        cv.text((cx, cy + 10), "1", 28, rgba(INK))
        _star(cv, cx, cy - 48, 16, c)
    elif kind == "medal":
        cv.polygon([(cx - 26, cy - 52), (cx - 8, cy - 52), (cx + 8, cy - 6), (cx - 10, cy - 6)], fill=rgba(CINNABAR))
        cv.polygon([(cx + 26, cy - 52), (cx + 8, cy - 52), (cx - 8, cy - 6), (cx + 10, cy - 6)], fill=rgba(JADE_LIGHT))
        cv.circle(cx, cy + 14, 32, fill=c, outline=rgba(GOLD_DARK), width=3)
        _star(cv, cx, cy + 14, 16, rgba(GOLD_DARK))
    elif kind == "book":
        cv.rrect((cx - 46, cy - 48, cx + 46, cy + 44), 6, fill=light)
        cv.rect((cx - 46, cy - 48, cx - 30, cy + 44), fill=rgba(CINNABAR))
        for k in range(4):
            cv.line([(cx - 18, cy - 26 + k * 20), (cx + 34, cy - 26 + k * 20)], fill=rgba(INK, 200), width=4)
    elif kind == "star":
        _star(cv, cx, cy, 48, c)
        _star(cv, cx, cy + 2, 22, rgba(mix(GOLD, WHITE, 0.45)))
    elif kind == "share":
        pts = [(cx + 30, cy - 32), (cx - 30, cy), (cx + 30, cy + 32)]
        cv.line([pts[0], pts[1], pts[2]], fill=light, width=7)
        for px, py in pts:
            cv.circle(px, py, 15, fill=c)


def _star(cv, cx, cy, r, fill):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    cv.polygon(pts, fill=fill)


def small_button(cv, cell, k):
    x0, y0, w, h = cell
    box = (x0 + 10, y0 + 8, x0 + w - 10, y0 + h - 12)
    cv.shadow(box, 30, blur=6, alpha=120, off=(0, 6))
    base = SMALL_COLOURS[k]
    cv.gradient_box(box, mix(base, WHITE, 0.18), mix(base, INK_DEEP, 0.35), r=30)
    cv.rrect(box, 30, outline=rgba(GOLD), width=4)
    cv.rrect((box[0] + 8, box[1] + 8, box[2] - 8, box[3] - 8), 24, outline=rgba(GOLD, 110), width=2)
    _icon(cv, ICONS[k], x0 + w / 2, y0 + 82)
    cv.text_shadow((x0 + w / 2, y0 + 158), SMALL_LABELS[k], 36, rgba(WHITE), off=2)


def info_button(cv, cell):
    x0, y0, w, h = cell
    cx, cy = x0 + w / 2, y0 + h / 2
    cv.shadow((cx - 56, cy - 56, cx + 56, cy + 56), 56, blur=5, alpha=110, off=(0, 4))
    cv.circle(cx, cy, 58, fill=rgba(JADE_DARK), outline=rgba(GOLD), width=4)
    cv.circle(cx, cy, 48, outline=rgba(GOLD, 120), width=2)
    cv.circle(cx, cy - 28, 7, fill=rgba(PAPER))
    cv.rrect((cx - 6, cy - 14, cx + 6, cy + 14), 4, fill=rgba(PAPER))
    cv.text((cx, cy + 32), "등급정보", 18, rgba(PAPER))


def main_sheet():
    cv = Canvas(*L.SIZES["main.png"])
    in_cell(cv, L.MAIN_SIDE, side_scroll)
    in_cell(cv, L.MAIN_START, start_button)
    in_cell(cv, L.MAIN_RANK, rank_button)
    for k, cell in enumerate(L.MAIN_SMALL):
        in_cell(cv, cell, small_button, k)
    in_cell(cv, L.MAIN_CORNER, info_button)
    return cv.final()


# ---- set.png ------------------------------------------------------------------------------

PANEL_H = 820


def _panel_y(y_up):
    """Panel coordinates (origin bottom-left) to sheet rows."""
    return PANEL_H - y_up


def _slot(cv, cx, cy, w, h, label, on, size=36):
    box = (cx - w / 2 + 5, cy - h / 2 + 6, cx + w / 2 - 5, cy + h / 2 - 6)
    r = min(30, (box[3] - box[1]) / 2)
    if on:
        cv.shadow(box, r, blur=4, alpha=120, off=(0, 3))
        cv.gradient_box(box, mix(CINNABAR, OCHRE, 0.3), CINNABAR_DARK, r=r)
        cv.rrect(box, r, outline=rgba(GOLD), width=4)
        cv.text_shadow((cx, cy - 1), label, size, rgba(WHITE), off=2)
    else:
        cv.rrect(box, r, fill=rgba(INK_DEEP, 200), outline=rgba(mix(GOLD_DARK, INK, 0.3)), width=2)
        cv.text((cx, cy - 1), label, size - 2, rgba(mix(PAPER, GREY, 0.45)))


def _option_rows(cv, on):
    """Draws all slots (unselected on the panel, or selected into the selector cells)."""
    rows = [(L.SPEED_AT, L.SET_SPEED, L.SPEED_LABELS), (L.SOUND_AT, L.SET_SOUND, L.SOUND_LABELS),
            (L.BG_AT, L.SET_BG, L.BG_LABELS)]
    for at, cells, labels in rows:
        for v, ((px, py), cell) in enumerate(zip(at, cells)):
            if on:
                in_cell(cv, cell, lambda c, b, lab: _slot(c, b[2] / 2, b[3] / 2, b[2], b[3], lab, True), labels[v])
            else:
                _slot(cv, px, _panel_y(py), cell[2], cell[3], labels[v], False)
    if not on:
        for v, ((px, py), cell) in enumerate(zip(L.AI_AT, L.SET_AI)):
            _slot(cv, px, _panel_y(py), cell[2], cell[3], L.AI_LABELS[v], False, size=30)


def set_ai_sheet():
    """The selected cells of the opponent row (its unselected slots are on the panel)."""
    cv = Canvas(*L.SIZES["set_ai.png"])
    for v, cell in enumerate(L.SET_AI):
        in_cell(cv, cell, lambda c, b, lab: _slot(c, b[2] / 2, b[3] / 2, b[2], b[3], lab, True, size=30),
                L.AI_LABELS[v])
    return cv.final()


def _stamp(cv, cell, d, on):
    x0, y0, w, h = cell
    box = (x0 + 8, y0 + 10, x0 + w - 8, y0 + h - 10)
    cv.shadow(box, 18, blur=4, alpha=100, off=(0, 4))
    if on:
        cv.gradient_box(box, mix(GOLD, WHITE, 0.45), mix(GOLD, OCHRE, 0.5), r=18)
        cv.rrect(box, 18, outline=rgba(CINNABAR), width=4)
    else:
        paper_box(cv, box, PAPER, seed=60 + d, r=18, fibres=8)
        cv.rrect(box, 18, outline=rgba(GOLD_DARK), width=3)
    cx = x0 + w / 2
    cv.text((cx, y0 + 40), "%d일차" % (d + 1), 26, rgba(INK))
    cv.line([(x0 + 26, y0 + 62), (x0 + w - 26, y0 + 62)], fill=rgba(GOLD_DARK, 160), width=2)
    cv.text((cx, y0 + 106), "x%d" % L.ATTEND_BONUS[d], 50, rgba(CINNABAR if not on else CINNABAR_DARK))
    cv.text((cx, y0 + 152), "배", 24, rgba(mix(INK, PAPER, 0.3)))
    if on:
        # today's stamp: a round red seal pressed over the tile
        sx, sy = x0 + w - 34, y0 + h - 40
        cv.circle(sx, sy, 30, fill=rgba(CINNABAR, 225))
        cv.circle(sx, sy, 25, outline=rgba(PAPER, 220), width=2)
        cv.text((sx, sy), "출석", 18, rgba(PAPER))


def set_sheet():
    cv = Canvas(*L.SIZES["set.png"])
    x0, y0, w, h = L.SET_PANEL
    box = (x0 + 10, y0 + 10, x0 + w - 10, y0 + h - 10)
    cv.shadow(box, 40, blur=10, alpha=140, off=(0, 8))
    cv.gradient_box(box, mix(NAVY, INK, 0.2), INK_DEEP, r=40)
    frame_lines(cv, box, 40, GOLD, widths=(5, 2), gap=8)
    corner_knots(cv, box, GOLD, size=10, inset=30)
    band(cv, (box[0] + 60, box[1] + 20, box[2] - 60, box[1] + 30))
    cv.text_shadow((540, 62), "출석 보너스", 44, rgba(GOLD), off=2)
    cv.text((540, 108), "날마다 출석하면 이긴 판의 수입이 최대 10배!", 26, rgba(mix(PAPER, GREY, 0.2)))
    # under the stamps: a recessed tray
    cv.rrect((28, _panel_y(594) - 100, 1052, _panel_y(594) + 100), 22, fill=rgba(INK_DEEP, 200))
    for d, (px, py) in enumerate(L.STAMP_AT):
        # the screen draws the stamp cells here; the panel keeps a faint outline of each place
        cv.rrect((px - 64, _panel_y(py) - 86, px + 64, _panel_y(py) + 86), 18, outline=rgba(GOLD_DARK, 90), width=2)
    # (the opponent row stands where a rule divided the stamps from the options)
    for label, py in (("게임 속도", L.SPEED_AT[0][1]), ("사운드", L.SOUND_AT[0][1]), ("배경", L.BG_AT[0][1])):
        cv.text((148, _panel_y(py)), label, 38, rgba(GOLD))
    cv.text((148, _panel_y(L.AI_AT[0][1])), "상대", 34, rgba(GOLD))
    _option_rows(cv, on=False)
    lozenge_row(cv, 120, 960, _panel_y(54), 5, rgba(GOLD_DARK, 200))
    # cells below the panel
    for d, cell in enumerate(L.SET_STAMP):
        in_cell(cv, cell, _stamp, d, False)
    for d, cell in enumerate(L.SET_STAMP_ON):
        in_cell(cv, cell, _stamp, d, True)
    _option_rows(cv, on=True)
    return cv.final()
