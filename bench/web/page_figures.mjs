// The browser build's figures (docs/PERFORMANCE.md): the download gzipped,
// the first title frame from a cold cache, scripts/game.play through
// ?script= against the desktop's headless run, and the frame times of the
// chocolate factory in the page; all in Chromium as a phone, on 127.0.0.1.
//   node bench/web/page_figures.mjs [DESKTOP_PROGRAM]    (default build/cocoa-road)
// Run tools/web/test_setup.sh once; Chromium is found on PATH or COCOA_CHROMIUM.
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, phone, serve } from '../../tools/web/browser.mjs';

const root = resolve(new URL('.', import.meta.url).pathname, '../..');
const site = `${process.env.COCOA_WEB_BUILD || `${root}/build-web`}/site`;
const desktop = resolve(process.argv[2] || `${root}/build/cocoa-road`);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// 1. Everything a first visit downloads, as a server would send it gzipped.
const files = (dir) => readdirSync(dir).flatMap((f) => (statSync(join(dir, f)).isDirectory() ? files(join(dir, f)) : [join(dir, f)]));
let raw = 0, packed = 0;
for (const f of files(site)) {
  const bytes = readFileSync(f);
  raw += bytes.length;
  packed += gzipSync(bytes, { level: 9 }).length;
}
console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB gzipped`);

const server = await serve(site);
const url = server.url;
const browser = await launch();

try {
  // 2. A new context each time: an empty cache, no service worker yet.
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById('status').classList.contains('gone'), null, { timeout: 20000 });
    firsts.push(await page.evaluate(() => performance.now()));
    await context.close();
  }
  console.log(`first title frame, cold cache: median ${median(firsts).toFixed(0)} ms (${firsts.map((t) => t.toFixed(0)).join(', ')})`);

  // 3. The whole game: the desktop's headless run, then the page's.
  const nat = [], web = [], load = [];
  for (let i = 0; i < 3; ++i) {
    const t0 = process.hrtime.bigint();
    const run = spawnSync(desktop, ['--headless', '--quiet', '--script', `${root}/scripts/game.play`], { cwd: root });
    if (run.status !== 0) throw new Error('the desktop run failed');
    nat.push(Number(process.hrtime.bigint() - t0) / 1e6);
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(url + '?script=scripts/game.play');
    await page.waitForFunction(() => Module.scriptExit !== undefined, null, { timeout: 240000 });
    web.push(await page.evaluate(() => Module.endedAt - Module.startedAt));
    load.push(await page.evaluate(() => Module.startedAt));
    await context.close();
  }
  // The desktop's time is the whole process; the page's from its program's
  // start, after the download (given apart).
  console.log(`scripts/game.play: desktop headless median ${median(nat).toFixed(0)} ms, page ?script= median ` +
              `${median(web).toFixed(0)} ms (${(median(web) / median(nat)).toFixed(2)}x), after ${median(load).toFixed(0)} ms of loading`);

  // 4. The chocolate factory drawn in the page for 8 s from its start.
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url + '?scene=7Factory');
  await page.waitForTimeout(8000);
  const times = await page.evaluate(() => {
    const at = Module._malloc(600 * 4), n = Module._cocoa_road_frame_times(at);
    const t = Array.from(Module.HEAPF32.subarray(at / 4, at / 4 + n));
    Module._free(at);
    return t;
  });
  const sorted = [...times].sort((a, b) => a - b);
  console.log(`chocolate factory frames in the page (${times.length}): median ${median(times).toFixed(2)} ms, ` +
              `95th ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms, slowest ${sorted.at(-1).toFixed(1)} ms`);
  await context.close();
} finally {
  await browser.close();
  server.stop();
}
