// Pictures of the browser build on a phone held sideways (915 x 412 CSS
// pixels, touch) for the README: the title, the farming level and the final
// scene, each shown in a phone's outline.
//   node tools/web/phone_shots.mjs [OUT_DIR]     (default docs/; the site from tools/web/build.sh)
// Chromium is found on PATH, or set COCOA_CHROMIUM to its program.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { launch, phone, serve } from './browser.mjs';

const root = resolve(new URL('.', import.meta.url).pathname, '../..');
const out = resolve(process.argv[2] || `${root}/docs`);
const site = `${process.env.COCOA_WEB_BUILD || `${root}/build-web`}/site`;

const server = await serve(site);
const url = server.url;
mkdirSync(out, { recursive: true });
const browser = await launch();

// The game in the page, after `wait` ms; with `confirm`, a finger on the
// grown-ups' notice's OK first.
async function screen(query, wait, confirm) {
  const context = await browser.newContext(phone);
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
  server.stop();
}
