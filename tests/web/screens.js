// The game's screens told apart by the colours of a few points of the 540 x 960 viewport (the
// game's aspect exactly), and the Chromium to drive: PF_CHROMIUM, or `chromium` on PATH.
'use strict';
const { execFileSync } = require('child_process');

function findChromium() {
  if (process.env.PF_CHROMIUM) return process.env.PF_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) {
      // next name
    }
  }
  throw new Error('no chromium on PATH (set PF_CHROMIUM)');
}

// What each screen shows at a few points.
const red = ([r, g, b]) => r > 140 && g < 100 && b < 100;
const light = ([r, g, b]) => r > 190 && g > 180 && b > 150;
const navy = ([r, , b]) => b > r + 30 && r < 80;
const dark = ([r, g]) => r < 60 && g < 60;
const screens = {
  start: (s) => red(s.rgb(270, 290)) && light(s.rgb(270, 60)),
  menu: (s) => red(s.rgb(350, 160)) && dark(s.rgb(270, 40)) && navy(s.rgb(100, 420)),
  table: (s) => navy(s.rgb(350, 160)) && dark(s.rgb(270, 60)) && dark(s.rgb(270, 150)),
};
module.exports = { findChromium, red, light, navy, dark, screens };
