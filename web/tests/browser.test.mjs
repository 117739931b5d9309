// The web build in a real browser: Playwright driving the system's Chromium under phone
// emulation. Every wait is on something the page reports (its frame counter, its scene,
// the game's own time), never on the clock.
//
// Settings (environment): GOLDIRON_WEB_SITE the built site (build/web/site),
// GOLDIRON_BINARY the desktop program for the twin run (build/dev/goldiron),
// GOLDIRON_CHROMIUM the browser (else chromium on PATH), GOLDIRON_WEB_SHOT where the
// phone screenshot goes (build/web/shots/web_phone.png).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, devices } from 'playwright-core';
import { serveFolders } from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const site = process.env.GOLDIRON_WEB_SITE || path.join(root, 'build/web/site');
const binary = process.env.GOLDIRON_BINARY || path.join(root, 'build/dev/goldiron');
const shot = process.env.GOLDIRON_WEB_SHOT || path.join(root, 'build/web/shots/web_phone.png');
const kWait = 120000;  // generous: a loaded machine is slow, and every wait ends on an event

function findChromium() {
  if (process.env.GOLDIRON_CHROMIUM) return process.env.GOLDIRON_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

let server, browser, base;

before(async () => {
  server = await serveFolders({ '/': site, '/tests/': here });
  base = `http://127.0.0.1:${server.port}`;
  // The flags that keep Chromium off this machine's closed network; Playwright adds its
  // own (it turns the sandbox off itself).
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

async function phonePage() {
  const context = await browser.newContext({ ...devices['Pixel 7'] });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  return { context, page, problems };
}

// The game scene is shown and has drawn `more` frames since.
async function gameShown(page, more = 5) {
  await page.waitForFunction(() => window.goldiron && goldiron.scene === 'Game', null, { timeout: kWait });
  const at = await page.evaluate(() => goldiron.frames);
  await page.waitForFunction((n) => goldiron.frames >= n, at + more, { timeout: kWait });
}

async function pointOf(page, nodePath) {
  return page.evaluate((p) => {
    const n = goldiron.ui(p);
    return n && goldiron.pagePoint(n.canvas[0], n.canvas[1]);
  }, nodePath);
}

// Game time passes (frames run) for at least `seconds`.
async function gameSeconds(page, seconds) {
  const t = await page.evaluate(() => goldiron.dump().time);
  await page.waitForFunction((end) => goldiron.dump().time >= end, t + seconds, { timeout: kWait, polling: 100 });
}

test('a phone plays: the tutorial, a 3-second hold on the monster, the record kept over a reload', async () => {
  const { context, page, problems } = await phonePage();
  await page.goto(base + '/');
  await gameShown(page);

  // The page neither scrolls nor zooms, and nothing on it can be selected.
  const layout = await page.evaluate(() => ({
    scroll: document.scrollingElement.scrollHeight <= window.innerHeight,
    touchAction: getComputedStyle(document.getElementById('game')).touchAction,
    select: getComputedStyle(document.body).userSelect,
  }));
  assert.deepEqual(layout, { scroll: true, touchAction: 'none', select: 'none' });
  // Nor does it ask for anything the site lacks (a browser asks for an icon on its own).
  assert.deepEqual(server.missing, []);

  const close = await pointOf(page, 'Canvas/Tutorial/Close');
  assert.ok(close, 'the tutorial of a new record shows its close control');
  await page.touchscreen.tap(close.x, close.y);
  await page.waitForFunction(() => !goldiron.ui('Canvas/Tutorial').active, null, { timeout: kWait });
  // Sound starts with that first touch: the music plays on its voice.
  await page.waitForFunction(() => goldiron.audio && goldiron.audio.context && goldiron.audio.context.state === 'running'
    && goldiron.audio.voices.some((v) => v.main && !v.muted), null, { timeout: kWait });

  const goldBefore = await page.evaluate(() => goldiron.ui('Canvas/Top/Gold').text);
  const monster = await pointOf(page, 'World/Monster');
  const cdp = await context.newCDPSession(page);
  // A thumb held on the monster: one touch that stays down (a long press opens no menu).
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: monster.x, y: monster.y }] });
  await gameSeconds(page, 3);
  await page.screenshot({ path: shot });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const held = await page.evaluate(() => ({ gold: goldiron.dump().record.gold, label: goldiron.ui('Canvas/Top/Gold').text }));
  assert.ok(held.gold > 0, `holding for 3 s earns gold (record: ${held.gold})`);
  assert.notEqual(held.label, goldBefore, 'the gold label rose');

  // The data folder's files (the game service's profile, the record's backups) are kept
  // too, once the page has handed them to IndexedDB.
  const files = () => page.evaluate(() => {
    const FS = Module.FS, out = [];
    const walk = (d) => {
      for (const e of FS.readdir(d)) {
        if (e === '.' || e === '..') continue;
        if (FS.isDir(FS.stat(d + '/' + e).mode)) walk(d + '/' + e); else out.push(d + '/' + e);
      }
    };
    walk('/data/main');
    return out.sort();
  });
  // The generated art's pack, kept the same way.
  const artPack = () => page.evaluate(() => {
    const FS = Module.FS;
    for (const v of FS.readdir('/art/cache')) {
      const p = '/art/cache/' + v + '/art.pack';
      if (v !== '.' && v !== '..' && FS.analyzePath(p).exists) return { path: p, size: FS.stat(p).size };
    }
    return null;
  });
  // A file written since the last handover (the first level's achievement, in the hold)
  // goes with the next one, so the files are listed after a handover that follows it.
  const heldAt = await page.evaluate(() => performance.now());
  await page.waitForFunction((t) => goldiron.filesKeptAt > t, heldAt, { timeout: kWait });
  const kept = await files();
  assert.ok(kept.some((f) => f.endsWith('/service/profile.json')), kept.join(' '));
  const pack = await artPack();
  assert.ok(pack && pack.size > 100000, `the art is kept in one pack: ${JSON.stringify(pack)}`);

  await page.reload();
  await gameShown(page);
  for (const f of kept) assert.ok((await files()).includes(f), `${f} is kept`);
  const packAgain = await artPack();
  assert.ok(packAgain && packAgain.path === pack.path && packAgain.size >= pack.size, 'the art pack is kept');
  const again = await page.evaluate(() => ({ record: goldiron.dump().record, tutorial: goldiron.ui('Canvas/Tutorial').active }));
  assert.equal(again.record.tutorial, 1, 'the tutorial stays closed');
  assert.equal(again.tutorial, false);
  assert.ok(again.record.gold >= held.gold, `the gold is kept (${again.record.gold} >= ${held.gold})`);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a hidden page runs no frames and its game time stands still', async () => {
  const { context, page, problems } = await phonePage();
  await page.goto(base + '/?profile=hidden');
  await gameShown(page);
  const hide = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await hide(true);
  const stood = await page.evaluate(() => new Promise((resolve) => {
    const frames = goldiron.frames, time = goldiron.dump().time, record = goldiron.dump().record;
    let n = 0;
    const step = () => (++n < 60 ? requestAnimationFrame(step) : resolve({ frames, time, record,
      framesAfter: goldiron.frames, timeAfter: goldiron.dump().time, recordAfter: goldiron.dump().record }));
    requestAnimationFrame(step);
  }));
  assert.equal(stood.framesAfter, stood.frames);
  assert.equal(stood.timeAfter, stood.time);
  assert.deepEqual(stood.recordAfter, stood.record, "the record's timers do not move");
  await hide(false);
  await page.waitForFunction((n) => goldiron.frames > n, stood.frames, { timeout: kWait });
  const resumed = await page.evaluate(() => goldiron.dump());
  // The first frame back is an ordinary one: the time away is no game time.
  assert.ok(resumed.time - stood.time <= 0.1 * (resumed.frame - stood.frames) + 1e-6, JSON.stringify(resumed).slice(0, 80));
  assert.deepEqual(problems, []);
  await context.close();
});

test('a damaged stored record starts the game as on the desktop, with what can be read', async () => {
  const { context, page, problems } = await phonePage();
  await page.goto(base + '/?profile=damaged');
  await gameShown(page);
  await page.evaluate(() => { localStorage.setItem('goldiron/damaged/json', 't{"gold": 77, "userLv": "x'); });
  await page.reload();
  await gameShown(page);
  const record = await page.evaluate(() => goldiron.dump().record);
  assert.ok(record && typeof record.gold === 'number');
  assert.deepEqual(problems, []);
  await context.close();
});

test('the page and the desktop program give the same output for the same script and seed', async () => {
  const script = path.join(here, 'twin.txt');
  const dir = mkdtempSync(path.join(tmpdir(), 'goldiron-twin-'));
  let desktop;
  try {
    // The page's player has the game service's own default name; the desktop's is told it.
    desktop = spawnSync(binary, ['--headless', '--data-dir', dir, '--seed', '7', '--script', script], {
      encoding: 'utf8', env: { ...process.env, GOLDIRON_PLAYER_NAME: '플레이어' },
    });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  assert.equal(desktop.status, 0, desktop.stderr);
  const { context, page } = await phonePage();
  await page.goto(base + '/?script=tests/twin.txt&seed=7');
  await page.waitForFunction(() => window.goldiron && goldiron.exitCode !== null, null, { timeout: kWait });
  const web = await page.evaluate(() => ({ code: goldiron.exitCode, lines: goldiron.output }));
  await context.close();
  assert.equal(web.code, 0);
  const lines = desktop.stdout.split('\n').filter((l) => l !== '');
  assert.ok(lines.length >= 2, 'the script dumps');
  assert.deepEqual(web.lines, lines);
});

// The cloud copy's description names the moment as the browser's language writes a date
// and a time (the fixed YYYY-MM-DD form is the desktop's where no locale is set).
test("a saved game's description is written in the browser's language", async () => {
  const cases = [
    { locale: 'ko-KR', parts: ['24. 1. 2.', '오전', '3:04:05'] },
    { locale: 'en-US', parts: ['1/2/24', '3:04:05', 'AM'] },
  ];
  for (const c of cases) {
    const context = await browser.newContext({ ...devices['Pixel 7'], locale: c.locale, timezoneId: 'UTC' });
    const page = await context.newPage();
    await page.goto(base + `/?script=tests/cloud_save.txt&seed=7&profile=date-${c.locale}`);
    await page.waitForFunction(() => window.goldiron && goldiron.exitCode !== null, null, { timeout: kWait });
    const run = await page.evaluate((dir) => {
      const FS = Module.FS;
      const saves = FS.readdir(dir).filter((e) => e.endsWith('.save'));
      return { code: goldiron.exitCode, output: goldiron.output,
               texts: saves.map((e) => new TextDecoder().decode(FS.readFile(dir + '/' + e))) };
    }, `/data/script-date-${c.locale}/service/saves`);
    await context.close();
    assert.equal(run.code, 0, run.output.join('\n'));
    assert.equal(run.texts.length, 1, 'one saved game');
    const m = /"description":"Saved game at ([^"]*)"/.exec(run.texts[0]);
    assert.ok(m, run.texts[0].slice(0, 200));
    for (const part of c.parts) assert.ok(m[1].includes(part), `${c.locale}: "${m[1]}" has "${part}"`);
  }
});

mkdirSync(path.dirname(shot), { recursive: true });

test('a second tab on the same record waits until the first one is closed', async () => {
  const context = await browser.newContext({ ...devices['Pixel 7'] });
  const first = await context.newPage();
  await first.goto(base + '/?profile=tabs');
  await gameShown(first);
  const second = await context.newPage();
  await second.goto(base + '/?profile=tabs');
  await second.waitForFunction(() => document.getElementById('notice').textContent.includes('다른 탭'), null, { timeout: kWait });
  assert.equal(await second.evaluate(() => goldiron.frames), 0, 'the second tab runs no game');
  await first.close({ runBeforeUnload: true });
  await gameShown(second);
  await context.close();
});

test("Escape and the browser's back button are the back key", async () => {
  const { context, page, problems } = await phonePage();
  await page.goto(base + '/?profile=back');
  await gameShown(page);
  const tapNode = async (p) => { const at = await pointOf(page, p); await page.touchscreen.tap(at.x, at.y); };
  const panelShown = (shown) => page.waitForFunction((s) => goldiron.ui('Canvas/ReinforcePanel').active === s, shown, { timeout: kWait });
  await tapNode('Canvas/Tutorial/Close');
  await page.waitForFunction(() => !goldiron.ui('Canvas/Tutorial').active, null, { timeout: kWait });
  await tapNode('Canvas/Menu/ReinforceButton');
  await panelShown(true);
  await page.keyboard.press('Escape');
  await panelShown(false);
  await tapNode('Canvas/Menu/ReinforceButton');
  await panelShown(true);
  const url = page.url();
  await page.goBack();
  await panelShown(false);
  assert.equal(page.url(), url, 'the page stays');
  assert.deepEqual(problems, []);
  await context.close();
});
