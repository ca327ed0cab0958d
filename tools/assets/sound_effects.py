"""The short effect sounds, one function per file name (without ".mp3")."""
import numpy as np

from sound_synth import (SR, bell, exp_env, flute, glide, midi_hz, mix_at, pluck, reverb, silence, slap,
                         sweep_noise, t_axis, thump)

# Score steps climb a major pentatonic on C: each announcement is clearly higher than the last.
SCORE_STEPS = [72, 74, 76, 79, 81, 84, 86, 88, 91]


def _card(seed, lo, hi, tau, body_hz, body_gain, dur=0.16):
    return slap(dur, lo, hi, tau, seed, body_hz, body_gain)


def eff_button():
    # A small wooden tap.
    x = bell(1180, 0.12, decay=38.0, partials=((1.0, 1.0), (2.71, 0.35)))
    return mix_at(x, slap(0.03, 2000, 8000, 0.004, 11), 0.0, 0.3)


def eff_card_basic():
    # A card landing on other cards: a crisp papery slap with a little body.
    x = _card(21, 700, 7000, 0.018, 210, 0.45)
    return mix_at(x, slap(0.05, 3000, 9000, 0.006, 22), 0.004, 0.35)


def eff_card_empty():
    # A card on the bare cloth: softer, duller, shorter.
    return _card(31, 250, 2600, 0.013, 150, 0.5, dur=0.12)


def eff_card_hide():
    # A puff of smoke.
    x = sweep_noise(0.55, 2500, 500, 1.8, 41) * exp_env(0.55, 0.2, 0.05)
    return reverb(x, 40, 60, -6, 0.3)


def eff_card_move():
    # A card sliding through the air.
    t = t_axis(0.16)
    env = np.sin(np.pi * np.clip(t / 0.16, 0, 1)) ** 2
    return sweep_noise(0.16, 1800, 5000, 1.6, 51) * env


def eff_card_popup():
    # The person's turn: two bright plucks.
    x = pluck(midi_hz(79), 0.45, bright=0.55, decay=5.0, seed=61)
    return mix_at(x, pluck(midi_hz(86), 0.5, bright=0.55, decay=5.0, seed=62), 0.07, 0.9)


def eff_card_select():
    return bell(1560, 0.09, decay=45.0, partials=((1.0, 1.0), (2.4, 0.3)))


def eff_card_strong():
    # A card slammed down: loud slap, a low thud and the room answering.
    x = _card(81, 500, 8000, 0.03, 130, 0.7, dur=0.3)
    x = mix_at(x, thump(0.35, 140, 55, 0.09, 82, 0.4), 0.0, 0.9)
    return reverb(x, 30, 50, -9, 0.3)


def eff_game_bbuk():
    # Ppeok: a deflating wobble downwards.
    t = t_axis(0.55)
    f = 520 * (170 / 520) ** (t / 0.55) * (1 + 0.05 * np.sin(2 * np.pi * 14 * t))
    ph = 2 * np.pi * np.cumsum(f) / SR
    x = (np.sin(ph) + 0.5 * np.sin(2 * ph) + 0.25 * np.sin(3 * ph)) * np.minimum(1, (0.55 - t) / 0.15)
    x = mix_at(x, _card(91, 600, 6000, 0.02, 180, 0.4), 0.0, 0.9)
    return x


def eff_game_bisang():
    # Two of a set's three cards: a rising question with a trill.
    x = silence(0.8)
    for i, m in enumerate([76, 81]):
        x = mix_at(x, pluck(midi_hz(m), 0.35, 0.6, 6.0, seed=101 + i), 0.11 * i, 0.8)
    for k in range(6):
        m = 84 if k % 2 == 0 else 86
        x = mix_at(x, bell(midi_hz(m), 0.2, decay=14.0), 0.25 + 0.06 * k, 0.35)
    return reverb(x, 30, 50, -10, 0.2)


def eff_game_ddadak():
    # Ttadak: two sharp clacks and a ring.
    x = silence(0.7)
    x = mix_at(x, _card(111, 900, 9000, 0.016, 260, 0.5), 0.0, 1.0)
    x = mix_at(x, _card(112, 900, 9000, 0.016, 300, 0.5), 0.1, 1.0)
    x = mix_at(x, bell(midi_hz(88), 0.5, decay=7.0), 0.2, 0.45)
    x = mix_at(x, bell(midi_hz(93), 0.45, decay=7.0), 0.26, 0.35)
    return reverb(x, 30, 50, -10, 0.2)


def eff_game_jabbuk():
    # Self-ppeok: a little drum roll and a triumphant climb.
    x = silence(1.2)
    for k in range(6):
        x = mix_at(x, slap(0.08, 800, 5000, 0.018, 121 + k, 500, 0.3), 0.045 * k, 0.6 + 0.1 * k)
    for i, m in enumerate([67, 72, 76, 79, 84]):
        x = mix_at(x, pluck(midi_hz(m), 0.6, 0.6, 4.0, seed=131 + i), 0.3 + 0.07 * i, 0.6)
    x = mix_at(x, thump(0.4, 150, 70, 0.12, 139, 0.2), 0.3, 0.8)
    return reverb(x, 40, 50, -8, 0.3)


def eff_game_jjok():
    # Jjok: a quick upward pop.
    x = glide(500, 1700, 0.11, tau=0.2)
    x = mix_at(x, bell(midi_hz(96), 0.25, decay=12.0), 0.09, 0.4)
    return x


def eff_game_nagari():
    # A drawn round: a gentle fall on the flute, a shrug of the drum.
    x = silence(1.5)
    for i, (m, d) in enumerate([(76, 0.3), (74, 0.3), (71, 0.3), (67, 0.55)]):
        x = mix_at(x, flute(midi_hz(m), d, seed=141 + i, vibrato=0.02), 0.28 * i, 0.6)
    x = mix_at(x, thump(0.4, 120, 60, 0.12, 149, 0.2), 0.84, 0.6)
    return reverb(x, 45, 50, -7, 0.4)


def eff_game_popup1():
    # A banner: a quick bright arpeggio.
    x = silence(0.7)
    for i, m in enumerate([72, 76, 79, 84]):
        x = mix_at(x, pluck(midi_hz(m), 0.5, 0.6, 4.5, seed=151 + i), 0.06 * i, 0.6)
    return reverb(x, 30, 50, -10, 0.2)


def eff_game_popup2():
    # Money banner: a coin-like pair of bells.
    x = bell(midi_hz(88), 0.45, decay=6.0)
    return mix_at(x, bell(midi_hz(95), 0.5, decay=6.0), 0.08, 0.8)


def eff_game_score(step):
    """Score announcement number step (0..8): a bell on the step's pitch over a drum tap, with
    its fifth added from the fourth step and the octave from the seventh."""
    m = SCORE_STEPS[step]
    x = silence(0.6)
    x = mix_at(x, pluck(midi_hz(m), 0.55, 0.5, 3.5, seed=161 + step), 0.0, 0.7)
    x = mix_at(x, bell(midi_hz(m), 0.55, decay=4.5), 0.0, 0.45)
    if step >= 3:
        x = mix_at(x, bell(midi_hz(m + 7), 0.45, decay=6.0), 0.02, 0.18)
    if step >= 6:
        x = mix_at(x, bell(midi_hz(m + 12), 0.4, decay=7.0), 0.04, 0.12)
    x = mix_at(x, slap(0.08, 800, 5000, 0.02, 171 + step, 480, 0.3), 0.0, 0.3)
    return reverb(x, 25, 50, -10, 0.2)


def eff_game_ssakssl():
    # Sweep of the floor: a broad whoosh carrying a cascade upwards.
    x = sweep_noise(0.9, 400, 6000, 1.7, 181) * np.sin(np.pi * np.clip(t_axis(0.9) / 0.9, 0, 1))
    x = x * 0.6
    for i, m in enumerate([67, 69, 71, 74, 76, 79, 81, 83, 86, 88, 91]):
        x = mix_at(x, bell(midi_hz(m), 0.4, decay=8.0), 0.05 + 0.06 * i, 0.3)
    return reverb(x, 45, 40, -6, 0.35)


def eff_game_stop():
    # Stop: a decisive drum stroke under a held open chord.
    x = silence(1.5)
    x = mix_at(x, thump(0.8, 130, 52, 0.25, 191, 0.5), 0.0, 1.0)
    x = mix_at(x, slap(0.12, 700, 6000, 0.03, 192, 300, 0.5), 0.0, 0.7)
    for i, m in enumerate([55, 62, 67, 74]):
        x = mix_at(x, pluck(midi_hz(m), 1.2, 0.55, 1.6, seed=193 + i), 0.02, 0.35)
    return reverb(x, 50, 50, -6, 0.3)


def eff_popup():
    x = bell(midi_hz(84), 0.3, decay=9.0)
    return mix_at(x, bell(midi_hz(91), 0.3, decay=9.0), 0.05, 0.6)


def eff_result_lose():
    # A lost round: a falling phrase in the minor mode of the scale, unhurried.
    x = silence(1.8)
    for i, (m, d) in enumerate([(69, 0.35), (67, 0.35), (64, 0.35), (62, 0.8)]):
        x = mix_at(x, pluck(midi_hz(m), d + 0.5, 0.5, 2.2, vibrato=0.006 if d > 0.5 else 0, seed=201 + i),
                   0.3 * i, 0.6)
        x = mix_at(x, flute(midi_hz(m - 12), d, seed=205 + i), 0.3 * i, 0.25)
    return reverb(x, 50, 50, -7, 0.3)


def _fanfare(notes, seed, sparkle):
    x = silence(1.7)
    for i, (start, m) in enumerate(notes):
        x = mix_at(x, pluck(midi_hz(m), 0.9, 0.6, 2.6, seed=seed + i), start, 0.55)
    x = mix_at(x, thump(0.45, 150, 70, 0.14, seed + 50, 0.2), 0.0, 0.6)
    for k in range(sparkle):
        x = mix_at(x, bell(midi_hz(96 + (k % 3) * 2), 0.3, decay=10.0), 0.6 + 0.07 * k, 0.12)
    return reverb(x, 45, 40, -7, 0.3)


def eff_result_new1():
    return _fanfare([(0.0, 67), (0.1, 71), (0.2, 74), (0.3, 79), (0.5, 83), (0.5, 79)], 211, 6)


def eff_result_new2():
    return _fanfare([(0.0, 72), (0.08, 76), (0.16, 79), (0.24, 84), (0.45, 88), (0.45, 84)], 231, 8)


def eff_result_popup():
    x = silence(0.7)
    for i, m in enumerate([79, 84, 88]):
        x = mix_at(x, bell(midi_hz(m), 0.45, decay=6.0), 0.07 * i, 0.5)
    return reverb(x, 30, 50, -10, 0.2)


def eff_result_win1():
    x = _fanfare([(0.0, 67), (0.12, 69), (0.24, 71), (0.36, 74), (0.6, 79), (0.6, 74), (0.6, 71)], 251, 4)
    for k in range(3):
        x = mix_at(x, slap(0.1, 800, 5000, 0.02, 271 + k, 500, 0.3), 0.36 + 0.08 * k, 0.3)
    return x


def eff_result_win2():
    # A shower of coins.
    x = silence(1.0)
    rng = np.random.default_rng(281)
    for k in range(12):
        m = 88 + int(rng.integers(0, 4)) * 2
        x = mix_at(x, bell(midi_hz(m), 0.25, decay=12.0), 0.05 * k + float(rng.uniform(0, 0.02)), 0.3)
    return reverb(x, 35, 50, -9, 0.2)


def eff_game_shake():
    # Shake: four rattles of a seed shaker.
    x = silence(0.8)
    for k in range(4):
        burst = slap(0.12, 3000, 11000, 0.04, 291 + k) * np.sin(np.pi * np.clip(t_axis(0.12) / 0.12, 0, 1))
        x = mix_at(x, burst, 0.15 * k, 0.8 if k % 2 == 0 else 0.6)
    x = mix_at(x, pluck(midi_hz(79), 0.3, 0.5, 6.0, seed=299), 0.45, 0.15)
    return x


EFFECTS = {
    "eff_button": eff_button,
    "eff_card_basic": eff_card_basic,
    "eff_card_empty": eff_card_empty,
    "eff_card_hide": eff_card_hide,
    "eff_card_move": eff_card_move,
    "eff_card_popup": eff_card_popup,
    "eff_card_select": eff_card_select,
    "eff_card_strong": eff_card_strong,
    "eff_game_bbuk": eff_game_bbuk,
    "eff_game_bisang": eff_game_bisang,
    "eff_game_ddadak": eff_game_ddadak,
    "eff_game_jabbuk": eff_game_jabbuk,
    "eff_game_jjok": eff_game_jjok,
    "eff_game_nagari": eff_game_nagari,
    "eff_game_popup1": eff_game_popup1,
    "eff_game_popup2": eff_game_popup2,
    "eff_game_ssakssl": eff_game_ssakssl,
    "eff_game_stop": eff_game_stop,
    "eff_popup": eff_popup,
    "eff_result_lose": eff_result_lose,
    "eff_result_new1": eff_result_new1,
    "eff_result_new2": eff_result_new2,
    "eff_result_popup": eff_result_popup,
    "eff_result_win1": eff_result_win1,
    "eff_result_win2": eff_result_win2,
    "eff_game_shake": eff_game_shake,
}
for _s in range(9):
    EFFECTS["eff_game_score%d" % (_s + 1)] = (lambda s: lambda: eff_game_score(s))(_s)
