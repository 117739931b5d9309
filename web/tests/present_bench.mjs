// Rows for ./scripts/bench: web/bench/present_bench.cpp in headless Chromium, the time a
// frame takes to reach the page the web backend's way and through SDL's own window.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveFolders } from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const built = process.env.GOLDIRON_WEB_BUILD || path.resolve(here, '../../build/web/web');
const server = await serveFolders({ '/': path.resolve(here, '../bench'), '/built/': built });
const exe = process.env.GOLDIRON_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath: exe, args: ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
const page = await browser.newPage();
await page.route('**/present_bench.js', (route) => route.continue({ url: `http://127.0.0.1:${server.port}/built/present_bench.js` }));
await page.route('**/present_bench.wasm', (route) => route.continue({ url: `http://127.0.0.1:${server.port}/built/present_bench.wasm` }));
await page.goto(`http://127.0.0.1:${server.port}/present_bench.html`);
await page.waitForFunction(() => Module.lines.includes('present done'), null, { timeout: 120000 });
const lines = await page.evaluate(() => Module.lines);
const way = { page: 'the page canvas (web backend)', sdl: "SDL's emscripten window" };
for (const l of lines) {
  const m = /^present (\w+) ([\w-]+) ([\d.]+)$/.exec(l);
  if (m) console.log(`web present, ${m[2]} changed, ${way[m[1]]} (ms)\t${m[3]}`);
}
await browser.close();
await server.close();
