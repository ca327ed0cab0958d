// The browser edition in Debian's headless Chromium, driven as a player drives it: the page loads, the
// start screen and the menu are drawn, "게임 시작" opens the table, a card is played by a click and
// followed to the floor, the round is played to its result (round_play.js reads the table from the
// pixels), the next round comes after the advertisement, the back key returns to the menu; an option
// changed and the money survive reloads (the profile lives in IndexedDB); a second tab on the same
// profile is refused; the large files come compressed; a high-density screen is filled; the console
// shows no error.
//
//   node tests/web/browser_test.js WEB_DIR [--shots DIR]      (tools/web/measure gives the figures)
//
// Chromium is found as PF_CHROMIUM or `chromium` on PATH. Screens are told apart by the colours of a
// few points that differ between them (the viewport is 540 x 960, the game's aspect exactly).
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../tools/web/serve.js');
const { Shot } = require('./pixels.js');
const round = require('./round_play.js');
const tableReading = require('./table_reading.js');
const { findChromium, red, screens } = require('./screens.js');

const args = process.argv.slice(2);
const webDir = args[0];
const shotsDir = args.includes('--shots') ? args[args.indexOf('--shots') + 1] : '';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const soundOn = { x: 228, y: 688 };
const soundOff = { x: 410, y: 688 };
const startButton = { x: 350, y: 160 };
const nightBackground = { x: 405, y: 745 };
const moneyRegion = tableReading.personMoney;

// The menu counts once it has come to rest: it fades in from the screen before, and in the middle of
// the fade its bright start button already reads as red while the darker option buttons do not yet.
async function waitFor(page, what, ms) {
  say(`waiting for the ${what} screen`);
  const until = Date.now() + ms;
  let last;
  let seen = null;
  while (Date.now() < until) {
    last = await Shot.take(page);
    if (screens[what](last)) {
      if (what !== 'menu' || (seen && last.diff(seen) < 0.5)) return last;
      seen = last;
    } else {
      seen = null;
    }
    await sleep(300);
  }
  if (last && shotsDir) fs.writeFileSync(path.join(shotsDir, `failed-${what}.png`), last.png);
  throw new Error(`the ${what} screen was not drawn within ${ms} ms`);
}

const say = (line) => {
  if (process.env.PF_WEB_TEST_VERBOSE) console.log(`[${new Date().toISOString().slice(11, 23)}] ${line}`);
};

async function tap(page, p) {
  say(`tap ${p.x},${p.y}`);
  await round.tap(page, p);
}

function keep(shot, name) {
  if (shotsDir) fs.writeFileSync(path.join(shotsDir, `${name}.png`), shot.png);
}

// The page's profile writes to IndexedDB are done (none queued or under way).
async function profileWritten(page, since) {
  try {
    await page.waitForFunction(
      (n) => {
        const p = window.Module && Module.pfPage && Module.pfPage.persistence;
        return p && p.done > n && !p.busy && !p.queued && !p.again;
      },
      { timeout: 10000 },
      since);
  } catch (e) {
    const state = await page.evaluate(() => JSON.stringify(Module.pfPage.persistence));
    throw new Error(`the profile was not written to IndexedDB after write ${since}: ${state}`);
  }
}
const writesSoFar = (page) => page.evaluate(() => Module.pfPage.persistence.done);

// Chromium logs only fatal errors: in a container it finds no system bus and would say so many
// times over on a pipe that fills up.
async function launch(flags) {
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args: [...flags, '--log-level=3'] });
}

// The back key in the player's turn leaves the table for the menu (the computer may be moving first).
// The back key leaves only in the player's turn: a question the deal asks first (a president's
// "계속하시겠습니까?", say) is answered with its right-hand button before the next try.
const questionRightButton = { x: 400, y: 515 };
async function backToMenu(page) {
  for (let attempt = 0; attempt < 10; attempt++) {
    await sleep(1500);
    await page.keyboard.press('Escape');
    const menu = await waitFor(page, 'menu', 2500).catch(() => null);
    if (menu) return menu;
    await tap(page, questionRightButton);
  }
  return null;
}

// "게임 시작" opens the table; a tap while the menu is still coming in may be let pass.
async function openTable(page) {
  for (let attempt = 0; attempt < 4; attempt++) {
    await sleep(700);
    await tap(page, startButton);
    const table = await waitFor(page, 'table', 8000).catch(() => null);
    if (table) return table;
  }
  throw new Error('"게임 시작" did not open the table');
}

async function main() {
  if (shotsDir) fs.mkdirSync(shotsDir, { recursive: true });
  const server = await serve(webDir, 0, '127.0.0.1');
  const url = `http://localhost:${server.address().port}/`;
  const flags = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required',
    // A tab behind another one keeps its frames and timers, as the one in front does.
    '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
    '--disable-renderer-backgrounding'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await launch(flags);
  const errors = [];
  const watch = (page, name) => {
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(`${name}: ${m.text()}`);
      else if (process.env.PF_WEB_TEST_VERBOSE) console.log(`${name} ${m.type()}: ${m.text()}`);
    });
    page.on('pageerror', (e) => errors.push(`${name}: ${e.message}`));
    page.on('error', (e) => errors.push(`${name} crashed: ${e.message}`));
  };
  try {
    const page = (await browser.pages())[0] || (await browser.newPage());
    watch(page, 'tab 1');
    await page.setViewport({ width: 540, height: 960 });

    // What the first load takes over the network, as sent (compressed or not).
    const network = await page.target().createCDPSession();
    await network.send('Network.enable');
    const responses = new Map();
    network.on('Network.responseReceived', (e) => responses.set(e.requestId, { url: e.response.url,
      encoding: Object.entries(e.response.headers).find(([k]) => k.toLowerCase() === 'content-encoding') }));
    const transferred = {};
    network.on('Network.loadingFinished', (e) => {
      const r = responses.get(e.requestId);
      if (!r) return;
      const name = path.basename(new URL(r.url).pathname) || 'index.html';
      transferred[name] = { bytes: e.encodedDataLength, gzip: !!r.encoding };
    });

    // The animation frames the page asks the browser for, counted from outside the game.
    await page.evaluateOnNewDocument(() => {
      window.pfFramesAsked = 0;
      const ask = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (cb) => {
        window.pfFramesAsked++;
        return ask(cb);
      };
    });

    // --- A fresh profile: the start screen, the menu, the table, a card played, back to the menu.
    await page.goto(url);
    keep(await waitFor(page, 'start', 20000), 'start');
    await network.detach();
    for (const f of ['petalfold.js', 'petalfold.wasm', 'petalfold.data'])
      assert(transferred[f] && transferred[f].gzip, `${f} comes gzip-compressed: ${JSON.stringify(transferred)}`);
    const total = Object.values(transferred).reduce((a, t) => a + t.bytes, 0);
    assert(transferred['petalfold.wasm'].bytes <= 2e6 && total <= 10e6,
      `the download stays within 2 MB of .wasm and 10 MB in all: ${JSON.stringify(transferred)}`);
    await waitFor(page, 'menu', 15000);
    // The menu is told from its first frame; its panels may still be coming in.
    await sleep(1000);
    const menu = await Shot.take(page);
    keep(menu, 'menu');
    assert(red(menu.rgb(soundOn.x, soundOn.y)), 'a new profile plays sound');

    // At rest the menu draws nothing: once its panels have come in, the browser is asked for no
    // frame at all for three seconds.
    const framesAsked = () => page.evaluate(() => window.pfFramesAsked);
    let quietSince = Date.now();
    for (let asked = await framesAsked(), until = Date.now() + 20000; Date.now() - quietSince < 3000;) {
      assert(Date.now() < until, 'the menu comes to rest (no animation frame for 3 s) within 20 s');
      await sleep(250);
      const now = await framesAsked();
      if (now !== asked) quietSince = Date.now();
      asked = now;
    }

    // The table is read in the night background ("자동" follows the time of day).
    let night = false;
    for (let attempt = 0; attempt < 5 && !night; attempt++) {
      await tap(page, nightBackground);
      await sleep(700);
      night = red((await Shot.take(page)).rgb(nightBackground.x, nightBackground.y));
    }
    assert(night, 'the night background is chosen');
    await openTable(page);
    // A card played by a tap: it leaves the hand and lands on the floor.
    const landed = await round.playOneCardChecked(page, say, keep);
    say(`the played card lies on floor slot ${landed.place.slot}`);
    const freshMoney = landed.shot;
    // The round played on to its result; every question it asks answered on the way.
    const result = await round.playToResult(page, 240000, say, keep);
    keep(result, 'result');
    assert(result.diff(freshMoney, ...tableReading.personMoney) > 3, 'the result moved the money shown');
    const next = await round.nextRoundFromResult(page, result, say);
    keep(next.second, 'result-next');
    keep(next.ad, 'advertisement');
    keep(next.deal, 'next-round');

    const back = await backToMenu(page);
    assert(back, 'Escape returns from the table to the menu');

    // The browser's back button is the same back key: on the menu it opens the quit question.
    await page.goBack();
    await sleep(800);
    const question = await Shot.take(page);
    keep(question, 'quit-question');
    assert(question.diff(back) > 5, 'the back button opens the quit question');
    await page.keyboard.press('Escape');
    await waitFor(page, 'menu', 5000);

    // --- An earlier edition's data with more money than a new profile: it becomes the profile at
    // the next start.
    let n = await writesSoFar(page);
    await page.evaluate(() => {
      const FS = Module.FS;
      FS.unlink('/profile/uCPetalfold.100');
      FS.writeFile('/profile/prev_save.txt', 'PrevStore_m_l유저머니=4242424\n');
    });
    await profileWritten(page, n);

    // --- Reload: the imported money; an option changed.
    await page.reload();
    const imported0 = await waitFor(page, 'menu', 20000);
    // The sound option switched to its other value (an earlier edition's file may have it off).
    const wasOn = red(imported0.rgb(soundOn.x, soundOn.y));
    const chosen = wasOn ? soundOff : soundOn;
    const other = wasOn ? soundOn : soundOff;
    n = await writesSoFar(page);
    await sleep(1000);
    await tap(page, chosen);
    await sleep(500);
    const optionSet = await Shot.take(page);
    keep(optionSet, 'option-set');
    assert(red(optionSet.rgb(chosen.x, chosen.y)) && !red(optionSet.rgb(other.x, other.y)),
      'the sound option shows the value chosen');
    await profileWritten(page, n);
    await openTable(page);
    await sleep(3000);
    const imported = await Shot.take(page);
    assert(imported.diff(freshMoney, ...moneyRegion) > 5, 'the money shown is the imported one');
    await page.keyboard.press('Escape');

    // --- Reload once more: the option and the money are still there.
    await page.reload();
    const again = await waitFor(page, 'menu', 20000);
    assert(red(again.rgb(chosen.x, chosen.y)) && !red(again.rgb(other.x, other.y)),
      'the sound option is still the one chosen after a reload');
    await openTable(page);
    await sleep(3000);
    const kept = await Shot.take(page);
    keep(kept, 'table-after-reload');
    assert(kept.diff(imported, ...moneyRegion) < 2, 'the money is the same after a reload');
    assert(await backToMenu(page), 'Escape returns to the menu');

    // --- A second tab on the same profile is refused and never starts the game.
    const tab2 = await browser.newPage();
    watch(tab2, 'tab 2');
    await tab2.setViewport({ width: 540, height: 960 });
    await tab2.goto(url);
    await tab2.waitForFunction(() => !document.getElementById('message').classList.contains('hidden'),
      { timeout: 10000 });
    const refusal = await tab2.evaluate(() => ({
      text: document.getElementById('message').textContent,
      started: typeof window.Module !== 'undefined',
    }));
    keep(await Shot.take(tab2), 'second-tab');
    assert(/다른 탭/.test(refusal.text), `the second tab says why: ${refusal.text}`);
    assert(!refusal.started, 'the second tab never starts the game');
    await tab2.close();

    // --- Host pages over the menu: the store's page, then share, which puts its text on the clipboard.
    await page.bringToFront();
    const ctx = browser.defaultBrowserContext();
    await ctx.overridePermissions(url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-sanitized-write']);
    const beforePages = await Shot.take(page);
    await tap(page, { x: 370, y: 880 });
    await sleep(800);
    const store = await Shot.take(page);
    keep(store, 'store-page');
    assert(store.diff(beforePages) > 5, 'the store button shows the project page');
    await tap(page, { x: 270, y: 480 });
    await waitFor(page, 'menu', 5000);
    await tap(page, { x: 480, y: 880 });
    await sleep(800);
    keep(await Shot.take(page), 'share-note');
    const clip = await page.evaluate(() => navigator.clipboard.readText());
    assert(/Petalfold Matgo/.test(clip), `the share text is on the clipboard: ${clip}`);
    assert(clip.includes(url.replace(/\/$/, '')), `the share text gives the page's address: ${clip}`);
    await tap(page, { x: 270, y: 480 });
    await waitFor(page, 'menu', 5000);

    // --- A high-density screen (a phone's): the picture still fills the canvas, drawn at twice the
    // pixels; the menu's points are found where they are on a plain screen, and a tap still lands.
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2 });
    await sleep(1500);
    const dense = await Shot.take(page);
    keep(dense, 'menu-high-density');
    const halved = { rgb: (x, y) => dense.rgb(2 * x, 2 * y) };
    assert(dense.image.width === 1080 && screens.menu(halved), 'the menu fills a high-density canvas');
    await page.setViewport({ width: 540, height: 960 });
    await sleep(800);

    // --- Quitting from the menu saves, shows the closing page and lets go of the profile; starting
    // again plays on.
    n = await writesSoFar(page);
    await page.keyboard.press('Escape');
    await sleep(600);
    await tap(page, { x: 400, y: 500 });
    await page.waitForFunction(() => /게임을 종료했습니다/.test(document.getElementById('message').textContent),
      { timeout: 10000 });
    keep(await Shot.take(page), 'quit-page');
    await profileWritten(page, n);
    await Promise.all([page.waitForNavigation(), page.click('#message button')]);
    const restarted = await waitFor(page, 'menu', 20000);
    assert(red(restarted.rgb(chosen.x, chosen.y)), 'after starting again the profile is the same');

    assert.deepStrictEqual(errors, [], 'no console error');
    console.log('browser test: all checks passed');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error('browser test failed: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
