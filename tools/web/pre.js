// Runs inside the game's module before it starts (linked with --pre-js).
// The game's log to the console, line for line; the command line from the
// page's address; the preferences' folder kept in IndexedDB.

// "warning: " and "error: " lines as the console's own kinds.
Module.print = (line) => console.log(line);
Module.printErr = (line) => {
  if (line.startsWith('error: ')) console.error(line);
  else if (line.startsWith('warning: ')) console.warn(line);
  else console.log(line);
};

// ?script=scripts/NAME.play[&seed=N] plays a bundled play script as
// `--headless --script` does, as fast as it goes, and prints its result
// line; without it the game starts in the page (&seed=N and &scene=NAME
// are --seed and --scene).
Module.arguments = Module.arguments || [];
Module.scriptRun = false;
(() => {
  const query = new URLSearchParams(location.search);
  const script = query.get('script');
  const seed = query.get('seed');
  const scene = query.get('scene');
  // ?scene=NAME starts elsewhere than the title, as --scene does.
  if (scene !== null) {
    if (/^[A-Za-z0-9_]{1,40}$/.test(scene)) Module.arguments.push('--scene', scene);
    else console.error('error: ?scene= takes a scene\'s name or build position, not "' + scene + '"');
  }
  if (seed !== null) {
    if (/^[0-9]{1,19}$/.test(seed)) Module.arguments.push('--seed', seed);
    else console.error('error: ?seed= takes a whole number, not "' + seed + '"');
  }
  if (script === null) return;
  // Only the play scripts that come with the game, by their own names.
  if (!/^scripts\/([A-Za-z0-9_-]+\/)*[A-Za-z0-9_.-]+\.play$/.test(script) || script.includes('..')) {
    console.error('error: ?script= names no bundled play script: "' + script + '"');
    Module.noInitialRun = true;
    return;
  }
  Module.scriptRun = true;
  Module.arguments.push('--headless', '--script', script);
})();

// What the play script's run ended with, and when it ran (page time, ms),
// for whoever drives the page.
Module.onRuntimeInitialized = () => { Module.startedAt = performance.now(); };
Module.postRun = [].concat(Module.postRun || [], () => {
  if (!Module.scriptRun) return;
  Module.endedAt = performance.now();
  Module.scriptExit = EXITSTATUS;
  document.title = (EXITSTATUS === 0 ? 'ok' : 'failed') + ' - ' + document.title;
  if (Module.onScriptDone) Module.onScriptDone(EXITSTATUS);
});

// The preferences live where SDL puts them (/libsdl/...), a folder kept in
// IndexedDB: read before the game starts, so the title sees the stored
// answers, and written back after every change of the file.
Module.preRun = [].concat(Module.preRun || [], () => {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('stored-preferences');
  FS.syncfs(true, (err) => {
    if (err) console.warn('warning: stored preferences could not be read (' + err + '); starting without them');
    removeRunDependency('stored-preferences');
  });
});

// One write to IndexedDB at a time: the whole folder in one transaction, so
// a tab closed halfway keeps the old file or the new one, never half.
let persisting = false, persistAgain = false;
Module.persistFiles = () => {
  if (persisting) {
    persistAgain = true;
    return;
  }
  persisting = true;
  FS.syncfs(false, (err) => {
    persisting = false;
    if (err) console.warn('warning: preferences could not be stored in the browser (' + err + ')');
    if (persistAgain) {
      persistAgain = false;
      Module.persistFiles();
    }
  });
};
