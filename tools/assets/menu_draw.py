"""Drawing kit of the menu art: a canvas that draws at twice the final size and is reduced
with a box filter (smooth edges, no cell bleeding because cells sit on whole pixels), the
palette, and the motifs (paper, painted bands, clouds, blossoms, hills, seals)."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

# The game's own font (the file that gen_font.py ships as font/font.ttf).
FONT = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf"
S = 2  # supersampling factor

# A palette after the colours of painted palace eaves: ink, jade, cinnabar, ochre, paper.
INK = (33, 38, 58)
INK_DEEP = (22, 26, 42)
NAVY = (38, 52, 92)
JADE = (46, 125, 107)
JADE_DARK = (28, 86, 74)
JADE_LIGHT = (120, 186, 160)
CINNABAR = (186, 52, 42)
CINNABAR_DARK = (132, 30, 28)
OCHRE = (224, 165, 38)
GOLD = (236, 196, 98)
GOLD_DARK = (170, 124, 40)
PAPER = (244, 234, 214)
PAPER_DARK = (222, 206, 176)
PLUM = (226, 118, 140)
PLUM_LIGHT = (246, 186, 198)
WHITE = (255, 255, 255)
GREY = (150, 150, 150)
GREY_DARK = (96, 98, 104)


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def mix(c1, c2, u):
    return tuple(int(round(a + (b - a) * u)) for a, b in zip(c1, c2))


_fonts = {}


def font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT, int(round(size * S)))
    return _fonts[size]


class Canvas:
    """An RGBA sheet drawn at S times its final size; coordinates are final pixels. Every
    shape is drawn on its own small layer and composited, so translucent colours blend over
    what lies beneath (Pillow's direct drawing would replace the pixels)."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * S, h * S), bg)
        self.d = _Blender(self)

    @staticmethod
    def _b(box):
        return [int(round(v * S)) for v in box]

    def rrect(self, box, r, fill=None, outline=None, width=0):
        self.d.rounded_rectangle(self._b(box), radius=int(r * S), fill=fill, outline=outline,
                                 width=int(round(width * S)))

    def rect(self, box, fill=None, outline=None, width=0):
        self.d.rectangle(self._b(box), fill=fill, outline=outline, width=int(round(width * S)))

    def ellipse(self, box, fill=None, outline=None, width=0):
        self.d.ellipse(self._b(box), fill=fill, outline=outline, width=int(round(width * S)))

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def polygon(self, pts, fill=None, outline=None):
        self.d.polygon([(x * S, y * S) for x, y in pts], fill=fill, outline=outline)

    def line(self, pts, fill, width=1):
        self.d.line([(x * S, y * S) for x, y in pts], fill=fill, width=max(1, int(round(width * S))),
                    joint="curve")

    def text(self, xy, s, size, fill, anchor="mm", stroke=0, stroke_fill=None, spacing=0):
        self.d.text((xy[0] * S, xy[1] * S), s, font=font(size), fill=fill, anchor=anchor,
                    stroke_width=int(round(stroke * S)), stroke_fill=stroke_fill, align="center",
                    spacing=spacing * S)

    def text_shadow(self, xy, s, size, fill, shadow=(0, 0, 0, 110), off=3, **kw):
        self.text((xy[0] + off * 0.6, xy[1] + off), s, size, shadow, **kw)
        self.text(xy, s, size, fill, **kw)

    def text_width(self, s, size):
        return self.d.measure.textlength(s, font=font(size)) / S

    def vtext(self, cx, top, s, size, fill, step=None, **kw):
        """Writes s top to bottom, one syllable under the other."""
        step = step or size * 1.12
        for i, ch in enumerate(s):
            self.text((cx, top + step * (i + 0.5)), ch, size, fill, **kw)

    def paste(self, layer, xy=(0, 0)):
        """Composites an RGBA layer (at supersampled size) at final coordinates xy."""
        self.img.alpha_composite(layer, (int(round(xy[0] * S)), int(round(xy[1] * S))))

    def layer(self, w, h):
        return Image.new("RGBA", (int(round(w * S)), int(round(h * S))), (0, 0, 0, 0))

    def gradient_box(self, box, top, bottom, r=0, alpha=255, horizontal=False, fade=None):
        """Fills box with a linear gradient (top to bottom, or left to right), clipped to a
        rounded rectangle of radius r; fade=(a0, a1) ramps the opacity along the gradient."""
        x0, y0, x1, y1 = box
        w, h = int(round((x1 - x0) * S)), int(round((y1 - y0) * S))
        n = w if horizontal else h
        u = np.linspace(0.0, 1.0, max(n, 1))[:, None]
        cols = np.array(top, float)[None, :3] * (1 - u) + np.array(bottom, float)[None, :3] * u
        if horizontal:
            arr = np.broadcast_to(cols[None, :, :], (h, w, 3))
        else:
            arr = np.broadcast_to(cols[:, None, :], (h, w, 3))
        g = Image.fromarray(np.round(arr).astype(np.uint8), "RGB").convert("RGBA")
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius=int(r * S), fill=alpha)
        if fade is not None:
            ramp = np.linspace(fade[0], fade[1], max(n, 1))
            ramp2 = np.broadcast_to(ramp[None, :], (h, w)) if horizontal else np.broadcast_to(ramp[:, None], (h, w))
            m = np.array(mask, float) * ramp2 / 255.0
            mask = Image.fromarray(np.round(m).astype(np.uint8), "L")
        g.putalpha(mask)
        self.img.alpha_composite(g, (int(round(x0 * S)), int(round(y0 * S))))

    def shadow(self, box, r, blur=10, alpha=110, off=(0, 6)):
        x0, y0, x1, y1 = box
        pad = blur * 3
        w, h = x1 - x0 + 2 * pad, y1 - y0 + 2 * pad
        lay = Image.new("L", (int(w * S), int(h * S)), 0)
        ImageDraw.Draw(lay).rounded_rectangle([pad * S, pad * S, (w - pad) * S, (h - pad) * S], radius=int(r * S),
                                              fill=alpha)
        lay = lay.filter(ImageFilter.GaussianBlur(blur * S))
        black = Image.new("RGBA", lay.size, (0, 0, 0, 255))
        black.putalpha(lay)
        self.img.alpha_composite(black, (int((x0 - pad + off[0]) * S), int((y0 - pad + off[1]) * S)))

    def final(self):
        """The sheet at its final size (premultiplied box reduction)."""
        return self.img.convert("RGBa").reduce(S).convert("RGBA")


class _Blender:
    """Stands in for ImageDraw: each call draws on a transparent layer covering the shape's
    bounds and composites it onto the sheet."""

    def __init__(self, cv):
        self.cv = cv
        self.measure = ImageDraw.Draw(Image.new("RGBA", (1, 1)))

    def _bounds(self, name, args, kw):
        pad = kw.get("width", 0) + kw.get("stroke_width", 0) + 4
        if name == "text":
            x0, y0, x1, y1 = self.measure.textbbox(args[0], args[1], font=kw["font"], anchor=kw.get("anchor"),
                                                   stroke_width=kw.get("stroke_width", 0))
        else:
            xy = args[0]
            if isinstance(xy[0], (tuple, list)):
                xs = [p[0] for p in xy]
                ys = [p[1] for p in xy]
            else:
                xs, ys = xy[0::2], xy[1::2]
            x0, y0, x1, y1 = min(xs), min(ys), max(xs), max(ys)
        W, H = self.cv.img.size
        x0 = max(0, int(x0 - pad))
        y0 = max(0, int(y0 - pad))
        x1 = min(W, int(x1 + pad + 1))
        y1 = min(H, int(y1 + pad + 1))
        return x0, y0, x1, y1

    def __getattr__(self, name):
        def call(*args, **kw):
            x0, y0, x1, y1 = self._bounds(name, args, kw)
            if x1 <= x0 or y1 <= y0:
                return
            layer = Image.new("RGBA", (x1 - x0, y1 - y0), (0, 0, 0, 0))
            d = ImageDraw.Draw(layer)
            a = list(args)
            xy = a[0]
            if name == "text":
                a[0] = (xy[0] - x0, xy[1] - y0)
            elif isinstance(xy[0], (tuple, list)):
                a[0] = [(p[0] - x0, p[1] - y0) for p in xy]
            else:
                a[0] = [v - (x0 if i % 2 == 0 else y0) for i, v in enumerate(xy)]
            getattr(d, name)(*a, **kw)
            self.cv.img.alpha_composite(layer, (x0, y0))

        return call


def in_cell(cv, cell, fn, *args):
    """Draws fn on a canvas of the cell's own size and pastes it in, so that no shadow or
    ornament can spill into a neighbouring cell. fn receives (canvas, (0, 0, w, h), *args)."""
    x, y, w, h = cell
    sub = Canvas(w, h)
    fn(sub, (0, 0, w, h), *args)
    cv.paste(sub.img, (x, y))


def paper_texture(w, h, base, seed, fibres=260, strength=6, grain=1.6):
    """Mulberry-paper texture at supersampled size: soft mottling and thin fibres."""
    rng = np.random.default_rng(seed)
    W, H = int(w * S), int(h * S)
    mott = np.zeros((H, W))
    for cell, amp in ((140, 1.0), (48, 0.45)):
        small = rng.standard_normal((max(2, H // cell), max(2, W // cell)))
        layer = Image.fromarray(((small * 40) + 128).clip(0, 255).astype(np.uint8), "L").resize((W, H), Image.BICUBIC)
        mott += amp * (np.array(layer, float) - 128)
    noise = rng.standard_normal((H, W)) * grain
    arr = np.array(base, float)[None, None, :3] + (mott[:, :, None] * strength / 40.0) + noise[:, :, None]
    img = Image.fromarray(arr.clip(0, 255).astype(np.uint8), "RGB")
    d = ImageDraw.Draw(img, "RGBA")  # blends: the image is RGB
    for _ in range(fibres):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        ang = rng.uniform(0, math.pi)
        ln = rng.uniform(8, 40) * S
        pts = []
        for k in range(6):
            u = k / 5.0
            pts.append((x + math.cos(ang) * ln * u + rng.uniform(-2, 2), y + math.sin(ang) * ln * u + rng.uniform(-2, 2)))
        shade = int(rng.choice([-1, 1]) * rng.uniform(6, 16))
        c = tuple(int(np.clip(v + shade, 0, 255)) for v in base[:3])
        d.line(pts, fill=c + (90,), width=1)
    return img.convert("RGBA")


def paper_box(cv, box, base, seed, r=0, **kw):
    x0, y0, x1, y1 = box
    tex = paper_texture(x1 - x0, y1 - y0, base, seed, **kw)
    mask = Image.new("L", tex.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, tex.size[0] - 1, tex.size[1] - 1], radius=int(r * S), fill=255)
    tex.putalpha(mask)
    cv.paste(tex, (x0, y0))


def band(cv, box, colours=(JADE, WHITE, CINNABAR, OCHRE, CINNABAR, WHITE, JADE), vertical=False):
    """A painted band of parallel stripes, after the striped edges of painted eaves."""
    x0, y0, x1, y1 = box
    n = len(colours)
    for i, c in enumerate(colours):
        if vertical:
            a = x0 + (x1 - x0) * i / n
            b = x0 + (x1 - x0) * (i + 1) / n
            cv.rect((a, y0, b, y1), fill=rgba(c))
        else:
            a = y0 + (y1 - y0) * i / n
            b = y0 + (y1 - y0) * (i + 1) / n
            cv.rect((x0, a, x1, b), fill=rgba(c))


def lozenge_row(cv, x0, x1, cy, size, fill, gap=None, outline=None):
    """A row of small diamonds (a border ornament)."""
    gap = gap or size * 2.4
    n = max(1, int((x1 - x0) // gap))
    start = x0 + ((x1 - x0) - (n - 1) * gap) / 2
    for i in range(n):
        cx = start + i * gap
        cv.polygon([(cx, cy - size), (cx + size, cy), (cx, cy + size), (cx - size, cy)], fill=fill, outline=outline)


def blossom(cv, cx, cy, r, petal, centre=OCHRE, alpha=255, rot=0.0, outline=None):
    """A five-petalled blossom."""
    for k in range(5):
        a = rot + k * 2 * math.pi / 5 - math.pi / 2
        px, py = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
        cv.circle(px, py, r * 0.5, fill=rgba(petal, alpha), outline=outline)
    cv.circle(cx, cy, r * 0.22, fill=rgba(centre, alpha))
    for k in range(5):
        a = rot + (k + 0.5) * 2 * math.pi / 5 - math.pi / 2
        cv.circle(cx + math.cos(a) * r * 0.3, cy + math.sin(a) * r * 0.3, r * 0.06, fill=rgba(CINNABAR_DARK, alpha))


def branch(cv, pts, width, colour, seed, blossoms=0, petal=PLUM, alpha=255, r=18):
    """A crooked branch through the given points, with twigs and optional blossoms."""
    rng = np.random.default_rng(seed)
    path = []
    for (x0, y0), (x1, y1) in zip(pts[:-1], pts[1:]):
        for k in range(8):
            u = k / 8
            path.append((x0 + (x1 - x0) * u + rng.uniform(-2, 2), y0 + (y1 - y0) * u + rng.uniform(-2, 2)))
    path.append(pts[-1])
    for i in range(len(path) - 1):
        w = width * (1.0 - 0.7 * i / len(path))
        cv.line([path[i], path[i + 1]], fill=rgba(colour, alpha), width=max(1.5, w))
    spots = []
    for i in range(2, len(path) - 1, 3):
        x, y = path[i]
        ang = rng.uniform(-2.6, -0.5) if rng.uniform() < 0.5 else rng.uniform(0.5, 2.6)
        ln = rng.uniform(20, 55)
        tx, ty = x + math.cos(ang) * ln, y + math.sin(ang) * ln
        cv.line([(x, y), (tx, ty)], fill=rgba(colour, alpha), width=max(1.5, width * 0.3))
        spots.append((tx, ty))
        spots.append((x, y))
    spots.append(path[-1])
    order = rng.permutation(len(spots))
    for j in order[:blossoms]:
        x, y = spots[j]
        rr = r * rng.uniform(0.7, 1.1)
        blossom(cv, x + rng.uniform(-6, 6), y + rng.uniform(-6, 6), rr, petal, alpha=alpha, rot=rng.uniform(0, 1.2))
    for j in order[blossoms:blossoms + blossoms // 2]:
        x, y = spots[j]
        cv.circle(x, y, r * 0.3, fill=rgba(mix(petal, CINNABAR, 0.4), alpha))


def cloud(cv, cx, cy, w, fill, outline=None, width=2):
    """A stylised cloud: a row of lobes curling at both ends."""
    h = w * 0.32
    lobes = [(-0.32, 0.05, 0.22), (-0.1, -0.12, 0.27), (0.14, -0.06, 0.25), (0.33, 0.08, 0.18)]
    for dx, dy, rr in lobes:
        cv.circle(cx + dx * w, cy + dy * w, rr * w, fill=fill, outline=outline, width=width)
    cv.rrect((cx - w * 0.5, cy, cx + w * 0.5, cy + h * 0.7), h * 0.35, fill=fill, outline=None)
    if outline:
        for dx, dy, rr in lobes:
            # the curl inside each lobe
            cv.d.arc(Canvas._b((cx + dx * w - rr * w * 0.5, cy + dy * w - rr * w * 0.5,
                                cx + dx * w + rr * w * 0.5, cy + dy * w + rr * w * 0.5)), 180, 440,
                     fill=outline, width=int(width * S))


def hills(cv, box, colour, seed, amp=0.5, peaks=3, alpha=255, roughness=0.06):
    """A silhouette of rounded hills filling box from a ridge line downwards."""
    x0, y0, x1, y1 = box
    rng = np.random.default_rng(seed)
    n = 120
    xs = np.linspace(x0, x1, n)
    ys = np.zeros(n)
    for k in range(peaks):
        c = rng.uniform(0, 1)
        wdt = rng.uniform(0.18, 0.4)
        ht = rng.uniform(0.5, 1.0)
        ys += ht * np.exp(-((np.linspace(0, 1, n) - c) / wdt) ** 2)
    ys += roughness * np.sin(np.linspace(0, 1, n) * rng.uniform(20, 30) + rng.uniform(0, 6))
    ys = ys / ys.max()
    ridge = y1 - (y1 - y0) * (1 - amp + amp * ys)
    # the ridge catches the light; the slope darkens towards its foot
    W, H = int(round((x1 - x0) * S)), int(round((y1 - y0) * S))
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).polygon([((x - x0) * S, (y - y0) * S) for x, y in zip(xs, ridge)] + [(W, H), (0, H)],
                                 fill=alpha)
    top = np.array(mix(colour, (255, 255, 255), 0.12), float)
    foot = np.array(mix(colour, (0, 0, 0), 0.25), float)
    u = np.linspace(0.0, 1.0, H)[:, None]
    rows = top[None, :] * (1 - u) + foot[None, :] * u
    grad = Image.fromarray(np.round(np.broadcast_to(rows[:, None, :], (H, W, 3))).astype(np.uint8), "RGB").convert("RGBA")
    grad.putalpha(mask)
    cv.img.alpha_composite(grad, (int(round(x0 * S)), int(round(y0 * S))))


def seal(cv, box, text, size, fill=CINNABAR, ink=PAPER, r=10, vertical=False):
    """A red seal with carved (light) characters."""
    x0, y0, x1, y1 = box
    cv.rrect(box, r, fill=rgba(fill))
    cv.rrect((x0 + 5, y0 + 5, x1 - 5, y1 - 5), max(2, r - 4), outline=rgba(ink, 220), width=3)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if vertical:
        step = size * 1.05
        cv.vtext(cx, cy - step * len(text) / 2, text, size, rgba(ink), step=step)
    else:
        cv.text((cx, cy), text, size, rgba(ink))


def frame_lines(cv, box, r, colour, widths=(6, 2), gap=8):
    """A double outline: a strong outer line and a thin inner one."""
    x0, y0, x1, y1 = box
    cv.rrect(box, r, outline=rgba(colour), width=widths[0])
    g = widths[0] + gap
    cv.rrect((x0 + g, y0 + g, x1 - g, y1 - g), max(1, r - g), outline=rgba(colour, 200), width=widths[1])


def corner_knots(cv, box, colour, size=14, inset=20):
    """Small diamond knots at the four corners of a frame."""
    x0, y0, x1, y1 = box
    for cx, cy in ((x0 + inset, y0 + inset), (x1 - inset, y0 + inset), (x0 + inset, y1 - inset),
                   (x1 - inset, y1 - inset)):
        cv.polygon([(cx, cy - size), (cx + size, cy), (cx, cy + size), (cx - size, cy)], fill=rgba(colour))
        cv.circle(cx, cy, size * 0.35, fill=rgba(INK_DEEP))
