// The page side of graphpath's web platform, compiled into graphpath.js ahead of the program:
// the canvas that shows the 640 x 480 screen, scaled by whole numbers to fit the page; the
// canvas's pointer listeners, which queue input for the program's mouse driver and wake the
// program when it waits; and the status line under the canvas.
var GraphpathWeb = (function () {
  'use strict';

  // Kinds of queued events; the same numbers as in graphpath/page/canvas_page.cpp.
  const EventMove = 1;
  const EventButtons = 2;

  const queue = []; // [kind, x, y, buttons], oldest first
  let wake = null; // ends the program's current wait, if it waits
  let canvas = null;
  let context = null;
  let image = null;
  let screenWidth = 640;
  let screenHeight = 480;
  let buttons = 0;
  let running = true;
  const printed = [];

  // Figures for the tests and the measurements: frames pushed to the canvas, the time of the
  // first and of the latest one (performance.now(), milliseconds since navigation), and the
  // program's end.
  const stats = { frames: 0, firstFrameAt: 0, lastFrameAt: 0, ended: false, exitCode: null };

  function setStatus(text) {
    const line = document.getElementById('state');
    if (line) {
      line.textContent = printed.concat(text ? [text] : []).join(' ');
    }
  }

  // The largest whole-number scale of the screen that fits the space for it, counted in device
  // pixels so that every screen pixel covers the same number of them; below 1, the fraction
  // that fits.
  function fit() {
    const space = canvas.parentElement;
    const ratio = window.devicePixelRatio || 1;
    const width = space.clientWidth;
    const height = space.clientHeight;
    const whole = Math.floor(
      Math.min((width * ratio) / screenWidth, (height * ratio) / screenHeight)
    );
    const scale = whole >= 1 ? whole / ratio : Math.min(width / screenWidth, height / screenHeight);
    canvas.style.width = screenWidth * scale + 'px';
    canvas.style.height = screenHeight * scale + 'px';
  }

  // The screen pixel under the pointer; off the canvas it lies off the screen, and the driver
  // clamps it to the edge.
  function queueEvent(kind, event) {
    if (!running) {
      return;
    }
    const box = canvas.getBoundingClientRect();
    const x =
      box.width > 0 ? Math.floor(((event.clientX - box.left) * screenWidth) / box.width) : 0;
    const y =
      box.height > 0 ? Math.floor(((event.clientY - box.top) * screenHeight) / box.height) : 0;
    const last = queue[queue.length - 1];
    if (kind === EventMove && last && last[0] === EventMove) {
      last[1] = x; // only the latest position of a run of moves matters
      last[2] = y;
    } else {
      queue.push([kind, x, y, buttons]);
    }
    if (wake) {
      wake();
    }
  }

  // Pointer events report a second button pressed while another is down as a move with a new
  // set of buttons, so every event compares the buttons with the last ones seen.
  function onPointer(event) {
    const now = event.type === 'pointercancel' ? 0 : event.buttons & 7;
    if (now !== buttons) {
      buttons = now;
      queueEvent(EventButtons, event);
    } else {
      queueEvent(EventMove, event);
    }
  }

  function open(width, height) {
    canvas = document.getElementById('screen');
    context = canvas ? canvas.getContext('2d', { alpha: false }) : null;
    if (!context) {
      return false;
    }
    screenWidth = width;
    screenHeight = height;
    canvas.width = width;
    canvas.height = height;
    image = context.createImageData(width, height);
    canvas.style.cursor = 'none';
    canvas.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      // Moves and the release keep coming to the canvas while a button is held outside it.
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (error) {
        // a pointer that is no longer active cannot be captured; its events still arrive here
      }
      onPointer(event);
    });
    canvas.addEventListener('pointermove', onPointer);
    canvas.addEventListener('pointerup', onPointer);
    canvas.addEventListener('pointercancel', onPointer);
    canvas.addEventListener('contextmenu', function (event) {
      event.preventDefault();
    });
    window.addEventListener('resize', fit);
    fit();
    return true;
  }

  function takeEvent() {
    return queue.shift() || null;
  }

  // Resolves at the next input event, or after timeoutMs when none comes.
  function nextInput(timeoutMs) {
    return new Promise(function (resolve) {
      if (queue.length > 0) {
        resolve();
        return;
      }
      const timer = setTimeout(done, timeoutMs);
      wake = done;
      function done() {
        clearTimeout(timer);
        wake = null;
        resolve();
      }
    });
  }

  function present(rgba) {
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
    const now = performance.now();
    if (stats.frames === 0) {
      stats.firstFrameAt = now;
      setStatus('');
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
    running = false;
    queue.length = 0;
    stats.ended = true;
    stats.exitCode = exitCode;
    setStatus(
      exitCode === 0
        ? 'graphpath has ended. Reload the page to start it again.'
        : 'graphpath has ended with exit code ' + exitCode + '. Reload the page to try again.'
    );
  }

  // Lines the program writes on its standard output stay in the status line.
  function print(text) {
    printed.push(text);
    setStatus('');
  }

  function failed(what) {
    running = false;
    setStatus('graphpath could not run: ' + what);
  }

  if (typeof location !== 'undefined' && location.protocol === 'file:') {
    setStatus(
      'graphpath needs a web server for its files: run ./run web and open the address it prints.'
    );
  }

  return { open, takeEvent, nextInput, present, showCursor, ended, print, failed, stats };
})();

Module['print'] = GraphpathWeb.print;
Module['onExit'] = GraphpathWeb.ended;
Module['onAbort'] = GraphpathWeb.failed;
