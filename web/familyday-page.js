// The page around the game (familyday.js / .wasm / .data): the command line from the address's query,
// the saves in the browser's storage, the lock that lets one tab save, sound started by the first
// touch, and the phone's back key.
//
//   ?autoplay            the bot plays (--autoplay)
//   ?trace=KINDS         trace lines of those kinds on the console (--trace - --trace-filter KINDS;
//                        empty: every kind)
//   ?scene=NAME          the first scene (--scene)
//   ?args=A+B+C          any other flags, separated by spaces
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const args = [];
  if (params.has('autoplay')) args.push('--autoplay');
  if (params.has('trace')) {
    args.push('--trace', '-');
    if (params.get('trace')) args.push('--trace-filter', params.get('trace'));
  }
  if (params.has('scene')) args.push('--scene', params.get('scene'));
  if (params.has('args')) args.push(...params.get('args').split(' ').filter(Boolean));

  // The game's data folder, where the desktop game keeps it under $HOME; here in IndexedDB.
  const saveDir = '/home/web_user/.local/share/familyday';
  const lockName = 'familyday-saves';
  const statusBox = document.getElementById('status');
  const statusText = document.getElementById('status-text');
  const progress = document.getElementById('progress');
  const back = document.getElementById('back');

  function show(text) {
    statusText.textContent = text;
    statusBox.classList.remove('gone');
    progress.style.display = 'none';
  }

  // ---- saves: each complete save the game reports is written to IndexedDB, one at a time, the
  // file system's changes in one transaction.
  let syncing = false;
  let again = false;
  function save() {
    if (!Module.familydayHoldsSaves) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.error('familyday: the progress could not be saved in the browser: ' + err);
      else Module.familydaySynced = (Module.familydaySynced || 0) + 1;
      if (again) {
        again = false;
        save();
      }
    });
  }

  // ---- one tab saves: the browser's lock on the saves, held for the page's life. Where the browser
  // has no Web Locks (a page opened by address over the network is not a secure context), the tabs
  // ask each other over a broadcast channel instead.
  function takeSaveLock(done) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(lockName, { ifAvailable: true }, (lock) => {
        done(!!lock);
        if (lock) return new Promise(() => {});
        return undefined;
      }).catch(() => done(true));
      return;
    }
    if (!window.BroadcastChannel) {
      done(true);
      return;
    }
    const channel = new BroadcastChannel(lockName);
    let taken = false;
    channel.onmessage = (e) => {
      if (e.data === 'who' && taken) channel.postMessage('me');
      if (e.data === 'me' && !taken) taken = null;
    };
    channel.postMessage('who');
    setTimeout(() => {
      if (taken === null) {
        done(false);
        return;
      }
      taken = true;
      done(true);
    }, 400);
  }

  // ---- sound: browsers start a page's audio only after a touch, a click or a key.
  function startSound() {
    const sdl = Module.SDL2;
    const context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume();
    if (context && context.state === 'running') {
      for (const kind of ['touchend', 'pointerup', 'mousedown', 'keydown'])
        document.removeEventListener(kind, startSound, true);
    }
  }
  for (const kind of ['touchend', 'pointerup', 'mousedown', 'keydown'])
    document.addEventListener(kind, startSound, true);

  // ---- back: the on-screen button and the browser's own back (history) are the phone's back key.
  function goBack() {
    if (Module._fd_web_back) Module._fd_web_back();
  }
  back.addEventListener('click', (e) => {
    e.preventDefault();
    goBack();
  });
  back.addEventListener('touchstart', (e) => e.stopPropagation(), { passive: true });
  history.pushState({ familyday: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ familyday: true }, '');
    goBack();
  });

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') save();
  });

  const Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    familydayHoldsSaves: false,
    familydaySynced: 0,
    familydaySave: save,
    familydayFirstFrame: () => {
      Module.familydayFirstFrameMs = performance.now();
      console.log('familyday: first frame drawn ' + Math.round(performance.now()) + ' ms after the page began to load');
    },
    familydayEnded: (code) => {
      console.log('familyday: the run ended with exit code ' + code);
      Module.familydayExitCode = code;
      back.classList.remove('shown');
      show(code === 0 ? 'The game has ended. Reload the page to play again.'
                      : 'The game stopped (exit code ' + code + '); the console says why.');
    },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        progress.max = Number(m[2]);
        progress.value = Number(m[1]);
      }
    },
    preRun: [() => {
      FS.mkdirTree(saveDir);
      FS.mount(IDBFS, {}, saveDir);
      Module.addRunDependency('familyday-saves');
      FS.syncfs(true, (err) => {
        if (err) console.error('familyday: the saved progress could not be read from the browser: ' + err);
        takeSaveLock((held) => {
          Module.familydayHoldsSaves = held;
          if (!held) console.warn('familyday: another tab of this game holds the saves; this one plays without saving');
          Module.removeRunDependency('familyday-saves');
        });
      });
    }],
    onRuntimeInitialized: () => {
      statusBox.classList.add('gone');
      back.classList.add('shown');
      Module.canvas.focus();
    },
    onAbort: (what) => show('The game stopped: ' + what),
  };
  window.Module = Module;
  window.addEventListener('error', (e) => {
    if (e.filename && e.filename.endsWith('familyday.js')) show('The game could not start: ' + e.message);
  });
})();
