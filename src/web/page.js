// The browser edition's page: checks what the browser offers, holds the profile's lock, keeps the
// profile folder in IndexedDB, shows the download's progress, starts the game and answers what the
// game asks of the page (clipboard, the closing page).
'use strict';
(function () {
  const PROFILE = '/profile';
  const LOCK = 'petalfold-profile';
  const el = (id) => document.getElementById(id);
  const canvas = el('canvas');

  function showMessage(text, button, action) {
    el('loading').classList.add('hidden');
    canvas.classList.add('hidden');
    const box = el('message');
    box.textContent = '';
    for (const line of text.split('\n')) {
      const p = document.createElement('div');
      p.textContent = line;
      box.appendChild(p);
    }
    if (button) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = button;
      b.addEventListener('click', action);
      box.appendChild(b);
    }
    box.classList.remove('hidden');
  }

  function hasWebGL() {
    try {
      const c = document.createElement('canvas');
      return !!(c.getContext('webgl2') || c.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }

  // --- The profile in IndexedDB. Every write the game finishes in the profile folder (a save, the
  // scores' database) is written through right after the frame that made it, when a save's steps (its
  // temporary file, the rename) are all done; a write while one is under way runs after it. A sync
  // that met a file changing under it runs again.
  const persistence = { mounted: false, busy: false, queued: false, again: false, done: 0, failed: 0 };
  function persist() {
    if (!persistence.mounted) return;
    if (persistence.busy) {
      persistence.again = true;
      return;
    }
    if (persistence.queued) return;
    persistence.queued = true;
    setTimeout(runSync, 0);
  }
  function runSync(retries) {
    persistence.queued = false;
    persistence.busy = true;
    Module.FS.syncfs(false, (err) => {
      persistence.busy = false;
      const left = retries === undefined ? 3 : retries;
      if (err && left > 0) {
        setTimeout(() => runSync(left - 1), 50);
        return;
      }
      if (err) {
        persistence.failed++;
        console.warn('petalfold: the profile could not be written to the browser storage: ' +
          (err.message || err.name || err));
      } else {
        persistence.done++;
      }
      if (persistence.again) {
        persistence.again = false;
        persist();
      }
    });
  }
  // When the page is being hidden or closed, a deferred start might never come.
  function persistNow() {
    if (!persistence.mounted) return;
    if (persistence.busy) persistence.again = true;
    else runSync();
  }
  function watchProfileWrites(FS) {
    const inProfile = (p) => typeof p === 'string' && p.startsWith(PROFILE + '/');
    const wrap = (name, touches) => {
      const original = FS[name];
      FS[name] = function () {
        const touched = touches.apply(null, arguments);
        const result = original.apply(this, arguments);
        if (touched) persist();
        return result;
      };
    };
    const O_ACCMODE = 3;
    wrap('close', (stream) => !!stream && (stream.flags & O_ACCMODE) !== 0 && inProfile(stream.path));
    wrap('rename', (from, to) => inProfile(from) || inProfile(to));
    wrap('unlink', (path) => inProfile(FS.lookupPath(path, {}).path));
    wrap('rmdir', (path) => inProfile(FS.lookupPath(path, {}).path));
  }
  const hidden = () => {
    if (document.visibilityState === 'hidden') persistNow();
  };
  document.addEventListener('visibilitychange', hidden);
  window.addEventListener('pagehide', () => persistNow());

  // --- The browser's back button is the phone's back key: one entry of history stays pushed while the
  // game runs, and going back from it presses Escape.
  let running = false;
  function pressBack() {
    for (const type of ['keydown', 'keyup'])
      window.dispatchEvent(
        new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true }));
  }
  window.addEventListener('popstate', () => {
    if (!running) return;
    history.pushState({ petalfold: 'playing' }, '');
    pressBack();
  });

  // --- Sharing: the clipboard when the browser allows it, else a text the player can select.
  function showShareText(text) {
    el('share-text').value = text;
    el('share').classList.remove('hidden');
    el('share-text').focus();
    el('share-text').select();
  }
  el('share-close').addEventListener('click', () => {
    el('share').classList.add('hidden');
    canvas.focus();
  });
  function copyText(text) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      showShareText(text);
      return false;
    }
    navigator.clipboard.writeText(text).catch(() => showShareText(text));
    return true;
  }

  // --- A game at rest draws nothing: its frame loop pauses, and any input, a change of the page's size
  // or visibility, or the end of the game's own wait wakes it.
  let wakeTimer = 0;
  function wake() {
    if (wakeTimer) clearTimeout(wakeTimer);
    wakeTimer = 0;
    if (window.Module && Module._pf_web_wake) Module._pf_web_wake();
  }
  function wakeAfter(seconds) {
    if (wakeTimer) clearTimeout(wakeTimer);
    wakeTimer = 0;
    // Long rests are cut into minutes, which costs nothing.
    if (seconds >= 0) wakeTimer = setTimeout(wake, Math.min(seconds, 60) * 1000);
    else wakeTimer = setTimeout(wake, 60000);
  }
  for (const type of ['mousedown', 'mouseup', 'mousemove', 'touchstart', 'touchmove', 'touchend',
    'touchcancel', 'keydown', 'keyup', 'resize', 'focus', 'blur'])
    window.addEventListener(type, wake, { capture: true, passive: true });
  document.addEventListener('visibilitychange', wake);

  let releaseLock = () => {};
  function quit(code) {
    running = false;
    persistNow();
    const closed = () => {
      releaseLock();
      showMessage(code === 0 ? '게임을 종료했습니다' : '게임을 계속할 수 없습니다', '다시 시작', () =>
        location.reload());
    };
    // The lock is let go only once the profile is written.
    const wait = () =>
      persistence.busy || persistence.queued || persistence.again ? setTimeout(wait, 20) : closed();
    wait();
  }

  function progress(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m) {
      el('progress').style.width = ((100 * Number(m[1])) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
      el('status').textContent = '내려받는 중… ' + Math.round(Number(m[1]) / 1048576) + ' / ' +
        Math.round(Number(m[2]) / 1048576) + ' MB';
    } else if (text === '') {
      el('progress').style.width = '100%';
    }
  }

  function start() {
    window.Module = {
      canvas: canvas,
      pfPage: { copyText: copyText, quit: quit, wakeAfter: wakeAfter, persistence: persistence },
      print: (text) => console.log(text),
      // The game's own notices (no audio device, a failed save, ...) are warnings, not page errors.
      printErr: (text) => console.warn(text),
      setStatus: progress,
      preRun: [
        () => {
          const FS = Module.FS;
          FS.mkdir(PROFILE);
          FS.mount(FS.filesystems.IDBFS, {}, PROFILE);
          Module.addRunDependency('profile');
          FS.syncfs(true, (err) => {
            if (err) console.warn('petalfold: the saved profile could not be read', err);
            persistence.mounted = true;
            watchProfileWrites(FS);
            Module.removeRunDependency('profile');
          });
        },
      ],
      onRuntimeInitialized: () => {
        el('loading').classList.add('hidden');
        running = true;
        history.pushState({ petalfold: 'playing' }, '');
        canvas.focus();
      },
      onAbort: () => {
        running = false;
        showMessage('게임을 계속할 수 없습니다.\n페이지를 다시 불러오세요.', '다시 불러오기', () => location.reload());
      },
    };
    const script = document.createElement('script');
    script.src = 'petalfold.js';
    script.onerror = () => showMessage('게임 파일을 내려받지 못했습니다.', '다시 시도', () => location.reload());
    document.body.appendChild(script);
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showMessage('이 브라우저는 WebAssembly를 지원하지 않아 게임을 열 수 없습니다.\n최신 브라우저에서 열어 주세요.');
    return;
  }
  if (!hasWebGL()) {
    showMessage('이 브라우저에서 WebGL을 쓸 수 없어 게임을 열 수 없습니다.\n하드웨어 가속을 켜거나 다른 브라우저에서 열어 주세요.');
    return;
  }
  // Touches play the game; the page itself never scrolls, zooms or opens a menu.
  for (const type of ['touchmove', 'gesturestart', 'dblclick'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  // One tab per profile: a second tab says so and never touches the save.
  if (!navigator.locks) {
    start();
    return;
  }
  navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
    if (!lock) {
      showMessage('이 게임은 이미 다른 탭에서 열려 있습니다.\n그 탭을 닫은 뒤 다시 시도하세요.', '다시 시도', () =>
        location.reload());
      return undefined;
    }
    start();
    return new Promise((resolve) => {
      releaseLock = resolve;
    });
  });
})();
