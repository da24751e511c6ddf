// The boundary between a page's code and its program: every call from the program into the
// page, and every listener of the page, runs through here, so that an exception in the page's
// code is caught and shown in the status line (PageLoader.pageFault) and never reaches the
// program, which goes on.
var PageGuard = (function () {
  'use strict';

  // The parts of the pages, as the status line names them.
  const Parts = {
    // graphpath's page
    canvas: 'kanvas',
    steps: 'panel langkah',
    tools: 'tombol alat',
    // matrixpath's page
    screen: 'layar',
    buttons: 'tombol',
    keyboard: 'papan ketik',
    keypad: 'papan tombol',
    paste: 'tempel',
    copy: 'salin',
  };

  function report(part, error) {
    const name = Parts[part] || part;
    if (typeof PageLoader === 'object') {
      PageLoader.pageFault(name, error);
    } else {
      console.error('page fault in ' + name, error);
    }
  }

  // Runs work(); if it throws, reports it and gives fallback() instead (or undefined).
  function run(part, work, fallback) {
    try {
      return work();
    } catch (error) {
      report(part, error);
      return fallback ? fallback() : undefined;
    }
  }

  // A listener, or a function the program calls, that runs through run(), with its arguments and
  // its answer (fallback()'s where it throws); a promise it returns is watched too.
  function listener(part, handle, fallback) {
    return function (...args) {
      const result = run(part, () => handle.apply(this, args), fallback);
      if (result && typeof result.catch === 'function') {
        result.catch((error) => report(part, error));
      }
      return result;
    };
  }

  return { run, listener, report };
})();
