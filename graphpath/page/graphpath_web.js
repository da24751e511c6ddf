// The page side of graphpath's web platform, compiled into graphpath.js ahead of the program:
// the pictures fetched into the program's current directory before it starts; the canvas that
// shows the 640 x 480 screen and its placement on the page (CanvasFit); the canvas's pointer
// listeners, which gather input for the program's mouse driver and wake the program when it
// waits. GraphpathPictures comes from the build (picture_list.js); PageLoader (written into
// index.html) fetches and starts the WebAssembly file, with a plain answer when it is missing or
// damaged.
var GraphpathWeb = (function () {
  'use strict';

  let kinds = null; // the numbers of the event kinds, from the program when it opens the canvas
  const queue = []; // [kind, x, y, buttons], oldest first
  let wake = null; // ends the program's current wait, if it waits
  let canvas = null;
  let context = null;
  let screen = null; // the program's screen size, from the program when it opens the canvas
  let buttons = 0;
  let lastPoint = [0, 0]; // the screen pixel of the latest pointer event
  let running = false;

  // What the page says about the program running and ending, beside the loader's texts.
  const data = PageLoader.files.data;
  const Texts = {
    ended: (code) => code === 0
      ? 'graphpath sudah selesai. Muat ulang halaman untuk memulainya lagi.'
      : 'graphpath berhenti dengan kode keluar ' + code + '. Muat ulang halaman untuk ' +
        'mencoba lagi.',
    // A line the program wrote on its standard output, as the page shows it.
    printed: (line) => 'graphpath menulis: ' + line,
    noPictures: 'Gambar-gambar graphpath tidak dapat dimuat (berkas ' + data + ' tidak ada); ' +
      'graphpath tetap berjalan tanpa gambar.',
    somePictures: (names) => 'Sebagian gambar tidak ada karena berkas ' + data +
      ' tidak lengkap (' + names.join(', ') + '); graphpath tetap berjalan tanpa gambar itu.',
  };

  // Where the screen is on the page, kept by place() (CanvasFit.fit's answer), once the canvas
  // is open. Anything drawn over the canvas follows it; listeners of the canvas's 'placement'
  // event hear of every change.
  let placement = null;

  // Figures for the tests and the measurements: frames pushed to the canvas, the time of the
  // first and of the latest one (performance.now(), milliseconds since navigation), how often
  // the program's wait ended, whether it waits now, and the program's end.
  const stats = {
    frames: 0,
    firstFrameAt: 0,
    lastFrameAt: 0,
    wakes: 0,
    waiting: false,
    ended: false,
    exitCode: null,
  };

  // Who hears that the program runs, or no longer runs (the steps panel, the tool row).
  const runningListeners = [];
  function setRunning(value) {
    running = value;
    for (const listener of runningListeners) {
      PageGuard.run('canvas', () => listener(value));
    }
  }

  function place() {
    const root = document.documentElement;
    const viewport = { width: root.clientWidth, height: root.clientHeight };
    const next = CanvasFit.fit(viewport, window.devicePixelRatio || 1, screen);
    root.dataset.layout = next.layout;
    root.style.setProperty('--canvas-width', next.width + 'px');
    root.style.setProperty('--canvas-height', next.height + 'px');
    root.style.setProperty('--canvas-margin', next.margin + 'px');
    canvas.style.width = next.width + 'px';
    canvas.style.height = next.height + 'px';
    canvas.style.imageRendering = next.sharp ? 'pixelated' : 'auto';
    const resized = canvas.width !== next.pictureWidth || canvas.height !== next.pictureHeight;
    if (resized) {
      canvas.width = next.pictureWidth; // clears the canvas: the program shows all of it again
      canvas.height = next.pictureHeight;
    }
    placement = next;
    canvas.dispatchEvent(new CustomEvent('placement', { detail: placement }));
    if (resized) {
      gather([kinds.resized, 0, 0, buttons]);
    }
  }

  function gather(event) {
    if (!running) {
      return;
    }
    const last = queue[queue.length - 1];
    if (event[0] === kinds.move && last && last[0] === kinds.move) {
      last[1] = event[1]; // only the latest position of a run of moves matters
      last[2] = event[2];
    } else {
      queue.push(event);
    }
    if (wake) {
      wake();
    }
  }

  // The screen pixel under the pointer, as it is: off the canvas it lies off the screen, and
  // the program's driver decides what such a position means.
  function screenPoint(event) {
    const box = canvas.getBoundingClientRect();
    const along = (at, start, size, pixels) =>
      size > 0 ? Math.floor(((at - start) * pixels) / size) : 0;
    return [
      along(event.clientX, box.left, box.width, screen.width),
      along(event.clientY, box.top, box.height, screen.height),
    ];
  }

  // Pointer events report a second button pressed while another is down as a move with a new
  // set of buttons, so every event compares the buttons with the last ones seen.
  function onPointer(event) {
    const now = event.type === 'pointercancel' ? 0 : event.buttons & 7;
    lastPoint = screenPoint(event);
    if (now !== buttons) {
      buttons = now;
      gather([kinds.buttons, ...lastPoint, buttons]);
    } else {
      gather([kinds.move, ...lastPoint, buttons]);
    }
  }

  // The page lost the pointer with a button down (the capture was broken, the window lost the
  // focus, the tab was hidden): the release it will never see comes now, where the pointer was
  // last seen, so that a drag ends as a release there ends it.
  function releaseLost() {
    if (buttons !== 0) {
      buttons = 0;
      gather([kinds.buttons, ...lastPoint, 0]);
    }
  }

  // A click on a screen pixel from the page itself (the tool row): the same input as a press
  // and its release there. Refused while a button is held on the canvas.
  function clickScreen(x, y) {
    if (!running || buttons !== 0) {
      return false;
    }
    gather([kinds.move, x, y, 0]);
    gather([kinds.buttons, x, y, 1]);
    gather([kinds.buttons, x, y, 0]);
    return true;
  }

  function listen(target, type, handle, options) {
    target.addEventListener(type, PageGuard.listener('canvas', handle), options);
  }

  function open(width, height, eventKinds) {
    canvas = document.getElementById('screen');
    context = canvas ? canvas.getContext('2d', { alpha: false }) : null;
    if (!context) {
      return false;
    }
    kinds = eventKinds;
    screen = { width, height };
    canvas.style.cursor = 'none';
    listen(canvas, 'pointerdown', (event) => {
      event.preventDefault();
      // Moves and the release keep coming to the canvas while a button is held outside it.
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (error) {
        // a pointer that is no longer active cannot be captured; its events still arrive here
      }
      onPointer(event);
    });
    listen(canvas, 'pointermove', onPointer);
    listen(canvas, 'pointerup', onPointer);
    listen(canvas, 'pointercancel', onPointer);
    listen(canvas, 'lostpointercapture', releaseLost);
    listen(window, 'blur', releaseLost);
    listen(document, 'visibilitychange', () => {
      if (document.hidden) {
        releaseLost();
      }
    });
    listen(canvas, 'contextmenu', (event) => event.preventDefault());
    // The space changes with the window; a change of the device pixel ratio comes as a resize.
    listen(window, 'resize', place);
    setRunning(true);
    place();
    return true;
  }

  function takeEvent() {
    return queue.shift() || null;
  }

  // Resolves at the next gathered event, and only then: a waiting program is never woken by a
  // timer.
  function nextInput() {
    return new Promise(function (resolve) {
      if (queue.length > 0) {
        resolve();
        return;
      }
      stats.waiting = true;
      wake = function () {
        wake = null;
        stats.waiting = false;
        stats.wakes += 1;
        resolve();
      };
    });
  }

  function pictureSize() {
    return [canvas.width, canvas.height];
  }

  function present(rgba, left, top, width, height) {
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), left, top);
    const now = performance.now();
    if (stats.frames === 0) {
      stats.firstFrameAt = now;
      PageLoader.say('');
    }
    stats.frames += 1;
    stats.lastFrameAt = now;
  }

  function showCursor(visible) {
    canvas.style.cursor = visible ? 'default' : 'none';
  }

  function ended(exitCode) {
    if (stats.ended) {
      return;
    }
    queue.length = 0;
    stats.ended = true;
    stats.exitCode = exitCode;
    setRunning(false);
    PageLoader.say(Texts.ended(exitCode));
  }

  // Lines the program writes on its standard output stay in the status line.
  function print(text) {
    PageLoader.note(Texts.printed(text));
  }

  // The program stopped on an error of its own (an abort): never the engine's words.
  function aborted(what) {
    console.error('graphpath aborted:', what);
    queue.length = 0;
    setRunning(false);
    PageLoader.fail(PageLoader.Texts.stopped);
  }

  // The pictures, fetched in one file (graphpath.data beside the page, GraphpathPictures giving
  // their names and sizes in order) while the program downloads and compiles, and written into
  // the program's current directory before it starts. A picture that cannot be had is missing,
  // as a missing file is natively: the program runs without it, and the page says so in one
  // line. The file is asked for once this script has run, after the program's own file.
  const pictureData = Promise.resolve().then(function () {
    return fetch(data)
      .then(function (response) {
        return response.ok ? response.arrayBuffer() : null;
      })
      .catch(function () {
        return null;
      });
  });

  function loadPictures() {
    addRunDependency('graphpath pictures');
    pictureData
      .then(function (data) {
        const missing = [];
        let offset = 0;
        for (let k = 0; k < GraphpathPictures.length; k += 1) {
          const name = GraphpathPictures[k][0];
          const size = GraphpathPictures[k][1];
          if (data && offset + size <= data.byteLength) {
            FS.writeFile('/' + name, new Uint8Array(data, offset, size));
          } else {
            missing.push(name);
          }
          offset += size;
        }
        if (missing.length === GraphpathPictures.length) {
          PageLoader.note(Texts.noPictures);
        } else if (missing.length > 0) {
          PageLoader.note(Texts.somePictures(missing));
        }
      })
      .finally(function () {
        removeRunDependency('graphpath pictures');
      });
  }

  return {
    open,
    takeEvent,
    nextInput,
    pictureSize,
    present,
    showCursor,
    ended,
    print,
    aborted,
    loadPictures,
    clickScreen,
    stats,
    onRunning(listener) {
      runningListeners.push(listener);
    },
    get running() {
      return running;
    },
    get screen() {
      return screen;
    },
    get placement() {
      return placement;
    },
  };
})();

Module['print'] = GraphpathWeb.print;
Module['onExit'] = GraphpathWeb.ended;
Module['onAbort'] = GraphpathWeb.aborted;
Module['instantiateWasm'] = PageLoader.instantiateWasm;
Module['preRun'] = [GraphpathWeb.loadPictures];
