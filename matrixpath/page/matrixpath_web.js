// The page side of matrixpath's web edition, compiled into matrixpath.js ahead of the program:
// what the program calls (matrixpath/page/text_page.cpp) to show its screen, to take the keys
// typed and to wait for them, to keep the session's record and to end; the buttons around the
// screen. Every listener, and every call from the program but the two waits (which only make a
// promise), goes through PageGuard, so that an exception in the page's own code is shown and
// never reaches the program (a call that answers the program gives it a harmless answer then:
// no input, no break); PageLoader (written into matrixpath.html) fetches and starts the
// program's WebAssembly.
var MatrixpathWeb = (function () {
  'use strict';

  let input = []; // bytes typed and not yet taken by the program
  let breakNoted = false;
  let wake = null; // ends the program's current wait, if it waits
  let startAgain = null; // starts a fresh program, once the last one has ended
  let running = false;
  let record = ''; // the session's record so far
  let recordAsked = false; // "Simpan catatan" waits for the record's end from the program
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

  // What the page says about the program ending, beside the loader's texts.
  const Texts = {
    ended: (code) =>
      (code === 0
        ? 'matrixpath sudah selesai, dengan kode keluar 0.'
        : 'matrixpath berhenti dengan kode keluar ' + code + '.') +
      ' Layar terakhir tetap terlihat; tekan \u201cMulai lagi\u201d untuk menjalankannya lagi ' +
      'dari awal.',
  };

  const guard = PageGuard.listener;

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

  const started = guard('screen', (columns, rows) => {
    running = true;
    input = [];
    breakNoted = false;
    record = '';
    recordAsked = false;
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

  const scrolled = guard('screen', (text, colours) => TextScreen.scrolled(text, colours));

  const show = guard('screen', (text, colours, column, row) => {
    TextScreen.show(text, colours, column, row);
    const now = performance.now();
    if (stats.shows === 0) {
      stats.firstShowAt = now;
    }
    stats.shows += 1;
    stats.lastShowAt = now;
  });

  const addRecord = guard('screen', (text) => {
    record += text;
  });

  const takeInput = guard(
    'keyboard',
    (capacity) => Uint8Array.from(input.splice(0, capacity)),
    () => new Uint8Array(0)
  );

  const takeBreak = guard('keyboard', () => {
    const noted = breakNoted;
    breakNoted = false;
    return noted;
  });

  const discardInput = guard('keyboard', () => {
    input = [];
  });

  const takeRecordRequest = guard('buttons', () => {
    const asked = recordAsked;
    recordAsked = false;
    return asked;
  });

  // What the record would add if the program ended now, given when the page asked for it.
  const recordEnd = guard('buttons', (end) => offerRecord(record + end));

  // Resolves once there is input or the record is asked for, and only then: a waiting program
  // is never woken by a timer.
  function nextInput() {
    return new Promise((resolve) => {
      if (input.length > 0 || breakNoted || recordAsked) {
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

  const ended = guard('screen', (exitCode) => {
    running = false;
    input = [];
    breakNoted = false;
    stats.ended = true;
    stats.exitCode = exitCode;
    TextScreen.ended();
    PageLoader.say(Texts.ended(exitCode));
    const { restart } = buttons();
    restart.hidden = false;
    restart.focus();
  });

  const nextStart = () =>
    new Promise((resolve) => {
      startAgain = resolve;
    });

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

  // ---- the buttons

  function copyScreen() {
    PageExport.copyText(TextScreen.text()).then((copied) =>
      setNote(
        copied
          ? 'Layar sudah disalin.'
          : 'Layar tidak dapat disalin: peramban menolak akses ke papan klip.'
      )
    );
  }

  // The whole session's record as plain text: an ended program's is whole; a running program
  // is asked for the end of its record (it waits for a key, and is woken for this).
  function saveRecord() {
    if (!running) {
      offerRecord(record);
      return;
    }
    recordAsked = true;
    if (wake) {
      wake();
    }
  }

  function offerRecord(text) {
    if (savedUrl) {
      URL.revokeObjectURL(savedUrl);
    }
    savedUrl = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
    PageExport.offer(RecordFile, savedUrl);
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
    copy.addEventListener('click', guard('buttons', copyScreen));
    save.addEventListener('click', guard('buttons', saveRecord));
    typing.addEventListener('click', guard('buttons', openTyping));
    restart.addEventListener('click', guard('buttons', restartProgram));
    KeyInput.attach({ send: type, interrupt });
    const fit = guard('screen', TextScreen.fit);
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

  attachPage();

  return {
    started,
    scrolled,
    show,
    record: addRecord,
    takeInput,
    takeBreak,
    discardInput,
    takeRecordRequest,
    recordEnd,
    nextInput,
    ended,
    nextStart,
    type,
    interrupt,
    aborted,
    stats,
    get running() {
      return running;
    },
  };
})();

Module['onAbort'] = MatrixpathWeb.aborted;
Module['instantiateWasm'] = PageLoader.instantiateWasm;
