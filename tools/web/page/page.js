// The page around the game: what only a page can do for it on a phone.
// The module's own side (log, address, stored preferences) is in pre.js.
var Module = (() => {
'use strict';
const line = document.getElementById('status');
const script = new URLSearchParams(location.search).get('script');
const scriptRun = script !== null;

const module = {
  canvas: document.getElementById('canvas'),
  // The download's progress, until the game draws.
  setStatus: (text) => {
    if (text && !line.classList.contains('gone')) line.textContent = text.replace(/\([0-9/]+\)/, '').trim();
  },
  onFirstFrame: () => line.classList.add('gone'),
  onScriptDone: (code) => { line.textContent = script + (code === 0 ? ': ok' : ': failed'); },
};
if (scriptRun) line.textContent = 'Playing ' + script + '…';

// The first touch (or click, or key) starts the sound (browsers hold it
// until a gesture), asks for the whole screen in landscape where the
// browser allows, and sets up the back key. Only a finger lifted, a click
// or a key count as a gesture for these (a finger put down does not), and
// history entries made without one are skipped by the back button.
let gestured = false;
function gesture() {
  const audio = module.SDL2 && module.SDL2.audioContext;
  if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
  if (gestured || scriptRun) return;
  gestured = true;
  const root = document.documentElement;
  if (root.requestFullscreen && !document.fullscreenElement) {
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {});
  }
  // The browser's back is the game's back key: one entry of the page's own
  // above where it was opened, put back each time it is taken, so play
  // never leaves the page.
  history.pushState({ game: true }, '');
  addEventListener('popstate', () => {
    history.pushState({ game: true }, '');
    if (module._cocoa_road_back) module._cocoa_road_back();
  });
}
for (const type of ['touchend', 'pointerup', 'click', 'keydown'])
  addEventListener(type, gesture, { capture: true, passive: true });

// After the first visit every file comes from the service worker's cache,
// so the game loads and plays without a network.
if ('serviceWorker' in navigator && !scriptRun) {
  addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('warning: no offline copy (' + e + ')'));
  });
}

return module;
})();
