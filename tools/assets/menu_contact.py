"""Review sheets of the menu art: every picture with its cells outlined, and mock-ups of the
screens that put the cells, texts and selectors exactly where the screens put them (design
space 1080 x 1920, y up from the bottom)."""
import os

from PIL import Image, ImageDraw, ImageFont

import menu_layout as L
from menu_draw import FONT

W, H = 1080, 1920


def _font(size):
    return ImageFont.truetype(FONT, size)


def cut(img, cell):
    x, y, w, h = cell
    return img.crop((x, y, x + w, y + h))


class Screen:
    def __init__(self, bg):
        self.img = bg.convert("RGBA").copy() if bg is not None else Image.new("RGBA", (W, H), (255, 255, 255, 255))
        self.d = ImageDraw.Draw(self.img, "RGBA")

    def put(self, sprite, cx, cy):
        """A centre-anchored sprite at design point (cx, cy); parts off the screen are cut."""
        w, h = sprite.size
        lay = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        lay.paste(sprite, (int(round(cx - w / 2)), int(round(H - cy - h / 2))))
        self.img.alpha_composite(lay)

    def text(self, s, x, y, size, colour, anchor="mm"):
        self.d.text((x, H - y), s, font=_font(size), fill=colour, anchor=anchor)

    def blind(self, alpha):
        self.img.alpha_composite(Image.new("RGBA", (W, H), (0, 0, 0, alpha)))


def menu_screen(images, bg_name, day, speed, sound, bgv):
    s = Screen(images[bg_name])
    main, st = images["main.png"], images["set.png"]
    s.put(cut(main, L.MAIN_SIDE), 126, 1460)
    s.put(cut(main, L.MAIN_START), 720, 1600)
    s.put(cut(main, L.MAIN_RANK), 720, 1314)
    # income text on the ranking button: (422, 84) on the button, whose origin is its bottom-left
    s.text("이번달 수입 : 12억3456만냥", 320 + 422, 1168 + 84, 44, (255, 255, 255))
    panel_x, panel_y = 540 - 540, 710 - 410
    s.put(cut(st, L.SET_PANEL), 540, 710)
    for d, (px, py) in enumerate(L.STAMP_AT):
        s.put(cut(st, L.SET_STAMP[d]), panel_x + px, panel_y + py)
        if d == day - 1:
            s.put(cut(st, L.SET_STAMP_ON[d]), panel_x + px, panel_y + py)
    px, py = L.SPEED_AT[speed]
    s.put(cut(st, L.SET_SPEED[speed]), panel_x + px, panel_y + py)
    px, py = L.SOUND_AT[sound]
    s.put(cut(st, L.SET_SOUND[sound]), panel_x + px, panel_y + py)
    px, py = L.BG_AT[bgv]
    s.put(cut(st, L.SET_BG[bgv]), panel_x + px, panel_y + py)
    for k in range(5):
        s.put(cut(main, L.MAIN_SMALL[k]), 132 + 204 * k, 158)
    s.put(cut(main, L.MAIN_CORNER), 1010, 1850)
    return s.img


def intro_screen(images):
    s = Screen(images["intro_bg.jpg"])
    s.put(images["btn_privacy.png"], 540, 200)
    s.put(images["toast.png"], 540, 340)
    s.text("매일매일 출석해서 보너스를 받으세요!", 540, 340 - 50 + 48, 40, (255, 255, 255))
    return s.img


def record_screen(images, bg):
    s = Screen(images[bg])
    s.blind(128)
    panel = images["statistics_pop_back.png"]
    s.put(panel, 540, 958)
    oy = 958 - 834
    s.put(cut(images["pop_title.png"], L.TITLE_RECORD), 118, 1564)
    s.put(cut(images["pop_title.png"], L.CLOSE), 126, oy + 170)
    orange, white = (255, 170, 0), (255, 255, 255)
    for label, y in (("레벨", 1558), ("이번달 수입", 1512), ("현재 소지금", 1466)):
        s.text(label, 290, oy + y, 36, orange, "lm")
        s.text("12억3456만냥", 1036, oy + y, 36, orange, "rm")
    for i, label in enumerate(["통산 수입", "통산 지출", "최고 수입", "최고 점수"]):
        s.text(label, 290, oy + 1356 - 36 * i, 30, white, "lm")
        s.text("3456만냥", 1036, oy + 1356 - 36 * i, 30, white, "rm")
    games = ["총 게임수", "총 플레이타임", "한판 플레이타임(평균)", "통산 승패(승률)", "현 레벨 승패(승률)", "최다 연승",
             "상대파산", "파산"]
    for i, label in enumerate(games):
        s.text(label, 290, oy + 1164 - 36 * i, 30, white, "lm")
        s.text("2승/1패(66.6%)", 1036, oy + 1164 - 36 * i, 30, white, "rm")
    events = ["고", "스톱", "밀기", "총통", "나가리", "5광", "4광", "3광", "비광", "고도리", "홍단", "청단", "초단", "쪽",
              "뻑", "자뻑", "따닥", "싹쓸", "광박", "고박", "멍박", "피박"]
    for i, label in enumerate(events):
        s.text(label, 290, oy + 832 - 36 * i, 30, white, "lm")
        s.text("%d회" % (i * 3), 1036, oy + 832 - 36 * i, 30, white, "rm")
    return s.img


def rank_screen(images, bg, year_index, cur_month):
    s = Screen(images[bg])
    s.blind(128)
    s.put(images["rank_pop_back.png"], 540, 958)
    oy = 958 - 834
    s.put(cut(images["pop_title.png"], L.TITLE_RANK), 118, 1564)
    s.put(cut(images["pop_title.png"], L.CLOSE), 126, oy + 170)
    orange = (255, 170, 0)
    s.text("이번달 수입", 290, oy + 1558, 36, orange, "lm")
    s.text("12억3456만냥", 1036, oy + 1558, 36, orange, "rm")
    s.text("랭킹 종료까지 남은 시간", 290, oy + 1484, 36, orange, "lm")
    s.text("12일 03:45:10", 1036, oy + 1484, 36, orange, "rm")
    for i in range(9):
        cell = L.YEAR_ON[i] if i == year_index else L.YEAR[i]
        s.put(cut(images["btn_year.png"], cell), 106, 562 + 88 * i)
    month = images["btn_month.png"]
    for i in range(12):
        look = "open" if i < cur_month else ("current" if i == cur_month else "locked")
        l = 1380 - 104 * i
        rx, ry = 668, oy + l - 72  # row centre on the screen
        s.put(cut(month, L.MONTH_ROW[look]), rx, ry)
        left, bottom = rx - 374, ry - 52
        s.text("%d월 수입 : %s" % (i + 1, "1234만냥" if i <= cur_month else "0냥"), left + 140, bottom + 34, 34,
               (0, 0, 0), "ls")
        s.put(cut(month, L.MONTH_PIC[i]), left + 56, bottom + 52)
        s.put(cut(month, L.MONTH_BUTTON[look]), left + 656, bottom + 52)
    return s.img


def popup_screen(images, bg):
    s = Screen(images[bg])
    s.blind(150)
    m = images["m_pop_back.png"]
    s.put(cut(m, L.M_POP[0]), 540, 1100)
    s.put(cut(m, L.M_POP[1]), 540, 1100)
    oy = 1100 - 324
    s.text("신기록 달성!", 540, oy + 548, 80, (255, 255, 255))
    s.text("한판 획득금액", 540, oy + 366, 50, (255, 255, 255))
    s.text("수입 12억3456만냥", 540, oy + 286, 70, (255, 240, 0))
    s.text("닫기", 276, oy + 110, 70, (255, 255, 255))
    s.text("랭킹확인", 804, oy + 110, 70, (50, 250, 0))
    sp = images["s_pop_back.png"]
    s.put(cut(sp, L.S_POP[0]), 540, 360)
    s.put(cut(sp, L.S_POP[1]), 540, 360)
    sy = 360 - 160
    s.text("게임을 종료할까요?", 540, sy + 216, 60, (255, 255, 255))
    s.text("취소", 276, sy + 110, 70, (50, 250, 0))
    s.text("종료", 804, sy + 110, 70, (255, 255, 255))
    return s.img


def chart_screen(images, bg):
    s = Screen(images[bg])
    s.blind(153)
    s.put(images["chart.png"], 616, 1594)
    # the rating information has no frame; below it, the halves of a medium popup on their way in
    m = images["m_pop_back.png"]
    s.put(cut(m, L.M_POP[0]), 540 - 260, 700)
    s.put(cut(m, L.M_POP[1]), 540 + 260, 700)
    s.text("(다른 팝업이 열리는 중)", 540, 700, 40, (255, 255, 255))
    return s.img


def sheet_with_cells(img, cells, bg=(120, 120, 120)):
    base = Image.new("RGBA", img.size, bg + (255,))
    # a checker so transparency shows
    d = ImageDraw.Draw(base)
    for y in range(0, img.size[1], 32):
        for x in range(0, img.size[0], 32):
            if (x // 32 + y // 32) % 2:
                d.rectangle([x, y, x + 31, y + 31], fill=(150, 150, 150, 255))
    base.alpha_composite(img)
    d = ImageDraw.Draw(base)
    for x, y, w, h in cells:
        d.rectangle([x, y, x + w - 1, y + h - 1], outline=(255, 0, 255, 255), width=1)
    return base


def _grid(imgs, scale, cols):
    ims = [im.resize((int(im.size[0] * scale), int(im.size[1] * scale)), Image.LANCZOS) for im in imgs]
    cw = max(i.size[0] for i in ims)
    ch = max(i.size[1] for i in ims)
    rows = (len(ims) + cols - 1) // cols
    out = Image.new("RGB", (cw * cols + 10 * (cols - 1), ch * rows + 10 * (rows - 1)), (40, 40, 40))
    for k, im in enumerate(ims):
        out.paste(im.convert("RGB"), ((k % cols) * (cw + 10), (k // cols) * (ch + 10)))
    return out


def write_all(images, folder):
    screens = [intro_screen(images), menu_screen(images, "main_bg_1.jpg", 3, 2, 0, 0),
               menu_screen(images, "main_bg_2.jpg", 7, 0, 1, 2)]
    _grid(screens, 0.5, 3).save(os.path.join(folder, "menu_screens.png"))
    popups = [record_screen(images, "main_bg_1.jpg"), rank_screen(images, "main_bg_2.jpg", 8, 4),
              popup_screen(images, "main_bg_1.jpg"), chart_screen(images, "main_bg_2.jpg")]
    _grid(popups, 0.5, 4).save(os.path.join(folder, "menu_popups.png"))
    cells = {
        "main.png": [L.MAIN_SIDE, L.MAIN_START, L.MAIN_RANK, L.MAIN_CORNER] + L.MAIN_SMALL,
        "set.png": [L.SET_PANEL] + L.SET_STAMP + L.SET_STAMP_ON + L.SET_SPEED + L.SET_SOUND + L.SET_BG,
        "pop_title.png": [L.TITLE_RANK, L.TITLE_RECORD, L.CLOSE],
        "btn_year.png": L.YEAR + L.YEAR_ON,
        "btn_month.png": L.MONTH_PIC + list(L.MONTH_ROW.values()) + list(L.MONTH_BUTTON.values()),
        "m_pop_back.png": L.M_POP,
        "s_pop_back.png": L.S_POP,
    }
    for name, cs in cells.items():
        sheet_with_cells(images[name], cs).convert("RGB").save(os.path.join(folder, "cells_" + name))
    small = ["btn_privacy.png", "chart.png", "toast.png", "mark_ad.png"]
    for name in small:
        sheet_with_cells(images[name], []).convert("RGB").save(os.path.join(folder, "cells_" + name))
