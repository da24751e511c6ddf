// The page side of graphpath's web platform, compiled into graphpath.js ahead of the program:
// the pictures fetched into the program's current directory before it starts; the canvas that
// shows the 640 x 480 screen and its placement on the page; the canvas's pointer listeners,
// which gather input for the program's mouse driver and wake the program when it waits; and the
// status line under the canvas. GraphpathPictures comes from the build (picture_list.js).
var GraphpathWeb = (function () {
  'use strict';

  // Kinds of gathered events; the same numbers as in graphpath/page/canvas_page.cpp.
  const EventMove = 1;
  const EventButtons = 2;
  const EventResized = 3;

  const queue = []; // [kind, x, y, buttons], oldest first
  let wake = null; // ends the program's current wait, if it waits
  let canvas = null;
  let context = null;
  let screenWidth = 640;
  let screenHeight = 480;
  let buttons = 0;
  let running = true;
  const printed = []; // lines the program wrote, and notes that stay, such as missing pictures

  // Where the screen is on the page, kept by place(): its size in CSS pixels and in device
  // pixels, the device pixels per CSS pixel, the size of the picture in canvas pixels, and CSS
  // pixels per screen pixel. Anything drawn over the canvas follows it; listeners of the
  // canvas's 'placement' event hear of every change.
  let placement = {
    width: 640,
    height: 480,
    deviceWidth: 640,
    deviceHeight: 480,
    ratio: 1,
    pictureWidth: 640,
    pictureHeight: 480,
    scale: 1,
  };

  // Figures for the tests and the measurements: frames pushed to the canvas, the time of the
  // first and of the latest one (performance.now(), milliseconds since navigation), how often
  // the program's wait ended, and the program's end.
  const stats = {
    frames: 0,
    firstFrameAt: 0,
    lastFrameAt: 0,
    wakes: 0,
    ended: false,
    exitCode: null,
  };

  function setStatus(text) {
    const line = document.getElementById('state');
    if (line) {
      line.textContent = printed.concat(text ? [text] : []).join(' ');
    }
  }

  // The largest whole-number scale of the screen that fits the space for it, counted in device
  // pixels so that every screen pixel covers the same number of them; the browser enlarges the
  // 640 x 480 canvas without smoothing. Smaller than the screen, the canvas has one pixel per
  // device pixel and the program shrinks the picture into it by averaging, so that thin lines
  // and text stay visible. The space is the element #stage (the canvas's parent where the page
  // has none), sized by the page's layout and never by the canvas.
  function place() {
    const space = stage();
    const ratio = window.devicePixelRatio || 1;
    const fitWidth = space.clientWidth * ratio;
    const fitHeight = space.clientHeight * ratio;
    const whole = Math.floor(Math.min(fitWidth / screenWidth, fitHeight / screenHeight));
    let pictureWidth = screenWidth;
    let pictureHeight = screenHeight;
    let deviceWidth = whole * screenWidth;
    let deviceHeight = whole * screenHeight;
    if (whole < 1) {
      const fraction = Math.min(fitWidth / screenWidth, fitHeight / screenHeight);
      pictureWidth = Math.max(1, Math.floor(screenWidth * fraction));
      pictureHeight = Math.max(1, Math.floor(screenHeight * fraction));
      deviceWidth = pictureWidth;
      deviceHeight = pictureHeight;
    }
    const width = deviceWidth / ratio;
    const height = deviceHeight / ratio;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.imageRendering = whole < 1 ? 'auto' : 'pixelated';
    const resized = canvas.width !== pictureWidth || canvas.height !== pictureHeight;
    if (resized) {
      canvas.width = pictureWidth; // clears the canvas: the program shows all of it again
      canvas.height = pictureHeight;
    }
    placement = {
      width,
      height,
      deviceWidth,
      deviceHeight,
      ratio,
      pictureWidth,
      pictureHeight,
      scale: width / screenWidth,
    };
    canvas.dispatchEvent(new CustomEvent('placement', { detail: placement }));
    if (resized) {
      gather([EventResized, 0, 0, buttons]);
    }
  }

  function stage() {
    return document.getElementById('stage') || canvas.parentElement;
  }

  function gather(event) {
    if (!running) {
      return;
    }
    const last = queue[queue.length - 1];
    if (event[0] === EventMove && last && last[0] === EventMove) {
      last[1] = event[1]; // only the latest position of a run of moves matters
      last[2] = event[2];
    } else {
      queue.push(event);
    }
    if (wake) {
      wake();
    }
  }

  // The screen pixel under the pointer; off the canvas it lies off the screen, and the driver
  // clamps it to the edge.
  function gatherPointer(kind, event) {
    const box = canvas.getBoundingClientRect();
    const x =
      box.width > 0 ? Math.floor(((event.clientX - box.left) * screenWidth) / box.width) : 0;
    const y =
      box.height > 0 ? Math.floor(((event.clientY - box.top) * screenHeight) / box.height) : 0;
    gather([kind, x, y, buttons]);
  }

  // Pointer events report a second button pressed while another is down as a move with a new
  // set of buttons, so every event compares the buttons with the last ones seen.
  function onPointer(event) {
    const now = event.type === 'pointercancel' ? 0 : event.buttons & 7;
    if (now !== buttons) {
      buttons = now;
      gatherPointer(EventButtons, event);
    } else {
      gatherPointer(EventMove, event);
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
    // The space changes with the window and with the page's layout around it (the steps panel
    // opening beside or below it); a change of the device pixel ratio comes as a resize.
    window.addEventListener('resize', place);
    if (typeof ResizeObserver === 'function') {
      new ResizeObserver(place).observe(stage());
    }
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
      wake = function () {
        wake = null;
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

  // The pictures, fetched in one file (graphpath.data beside the page, GraphpathPictures giving
  // their names and sizes in order) while the program downloads and compiles, and written into
  // the program's current directory before it starts. A picture that cannot be had is missing,
  // as a missing file is natively: the program runs without it, and the page says so in one
  // line. The file is asked for once this script has run, after the program's own file.
  const pictureData = Promise.resolve().then(function () {
    return fetch('graphpath.data')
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
        if (missing.length > 0) {
          printed.push(
            missing.length === GraphpathPictures.length
              ? 'The pictures could not be loaded; graphpath works without them.'
              : 'Pictures missing (' + missing.join(', ') + '); graphpath works without them.'
          );
          setStatus('Loading graphpath\u2026');
        }
      })
      .finally(function () {
        removeRunDependency('graphpath pictures');
      });
  }

  if (typeof location !== 'undefined' && location.protocol === 'file:') {
    setStatus(
      'graphpath needs a web server for its files: run ./run web and open the address it prints.'
    );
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
    failed,
    loadPictures,
    stats,
    get placement() {
      return placement;
    },
  };
})();

Module['print'] = GraphpathWeb.print;
Module['onExit'] = GraphpathWeb.ended;
Module['onAbort'] = GraphpathWeb.failed;
Module['preRun'] = [GraphpathWeb.loadPictures];
