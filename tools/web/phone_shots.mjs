// Pictures of the browser build on a phone held sideways (915 x 412 CSS
// pixels, touch) for the README: the title, the farming level and the final
// scene, each shown in a phone's outline.
//   node tools/web/phone_shots.mjs [OUT_DIR]     (default docs/; the site from tools/web/build.sh)
// Chromium is found on PATH, or set COCOA_CHROMIUM to its program.
import { spawn, spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { chromium } from 'playwright-core';

const root = resolve(new URL('.', import.meta.url).pathname, '../..');
const out = resolve(process.argv[2] || `${root}/docs`);
const site = `${process.env.COCOA_WEB_BUILD || `${root}/build-web`}/site`;
const program = process.env.COCOA_CHROMIUM || spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();

const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site]);
const port = await new Promise((done) => server.stdout.on('data', (d) => { const m = `${d}`.match(/port (\d+)/); if (m) done(m[1]); }));
const url = `http://127.0.0.1:${port}/`;
const browser = await chromium.launch({
  executablePath: program, chromiumSandbox: process.getuid?.() !== 0,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
});

// The game in the page, after `wait` ms; with `confirm`, a finger on the
// grown-ups' notice's OK first.
async function screen(query, wait, confirm) {
  const context = await browser.newContext({ viewport: { width: 915, height: 412 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(url + query);
  await page.waitForTimeout(1500);
  if (confirm) await page.touchscreen.tap(458, 318);
  await page.waitForTimeout(wait);
  const shot = await page.screenshot();
  await context.close();
  return shot;
}

// The screen in a phone's outline, camera at the left as held sideways.
async function inPhone(shot, name) {
  const page = await browser.newPage({ viewport: { width: 1011, height: 476 } });
  await page.setContent(`<body style="margin:0;background:#fff;display:flex;align-items:center;justify-content:center;height:476px">
    <div style="position:relative;padding:16px 40px;background:#1d1d22;border-radius:48px;box-shadow:0 2px 10px #0006">
      <div style="position:absolute;left:18px;top:50%;width:8px;height:8px;margin-top:-4px;border-radius:50%;background:#3a3a44"></div>
      <img style="display:block;width:915px;height:412px;border-radius:18px" src="data:image/png;base64,${shot.toString('base64')}">
    </div></body>`);
  writeFileSync(`${out}/${name}`, await page.screenshot());
  await page.close();
  console.log(`${out}/${name}`);
}

try {
  await inPhone(await screen('', 6500, true), 'web-title.png');
  await inPhone(await screen('?scene=1Farming', 6000, false), 'web-farming.png');
  await inPhone(await screen('?scene=8FinalScene', 9000, false), 'web-final.png');
} finally {
  await browser.close();
  server.kill();
}
