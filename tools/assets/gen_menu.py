#!/usr/bin/env python3
"""Draws every picture under qvImage/menu/. With --contact, also writes review sheets: each
picture with its cells outlined, and mock-ups of the screens with the cells placed where the
screens place them."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_common import ensure_system_packages, out_dir, parse_args  # noqa: E402

ensure_system_packages("numpy", "PIL")

import menu_backdrops  # noqa: E402
import menu_layout as L  # noqa: E402
import menu_main  # noqa: E402
import menu_panels  # noqa: E402

BUILDERS = {
    "intro_bg.jpg": menu_backdrops.intro,
    "main_bg_1.jpg": menu_backdrops.menu_day,
    "main_bg_2.jpg": menu_backdrops.menu_night,
    "main.png": menu_main.main_sheet,
    "set.png": menu_main.set_sheet,
    "set_ai.png": menu_main.set_ai_sheet,
    "btn_privacy.png": menu_panels.privacy_button,
    "chart.png": menu_panels.chart,
    "statistics_pop_back.png": menu_panels.record_panel,
    "rank_pop_back.png": menu_panels.rank_panel,
    "pop_title.png": menu_panels.title_sheet,
    "btn_year.png": menu_panels.year_sheet,
    "btn_month.png": menu_panels.month_sheet,
    "m_pop_back.png": menu_panels.m_pop,
    "s_pop_back.png": menu_panels.s_pop,
    "toast.png": menu_panels.toast,
    "mark_ad.png": menu_panels.mark_ad,
}


def save(img, path):
    if path.endswith(".jpg"):
        img.convert("RGB").save(path, "JPEG", quality=90, optimize=False, progressive=False, subsampling=0)
    else:
        img.save(path, "PNG", optimize=False, compress_level=9)


def main():
    args = parse_args(__doc__)
    d = out_dir(args.out, "qvImage", "menu")
    images = {}
    for name, build in BUILDERS.items():
        img = build()
        if img.size != L.SIZES[name]:
            sys.exit("error: %s is %dx%d, expected %dx%d" % ((name,) + img.size + L.SIZES[name]))
        save(img, os.path.join(d, name))
        images[name] = img
    if args.contact:
        import menu_contact

        os.makedirs(args.contact, exist_ok=True)
        menu_contact.write_all(images, args.contact)


if __name__ == "__main__":
    main()
