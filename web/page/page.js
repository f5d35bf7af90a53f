// The page around the game: chooses the command line (the device from the viewport's shape, the
// documents folder in the browser's storage), shows the loading bar while the program and its
// data download, starts the sound on the first touch (browsers keep audio off until the player
// acts), offers full screen, shows reminders that fall due while the tab is in the background
// through the Notifications API (when the player allowed it), and keeps the counters a test or a
// measurement reads: window.zarbix.frames (frames run), firstFrameMs (after navigation) and the
// work time of each frame.
'use strict';

(function() {
  var query = new URLSearchParams(location.search);
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var statusText = document.getElementById('loading-status');
  var canvas = document.getElementById('canvas');
  var fullscreenButton = document.getElementById('fullscreen');

  // Phone-like screens are taller than 3:2.9; squarer ones (tablets, a laptop's window) get the
  // tablet profile. ?device=NAME picks any profile the program knows.
  function deviceForViewport() {
    var ratio = window.innerHeight / Math.max(1, window.innerWidth);
    return ratio >= 1.4 ? 'phone' : 'tablet';
  }

  // The command line comes from these query parameters only (never a free text), so a link cannot
  // point the program at other files or options.
  var WORD = /^[a-z0-9-]{1,32}$/;
  var NUMBER = /^[0-9]{1,20}(\.[0-9]{1,6})?$/;
  function commandLine() {
    var device = query.get('device');
    if (device === null || !WORD.test(device)) device = deviceForViewport();
    var args = ['--device', device, '--data-dir', '/save'];
    var seed = query.get('seed');
    if (seed === null || !NUMBER.test(seed) || seed.indexOf('.') >= 0) {
      // A fresh game each visit, as a player expects; ?seed=N repeats one.
      var words = new Uint32Array(1);
      crypto.getRandomValues(words);
      seed = String(words[0]);
    }
    args.push('--seed', seed);
    var startTime = query.get('start-time');
    if (startTime !== null && NUMBER.test(startTime)) args.push('--start-time', startTime);
    if (query.get('script') !== null) args.push('--script', '/tmp/page.script');
    if (query.get('autoplay') === '1') args.push('--autoplay');
    return args;
  }

  var zarbix = window.zarbix = {
    frames: 0,
    firstFrameMs: null,      // milliseconds from navigation to the first frame drawn
    workMs: [],              // each frame's work, in milliseconds
    intervalsMs: [],         // time between frames, in milliseconds
    lastFrameAt: null,
    exitStatus: null,        // the program's exit status once it ended
    log: [],                 // what the program printed
    frameDone: function(frames, workMs) {
      var now = performance.now();
      if (frames > zarbix.frames) {
        if (zarbix.lastFrameAt !== null) zarbix.intervalsMs.push(now - zarbix.lastFrameAt);
        zarbix.lastFrameAt = now;
        zarbix.workMs.push(workMs);
      }
      zarbix.frames = frames;
      if (zarbix.firstFrameMs === null && frames > 0) {
        zarbix.firstFrameMs = now;
        loading.classList.add('done');
      }
    },
    ended: function(status) {
      zarbix.exitStatus = status;
      if (status !== 0) fail('The game stopped (status ' + status + '): ' + zarbix.log.slice(-1)[0]);
    },
    store: function() { return Module.zarbixStore; },
  };

  function fail(message) {
    loading.classList.remove('done');
    loading.classList.add('failed');
    statusText.textContent = message;
  }

  function print(text) { zarbix.log.push(text); console.log(text); }

  function setProgress(done, total) {
    var percent = total > 0 ? Math.min(100, Math.round(done * 100 / total)) : 0;
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
  }

  var Module = window.Module = {
    canvas: canvas,
    arguments: commandLine(),
    print: print,
    printErr: print,
    preRun: [],
    // emscripten reports the data download as "Downloading data... (DONE/TOTAL)".
    setStatus: function(text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) { setProgress(Number(m[1]), Number(m[2])); statusText.textContent = 'Loading'; }
      else if (text) statusText.textContent = text.replace(/\.\.\.$/, '');
    },
    onAbort: function(what) { fail('The game could not start: ' + what); },
    onFrame: zarbix.frameDone,
    onEnded: zarbix.ended,
  };

  // Test runs hand the program an input script (?script=URL, same origin): fetched before the
  // program starts and put where its --script option reads it.
  var scriptUrl = query.get('script');
  if (scriptUrl !== null) {
    var url = new URL(scriptUrl, location.href);
    if (url.origin !== location.origin) { fail('The script must come from this page\'s own server'); return; }
    Module.preRun.push(function() {
      Module.addRunDependency('page-script');
      fetch(url).then(function(r) {
        if (!r.ok) throw new Error(url + ': ' + r.status);
        return r.text();
      }).then(function(text) {
        Module.FS.writeFile('/tmp/page.script', text);
        Module.removeRunDependency('page-script');
      }, function(e) { fail('Cannot load the script ' + e.message); });
    });
  }

  // Sound: browsers start audio only after the player acts; the first touch, click or key resumes
  // the audio the game opened.
  function startSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    askForNotifications();
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function(type) {
    window.addEventListener(type, startSound, { capture: true, passive: true });
  });

  // Full screen on the button (hidden where the browser has none); the game follows the resize.
  var root = document.documentElement;
  if (!root.requestFullscreen) fullscreenButton.hidden = true;
  fullscreenButton.addEventListener('click', function() {
    if (document.fullscreenElement) document.exitFullscreen();
    else root.requestFullscreen({ navigationUI: 'hide' }).catch(function() {});
    canvas.focus();
  });
  canvas.addEventListener('pointerdown', function() { canvas.focus(); });

  // Reminders. A page cannot wake when it is closed, so reminders only show while it is open: in
  // a background tab one that falls due is shown through the Notifications API, if the player
  // allowed it; either way the game hands it over when the player comes back.
  function pendingReminders() {
    try {
      var text = Module.FS.readFile('/save/notifications.json', { encoding: 'utf8' });
      var pending = JSON.parse(text).pending;
      return Array.isArray(pending) ? pending : [];
    } catch (e) { return []; }
  }
  var asked = false;
  function askForNotifications() {
    if (asked || typeof Notification === 'undefined' || Notification.permission !== 'default') return;
    if (!Module.FS || pendingReminders().length === 0) return;
    asked = true;
    Notification.requestPermission().catch(function() {});
  }
  var reminderTimers = [];
  document.addEventListener('visibilitychange', function() {
    reminderTimers.forEach(clearTimeout);
    reminderTimers = [];
    if (document.visibilityState === 'hidden') {
      if (Module.zarbixStore) Module.zarbixStore.write();
      if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return;
      pendingReminders().forEach(function(r) {
        var delay = r.fireAt * 1000 - Date.now();
        if (!(delay >= 0) || typeof r.alert !== 'string') return;
        reminderTimers.push(setTimeout(function() {
          var n = new Notification(document.title, { body: r.alert, tag: 'zarbix-reminder-' + r.id });
          n.onclick = function() { window.focus(); n.close(); };
        }, delay));
      });
    }
  });
  window.addEventListener('pagehide', function() { if (Module.zarbixStore) Module.zarbixStore.write(); });
})();
