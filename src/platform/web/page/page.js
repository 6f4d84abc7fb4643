// SPDX-License-Identifier: MIT
// The page around the game: fits the canvas to a phone's portrait screen, shows the
// loading bar while the data file loads, turns the page's address into the game's command
// line, and shows how a run ended.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const frame = document.getElementById('frame');

  // Portrait between 9:19.5 and 9:16: a wider screen gets bars at the sides, a taller
  // one bars above and below; in between the canvas fills the safe area.
  const kWidest = 9 / 16;
  const kTallest = 9 / 19.5;
  const safeTop = document.getElementById('safe-top');
  // The part of the canvas's height under the notch, for the game's safe area.
  let notch = 0;
  function fit() {
    const w = frame.clientWidth;
    const h = frame.clientHeight;
    let cw = w;
    let ch = h;
    if (w / h > kWidest) cw = Math.round(h * kWidest);
    if (w / h < kTallest) ch = Math.round(w / kTallest);
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    const top = (h - ch) / 2;  // the frame centres the canvas and starts at the screen's top
    notch = ch > 0 ? Math.min(1, Math.max(0, safeTop.getBoundingClientRect().height - top) / ch) : 0;
    return [cw, ch];
  }
  // Registered before the game's own handler, so the game reads the new size.
  window.addEventListener('resize', fit);
  const size = fit();

  // The address's parameters are the command line's options (only the ones that make
  // sense in a page). "script" carries an input script's text, "report" asks for the
  // report in the page's title when the run ends, "renderer=hidden" acts as a browser that
  // hides the renderer's name (the game then tells the renderer by a fill test).
  const kOptions = ['frames', 'seed', 'level', 'autoplay', 'language', 'set', 'input', 'log-level', 'scene'];
  const kFlags = ['autoplay'];
  const params = new URLSearchParams(window.location.search);
  const args = ['--data-dir', '/save/swipeblade', '--window', size[0] + 'x' + size[1]];
  let script = null;
  let hideRenderer = false;
  for (const [key, value] of params) {
    if (key === 'renderer') {
      hideRenderer = value === 'hidden';
    } else if (key === 'script') {
      script = value;
      args.push('--input', '/tmp/input.txt');
    } else if (key === 'report') {
      args.push('--report', '/tmp/report.json');
    } else if (kOptions.includes(key)) {
      args.push('--' + key);
      if (!kFlags.includes(key)) args.push(value);
    }
  }

  const bar = document.getElementById('bar-fill');
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');
  const ended = document.getElementById('ended');
  const errors = [];

  function setStatus(text) {
    if (!text) {
      loading.hidden = true;
      return;
    }
    // "Downloading data... (12345/67890)"
    const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
    if (m) {
      const part = Number(m[1]) / Number(m[2]);
      bar.style.width = Math.round(part * 100) + '%';
      status.textContent = Math.round(part * 100) + ' %';
    } else {
      status.textContent = text.replace(/\.\.\.$/, '…');
    }
  }

  function showEnd(text) {
    ended.textContent = text;
    ended.hidden = false;
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    swipebladeScript: script,
    swipebladeNotch: () => notch,
    swipebladeHideRenderer: hideRenderer,
    setStatus: setStatus,
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      if (text.startsWith('game: ')) errors.push(text.slice(6));
    },
    // Called once the save has reached IndexedDB after the last frame.
    swipebladeShowEnd: (code, report) => {
      if (report !== null) {
        document.getElementById('report').textContent = report;
        document.title = 'report ' + report;
      }
      showEnd(code === 0 ? '游戏已结束 · The game has ended' : errors.join('\n') || 'exit ' + code);
    },
    onExit: (code) => {
      if (code === 0) return;
      loading.hidden = true;
      showEnd(errors.join('\n') || 'The game could not start (exit ' + code + ')');
      document.title = 'failed ' + code;
    },
    onAbort: (what) => {
      loading.hidden = true;
      showEnd('The game stopped: ' + what);
      document.title = 'failed abort';
    },
  };
  setStatus('Downloading…');
})();
