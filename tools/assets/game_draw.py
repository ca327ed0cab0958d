"""Drawing helpers shared by the table and effect generators.

Everything here is deterministic: no clock, no unseeded randomness, and PNG/JPEG
files are written without metadata so two runs give the same bytes.
"""

import math
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONT_PATH = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf"
# The round font has no Han characters; the bright's mark borrows the glyph from
# the Gothic face of the same font family.
HANJA_FONT_PATH = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"

_font_cache = {}


def font(size, hanja=False):
    key = (int(size), hanja)
    if key not in _font_cache:
        path = FONT_PATH
        if hanja:
            path = HANJA_FONT_PATH
        _font_cache[key] = ImageFont.truetype(path, int(size))
    return _font_cache[key]


def rgba(c, a=None):
    if isinstance(c, str):
        c = c.lstrip("#")
        c = tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
    if len(c) == 3:
        c = tuple(c) + (255 if a is None else a,)
    elif a is not None:
        c = tuple(c[:3]) + (a,)
    return tuple(int(v) for v in c)


def mix(c1, c2, t):
    c1, c2 = rgba(c1), rgba(c2)
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, format="PNG", optimize=False, compress_level=9)


def save_jpg(img, path, quality=90):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, format="JPEG", quality=quality, optimize=False,
                            progressive=False, subsampling=0)


class Pen:
    """ImageDraw on a supersampled canvas, addressed in final-pixel units."""

    def __init__(self, w, h, ss=3, bg=(0, 0, 0, 0)):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (int(w * ss), int(h * ss)), rgba(bg))
        self.d = ImageDraw.Draw(self.img)

    def _p(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    def _b(self, box):
        s = self.ss
        return [box[0] * s, box[1] * s, box[2] * s, box[3] * s]

    def poly(self, pts, fill=None, outline=None, width=0):
        pts = self._p(pts)
        if fill is not None:
            self.d.polygon(pts, fill=rgba(fill))
        if outline is not None and width > 0:
            self.d.line(pts + [pts[0]], fill=rgba(outline), width=max(1, int(width * self.ss)),
                        joint="curve")

    def line(self, pts, fill, width=1.0):
        w = max(1, int(round(width * self.ss)))
        pts = self._p(pts)
        self.d.line(pts, fill=rgba(fill), width=w, joint="curve")
        # Round caps: Pillow leaves butt ends.
        r = w / 2.0
        for x, y in (pts[0], pts[-1]):
            self.d.ellipse([x - r, y - r, x + r, y + r], fill=rgba(fill))

    def ellipse(self, box, fill=None, outline=None, width=0):
        self.d.ellipse(self._b(box), fill=None if fill is None else rgba(fill),
                       outline=None if outline is None else rgba(outline),
                       width=max(0, int(round(width * self.ss))))

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def rrect(self, box, r, fill=None, outline=None, width=0):
        self.d.rounded_rectangle(self._b(box), radius=r * self.ss,
                                 fill=None if fill is None else rgba(fill),
                                 outline=None if outline is None else rgba(outline),
                                 width=max(0, int(round(width * self.ss))))

    def rect(self, box, fill):
        self.d.rectangle(self._b(box), fill=rgba(fill))

    def arc(self, box, start, end, fill, width=1.0):
        self.d.arc(self._b(box), start, end, fill=rgba(fill), width=max(1, int(round(width * self.ss))))

    def pieslice(self, box, start, end, fill):
        self.d.pieslice(self._b(box), start, end, fill=rgba(fill))

    def chord(self, box, start, end, fill):
        self.d.chord(self._b(box), start, end, fill=rgba(fill))

    def text(self, xy, s, size, fill, anchor="mm", stroke=0, stroke_fill=None, hanja=False):
        self.d.text((xy[0] * self.ss, xy[1] * self.ss), s, font=font(size * self.ss, hanja),
                    fill=rgba(fill), anchor=anchor, stroke_width=int(round(stroke * self.ss)),
                    stroke_fill=None if stroke_fill is None else rgba(stroke_fill))

    def paste(self, layer, mask=None):
        """Composite an RGBA layer of the same (supersampled) size over the canvas."""
        if mask is not None:
            layer = layer.copy()
            a = ImageChops.multiply(layer.getchannel("A"), mask)
            layer.putalpha(a)
        self.img.alpha_composite(layer)

    def sub(self):
        """An empty pen of the same size, for drawing a layer to be composited."""
        return Pen(self.w, self.h, self.ss)

    def result(self):
        return self.img.resize((int(self.w), int(self.h)), Image.LANCZOS)


# --- geometry -------------------------------------------------------------------------

def rot(pts, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


def ellipse_pts(cx, cy, rx, ry, deg=0.0, n=48):
    pts = [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n))
           for i in range(n)]
    return rot(pts, cx, cy, deg) if deg else pts


def leaf_pts(x0, y0, x1, y1, width, n=20, bulge=0.5):
    """A pointed leaf (lens) from (x0, y0) to (x1, y1); bulge moves the widest point."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length, dx / length
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        # Skewed sine so the widest point sits at `bulge` along the leaf.
        u = t ** (math.log(0.5) / math.log(bulge)) if 0 < bulge < 1 else t
        w = math.sin(math.pi * u) * width / 2
        px, py = x0 + dx * t, y0 + dy * t
        left.append((px + nx * w, py + ny * w))
        right.append((px - nx * w, py - ny * w))
    return left + right[::-1]


def bezier(p0, p1, p2, p3=None, n=40):
    pts = []
    for i in range(n + 1):
        t = i / n
        if p3 is None:
            x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
            y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        else:
            x = ((1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * p1[0] + 3 * (1 - t) * t * t * p2[0]
                 + t ** 3 * p3[0])
            y = ((1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * p1[1] + 3 * (1 - t) * t * t * p2[1]
                 + t ** 3 * p3[1])
        pts.append((x, y))
    return pts


def band_pts(path, w0, w1):
    """A band of varying width along a polyline: w0 at the start, w1 at the end."""
    left, right = [], []
    n = len(path)
    for i, (x, y) in enumerate(path):
        a = path[max(0, i - 1)]
        b = path[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length, dx / length
        w = (w0 + (w1 - w0) * i / max(1, n - 1)) / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + right[::-1]


def star_pts(cx, cy, r_out, r_in, n, deg=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(deg + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# --- images ---------------------------------------------------------------------------

def vgradient(w, h, top, bottom):
    top, bottom = rgba(top), rgba(bottom)
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        col.putpixel((0, y), mix(top, bottom, y / max(1, h - 1)))
    return col.resize((w, h), Image.NEAREST)


def radial_alpha(w, h, cx, cy, r, power=1.0, peak=255):
    """Greyscale mask falling from `peak` at (cx, cy) to 0 at distance r."""
    import numpy as np
    yy, xx = np.mgrid[0:h, 0:w].astype("float64")
    d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / r
    v = np.clip(1.0 - d, 0.0, 1.0) ** power * peak
    return Image.fromarray(np.round(v).astype("uint8"), "L")


def shadowed(layer, offset=(3, 4), blur=4, alpha=150, color=(0, 0, 0)):
    """The layer over a soft drop shadow of itself (same size; keep a margin)."""
    a = layer.getchannel("A").point(lambda v: v * alpha // 255)
    sh = Image.new("RGBA", layer.size, rgba(color, 0))
    sh.putalpha(a)
    sh = ImageChops.offset(sh, offset[0], offset[1]).filter(ImageFilter.GaussianBlur(blur))
    out = Image.new("RGBA", layer.size, (0, 0, 0, 0))
    out.alpha_composite(sh)
    out.alpha_composite(layer)
    return out


def fancy_text(text, size, top, bottom, outline=(60, 10, 10), outline_w=None, inner=None,
               shadow=True, glow=None, hanja=False, track=0):
    """Game-style title text: vertical gradient fill, a thick outline, an optional thin
    inner rim, an optional outer glow and a soft drop shadow. Returns a tight RGBA image."""
    f = font(size, hanja)
    ow = outline_w if outline_w is not None else max(2, size // 10)
    pad = ow * 2 + size // 3 + 8
    # Measure with tracking.
    widths = [f.getlength(ch) for ch in text]
    tw = int(sum(widths) + track * (len(text) - 1))
    asc, desc = f.getmetrics()
    w, h = tw + 2 * pad, asc + desc + 2 * pad

    def mask(stroke):
        m = Image.new("L", (w, h), 0)
        d = ImageDraw.Draw(m)
        x = pad
        for ch, cw in zip(text, widths):
            d.text((x, pad), ch, font=f, fill=255, stroke_width=stroke, stroke_fill=255)
            x += cw + track
        return m

    fill_m = mask(0)
    out_m = mask(ow)
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if glow is not None:
        g = Image.new("RGBA", (w, h), rgba(glow[0], 0))
        g.putalpha(mask(ow + glow[1]).filter(ImageFilter.GaussianBlur(glow[1])))
        layer.alpha_composite(g)
    if shadow:
        s = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        s.putalpha(out_m.point(lambda v: v * 170 // 255))
        s = ImageChops.offset(s, max(2, size // 24), max(3, size // 16)).filter(
            ImageFilter.GaussianBlur(max(1, size // 30)))
        layer.alpha_composite(s)
    o = Image.new("RGBA", (w, h), rgba(outline))
    o.putalpha(out_m)
    layer.alpha_composite(o)
    if inner is not None:
        r = Image.new("RGBA", (w, h), rgba(inner))
        r.putalpha(mask(max(1, ow // 3)))
        layer.alpha_composite(r)
    grad = vgradient(w, h, top, bottom)
    # Keep the gradient's span on the letters themselves, not the padding.
    bb = fill_m.getbbox() or (0, 0, w, h)
    grad = vgradient(w, bb[3] - bb[1], top, bottom)
    full = Image.new("RGBA", (w, h), rgba(bottom))
    full.paste(Image.new("RGBA", (w, bb[1]), rgba(top)), (0, 0))
    full.paste(grad, (0, bb[1]))
    # A light sheen across the upper half of the letters.
    full.putalpha(fill_m)
    layer.alpha_composite(full)
    bbox = layer.getbbox()
    return layer.crop(bbox) if bbox else layer


def fit_paste(canvas, img, cx, cy, max_w, max_h):
    """Paste img centred at (cx, cy), scaled down (never up) to fit max_w x max_h."""
    s = min(1.0, max_w / img.width, max_h / img.height)
    if s < 1.0:
        img = img.resize((max(1, int(img.width * s)), max(1, int(img.height * s))), Image.LANCZOS)
    canvas.alpha_composite(img, (int(round(cx - img.width / 2)), int(round(cy - img.height / 2))))


def noise_layer(w, h, seed, amount, scale=1):
    """Deterministic monochrome grain, returned as an 'L' image centred on 128."""
    import numpy as np
    rng = np.random.default_rng(seed)
    n = rng.normal(0.0, amount, (h // scale + 1, w // scale + 1))
    img = Image.fromarray(np.clip(128 + n, 0, 255).astype("uint8"), "L")
    if scale > 1:
        img = img.resize((w, h), Image.BICUBIC)
    return img.crop((0, 0, w, h))
