"""Review sheets: everything at a glance, the card sheet at the table's scales, and a
mock table laid out with the game's own positions (design space, y up)."""

from PIL import Image, ImageDraw

import game_cards as gc
import game_effects as ge
from game_draw import font

FELT = (34, 96, 62, 255)


def _cell(sheet, x, y, w=196, h=288):
    return sheet.crop((x, y, x + w, y + h))


def _scaled(img, s):
    return img.resize((max(1, round(img.width * s)), max(1, round(img.height * s))), Image.LANCZOS)


def _put(canvas, img, x, y, s=1.0, opacity=255):
    """Centre img at design point (x, y), y measured upwards from the bottom."""
    if s != 1.0:
        img = _scaled(img, s)
    if opacity != 255:
        img = img.copy()
        img.putalpha(img.getchannel("A").point(lambda v: v * opacity // 255))
    px = round(x - img.width / 2)
    py = round(canvas.height - y - img.height / 2)
    layer = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
    layer.paste(img, (px, py))
    canvas.alpha_composite(layer)


def _card(canvas, sheet, pic, x, y, s, mark=None, grey=False):
    shadow = _cell(sheet, 1764, 0)
    _put(canvas, shadow, x, y, s, opacity=150)
    face = _cell(sheet, *gc.cell_of_pic(pic)) if pic >= 0 else _cell(sheet, 1568, 1440)
    if grey:
        r, g, b, a = face.split()
        face = Image.merge("RGBA", [c.point(lambda v: v * 150 // 255) for c in (r, g, b)] + [a])
    if mark is not None:
        face = face.copy()
        m = _cell(sheet, *mark)
        # Marks are centred in face coordinates: (98, 144) or (98, 244) upwards.
        oy = 0 if mark[1] in (288, 576) else -100
        face.alpha_composite(m.crop((0, max(0, -oy), 196, 288)) if oy < 0 else m, (0, 0))
    _put(canvas, face, x, y, s)


def _label(canvas, text, x, y, size, color, anchor):
    d = ImageDraw.Draw(canvas)
    d.text((x, canvas.height - y), text, font=font(size), fill=color, anchor=anchor)


def mock_table(game, effect, bg="game_bg_1.jpg"):
    sheet = game["game_card.png"]
    c = game[bg].convert("RGBA")
    _put(c, game["blind_turn.png"], 540, 278)
    for y, money, score in ((612, "1만2345냥", "7점x2배"), (1614, "9876냥", "3점")):
        _put(c, game["game_profile.png"], 540, y)
        _put(c, game["mark_first.png"].crop((0 if y == 612 else 108, 0, 108 if y == 612 else 216, 108)),
             54, y)
        own = y == 612
        _label(c, score, 112, y, 56, (255, 240, 0) if own else (255, 255, 255), "lm")
        _label(c, money, 1056, y, 56, (255, 240, 0) if own else (255, 255, 255), "rm")
    # Draw pile.
    for i in range(23):
        _card(c, sheet, -1, 540, 1072 + 2 * i, 0.7)
    slots = [(100, 1394), (360, 1394), (100, 814), (360, 814), (720, 1394), (980, 1394), (720, 814),
             (980, 814), (230, 1104), (850, 1104), (338, 1194), (958, 1194)]
    floor = [[0, 1], [5], [9, 10, 11], [13], [44], [20], [28], [33], [37], [41]]
    for slot, pics in enumerate(floor):
        x, y = slots[slot]
        for j, pic in enumerate(pics):
            _card(c, sheet, pic, x + 18 * j, y - 18 * j, 0.7)
    hand = [2, 6, 14, 16, 24, 25, 29, 45, 46, 48]
    marks = {0: (1764, 576), 3: (1764, 288), 5: (1568, 1152), 7: (1764, 864)}
    for s, pic in enumerate(hand):
        x, y = 84 + 152 * (s % 7), 120 + 224 * (s // 7)
        _card(c, sheet, pic, x, y, 0.78, mark=marks.get(s), grey=s in (1, 8))
    for s in range(10):
        _card(c, sheet, -1, 54 + 108 * s, 1986, 0.55)
    piles = {0: [8, 40, 0], 1: [4, 12, 32, 36], 2: [1, 5, 17, 21, 33, 37], 3: list(range(2, 48, 4))[:9] + [47]}
    origin = {0: 62, 1: 248, 2: 526, 3: 848}
    nbox = game["num_box.png"]
    for p, base_y, d in ((0, 458, 40), (1, 1834, 30)):
        for cl, pics in piles.items():
            n = 7 if cl == 3 else 5
            for i, pic in enumerate(pics if p == 0 else pics[:3]):
                _card(c, sheet, pic, origin[cl] + 20 * (i % n), base_y - d * (i // n), 0.5)
            cnt = len(pics if p == 0 else pics[:3])
            i = cnt - 1
            bx, by = origin[cl] + 20 * (i % n) + 28, base_y - d * (i // n) - 52
            lit = cl == 0 and p == 0
            _put(c, nbox.crop((40 if lit else 0, 0, 80 if lit else 40, 40)), bx, by, opacity=200)
            _label(c, str(cnt), bx, by, 28, (0, 0, 0) if lit else (255, 255, 255), "mm")
    e2, e4, e5 = effect["game_eff_2.png"], effect["game_eff_4.png"], effect["game_eff_5.png"]
    _put(c, e5.crop((0, 0, 296, 120)), 96, 458, 0.44)
    _put(c, e4.crop((0, 0, 296, 120)), 500, 458, 0.44)
    _put(c, e2.crop((296, 240, 592, 360)), 588, 458, 0.44)
    _put(c, e2.crop((592 - 296, 0, 592, 120)), 320, 1834, 0.44)
    _put(c, e2.crop((0, 360, 296, 480)), 676, 1834, 0.44)
    _put(c, e2.crop((0, 480, 296, 600)), 676, 1834, 0.44)
    _put(c, effect["game_eff_3.png"].crop((244, 0, 488, 144)), 1004, 1358)
    return c


def overview(game, effect):
    sheet = game["game_card.png"]
    pad = 24
    half = _scaled(sheet, 0.5)
    w = max(half.width + 2 * pad, 1600)
    eff_names = ["game_eff_0.png", "game_eff_1.png", "game_eff_2.png", "game_eff_3.png", "game_eff_4.png",
                 "game_eff_5.png", "game_eff_hit_ani.png"]
    effs = [_scaled(effect[n], 0.5) for n in eff_names]
    table = [_scaled(game[n], 0.5) for n in ("num_box.png", "mark_first.png", "game_profile.png")]
    h = half.height + 2 * pad + max(e.height for e in effs) + pad + 300 + 300
    out = Image.new("RGBA", (w, h), FELT)
    out.alpha_composite(half, (pad, pad))
    x, y = pad, half.height + 2 * pad
    for e in effs:
        out.alpha_composite(e, (x, y))
        x += e.width + pad
    y += max(e.height for e in effs) + pad
    x = pad
    for t in table:
        out.alpha_composite(t, (x, y))
        x += t.width + pad
    out.alpha_composite(_scaled(effect["game_eff_smog.png"], 0.3), (x, y))
    out.alpha_composite(_scaled(effect["game_eff_hit.png"], 0.25), (x + 300, y))
    y += 300
    out.alpha_composite(_scaled(game["blind_turn.png"], 0.5), (pad, y))
    out.alpha_composite(_scaled(game["game_bg_1.jpg"].convert("RGBA"), 0.14), (600, y))
    out.alpha_composite(_scaled(game["game_bg_2.jpg"].convert("RGBA"), 0.14), (760, y))
    return out


def sheets(game, effect):
    sheet = game["game_card.png"]
    on_felt = Image.new("RGBA", sheet.size, FELT)
    on_felt.alpha_composite(sheet)
    return {
        "game_overview.png": overview(game, effect),
        "game_cards_hand_scale.png": _scaled(on_felt, 0.78),
        "game_cards_pile_scale.png": _scaled(on_felt, 0.5),
        "game_table_day.png": mock_table(game, effect, "game_bg_1.jpg"),
        "game_table_night.png": mock_table(game, effect, "game_bg_2.jpg"),
    }
