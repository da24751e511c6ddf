// A page's loader, written into the page itself at build time (make_page.cmake), so that it runs
// even when every other file of the page is missing: it keeps the status line, loads the
// program's script and its WebAssembly, and says in plain words what went wrong when a file is
// missing or damaged. It names the program and the page's files from the <html> element
// (data-program, and data-files: the page, the program's script, its WebAssembly and any file
// more, in that order), which the page's head writes from its build.
var PageLoader = (function () {
  'use strict';

  const root = document.documentElement;
  const program = root.dataset.program;
  const [page, script, wasm, data] = root.dataset.files.split(' ');
  const files = { page, script, wasm, data };
  const listed = [page, script, wasm, data].filter(Boolean);
  const served = 'Halaman ini harus disajikan lengkap oleh server web: ' +
    listed.slice(0, -1).join(', ') + ' dan ' + listed[listed.length - 1] + ' dalam satu folder.';

  // What every page says about loading its program and about faults, in one place; each page's
  // script adds what it says about its own program running and ending.
  const Texts = {
    loading: 'Memuat ' + program + '\u2026',
    asFile: program + ' harus dibuka lewat server web, bukan sebagai berkas. Jalankan ./run web ' +
      'dan buka alamat yang ditampilkannya.',
    missing: (file) => 'Berkas ' + file + ' tidak dapat dimuat dari server. ' + served +
      ' Lengkapi folder itu, lalu muat ulang halaman.',
    damaged: (file) => 'Berkas ' + file + ' rusak atau tidak lengkap. ' + served +
      ' Salin ulang folder itu dengan lengkap, lalu muat ulang halaman.',
    noWebAssembly: 'Peramban ini tidak dapat menjalankan ' + program + ' (tidak mendukung ' +
      'WebAssembly). Buka halaman ini di peramban yang lebih baru.',
    stopped: program + ' berhenti karena kesalahan di dalam program. Muat ulang halaman untuk ' +
      'memulainya lagi.',
    pageFault: (part) => 'Terjadi kesalahan pada halaman (' + part + '); ' + program +
      ' tetap berjalan. Muat ulang halaman bila ' + part + ' tidak bekerja lagi.',
  };

  const notes = []; // lines that stay: a fault of the page's code, what the program printed
  let state = Texts.loading;
  let failed = false;
  let scriptLoaded = false;

  function show() {
    const line = document.getElementById('state');
    if (line) {
      line.textContent = notes.concat(state ? [state] : []).join(' ');
    }
  }

  // A line that stays in the status line.
  function note(text) {
    notes.push(text);
    show();
  }

  // The status line's changing part: loading, running (empty), ended.
  function say(text) {
    if (!failed) {
      state = text;
      show();
    }
  }

  // The program cannot run (any more): the text says why, and stays.
  function fail(text) {
    if (failed) {
      return;
    }
    failed = true;
    state = text;
    show();
    document.dispatchEvent(new CustomEvent('programstopped'));
  }

  // An exception in the page's own code: shown once for each part of the page, and the program
  // goes on.
  function pageFault(part, error) {
    console.error('page fault in ' + part, error);
    const text = Texts.pageFault(part);
    if (!failed && !notes.includes(text)) {
      note(text);
    }
  }

  // The program's WebAssembly, fetched and started here (emscripten's instantiateWasm), so that
  // a missing file and a damaged one are told apart and said plainly. Compiled while it
  // downloads where the server names its type; otherwise from the whole file.
  function instantiateWasm(imports, receive) {
    const damaged = () => Promise.reject(new Error('damaged'));
    fetch(wasm)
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
      .catch((error) => (error.message === 'missing' ? Promise.reject(error) : damaged()))
      .then((result) => receive(result.instance, result.module))
      .catch((error) => {
        console.error(wasm + ':', error);
        fail(error.message === 'missing' ? Texts.missing(wasm) : Texts.damaged(wasm));
      });
    return {};
  }

  if (location.protocol === 'file:') {
    state = Texts.asFile;
    failed = true;
  } else if (typeof WebAssembly !== 'object') {
    fail(Texts.noWebAssembly);
  } else {
    // A script that does not parse runs nothing; its load event comes all the same.
    const element = document.createElement('script');
    element.src = script;
    element.onerror = () => fail(Texts.missing(script));
    element.onload = () => {
      scriptLoaded = true;
      if (typeof Module !== 'object' || typeof Module.run !== 'function') {
        fail(Texts.damaged(script));
      }
    };
    window.addEventListener('error', (event) => {
      if (scriptLoaded) {
        pageFault('halaman', event.error);
      }
    });
    document.head.append(element);
  }
  show();

  return {
    Texts,
    files,
    note,
    say,
    fail,
    pageFault,
    instantiateWasm,
    get failed() {
      return failed;
    },
  };
})();
