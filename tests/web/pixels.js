// Pixels of a page's screenshot, decoded by the browser itself (no image library): the colour at
// points of the 540 x 960 viewport, and the mean difference between two screenshots over a region.
'use strict';

async function decode(page, png) {
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const d = g.getImageData(0, 0, bitmap.width, bitmap.height);
    // Plain arrays cross back to node.
    return { width: d.width, height: d.height, rgba: Array.from(d.data) };
  }, png.toString('base64'));
}

class Shot {
  constructor(image, png) {
    this.image = image;
    this.png = png;
  }
  static async take(page) {
    const png = Buffer.from(await page.screenshot({ type: 'png' }));
    return new Shot(await decode(page, png), png);
  }
  rgb(x, y) {
    const i = 4 * (Math.round(y) * this.image.width + Math.round(x));
    const d = this.image.rgba;
    return [d[i], d[i + 1], d[i + 2]];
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

module.exports = { Shot };
