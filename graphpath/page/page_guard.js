// The boundary between the page's code and the program: every call from the program into the
// page, and every listener of the page, runs through here, so that an exception in the page's
// code is caught and shown in the status line and never reaches the program, which goes on.
var PageGuard = (function () {
  'use strict';

  // The parts of the page, as the status line names them.
  const Parts = {
    canvas: 'kanvas',
    steps: 'panel langkah',
    tools: 'tombol alat',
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

  // A listener that runs through run(); a promise it returns is watched too.
  function listener(part, handle) {
    return function (event) {
      const result = run(part, () => handle.call(this, event));
      if (result && typeof result.catch === 'function') {
        result.catch((error) => report(part, error));
      }
    };
  }

  return { run, listener, report };
})();
