"""Small additive and noise synthesiser for the game's sounds (numpy, mono, 44.1 kHz).

Every voice is a pure function of its arguments and of an explicit seed, so two runs give the
same samples. sox adds the room (its reverb has no randomness); lame encodes.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def silence(sec):
    return np.zeros(int(round(sec * SR)))


def t_axis(sec):
    return np.arange(int(round(sec * SR))) / SR


def mix_at(buf, sig, start_sec, gain=1.0):
    """Adds sig into buf at start_sec, growing buf when needed; returns the buffer."""
    i = int(round(start_sec * SR))
    end = i + len(sig)
    if end > len(buf):
        buf = np.concatenate([buf, np.zeros(end - len(buf))])
    buf[i:end] += gain * sig
    return buf


def attack_release(n, attack=0.004, release=0.02):
    env = np.ones(n)
    a = min(n, max(1, int(attack * SR)))
    r = min(n - a, max(1, int(release * SR)))
    env[:a] = np.linspace(0.0, 1.0, a, endpoint=False)
    if r > 0:
        env[n - r:] *= np.linspace(1.0, 0.0, r)
    return env


def phase_of(freq_track):
    return 2.0 * np.pi * np.cumsum(freq_track) / SR


def pluck(freq, dur, bright=1.0, decay=2.2, vibrato=0.0, bend=0.0, seed=0):
    """A plucked silk-string voice: decaying harmonics, upper ones dying faster, a slight
    downward settle of the pitch after the pluck and an optional late vibrato on long notes."""
    t = t_axis(dur)
    n = len(t)
    ramp = np.clip((t - 0.18) / 0.25, 0.0, 1.0)
    f = freq * (1.0 + 0.006 * np.exp(-t * 30.0) + bend * np.clip(t / 0.12, 0, 1)
                + vibrato * ramp * np.sin(2 * np.pi * 5.2 * t))
    ph = phase_of(f)
    out = np.zeros(n)
    for h in range(1, 11):
        amp = (bright ** (h - 1)) / h ** 1.1
        if h * freq > 9000:
            break
        inharm = 1.0 + 0.0006 * h * h
        out += amp * np.sin(h * inharm * ph) * np.exp(-t * decay * (1.0 + 0.55 * (h - 1)))
    rng = np.random.default_rng(seed)
    click = rng.standard_normal(min(n, int(0.004 * SR))) * 0.25
    out[:len(click)] += click * np.linspace(1, 0, len(click))
    return out * attack_release(n, 0.002, 0.03)


def bell(freq, dur, decay=3.0, partials=((1.0, 1.0), (2.0, 0.45), (3.01, 0.25), (4.16, 0.18), (5.43, 0.1))):
    """A small bowl-bell: a few slightly stretched partials, the upper ones shorter."""
    t = t_axis(dur)
    out = np.zeros(len(t))
    for k, (ratio, amp) in enumerate(partials):
        if freq * ratio > 15000:
            continue
        out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t * decay * (1.0 + 0.8 * k))
    return out * attack_release(len(t), 0.001, 0.03)


def flute(freq, dur, seed=0, breath=0.08, vibrato=0.012):
    """A soft bamboo-flute tone: near-sine with its octave, a slow swell, vibrato and breath."""
    t = t_axis(dur)
    n = len(t)
    vib = vibrato * np.clip((t - 0.25) / 0.4, 0, 1) * np.sin(2 * np.pi * 4.8 * t)
    ph = phase_of(freq * (1.0 + vib))
    tone = np.sin(ph) + 0.28 * np.sin(2 * ph) + 0.08 * np.sin(3 * ph)
    air = band_noise(n, freq * 0.8, freq * 3.5, seed) * breath
    env = np.minimum(1.0, t / 0.12) * np.minimum(1.0, (dur - t) / 0.25)
    return (tone + air) * np.clip(env, 0, 1)


def band_noise(n, lo, hi, seed, soft=0.15):
    """White noise shaped to a band with soft edges (done in the frequency domain, so it is
    exact and fast; the edge width is a fraction `soft` of each corner)."""
    rng = np.random.default_rng(seed)
    x = rng.standard_normal(n)
    return spectral_band(x, lo, hi, soft)


def spectral_band(x, lo, hi, soft=0.15):
    n = len(x)
    if n == 0:
        return x
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(n, 1.0 / SR)
    lo_w = max(lo * soft, 1.0)
    hi_w = max(hi * soft, 1.0)
    gain = 1.0 / (1.0 + np.exp(-(f - lo) / lo_w)) * (1.0 / (1.0 + np.exp((f - hi) / hi_w)))
    y = np.fft.irfft(spec * gain, n)
    peak = np.max(np.abs(y))
    return y / peak if peak > 0 else y


def sweep_noise(dur, f_from, f_to, width, seed, frame=0.02):
    """Noise whose band centre glides from f_from to f_to: overlap-added short frames, each
    band-passed around the centre of its moment (a whoosh)."""
    n = int(round(dur * SR))
    hop = int(frame * SR)
    win = np.hanning(2 * hop)
    out = np.zeros(n + 2 * hop)
    rng = np.random.default_rng(seed)
    src = rng.standard_normal(n + 2 * hop)
    for i, s in enumerate(range(0, n, hop)):
        u = s / max(1, n - 1)
        c = f_from * (f_to / f_from) ** u
        seg = spectral_band(src[s:s + 2 * hop].copy(), c / width, c * width, 0.2)
        out[s:s + len(seg)] += seg * win[:len(seg)]
    return out[:n] / max(1e-9, np.max(np.abs(out[:n])))


def exp_env(dur, tau, attack=0.001):
    t = t_axis(dur)
    return np.exp(-t / tau) * np.minimum(1.0, t / max(attack, 1e-6))


def thump(dur, f_hi, f_lo, tau, seed=0, noise=0.3):
    """A drum body: a sine whose pitch falls quickly, with a little noise on the strike."""
    t = t_axis(dur)
    f = f_lo + (f_hi - f_lo) * np.exp(-t * 25.0)
    body = np.sin(phase_of(f)) * np.exp(-t / tau)
    hit = band_noise(len(t), 200, 3000, seed) * np.exp(-t / 0.012) * noise
    return (body + hit) * attack_release(len(t), 0.001, 0.01)


def slap(dur, lo, hi, tau, seed, body_hz=0.0, body_gain=0.0):
    """A flat hit (a card on cloth or on cards, the rim of a drum): a band of noise with a
    very fast decay, optionally with a short tonal body."""
    t = t_axis(dur)
    out = band_noise(len(t), lo, hi, seed) * np.exp(-t / tau)
    if body_hz > 0:
        out += body_gain * np.sin(2 * np.pi * body_hz * t) * np.exp(-t / (tau * 2.5))
    return out * attack_release(len(t), 0.0005, 0.005)


def glide(f_from, f_to, dur, tau=None, harmonics=((1, 1.0), (2, 0.3), (3, 0.12))):
    """A tone gliding exponentially between two pitches."""
    t = t_axis(dur)
    f = f_from * (f_to / f_from) ** (t / dur)
    ph = phase_of(f)
    out = sum(a * np.sin(h * ph) for h, a in harmonics)
    if tau:
        out = out * np.exp(-t / tau)
    return out * attack_release(len(t), 0.003, 0.04)


def normalise(x, peak=0.84):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def fade_edges(x, fade_in=0.002, fade_out=0.03):
    n = len(x)
    a = min(n, int(fade_in * SR))
    r = min(n, int(fade_out * SR))
    y = x.copy()
    if a > 0:
        y[:a] *= np.linspace(0, 1, a)
    if r > 0:
        y[n - r:] *= np.linspace(1, 0, r)
    return y


def trim_tail(x, floor=0.0015, keep=0.05):
    """Cuts trailing near-silence (below floor of full scale), keeping a short margin."""
    idx = np.nonzero(np.abs(x) > floor)[0]
    if len(idx) == 0:
        return x
    end = min(len(x), idx[-1] + int(keep * SR))
    return x[:end]


def write_wav(path, x):
    """16-bit mono PCM; samples are rounded (no dither), so the file is a pure function of x."""
    pcm = np.clip(np.round(x * 32767.0), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        data = w.readframes(w.getnframes())
        width = w.getsampwidth()
    if width == 2:
        return np.frombuffer(data, "<i2").astype(np.float64) / 32767.0
    if width == 4:
        return np.frombuffer(data, "<i4").astype(np.float64) / 2147483647.0
    raise ValueError("unexpected sample width")


def reverb(x, reverberance=30, damping=50, wet_db=-8, tail=0.6):
    """Runs the signal through sox's reverb (deterministic; -D: no dither)."""
    x = np.concatenate([x, np.zeros(int(tail * SR))])
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "in.wav")
        dst = os.path.join(d, "out.raw")
        # Headroom so the wet sum cannot clip inside sox; the caller normalises afterwards.
        write_wav(src, x * 0.25)
        subprocess.run(["sox", "-D", "-V1", src, "-t", "raw", "-e", "signed", "-b", "32", "-L", dst, "reverb", str(reverberance),
                        str(damping), "100", "0", "0", str(wet_db)], check=True)
        y = np.fromfile(dst, "<i4").astype(np.float64) / 2147483647.0
    return y * 4.0


def encode_mp3(x, path, bitrate=128):
    """Encodes with lame (constant bit rate, mono, no ReplayGain scan); lame writes no date or
    other run-dependent data, so equal samples give equal files."""
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "in.wav")
        write_wav(src, x)
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), "-q", "2",
                        src, path], check=True)
