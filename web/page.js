// Starts goldiron on this page: its arguments from the address, the font files, the
// page's events for the game (web_library.js takes them), phone habits.
//
// Address parameters: profile=NAME (a record of its own, letters, digits, - and _),
// seed=N, script=URL (plays the script headless instead, with its output in
// goldiron.output and the #output element; such runs keep their records apart from
// play, under "script-" profiles).
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('game');
  const notice = document.getElementById('notice');
  const output = document.getElementById('output');

  const g = {
    frames: 0, scene: '', sceneShownAt: {}, firstFrameAt: 0, frameMs: [], events: [], output: [], errors: [],
    exitCode: null, ended: false, gameFrame: 0, hidden: document.hidden, audio: null,
    context: canvas.getContext('2d', { alpha: false }),
  };
  window.goldiron = g;  // the page's tests and the console read it

  const name = params.get('profile') || 'main';
  const profile = /^[A-Za-z0-9_-]{1,40}$/.test(name) ? name : 'main';
  const script = params.get('script');
  const args = [];
  if (params.get('seed') !== null) args.push('--seed', params.get('seed'));
  if (script !== null) args.push('--headless', '--script', '/script.txt', '--data-dir', '/data/script-' + profile);
  else args.push('--data-dir', '/data/' + profile);

  function show(text, button) {
    notice.textContent = text;
    if (button) {
      const b = document.createElement('button');
      b.textContent = button;
      b.onclick = () => location.reload();
      notice.appendChild(b);
    }
    notice.hidden = false;
  }

  function fetchInto(url, path, Module) {
    Module.addRunDependency(path);
    fetch(url).then((r) => {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r.arrayBuffer();
    }).then((bytes) => {
      Module.FS.writeFile(path, new Uint8Array(bytes));
      Module.removeRunDependency(path);
    }).catch((e) => {
      g.errors.push(String(e));
      show('불러오지 못했습니다: ' + e.message, '다시 시도');
    });
  }

  // For the page's tests and the console: automation's `ui PATH` (with "canvas", the
  // node's canvas pixel) and `dump` lines, and where a canvas pixel is on the page.
  g.ui = (path) => JSON.parse(window.Module.ccall('gi_web_ui', 'string', ['string'], [path]));
  g.dump = () => JSON.parse(window.Module.ccall('gi_web_dump', 'string', [], []));
  g.pagePoint = (x, y) => {
    const r = area();
    const s = Math.min(r.width / 720, r.height / 1280);
    return { x: r.left + (r.width - 720 * s) / 2 + x * s, y: r.top + (r.height - 1280 * s) / 2 + y * s };
  };

  // What the program keeps in files goes to IndexedDB: the generated art (a second of
  // frames after the field stage is first shown) and the record's data folder (its
  // backups, the local game service's saved games), every 15 seconds of play and
  // whenever the page is hidden.
  let artKept = false, syncing = false;
  function keepFiles() {
    if (syncing || script !== null) return;
    syncing = true;
    window.Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) g.errors.push('files: ' + err);
      g.filesKeptAt = performance.now();
    });
  }
  if (script === null) setInterval(() => { if (!document.hidden && g.frames) keepFiles(); }, 15000);
  g.onFrame = function (frame, scene) {
    if (!notice.hidden && !g.ended) notice.hidden = true;
    if (!artKept && scene === 'Game' && frame >= g.gameFrame + 60) { artKept = true; keepFiles(); }
    if (scene === 'Game' && !g.gameFrame) g.gameFrame = frame;
  };
  g.onEnded = function () { show('게임을 종료했습니다.', '다시 시작'); };
  g.onScriptDone = function (code) {
    output.textContent = g.output.join('\n');
    document.title = 'goldiron: script ' + (code === 0 ? 'done' : 'failed ' + code);
    notice.hidden = true;
  };

  // One page plays a record at a time, as one desktop game runs per data folder: the
  // browser's lock on the record's name while the page lives (a second tab waits for
  // it); where a plain-http page has no locks, a lease it renews every second.
  function whenRecordFree(run) {
    const lockName = 'goldiron-record-' + profile;
    let waiting = false;
    const wait = () => {
      if (!waiting) show('이 기록으로 다른 탭에서 게임이 실행 중입니다. 그 탭을 닫으면 여기서 시작합니다.');
      waiting = true;
    };
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(lockName, { ifAvailable: true }, (lock) => {
        if (lock) { run(); return new Promise(() => {}); }  // held until the page goes
        wait();
        return navigator.locks.request(lockName, () => { notice.textContent = '불러오는 중…'; run(); return new Promise(() => {}); });
      });
      return;
    }
    const key = 'goldiron-tab/' + profile, me = Math.random().toString(36).slice(2);
    const held = () => {
      try {
        const v = JSON.parse(localStorage.getItem(key) || 'null');
        return v && v.id !== me && Date.now() - v.at < 4000;
      } catch (e) { return false; }
    };
    const renew = () => { try { localStorage.setItem(key, JSON.stringify({ id: me, at: Date.now() })); } catch (e) {} };
    const tryStart = () => {
      if (held()) { wait(); setTimeout(tryStart, 1000); return; }
      renew();
      setInterval(renew, 1000);
      window.addEventListener('pagehide', () => { try { localStorage.removeItem(key); } catch (e) {} });
      notice.textContent = '불러오는 중…';
      run();
    };
    tryStart();
  }

  window.Module = {
    goldiron: g,
    arguments: args,
    print: (line) => { g.output.push(line); },
    printErr: (line) => { g.errors.push(line); console.warn(line); },
    preRun: [function () {
      const M = window.Module;
      M.FS.mkdir('/fonts');
      fetchInto('NanumGothic.ttf', '/fonts/NanumGothic.ttf', M);
      fetchInto('NanumGothicBold.ttf', '/fonts/NanumGothicBold.ttf', M);
      if (script !== null) fetchInto(script, '/script.txt', M);
      if (script === null) {
        // The files of earlier visits (see keepFiles).
        M.FS.mkdir('/art');
        M.FS.mount(M.FS.filesystems.IDBFS, {}, '/art');
        M.FS.mkdir('/data');
        M.FS.mkdir('/data/' + profile);
        M.FS.mount(M.FS.filesystems.IDBFS, {}, '/data/' + profile);
        M.addRunDependency('files');
        M.FS.syncfs(true, (err) => {
          if (err) g.errors.push('files: ' + err);
          M.removeRunDependency('files');
        });
        M.addRunDependency('record');
        whenRecordFree(() => M.removeRunDependency('record'));
      }
    }],
    onRuntimeInitialized: () => { g.runtimeAt = performance.now(); },
    onAbort: (what) => { g.errors.push('abort: ' + what); show('오류가 났습니다.', '다시 시작'); },
  };

  // ---- events for the game: pointers as the one touch, Escape and the back button as back.
  function area() { return canvas.getBoundingClientRect(); }
  function pointer(kind, e) {
    const r = area();
    g.events.push([kind, e.pointerId, e.clientX - r.left, e.clientY - r.top, r.width, r.height]);
  }
  function unlockSound() { if (g.audio) g.audio.unlock(); }
  canvas.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    e.preventDefault();
    canvas.focus({ preventScroll: true });
    try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
    unlockSound();
    pointer(1, e);
  });
  canvas.addEventListener('pointermove', (e) => { if (e.buttons || e.pointerType !== 'mouse') pointer(2, e); });
  canvas.addEventListener('pointerup', (e) => { e.preventDefault(); pointer(3, e); });
  canvas.addEventListener('pointercancel', () => { g.events.push([4, 0, 0, 0, 0, 0]); });
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    const r = area();
    const notches = -e.deltaY / (e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 : 100);
    g.events.push([6, notches, e.clientX - r.left, e.clientY - r.top, r.width, r.height]);
  }, { passive: false });
  function back() { const r = area(); g.events.push([5, 0, 0, 0, r.width, r.height]); }
  window.addEventListener('keydown', (e) => {
    unlockSound();
    if (e.key === 'Escape' && !e.repeat) { e.preventDefault(); back(); }
  });
  // The browser's back button (a phone's back key): one entry of our own, put back each time.
  if (script === null) {
    history.pushState({ goldiron: true }, '');
    window.addEventListener('popstate', () => { back(); history.pushState({ goldiron: true }, ''); });
  }

  // A paste into the page is what the game reads from the clipboard next.
  document.addEventListener('paste', (e) => {
    const t = e.clipboardData && e.clipboardData.getData('text/plain');
    if (t) { g.clipboard = t; e.preventDefault(); }
  });

  // ---- phone habits: no page scroll, zoom, long-press menu or selection.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick'])
    document.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('selectstart', (e) => e.preventDefault());

  // ---- hidden: no frames (the game stands as a closed one), the record written, sound paused.
  document.addEventListener('visibilitychange', () => {
    g.hidden = document.hidden;
    if (window.Module._gi_web_visibility) window.Module._gi_web_visibility(document.hidden ? 0 : 1);
    if (document.hidden && window.Module.FS) keepFiles();
    const ctx = g.audio && g.audio.context;
    if (ctx) (document.hidden ? ctx.suspend() : ctx.resume()).catch(() => {});
  });
  window.addEventListener('pagehide', () => { if (window.Module._gi_web_leaving) window.Module._gi_web_leaving(); });
})();
