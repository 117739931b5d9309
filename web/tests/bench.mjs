// Rows for ./scripts/bench (name TAB figure): the page's transfer size gzipped, the time
// from navigation to the first frame and to the field stage in headless Chromium, and the
// page's own time per frame with the attack held; the start-up times both on a first visit
// and on a second one, which reads the art the first kept. The site is build/web/site (or
// GOLDIRON_WEB_SITE).
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium, devices } from 'playwright-core';
import { serveFolders } from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.GOLDIRON_WEB_SITE || path.resolve(here, '../../build/web/site');
const row = (name, value) => console.log(`${name}\t${value}`);
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const pct = (v, p) => { const s = [...v].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };

let total = 0;
for (const f of readdirSync(site)) total += gzipSync(readFileSync(path.join(site, f)), { level: 9 }).length;
row('web page transfer, gzipped (KB)', (total / 1024).toFixed(0));
const wasm = gzipSync(readFileSync(path.join(site, 'goldiron.wasm')), { level: 9 }).length;
row('web program (goldiron.wasm), gzipped (KB)', (wasm / 1024).toFixed(0));

const server = await serveFolders({ '/': site });
const exe = process.env.GOLDIRON_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath: exe, args: ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
const first = [], field = [], firstCached = [], fieldCached = [];
const visit = async (context, i) => {
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.port}/?profile=bench${i}`);
  await page.waitForFunction(() => window.goldiron && goldiron.sceneShownAt.Game, null, { timeout: 120000 });
  return page;
};
const times = (page) => page.evaluate(() => ({ first: goldiron.firstFrameAt, field: goldiron.sceneShownAt.Game }));
for (let i = 0; i < 5; ++i) {
  // A first visit (nothing stored), then a second one that reads the art the first kept.
  const context = await browser.newContext({ ...devices['Pixel 7'] });
  let page = await visit(context, i);
  let t = await times(page);
  first.push(t.first);
  field.push(t.field);
  await page.waitForFunction(() => goldiron.filesKeptAt, null, { timeout: 120000 });
  await page.close();
  page = await visit(context, i);
  t = await times(page);
  firstCached.push(t.first);
  fieldCached.push(t.field);
  if (i === 4) {
    // The attack held for five seconds of game time, then the frames' own times.
    const close = await page.evaluate(() => { const n = goldiron.ui('Canvas/Tutorial/Close'); return goldiron.pagePoint(n.canvas[0], n.canvas[1]); });
    await page.touchscreen.tap(close.x, close.y);
    const m = await page.evaluate(() => { const n = goldiron.ui('World/Monster'); return goldiron.pagePoint(n.canvas[0], n.canvas[1]); });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: m.x, y: m.y }] });
    const t0 = await page.evaluate(() => goldiron.dump().time);
    await page.waitForFunction((end) => goldiron.dump().time >= end, t0 + 5, { timeout: 120000, polling: 200 });
    const ms = await page.evaluate(() => goldiron.frameMs.slice(-240));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    row('web frame holding the attack, median (ms)', median(ms).toFixed(2));
    row('web frame holding the attack, 99th percentile (ms)', pct(ms, 0.99).toFixed(2));
  }
  await context.close();
}
row('web navigation to the first frame, headless Chromium, median of 5 (ms)', median(first).toFixed(0));
row('web navigation to the field stage, headless Chromium, median of 5 (ms)', median(field).toFixed(0));
row('web navigation to the first frame, art kept from a visit before (ms)', median(firstCached).toFixed(0));
row('web navigation to the field stage, art kept from a visit before (ms)', median(fieldCached).toFixed(0));
await browser.close();
await server.close();
