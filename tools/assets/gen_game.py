#!/usr/bin/env python3
"""Generates the game-table and effect pictures:

  qvImage/game/    game_card.png, num_box.png, game_bg_1.jpg, game_bg_2.jpg,
                   blind_turn.png, game_profile.png, mark_first.png
  qvImage/effect/  game_eff_0..5.png, game_eff_hit.png, game_eff_hit_ani.png,
                   game_eff_smog.png

  gen_game.py --out <dir> [--contact <dir>]

With --contact, review sheets (the whole set at a glance and a mock table) are
written to the contact folder as well.
"""

import argparse
import os
import sys

try:
    import numpy  # noqa: F401
    import PIL  # noqa: F401
except ImportError:
    # A Python from a version manager may shadow the system one that carries the
    # Debian packages of tools/assets/packages.txt.
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game_cards  # noqa: E402
import game_contact  # noqa: E402
import game_effects  # noqa: E402
import game_table  # noqa: E402
from game_draw import save_jpg, save_png  # noqa: E402


def build():
    game = {"game_card.png": game_cards.build_sheet()}
    game.update(game_table.build_all())
    effect = game_effects.build_all()
    return game, effect


def write(files, folder):
    for name, img in sorted(files.items()):
        path = os.path.join(folder, name)
        if name.endswith(".jpg"):
            save_jpg(img, path)
        else:
            save_png(img, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="asset root to write qvImage/... into")
    ap.add_argument("--contact", help="folder for review sheets")
    args = ap.parse_args()
    game, effect = build()
    write(game, os.path.join(args.out, "qvImage", "game"))
    write(effect, os.path.join(args.out, "qvImage", "effect"))
    if args.contact:
        for name, img in game_contact.sheets(game, effect).items():
            save_png(img, os.path.join(args.contact, name))


if __name__ == "__main__":
    main()
