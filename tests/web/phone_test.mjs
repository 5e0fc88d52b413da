// The browser build in Debian's Chromium as a phone held sideways (915 x 412
// CSS pixels, touch), the site served by a plain static file server on
// 127.0.0.1, as any static host would serve it.
//
//   node tests/web/phone_test.mjs SITE_DIR CASE [NATIVE_PROGRAM]
//
//   play_script      ?script=scripts/game.play plays the whole game in the page: ok
//   same_seeded_run  a seeded play script dumps the same scenes in the page as
//                    NATIVE_PROGRAM does on the desktop
//   phone            with empty storage, real touches on the notice's OK and
//                    then Play start the farm; after a reload the notice stays
//                    away; offline, the page loads from its service worker and plays
//
// Chromium is found on PATH, or set COCOA_CHROMIUM to its program.
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launch, phone, serve } from '../../tools/web/browser.mjs';

const [siteArg, testCase, nativeArg] = process.argv.slice(2);
const here = new URL('.', import.meta.url).pathname;
const source = resolve(here, '../..');

class Failure extends Error {}
function check(ok, what) {
  if (!ok) throw new Failure(what);
}


// A page that keeps what the game wrote to the console.
async function open(context) {
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('page error: ' + e.message));
  return page;
}

const scene = (page) => page.evaluate(() => (Module._cocoa_road_scene ? Module.UTF8ToString(Module._cocoa_road_scene()) : ''));

async function untilScene(page, name, seconds) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await page.waitForTimeout(100))
    if ((await scene(page)) === name) return;
  throw new Failure(`scene ${name} did not come within ${seconds} s (on ${await scene(page)})`);
}

async function firstFrame(page) {
  await page.waitForFunction(() => document.getElementById('status').classList.contains('gone'), null,
                             { timeout: 20000 });
}

// A finger on a point of the game's 960 x 640 screen, through the
// letterbox the game draws in the canvas, held as a child's tap is.
async function tap(page, x, y) {
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  const scale = Math.min(box.w / 960, box.h / 640);
  const at = { x: box.x + (box.w - 960 * scale) / 2 + x * scale, y: box.y + (box.h - 640 * scale) / 2 + y * scale };
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  await page.waitForTimeout(90);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Where the title's buttons are on the game's screen.
const noticeOk = [480, 494];
const play = [268, 430];

// --- the cases
async function playScript(browser, url) {
  const page = await open(await browser.newContext(phone));
  await page.goto(url + '?script=scripts/game.play');
  await page.waitForFunction(() => Module.scriptExit !== undefined, null, { timeout: 240000 });
  const result = page.lines.find((l) => l.startsWith('scripts/game.play:'));
  check(result && result.endsWith(', ok'), 'the play script did not end ok: ' + (result || page.lines.slice(-5).join('\n')));
  check(await page.evaluate(() => Module.scriptExit) === 0, 'the play script ended with a failure');
  console.log(result);
}

// Numbers to four places (a hundredth of a pixel): the maths libraries'
// sines and cosines (physics, ease curves) may differ in their last bit.
function digest(text) {
  const round = (v) => (typeof v === 'number' ? Math.round(v * 1e4) / 1e4 + 0 : Array.isArray(v) ? v.map(round)
    : v && typeof v === 'object' ? Object.fromEntries(Object.entries(v).map(([k, x]) => [k, round(x)])) : v);
  return createHash('sha256').update(JSON.stringify(round(JSON.parse(text)))).digest('hex').slice(0, 16);
}

async function sameSeededRun(browser, url) {
  check(nativeArg, 'same_seeded_run needs the desktop program');
  const script = 'scripts/same_run/chocolate.play', dumps = ['same_run_1.json', 'same_run_2.json'];
  for (const seed of [7, 12345]) {
    const work = mkdtempSync(join(tmpdir(), 'cocoa-same-run-'));
    try {
      const native = spawnSync(resolve(nativeArg), ['--headless', '--quiet', '--script', join(source, script), '--seed', `${seed}`],
                               { cwd: work, encoding: 'utf8' });
      check(native.status === 0, 'the desktop run failed: ' + native.stderr);
      const page = await open(await browser.newContext(phone));
      await page.goto(`${url}?script=${script}&seed=${seed}`);
      await page.waitForFunction(() => Module.scriptExit !== undefined, null, { timeout: 60000 });
      check(await page.evaluate(() => Module.scriptExit) === 0, 'the page run failed: ' + page.lines.slice(-3).join('\n'));
      for (const dump of dumps) {
        const desktop = digest(readFileSync(join(work, dump), 'utf8'));
        const web = digest(await page.evaluate((f) => Module.FS.readFile('/' + f, { encoding: 'utf8' }), dump));
        check(desktop === web, `seed ${seed}, ${dump}: the desktop's scene ${desktop}, the page's ${web}`);
        console.log(`seed ${seed}, ${dump}: ${web} on both`);
      }
      await page.context().close();
    } finally {
      rmSync(work, { recursive: true, force: true });
    }
  }
}

// The notice's OK and then Play, by touch; the farm starts.
async function playFromTitle(page, confirm) {
  await firstFrame(page);
  if (confirm) {
    await page.waitForTimeout(1000);
    await tap(page, ...noticeOk);
  }
  // The logo plays and the menu comes down.
  await page.waitForTimeout(7000);
  await tap(page, ...play);
  await untilScene(page, '1Farming', 15);
}

async function phoneCase(browser, url) {
  const context = await browser.newContext(phone);
  const page = await open(context);
  await page.goto(url);
  await playFromTitle(page, true);
  check(await page.evaluate(() => Module.SDL2.audioContext.state) === 'running', 'the sound did not start on the first touch');
  console.log('first run: the notice confirmed by touch, Play, the farm started, the sound on');

  // Stored in IndexedDB: a reload starts without the notice, so Play works
  // without confirming it again.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await playFromTitle(page, false);
  console.log('reloaded: no notice, Play, the farm started');

  // No network: the service worker serves every file.
  await context.setOffline(true);
  await page.reload();
  check(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the page did not come from its service worker');
  await playFromTitle(page, false);
  console.log('offline: the page loaded and the farm started');
  const errors = page.lines.filter((l) => l.startsWith('error: ') || l.startsWith('page error: '));
  check(errors.length === 0, 'errors in the console:\n' + errors.join('\n'));
}

const cases = { play_script: playScript, same_seeded_run: sameSeededRun, phone: phoneCase };
check(cases[testCase], `no case "${testCase}" (${Object.keys(cases).join(', ')})`);
const server = await serve(resolve(siteArg));
const browser = await launch();
let code = 0;
try {
  await cases[testCase](browser, server.url);
  console.log(`${testCase}: ok`);
} catch (e) {
  console.error(`${testCase}: ${e instanceof Failure ? e.message : e.stack}`);
  code = 1;
} finally {
  await browser.close();
  server.stop();
}
process.exit(code);
