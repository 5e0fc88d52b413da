// What the browser build's tests, figures and pictures share: the site on
// a plain static file server on 127.0.0.1, and Debian's Chromium as a phone.
import { spawn, spawnSync } from 'node:child_process';
import { chromium } from 'playwright-core';

// python's own server, plain files, no special headers; { url, stop }.
export async function serve(site) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site],
                       { stdio: ['ignore', 'pipe', 'pipe'] });
  const port = await new Promise((done, fail) => {
    let seen = '';
    server.stdout.on('data', (d) => {
      seen += d;
      const m = seen.match(/port (\d+)/);
      if (m) done(+m[1]);
    });
    server.on('exit', () => fail(new Error('the file server stopped: ' + seen)));
    setTimeout(() => fail(new Error('the file server did not start')), 10000);
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

// Chromium from COCOA_CHROMIUM or PATH.
export function launch() {
  const program = process.env.COCOA_CHROMIUM ||
                  spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
  if (!program) throw new Error('no chromium on PATH (apt-get install chromium, or set COCOA_CHROMIUM)');
  return chromium.launch({
    executablePath: program,
    // Chromium will not start as root inside its sandbox.
    chromiumSandbox: process.getuid?.() !== 0,
    // No connections of its own (the machine may have no network but the
    // loopback), and WebGL on the CPU.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

// A phone held sideways.
export const phone = { viewport: { width: 915, height: 412 }, isMobile: true, hasTouch: true };
