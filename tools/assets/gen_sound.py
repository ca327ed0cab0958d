#!/usr/bin/env python3
"""Synthesises the 36 sounds under sounds/: the looped menu tune and the effect sounds.
With --contact, also writes a waveform sheet and a statistics table for review."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_common import ensure_system_packages, out_dir, parse_args  # noqa: E402

ensure_system_packages("numpy", "PIL")

import numpy as np  # noqa: E402

import sound_effects  # noqa: E402
import sound_music  # noqa: E402
from sound_synth import SR, encode_mp3, fade_edges, trim_tail  # noqa: E402

# The fixed sound table: index -> file name.
SOUND_FILES = ["bgm", "eff_button", "eff_card_basic", "eff_card_empty", "eff_card_hide", "eff_card_move",
               "eff_card_popup", "eff_card_select", "eff_card_strong", "eff_game_bbuk", "eff_game_bisang",
               "eff_game_ddadak", "eff_game_jabbuk", "eff_game_jjok", "eff_game_nagari", "eff_game_popup1",
               "eff_game_popup2"] + ["eff_game_score%d" % i for i in range(1, 10)] + [
               "eff_game_ssakssl", "eff_game_stop", "eff_popup", "eff_result_lose", "eff_result_new1",
               "eff_result_new2", "eff_result_popup", "eff_result_win1", "eff_result_win2", "eff_game_shake"]

EFFECT_PEAK = 0.84
EFFECT_RMS = 0.2  # caps dense sounds (whooshes, rattles) so they do not sound louder than hits
MUSIC_PEAK = 0.6
MAX_EFFECT_SEC = 1.85  # effects stay short; a longer ring is faded out before this


def cap_length(x):
    n = int(MAX_EFFECT_SEC * SR)
    if len(x) <= n:
        return x
    x = x[:n].copy()
    f = int(0.4 * SR)
    x[n - f:] *= np.linspace(1.0, 0.0, f) ** 2
    return x


def level(x, peak, rms_cap):
    p = np.max(np.abs(x))
    r = np.sqrt(np.mean(x * x))
    if p <= 0:
        return x
    gain = peak / p
    if rms_cap and r * gain > rms_cap:
        gain = rms_cap / r
    return x * gain


def render_all():
    out = {}
    music = sound_music.render()
    out["bgm"] = level(music, MUSIC_PEAK, None)
    for name in SOUND_FILES[1:]:
        x = sound_effects.EFFECTS[name]()
        x = fade_edges(cap_length(trim_tail(x)), 0.001, 0.02)
        out[name] = level(x, EFFECT_PEAK, EFFECT_RMS)
    return out


def contact_sheet(sounds, folder):
    from PIL import Image, ImageDraw, ImageFont

    font = ImageFont.truetype("/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf", 16)
    row_h, w = 70, 1400
    img = Image.new("RGB", (w, row_h * len(SOUND_FILES)), (250, 246, 236))
    d = ImageDraw.Draw(img)
    lines = []
    for i, name in enumerate(SOUND_FILES):
        x = sounds[name]
        dur = len(x) / SR
        peak = float(np.max(np.abs(x)))
        rms = float(np.sqrt(np.mean(x * x)))
        info = "%2d %-18s %6.2fs peak %.2f rms %.3f" % (i, name, dur, peak, rms)
        lines.append(info)
        y0 = i * row_h
        d.text((8, y0 + 24), info, fill=(40, 30, 20), font=font)
        span = w - 420
        scale = span / max(len(x), 1) if name == "bgm" else span / (2.0 * SR)
        cols = np.clip((np.arange(len(x)) * scale).astype(int), 0, span - 1)
        hi = np.full(span, -1.0)
        lo = np.full(span, 1.0)
        np.maximum.at(hi, cols, x)
        np.minimum.at(lo, cols, x)
        mid = y0 + row_h // 2
        for c in range(span):
            if hi[c] >= lo[c]:
                d.line([(410 + c, mid - hi[c] * 30), (410 + c, mid - lo[c] * 30)], fill=(150, 40, 40))
        d.line([(0, y0 + row_h - 1), (w, y0 + row_h - 1)], fill=(210, 200, 180))
    img.save(os.path.join(folder, "sounds.png"))
    with open(os.path.join(folder, "sounds.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    args = parse_args(__doc__)
    d = out_dir(args.out, "sounds")
    sounds = render_all()
    for name in SOUND_FILES:
        encode_mp3(sounds[name], os.path.join(d, name + ".mp3"), 112 if name == "bgm" else 128)
    if args.contact:
        os.makedirs(args.contact, exist_ok=True)
        contact_sheet(sounds, args.contact)


if __name__ == "__main__":
    main()
