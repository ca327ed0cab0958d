// Pixels of a page's screenshot: the colour at points of the 540 x 960 viewport, and the mean
// difference between two screenshots over a region. The PNG is decoded here (8-bit RGB or RGBA, not
// interlaced, as Chromium writes them), so that no image crosses into the page under test.
'use strict';
const zlib = require('zlib');

function decodePng(buf) {
  let pos = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const parts = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('latin1', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs');
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error(`PNG colour type ${data[9]} not handled`);
    } else if (type === 'IDAT') {
      parts.push(data);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[y * stride + i - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + i] : 0;
      const c = y > 0 && i >= channels ? out[(y - 1) * stride + i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + i] = v & 255;
    }
  }
  return { width, height, channels, data: out };
}

class Shot {
  constructor(png) {
    this.png = png;
    this.image = decodePng(png);
  }
  static async take(page) {
    return new Shot(Buffer.from(await page.screenshot({ type: 'png' })));
  }
  rgb(x, y) {
    const { width, channels, data } = this.image;
    const i = channels * (Math.round(y) * width + Math.round(x));
    return [data[i], data[i + 1], data[i + 2]];
  }
  // Mean absolute difference per channel (0..255) over the rectangle [x0, x1) x [y0, y1).
  diff(other, x0 = 0, y0 = 0, x1 = this.image.width, y1 = this.image.height) {
    let sum = 0;
    let n = 0;
    for (let y = y0; y < y1; y += 2)
      for (let x = x0; x < x1; x += 2) {
        const a = this.rgb(x, y);
        const b = other.rgb(x, y);
        sum += Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]);
        n += 3;
      }
    return n ? sum / n : 0;
  }
}

module.exports = { Shot, decodePng };
