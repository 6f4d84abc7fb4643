// SPDX-License-Identifier: MIT
// Runs inside the game's module before it starts: mounts the save folder from IndexedDB,
// writes an input script given by the page, and copies the save folder back to
// IndexedDB whenever the game asks (after each save).

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  if (Module['swipebladeScript'] !== null && Module['swipebladeScript'] !== undefined) {
    FS.writeFile('/tmp/input.txt', Module['swipebladeScript']);
  }
  // The game starts only once the last stored save is in the folder.
  addRunDependency('swipeblade-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('The stored save could not be read: ' + err);
    removeRunDependency('swipeblade-save');
  });
});

Module['onRuntimeInitialized'] = function () {
  callMain(Module['arguments']);
};

(function () {
  let running = false;
  let again = false;
  const waiting = [];

  // One copy at a time; a save during a copy asks for one more after it, so the last
  // save always reaches IndexedDB.
  function persist() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('The save could not be stored: ' + err);
      if (again) {
        again = false;
        persist();
        return;
      }
      while (waiting.length) waiting.shift()();
    });
  }

  function whenStored(done) {
    if (running || again) waiting.push(done);
    else done();
  }

  Module['swipebladePersist'] = persist;
  Module['swipebladePersisting'] = function () {
    return running || again;
  };
  Module['swipebladeEnded'] = function (code, reportFile) {
    let report = null;
    if (reportFile) {
      try {
        report = FS.readFile(reportFile, { encoding: 'utf8' });
      } catch (e) {
        report = null;
      }
    }
    whenStored(function () {
      if (Module['swipebladeShowEnd']) Module['swipebladeShowEnd'](code, report);
    });
  };
})();

// Browsers keep sound muted until the player touches the page. SDL's sound code asks the
// runtime to wake its AudioContext on the first touch, with a helper this runtime predates.
function autoResumeAudioContext(context, elements) {
  const targets = elements || [document, document.getElementById('canvas')];
  const wake = function () {
    if (context.state === 'suspended') context.resume();
    if (context.state !== 'suspended') {
      for (const target of targets) {
        for (const type of ['keydown', 'mousedown', 'touchstart', 'pointerdown']) {
          if (target) target.removeEventListener(type, wake);
        }
      }
    }
  };
  for (const target of targets) {
    for (const type of ['keydown', 'mousedown', 'touchstart', 'pointerdown']) {
      if (target) target.addEventListener(type, wake);
    }
  }
}

// SDL's sound code calls its mixing callback through dynCall, which this runtime leaves
// out unless asked; the callback takes one pointer, so the table call is all it needs.
function dynCall(signature, pointer, args) {
  return wasmTable.get(pointer).apply(null, args || []);
}
