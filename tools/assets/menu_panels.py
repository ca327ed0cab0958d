"""Popup and panel pictures: the privacy button, the rating notice, the records and ranking
panels with their titles and close button, the year buttons, the month sheet, the two popup
backgrounds (as halves), the toast and the advertisement mark."""
import math

from menu_draw import (CINNABAR, CINNABAR_DARK, GOLD, GOLD_DARK, GREY, GREY_DARK, INK, INK_DEEP, JADE,
                       JADE_DARK, JADE_LIGHT, NAVY, OCHRE, PAPER, PAPER_DARK, PLUM, PLUM_LIGHT, WHITE, Canvas, band,
                       blossom, branch, cloud, corner_knots, frame_lines, in_cell, lozenge_row, mix, paper_box, rgba)
import menu_layout as L

BOARD_TOP = mix(NAVY, INK, 0.15)
BOARD_BOTTOM = INK_DEEP


def privacy_button():
    cv = Canvas(*L.SIZES["btn_privacy.png"])
    box = (6, 6, 380, 100)
    cv.shadow(box, 46, blur=4, alpha=90, off=(0, 3))
    cv.gradient_box(box, mix(NAVY, WHITE, 0.1), INK_DEEP, r=46)
    cv.rrect(box, 46, outline=rgba(GOLD), width=3)
    cv.text((193, 52), "개인정보처리방침", 36, rgba(PAPER))
    return cv.final()


def chart():
    """The rating information picture: an honest notice that the game carries no rating."""
    w, h = L.SIZES["chart.png"]
    cv = Canvas(w, h)
    box = (6, 6, w - 6, h - 6)
    paper_box(cv, box, PAPER, seed=71, r=26, fibres=80)
    cv.rrect(box, 26, outline=rgba(INK), width=4)
    cv.rrect((18, 18, w - 18, h - 18), 18, outline=rgba(INK, 120), width=2)
    cv.rrect((18, 18, w - 18, 104), 18, fill=rgba(INK))
    cv.rect((18, 80, w - 18, 104), fill=rgba(INK))
    cv.text((w / 2, 60), "등급분류정보", 46, rgba(PAPER))
    rows = [("게임명", "Petalfold Matgo"),
            ("등급", "등급분류를 받지 않은 빌드"),
            ("게임머니", "현금·경품으로 바꿀 수 없음")]
    y = 148
    for k, (label, value) in enumerate(rows):
        cv.rect((34, y - 30, 210, y + 30), fill=rgba(mix(PAPER_DARK, INK, 0.08)))
        cv.text((122, y), label, 30, rgba(INK))
        cv.text((236, y), value, 32, rgba(INK), anchor="lm")
        cv.line([(34, y + 34), (w - 34, y + 34)], fill=rgba(INK, 90), width=2)
        y += 70
    cv.text((w / 2, 370), "이 정보는 공식 등급 표시가 아닙니다.", 26, rgba(CINNABAR_DARK))
    cv.text((w / 2, 404), "화면을 누르면 닫힙니다", 22, rgba(mix(INK, PAPER, 0.4)))
    return cv.final()


def _board(cv, box, r=44):
    cv.shadow(box, r, blur=12, alpha=150, off=(0, 10))
    cv.gradient_box(box, BOARD_TOP, BOARD_BOTTOM, r=r)
    frame_lines(cv, box, r, GOLD, widths=(6, 2), gap=9)
    corner_knots(cv, box, GOLD, size=11, inset=32)


def _inset(cv, box, r=20):
    cv.rrect(box, r, fill=rgba(INK_DEEP, 210), outline=rgba(GOLD_DARK, 150), width=2)


PANEL_H = 1668


def _up(y):
    """Panel coordinates (origin bottom-left) to picture rows."""
    return PANEL_H - y


def _stripes(cv, x0, x1, ys, h=34):
    for k, y in enumerate(ys):
        if k % 2 == 0:
            cv.rect((x0, _up(y) - h / 2, x1, _up(y) + h / 2), fill=(255, 255, 255, 16))


def _left_column(cv, with_branch):
    # the column under the title banner and above the close button
    cv.rrect((30, 520, 236, 1360), 26, fill=rgba(INK_DEEP, 150), outline=rgba(GOLD_DARK, 110), width=2)
    if with_branch:
        branch(cv, [(60, 1340), (110, 1120), (90, 900), (150, 700), (120, 560)], 12, mix(INK, (120, 90, 60), 0.3),
               seed=81, blossoms=9, petal=PLUM_LIGHT, r=20)
        cv.circle(170, 640, 44, fill=rgba(mix(OCHRE, PAPER, 0.4), 120))


def record_panel():
    w, h = L.SIZES["statistics_pop_back.png"]
    cv = Canvas(w, h)
    _board(cv, (8, 8, w - 8, h - 8))
    band(cv, (300, 26, 1000, 36))
    _left_column(cv, with_branch=True)
    # header: level, this month's income, money held
    _inset(cv, (268, _up(1558) - 34, 1058, _up(1466) + 32))
    _stripes(cv, 282, 1044, [1558, 1512, 1466], 40)
    # money records
    _inset(cv, (268, _up(1356) - 32, 1058, _up(1248) + 30))
    _stripes(cv, 282, 1044, [1356, 1320, 1284, 1248])
    # games
    ys = [1164 - 36 * i for i in range(8)]
    _inset(cv, (268, _up(ys[0]) - 32, 1058, _up(ys[-1]) + 30))
    _stripes(cv, 282, 1044, ys)
    # events
    ys = [832 - 36 * i for i in range(22)]
    _inset(cv, (268, _up(ys[0]) - 32, 1058, _up(ys[-1]) + 30))
    _stripes(cv, 282, 1044, ys)
    for y in (_up(1466) + 54, _up(1248) + 52, _up(ys[0]) - 52):
        lozenge_row(cv, 420, 900, y, 4, rgba(GOLD_DARK, 180))
    return cv.final()


def rank_panel():
    w, h = L.SIZES["rank_pop_back.png"]
    cv = Canvas(w, h)
    _board(cv, (8, 8, w - 8, h - 8))
    band(cv, (300, 26, 1000, 36))
    # the year buttons stand at screen y 518..1310, panel rows below
    cv.rrect((24, _up(1310 - 124) - 14, 244, _up(518 - 124) + 14), 24, fill=rgba(INK_DEEP, 160),
             outline=rgba(GOLD_DARK, 110), width=2)
    _inset(cv, (268, _up(1568) - 36, 1058, _up(1484) + 32))
    # one band behind the income line, its label (1558) and its value (1568)
    # both well inside it
    _stripes(cv, 282, 1044, [1563, 1484], 64)
    top = 1380 + 8  # first month row's upper edge (row centre 1308, half height 52) plus margin
    bottom = 1380 - 104 * 11 - 72 - 52 - 8
    _inset(cv, (268, _up(top) - 10, 1058, _up(bottom) + 10))
    lozenge_row(cv, 420, 900, _up(1484) + 56, 4, rgba(GOLD_DARK, 180))
    return cv.final()


def _title_banner(cv, cell, text, colour):
    x0, y0, w, h = cell
    cx = x0 + w / 2
    top, bottom = y0 + 36, y0 + h - 60
    cv.shadow((x0 + 40, top, x0 + w - 40, bottom), 10, blur=8, alpha=130, off=(4, 8))
    # hanging cord and rod
    cv.line([(cx, y0 + 2), (cx - 70, y0 + 30)], fill=rgba(GOLD_DARK), width=4)
    cv.line([(cx, y0 + 2), (cx + 70, y0 + 30)], fill=rgba(GOLD_DARK), width=4)
    cv.rrect((x0 + 24, y0 + 24, x0 + w - 24, y0 + 46), 10, fill=rgba(mix(INK, (110, 70, 40), 0.6)))
    # the banner with a swallow-tail end
    pts = [(x0 + 46, top + 10), (x0 + w - 46, top + 10), (x0 + w - 46, bottom), (cx, bottom - 46),
           (x0 + 46, bottom)]
    cv.polygon(pts, fill=rgba(colour))
    inner = [(x0 + 58, top + 22), (x0 + w - 58, top + 22), (x0 + w - 58, bottom - 14), (cx, bottom - 56),
             (x0 + 58, bottom - 14)]
    cv.polygon(inner, outline=rgba(GOLD))
    band(cv, (x0 + 46, top + 10, x0 + w - 46, top + 26), colours=(GOLD, WHITE, GOLD))
    size, step = (54, 64) if len(text) > 3 else (64, 80)
    cv.vtext(cx, top + 44, text, size, rgba(WHITE), step=step, stroke=2, stroke_fill=rgba(mix(colour, INK, 0.5)))
    # tassel
    cv.line([(cx, bottom - 46), (cx, y0 + h - 20)], fill=rgba(GOLD), width=4)
    cv.polygon([(cx - 10, y0 + h - 28), (cx + 10, y0 + h - 28), (cx + 14, y0 + h - 2), (cx - 14, y0 + h - 2)],
               fill=rgba(GOLD))


def title_sheet():
    cv = Canvas(*L.SIZES["pop_title.png"])
    in_cell(cv, L.TITLE_RANK, _title_banner, "월간랭킹", JADE_DARK)
    in_cell(cv, L.TITLE_RECORD, _title_banner, "나의기록", CINNABAR)
    in_cell(cv, L.CLOSE, _close_button)
    return cv.final()


def _close_button(cv, cell):
    x0, y0, w, h = cell
    cx, cy = x0 + w / 2, y0 + h / 2
    cv.shadow((cx - 84, cy - 84, cx + 84, cy + 84), 84, blur=6, alpha=130, off=(0, 6))
    cv.circle(cx, cy, 88, fill=rgba(CINNABAR_DARK), outline=rgba(GOLD), width=5)
    cv.circle(cx, cy, 74, fill=rgba(CINNABAR), outline=rgba(GOLD, 130), width=2)
    for a in (45, 135):
        r = math.radians(a)
        dx, dy = math.cos(r) * 30, math.sin(r) * 30
        cv.line([(cx - dx, cy - 22 - dy), (cx + dx, cy - 22 + dy)], fill=rgba(WHITE), width=11)
    cv.text((cx, cy + 38), "닫기", 34, rgba(WHITE))


# A year button is centred at screen x 106, so the first 16 columns of its 244-wide cell lie
# left of the screen: the pill starts after them, whole on screen, with the year centred on it.
YEAR_OFF_SCREEN = 16


def _pill(cv, cell, on, text, size=40):
    x0, y0, w, h = cell
    box = (x0 + YEAR_OFF_SCREEN + 6, y0 + 8, x0 + w - 8, y0 + h - 8)
    cx = (box[0] + box[2]) / 2
    if on:
        cv.gradient_box(box, mix(GOLD, WHITE, 0.2), mix(OCHRE, CINNABAR, 0.35), r=34)
        cv.rrect(box, 34, outline=rgba(CINNABAR_DARK), width=3)
        cv.text((cx, y0 + h / 2), text, size, rgba(INK_DEEP))
    else:
        cv.gradient_box(box, mix(NAVY, WHITE, 0.12), mix(NAVY, INK_DEEP, 0.5), r=34)
        cv.rrect(box, 34, outline=rgba(GOLD_DARK), width=2)
        cv.text((cx, y0 + h / 2), text, size, rgba(mix(PAPER, GREY, 0.2)))


def year_sheet():
    cv = Canvas(*L.SIZES["btn_year.png"])
    for i in range(L.YEARS):
        in_cell(cv, L.YEAR[i], _pill, False, "%d" % (2016 + i))
        in_cell(cv, L.YEAR_ON[i], _pill, True, "%d" % (2016 + i))
    return cv.final()


SEASON = [JADE_LIGHT, PLUM, PLUM_LIGHT, mix(PLUM, JADE, 0.4), mix(JADE, OCHRE, 0.3), CINNABAR, mix(JADE, NAVY, 0.3),
          OCHRE, GOLD, mix(CINNABAR, OCHRE, 0.4), mix(OCHRE, INK, 0.35), mix(NAVY, WHITE, 0.3)]


def _month_picture(cv, cell, m):
    x0, y0, w, h = cell
    cx, cy = x0 + w / 2, y0 + h / 2
    colour = SEASON[m]
    cv.circle(cx, cy, 50, fill=rgba(mix(colour, INK_DEEP, 0.25)), outline=rgba(GOLD), width=3)
    cv.circle(cx, cy, 42, fill=rgba(mix(colour, WHITE, 0.15)))
    # a ring of petals, one more for each month, around the numeral
    for k in range(m + 1):
        a = -math.pi / 2 + k * 2 * math.pi / (m + 1)
        cv.circle(cx + math.cos(a) * 34, cy + math.sin(a) * 34, 5, fill=rgba(WHITE, 220))
    cv.text((cx, cy + 1), "%d" % (m + 1), 40, rgba(INK_DEEP), stroke=2, stroke_fill=rgba(WHITE, 200))


def _month_row(cv, cell, look):
    box = (4, 8, cell[2], 96)
    if look == "locked":
        top, bottom, edge = mix(GREY, WHITE, 0.35), GREY, GREY_DARK
    elif look == "current":
        top, bottom, edge = mix(GOLD, WHITE, 0.2), mix(OCHRE, CINNABAR, 0.12), CINNABAR
    else:
        top, bottom, edge = mix(PAPER, WHITE, 0.3), PAPER_DARK, GOLD_DARK
    cv.gradient_box(box, top, bottom, r=40)
    cv.rrect(box, 40, outline=rgba(edge), width=3)


def _month_button(cv, cell, look):
    box = (8, 12, 176, 92)
    if look == "locked":
        cv.gradient_box(box, GREY, GREY_DARK, r=34)
        cv.rrect(box, 34, outline=rgba(mix(GREY_DARK, INK, 0.4)), width=3)
        # padlock
        lx, ly = 42, 52
        cv.d.arc(Canvas._b((lx - 11, ly - 22, lx + 11, ly + 2)), 180, 360, fill=rgba(PAPER), width=8)
        cv.rrect((lx - 16, ly - 8, lx + 16, ly + 18), 4, fill=rgba(PAPER))
        cv.text((114, 52), "잠김", 34, rgba(PAPER))
    elif look == "current":
        cv.gradient_box(box, mix(CINNABAR, OCHRE, 0.3), CINNABAR_DARK, r=34)
        cv.rrect(box, 34, outline=rgba(GOLD), width=3)
        cv.text((92, 52), "진행중", 34, rgba(WHITE))
    else:
        cv.gradient_box(box, mix(JADE, JADE_LIGHT, 0.3), JADE_DARK, r=34)
        cv.rrect(box, 34, outline=rgba(GOLD), width=3)
        cv.text((92, 52), "순위보기", 30, rgba(WHITE))


def month_sheet():
    cv = Canvas(*L.SIZES["btn_month.png"])
    for m, cell in enumerate(L.MONTH_PIC):
        in_cell(cv, cell, _month_picture, m)
    for look in L.MONTH_LOOKS:
        in_cell(cv, L.MONTH_ROW[look], _month_row, look)
        in_cell(cv, L.MONTH_BUTTON[look], _month_button, look)
    return cv.final()


def _popup_frame(w, h, title_band):
    """The whole popup background at full width; the caller cuts it into halves."""
    cv = Canvas(w, h)
    # Nearly full width: the three-button row of the review and share popups puts its right
    # label ("별점남기기", about 320 wide at its size) centred at x 876, out to x 1036.
    box = (10, 16, w - 10, h - 16)
    cv.shadow(box, 40, blur=10, alpha=150, off=(0, 8))
    cv.gradient_box(box, BOARD_TOP, BOARD_BOTTOM, r=40)
    frame_lines(cv, box, 40, GOLD, widths=(6, 2), gap=9)
    corner_knots(cv, box, GOLD, size=10, inset=32)
    if title_band:
        band(cv, (120, 40, w - 120, 50))
        lozenge_row(cv, 300, w - 300, 176, 5, rgba(GOLD_DARK, 200))
    else:
        band(cv, (160, 34, w - 160, 42))
    if title_band:
        # a slightly darker strip where the popup's buttons are written (their touch boxes are
        # 80 high, 110 up); no outline, since some popups write large text across it
        cy = h - 116
        cv.rrect((36, cy - 54, w - 36, cy + 54), 40, fill=rgba(INK_DEEP, 150))
    cloud(cv, 110, h * 0.42, 120, fill=rgba(NAVY, 120), outline=rgba(GOLD_DARK, 90), width=2)
    cloud(cv, w - 110, h * 0.42, 120, fill=rgba(NAVY, 120), outline=rgba(GOLD_DARK, 90), width=2)
    return cv.final()


def _halves(frame, cells):
    """Two cells of the popup size: the left half of the frame in the first, the right half in
    the second, each transparent elsewhere, so that the two lying on each other are one frame."""
    from PIL import Image

    w, h = frame.size
    sheet = Image.new("RGBA", (w, 2 * h), (0, 0, 0, 0))
    sheet.paste(frame.crop((0, 0, w // 2, h)), (cells[0][0], cells[0][1]))
    sheet.paste(frame.crop((w // 2, 0, w, h)), (cells[1][0] + w // 2, cells[1][1]))
    return sheet


def m_pop():
    return _halves(_popup_frame(1080, 648, True), L.M_POP)


def s_pop():
    return _halves(_popup_frame(1080, 320, False), L.S_POP)


def toast():
    w, h = L.SIZES["toast.png"]
    cv = Canvas(w, h)
    cv.gradient_box((40, 6, w - 40, h - 6), mix(INK, NAVY, 0.3), INK_DEEP, r=44, alpha=225)
    cv.rrect((40, 6, w - 40, h - 6), 44, outline=rgba(GOLD, 200), width=3)
    for cx in (84, w - 84):
        blossom(cv, cx, h / 2, 20, PLUM_LIGHT)
    return cv.final()


def mark_ad():
    """A small tag in the upper right of its cell. The result screen centres the cell on the
    push button's upper-right corner, where the end of "%d배 밀기" runs under its lower left,
    so that part stays clear and the text shows through."""
    w, h = L.SIZES["mark_ad.png"]
    cv = Canvas(w, h)
    box = (24, 2, w - 2, 40)
    cv.shadow(box, 12, blur=3, alpha=110, off=(0, 2))
    cv.rrect(box, 12, fill=rgba(OCHRE), outline=rgba(CINNABAR_DARK), width=3)
    cv.polygon([(33, 13), (33, 29), (45, 21)], fill=rgba(INK_DEEP))
    cv.text((72, 21), "광고", 20, rgba(INK_DEEP))
    return cv.final()
