// The browser edition's figures in Chromium, read from outside the game: the time from the page's
// navigation to its first drawn frame (the start screen) and to the first menu frame; the bytes the
// first load takes over the network, as sent (DevTools' encodedDataLength); the tab's main-thread time
// at rest on the menu over 10 s (Performance.getMetrics), with the animation frames the page asked
// for and the frames drawn meanwhile (counted by wrapping the browser's own functions).
//
//   node tools/web/measure.js WEB_DIR [RUNS]        prints one line per run, then the medians
'use strict';
const fs = require('fs');
const path = require('path');
const root = path.resolve(__dirname, '../..');
const puppeteer = require(path.join(root, 'tests/web/node_modules/puppeteer-core'));
const { serve } = require('./serve.js');
const { Shot } = require(path.join(root, 'tests/web/pixels.js'));
const { findChromium, screens } = require(path.join(root, 'tests/web/screens.js'));

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const [webDir, runsText] = process.argv.slice(2);
if (!webDir) {
  console.error('usage: node tools/web/measure.js WEB_DIR [RUNS]');
  process.exit(64);
}

// Installed in the page before its own scripts: counts and times what the game asks of the browser.
// SDL draws each frame into memory and puts it on the canvas's 2D context (putImageData): one call a
// frame drawn. WebGL draw calls and the page's timers that fire are counted too.
function countFrames() {
  const seen = { rafs: 0, presents: 0, glDraws: 0, timers: 0, firstPresent: -1 };
  window.pfMeasure = seen;
  const setTimer = window.setTimeout.bind(window);
  window.setTimeout = (cb, ...rest) =>
    setTimer(typeof cb === 'function' ? (...a) => { seen.timers++; cb(...a); } : cb, ...rest);
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => {
    seen.rafs++;
    return raf(cb);
  };
  const wrap = (C, name, count) => {
    if (!C || typeof C.prototype[name] !== 'function') return;
    const original = C.prototype[name];
    C.prototype[name] = function () {
      if (seen.firstPresent < 0) seen.firstPresent = performance.now();
      count();
      return original.apply(this, arguments);
    };
  };
  wrap(window.CanvasRenderingContext2D, 'putImageData', () => seen.presents++);
  for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext])
    for (const name of ['drawArrays', 'drawElements']) wrap(C, name, () => seen.glDraws++);
}

async function oneRun(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  await page.evaluateOnNewDocument(countFrames);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  const names = new Map();
  const sent = {};
  cdp.on('Network.responseReceived', (e) => names.set(e.requestId, path.basename(new URL(e.response.url).pathname) || 'index.html'));
  cdp.on('Network.loadingFinished', (e) => {
    if (names.has(e.requestId)) sent[names.get(e.requestId)] = e.encodedDataLength;
  });
  await page.goto(url);
  // The first menu frame: the first screenshot that shows it, timed when it was asked for.
  // Timed on this side (the page's clock starts at its timeOrigin, read once after): a script run in
  // the page at every look would leave the page busier afterwards than a player's page is.
  let menuAt = -1;
  for (const until = Date.now() + 30000; Date.now() < until && menuAt < 0;) {
    const asked = Date.now();
    if (screens.menu(await Shot.take(page))) menuAt = asked;
  }
  if (menuAt < 0) throw new Error('no menu within 30 s');
  const menuMs = menuAt - (await page.evaluate(() => performance.timeOrigin));
  const firstFrameMs = await page.evaluate(() => window.pfMeasure.firstPresent);
  // At rest: once three whole seconds pass without an animation frame (the menu's panels come in
  // with pauses between them).
  const counts = () => page.evaluate(() => ({ ...window.pfMeasure, now: performance.now() }));
  let restAfterMs = -1;
  for (let quiet = await counts(); restAfterMs < 0;) {
    await sleep(500);
    const now = await counts();
    if (now.rafs !== quiet.rafs) quiet = now;
    else if (now.now - quiet.now >= 3000) restAfterMs = quiet.now - menuMs;
    if (now.now - menuMs > 30000) throw new Error('the menu never came to rest in 30 s');
  }
  // The network's watch ends with the load: it costs the page time of its own.
  await cdp.send('Network.disable');
  await cdp.send('Performance.enable');
  const metrics = async () => {
    const { metrics: list } = await cdp.send('Performance.getMetrics');
    return Object.fromEntries(list.map((m) => [m.name, m.value]));
  };
  // Two windows of 10 s: from the start of the rest, and from 30 s after the menu's first frame (the
  // first may still hold the browser's own work after the load).
  const windows = [];
  for (let w = 0; w < 2; w++) {
    if (w === 1) await sleep(Math.max(0, menuMs + 30000 - (await counts()).now));
    const a = await metrics();
    const ca = await counts();
    await sleep(10000);
    const b = await metrics();
    const cb = await counts();
    const seconds = b.Timestamp - a.Timestamp;
    windows.push({
      taskPercent: (100 * (b.TaskDuration - a.TaskDuration)) / seconds,
      scriptPercent: (100 * (b.ScriptDuration - a.ScriptDuration)) / seconds,
      frames: cb.rafs - ca.rafs,
      presents: cb.presents - ca.presents,
      glDraws: cb.glDraws - ca.glDraws,
      timers: cb.timers - ca.timers,
    });
  }
  await page.close();
  return {
    firstFrameMs,
    menuMs,
    restAfterMs,
    rest: windows,
    sent,
    sentTotal: Object.values(sent).reduce((x, y) => x + y, 0),
  };
}

async function main() {
  const runs = Math.max(1, Number(runsText || 3));
  const server = await serve(webDir, 0, '127.0.0.1');
  const url = `http://localhost:${server.address().port}/`;
  const args = ['--log-level=3', '--disable-background-networking', '--disable-component-update', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const results = [];
  try {
    for (let i = 0; i < runs; i++) {
      // A browser of its own for every run: a fresh profile, nothing cached, no other tab's lock.
      const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args });
      try {
        const r = await oneRun(browser, url);
        results.push(r);
        console.log(`run ${i + 1}: ${JSON.stringify(r)}`);
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.close();
  }
  const median = (f) => {
    const v = results.map(f).sort((x, y) => x - y);
    return v[Math.floor((v.length - 1) / 2)];
  };
  const mb = (n) => (n / 1e6).toFixed(2);
  const wasm = path.join(webDir, 'petalfold.wasm');
  const gz = fs.existsSync(wasm + '.gz') ? fs.statSync(wasm + '.gz').size : -1;
  console.log(`== browser (${runs} runs, medians)`);
  console.log(`page load -> first frame ${median((r) => r.firstFrameMs).toFixed(0)} ms, ` +
    `-> first menu frame ${median((r) => r.menuMs).toFixed(0)} ms (the start screen stays 2 s)`);
  console.log(`.wasm ${mb(fs.statSync(wasm).size)} MB, gzipped ${mb(gz)} MB, sent ` +
    `${mb(median((r) => r.sent['petalfold.wasm'] || 0))} MB; whole first load sent ` +
    `${mb(median((r) => r.sentTotal))} MB`);
  const restAfter = (median((r) => r.restAfterMs) / 1000).toFixed(1);
  const from = [`the end of its last animation (${restAfter} s after its first frame)`, '30 s after its first frame'];
  for (const w of [0, 1]) {
    const m = (f) => median((r) => f(r.rest[w]));
    console.log(`menu at rest, 10 s from ${from[w]}: main thread ${m((x) => x.taskPercent).toFixed(2)} % of a ` +
      `core (script ${m((x) => x.scriptPercent).toFixed(2)} %), ${m((x) => x.frames)} animation frames, ` +
      `${m((x) => x.presents)} frames put on a 2D canvas, ${m((x) => x.glDraws)} WebGL draw calls, ${m((x) => x.timers)} timers`);
  }
}

main().catch((e) => {
  console.error('measure failed: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
