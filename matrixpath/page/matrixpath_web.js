// The page side of matrixpath's web edition, compiled into matrixpath.js ahead of the program:
// what the program calls (matrixpath/page/text_page.cpp) to show its screen, to take the keys
// typed and to wait for them, to keep the session's record and to end; the buttons around the
// screen; and the program's WebAssembly, fetched so that a missing and a damaged file are told
// apart. Every call from the program and every listener goes through guard(), so that an
// exception in the page's own code is shown and never reaches the program.
var MatrixpathWeb = (function () {
  'use strict';

  let input = []; // bytes typed and not yet taken by the program
  let breakNoted = false;
  let wake = null; // ends the program's current wait, if it waits
  let startAgain = null; // starts a fresh program, once the last one has ended
  let running = false;
  let record = ''; // the session's record so far
  let recordEnd = ''; // what the record would add if the program ended now
  let savedUrl = null; // the record saved last, until the next is saved
  const RecordFile = 'matrixpath-catatan.txt';

  // Figures for the tests and the measurements: screens shown, the time of the first and the
  // latest (performance.now()), how often the program's wait ended, whether it waits now with
  // nothing left to read, how many programs have started, and the last one's end.
  const stats = {
    shows: 0,
    firstShowAt: 0,
    lastShowAt: 0,
    wakes: 0,
    waiting: false,
    runs: 0,
    ended: false,
    exitCode: null,
  };

  // The listener or call that shows an exception of the page's code instead of passing it on.
  function guard(part, work) {
    return function (...args) {
      try {
        return work.apply(this, args);
      } catch (error) {
        PageLoader.pageFault(part, error);
        return undefined;
      }
    };
  }

  function buttons() {
    return {
      copy: document.getElementById('copy-screen'),
      save: document.getElementById('save-record'),
      typing: document.getElementById('typing-open'),
      restart: document.getElementById('restart'),
      note: document.getElementById('note'),
    };
  }

  function setNote(text) {
    const note = buttons().note;
    if (note) {
      note.textContent = text;
    }
  }

  // ---- what the program calls

  const started = guard('layar', (columns, rows) => {
    running = true;
    input = [];
    breakNoted = false;
    record = '';
    recordEnd = '';
    stats.runs += 1;
    stats.ended = false;
    stats.exitCode = null;
    TextScreen.open(columns, rows);
    const { copy, save, restart } = buttons();
    copy.disabled = false;
    save.disabled = false;
    restart.hidden = true;
    setNote('');
    PageLoader.say('');
  });

  const show = guard('layar', (text, colours, column, row, end) => {
    TextScreen.show(text, colours, column, row);
    recordEnd = end;
    const now = performance.now();
    if (stats.shows === 0) {
      stats.firstShowAt = now;
    }
    stats.shows += 1;
    stats.lastShowAt = now;
  });

  function addRecord(text) {
    record += text;
  }

  function takeInput(capacity) {
    return Uint8Array.from(input.splice(0, capacity));
  }

  function takeBreak() {
    const noted = breakNoted;
    breakNoted = false;
    return noted;
  }

  function discardInput() {
    input = [];
  }

  // Resolves once there is input, and only then: a waiting program is never woken by a timer.
  function nextInput() {
    return new Promise((resolve) => {
      if (input.length > 0 || breakNoted) {
        resolve();
        return;
      }
      stats.waiting = true;
      wake = () => {
        wake = null;
        stats.waiting = false;
        stats.wakes += 1;
        resolve();
      };
    });
  }

  const ended = guard('layar', (exitCode) => {
    running = false;
    input = [];
    breakNoted = false;
    stats.ended = true;
    stats.exitCode = exitCode;
    TextScreen.ended();
    PageLoader.say(PageLoader.Texts.ended(exitCode));
    const { restart } = buttons();
    restart.hidden = false;
    restart.focus();
  });

  function nextStart() {
    return new Promise((resolve) => {
      startAgain = resolve;
    });
  }

  // ---- what the page gives the program

  function type(bytes) {
    if (!running) {
      return;
    }
    input.push(...bytes);
    if (wake) {
      wake();
    }
  }

  function interrupt() {
    if (!running) {
      return;
    }
    breakNoted = true;
    if (wake) {
      wake();
    }
  }

  // The whole session's record as plain text, up to now.
  function sessionRecord() {
    return record + recordEnd;
  }

  // ---- the buttons

  async function copyText(text) {
    if (navigator.clipboard && window.isSecureContext) {
      await navigator.clipboard.writeText(text);
      return;
    }
    // Pages served over plain http from another machine have no clipboard interface.
    const field = document.createElement('textarea');
    field.value = text;
    field.setAttribute('readonly', '');
    field.style.position = 'fixed';
    field.style.opacity = '0';
    document.body.append(field);
    field.select();
    const copied = document.execCommand('copy');
    field.remove();
    if (!copied) {
      throw new Error('copy refused');
    }
  }

  function copyScreen() {
    copyText(TextScreen.text()).then(
      () => setNote('Layar sudah disalin.'),
      () => setNote('Layar tidak dapat disalin: peramban menolak akses ke papan klip.')
    );
  }

  function saveRecord() {
    if (savedUrl) {
      URL.revokeObjectURL(savedUrl);
    }
    savedUrl = URL.createObjectURL(
      new Blob([sessionRecord()], { type: 'text/plain;charset=utf-8' })
    );
    const link = document.createElement('a');
    link.href = savedUrl;
    link.download = RecordFile;
    document.body.append(link);
    link.click();
    link.remove();
    setNote('Catatan disimpan sebagai ' + RecordFile + '.');
  }

  function restartProgram() {
    if (startAgain) {
      const start = startAgain;
      startAgain = null;
      start();
    }
  }

  function openTyping() {
    const field = document.getElementById('typing');
    field.value = '';
    field.focus();
  }

  function attachPage() {
    const { copy, save, typing, restart } = buttons();
    copy.addEventListener('click', guard('tombol', copyScreen));
    save.addEventListener('click', guard('tombol', saveRecord));
    typing.addEventListener('click', guard('tombol', openTyping));
    restart.addEventListener('click', guard('tombol', restartProgram));
    KeyInput.attach({ send: type, interrupt, guard });
    const fit = guard('layar', TextScreen.fit);
    window.addEventListener('resize', fit);
    if (typeof ResizeObserver === 'function') {
      new ResizeObserver(fit).observe(document.getElementById('stage'));
    }
  }

  // ---- loading

  // The program stopped on an error of its own (an abort): never the engine's words.
  function aborted(what) {
    console.error('matrixpath aborted:', what);
    running = false;
    input = [];
    PageLoader.fail(PageLoader.Texts.stopped);
  }

  // The program's WebAssembly, fetched and compiled as it downloads, and started here, so that a
  // missing file and a damaged one are told apart and said plainly.
  function instantiateWasm(imports, receive) {
    const file = PageLoader.files.wasm;
    fetch(file)
      .catch(() => Promise.reject(new Error('missing')))
      .then((response) => {
        if (!response.ok) {
          return Promise.reject(new Error('missing'));
        }
        if (typeof WebAssembly.instantiateStreaming !== 'function') {
          return response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
        }
        // A server that sends another type than application/wasm: compiled from the bytes.
        const whole = response.clone();
        return WebAssembly.instantiateStreaming(response, imports).catch((error) =>
          error instanceof TypeError
            ? whole.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports))
            : Promise.reject(error)
        );
      })
      .catch((error) =>
        error.message === 'missing' ? Promise.reject(error) : Promise.reject(new Error('damaged'))
      )
      .then((result) => receive(result.instance, result.module))
      .catch((error) => {
        console.error(file + ':', error);
        const texts = PageLoader.Texts;
        PageLoader.fail(error.message === 'missing' ? texts.missing(file) : texts.damaged(file));
      });
    return {};
  }

  attachPage();

  return {
    started,
    show,
    record: addRecord,
    takeInput,
    takeBreak,
    discardInput,
    nextInput,
    ended,
    nextStart,
    type,
    interrupt,
    sessionRecord,
    aborted,
    instantiateWasm,
    stats,
    get running() {
      return running;
    },
  };
})();

Module['onAbort'] = MatrixpathWeb.aborted;
Module['instantiateWasm'] = MatrixpathWeb.instantiateWasm;
