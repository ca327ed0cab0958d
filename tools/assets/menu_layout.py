"""Sizes of the menu pictures and the cells the screens cut from them (x, y, w, h, top-left
origin). The sheets are drawn to these cells and the review mock-ups place them exactly as the
screens do."""

SIZES = {
    "intro_bg.jpg": (1080, 1920),
    "main_bg_1.jpg": (1080, 1920),
    "main_bg_2.jpg": (1080, 1920),
    "btn_privacy.png": (386, 108),
    "main.png": (1168, 844),
    "set.png": (1080, 1468),
    "set_ai.png": (708, 64),
    "chart.png": (856, 436),
    "statistics_pop_back.png": (1080, 1668),
    "rank_pop_back.png": (1080, 1668),
    "pop_title.png": (768, 488),
    "btn_year.png": (976, 704),
    "btn_month.png": (1344, 648),
    "m_pop_back.png": (1080, 1296),
    "s_pop_back.png": (1080, 640),
    "toast.png": (1080, 100),
    "mark_ad.png": (100, 56),
}

# main.png
MAIN_SIDE = (0, 0, 368, 640)
MAIN_START = (368, 0, 800, 272)
MAIN_RANK = (368, 272, 800, 292)
MAIN_SMALL = [(196 * k, 640, 196, 204) for k in range(5)]
MAIN_CORNER = (980, 640, 140, 140)

# set.png
SET_PANEL = (0, 0, 1080, 820)
SET_STAMP = [(144 * d, 820, 144, 192) for d in range(7)]
SET_STAMP_ON = [(144 * d, 1012, 144, 192) for d in range(7)]
SET_SPEED = [(180 * v, 1204, 180, 88) for v in range(4)]
SET_SOUND = [(364 * v, 1292, 364, 88) for v in range(2)]
SET_BG = [(236 * v, 1380, 236, 88) for v in range(3)]
# Where the screen puts them, in panel coordinates (origin bottom-left of the panel).
SPEED_AT = [(366 + 184 * v, 356) for v in range(4)]
SOUND_AT = [(458 + 368 * v, 242) for v in range(2)]
BG_AT = [(394 + 248 * v, 128) for v in range(3)]
STAMP_AT = [(108 + 144 * d, 594) for d in range(7)]
# The opponent row sits between the stamps' tray and the speed row; its unselected slots are on
# the panel, its selected cells in set_ai.png.
SET_AI = [(236 * v, 0, 236, 64) for v in range(3)]
AI_AT = [(394 + 248 * v, 449) for v in range(3)]

# pop_title.png
TITLE_RANK = (0, 0, 280, 488)
TITLE_RECORD = (280, 0, 280, 488)
CLOSE = (560, 0, 208, 208)

# btn_year.png: year 2016 + i, normal and highlighted, one pair for each of the 16 years
# the monthly income table holds (2016..2031)
YEARS = 16
YEAR = [((i % 2) * 488, (i // 2) * 88, 244, 88) for i in range(YEARS)]
YEAR_ON = [((i % 2) * 488 + 244, (i // 2) * 88, 244, 88) for i in range(YEARS)]

# btn_month.png
MONTH_PIC = [(112 * i, 0, 112, 112) for i in range(12)]
MONTH_LOOKS = {"open": 336, "current": 440, "locked": 544}
MONTH_ROW = {k: (0, y, 748, 104) for k, y in MONTH_LOOKS.items()}
MONTH_BUTTON = {k: (748, y, 184, 104) for k, y in MONTH_LOOKS.items()}

M_POP = [(0, 0, 1080, 648), (0, 648, 1080, 648)]
S_POP = [(0, 0, 1080, 320), (0, 320, 1080, 320)]

SPEED_LABELS = ["매우빠름", "빠름", "보통", "느림"]
SOUND_LABELS = ["켜기", "끄기"]
BG_LABELS = ["자동", "낮", "밤"]
AI_LABELS = ["순한 상대", "보통 상대", "고수"]
ATTEND_BONUS = [1, 2, 3, 3, 5, 7, 10]
