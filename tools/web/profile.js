// SPDX-License-Identifier: MIT
// Put into a page before its own scripts by web_bench.py --profile: times every animation
// frame callback (the game's loop runs in one) and counts the WebGL calls and the bytes
// uploaded between two reads of window.swipebladeProfile.take().
'use strict';
(function () {
  const calls = new Map();
  let uploaded = 0;
  const uploads = new Map();
  let callbackMs = [];
  // WebGL answers these only after the GPU process caught up: each one stalls the page.
  const kSync = /^(get|isEnabled|checkFramebufferStatus|readPixels|finish)/;

  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return raf(function (time) {
      const start = performance.now();
      try {
        callback(time);
      } finally {
        callbackMs.push(performance.now() - start);
      }
    });
  };

  function bytes(data, length) {
    if (typeof data === 'number') return data;
    if (!data) return 0;
    if (length !== undefined) return length * (data.BYTES_PER_ELEMENT || 1);
    return data.byteLength || 0;
  }

  const proto = WebGL2RenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const desc = Object.getOwnPropertyDescriptor(proto, name);
    if (!desc || typeof desc.value !== 'function' || name === 'constructor') continue;
    const original = desc.value;
    proto[name] = function () {
      calls.set(name, (calls.get(name) || 0) + 1);
      // Emscripten hands WebGL 2 the whole heap with an offset and a length.
      let size = 0;
      if (name === 'bufferData') size = bytes(arguments[1], arguments[4]);
      else if (name === 'bufferSubData') size = bytes(arguments[2], arguments[4]);
      else if (name === 'texImage2D' && arguments.length >= 9) size = arguments[3] * arguments[4] * 4;
      else if (name === 'texSubImage2D' && arguments.length >= 9) size = arguments[4] * arguments[5] * 4;
      if (size) {
        uploaded += size;
        uploads.set(name, (uploads.get(name) || 0) + size);
      }
      return original.apply(this, arguments);
    };
  }

  window.swipebladeProfile = {
    take: function () {
      const out = { calls: Object.fromEntries(calls), uploaded: uploaded, uploads: Object.fromEntries(uploads),
                    callbackMs: callbackMs,
                    sync: [...calls].filter(([n]) => kSync.test(n)).reduce((s, [, c]) => s + c, 0) };
      calls.clear();
      uploads.clear();
      uploaded = 0;
      callbackMs = [];
      return out;
    },
  };
})();
