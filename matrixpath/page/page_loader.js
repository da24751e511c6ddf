// The page's loader, written into matrixpath.html itself at build time, so that it runs even when
// every other file of the page is missing: it keeps the status line, loads the program's script,
// and says in plain words what went wrong when a file is missing or damaged.
var PageLoader = (function () {
  'use strict';

  const files = { page: 'matrixpath.html', script: 'matrixpath.js', wasm: 'matrixpath.wasm' };
  const served =
    'Halaman ini harus disajikan lengkap oleh server web: ' + files.page + ', ' + files.script +
    ' dan ' + files.wasm + ' dalam satu folder.';

  // Everything the page says about loading, running and ending the program, in one place.
  const Texts = {
    loading: 'Memuat matrixpath\u2026',
    asFile:
      'matrixpath harus dibuka lewat server web, bukan sebagai berkas. Jalankan ./run web dan ' +
      'buka alamat yang ditampilkannya.',
    missing: (file) =>
      'Berkas ' + file + ' tidak dapat dimuat dari server. ' + served +
      ' Lengkapi folder itu, lalu muat ulang halaman.',
    damaged: (file) =>
      'Berkas ' + file + ' rusak atau tidak lengkap. ' + served +
      ' Salin ulang folder itu dengan lengkap, lalu muat ulang halaman.',
    noWebAssembly:
      'Peramban ini tidak dapat menjalankan matrixpath (tidak mendukung WebAssembly). Buka ' +
      'halaman ini di peramban yang lebih baru.',
    stopped:
      'matrixpath berhenti karena kesalahan di dalam program. Muat ulang halaman untuk ' +
      'memulainya lagi.',
    ended: (code) =>
      (code === 0
        ? 'matrixpath sudah selesai, dengan kode keluar 0.'
        : 'matrixpath berhenti dengan kode keluar ' + code + '.') +
      ' Layar terakhir tetap terlihat; tekan \u201cMulai lagi\u201d untuk menjalankannya lagi ' +
      'dari awal.',
    pageFault: (part) =>
      'Terjadi kesalahan pada halaman (' + part + '); matrixpath tetap berjalan. Muat ulang ' +
      'halaman bila ' + part + ' tidak bekerja lagi.',
  };

  const notes = []; // lines that stay, such as a fault of the page's own code
  let state = Texts.loading;
  let failed = false;
  let scriptLoaded = false;

  function show() {
    const line = document.getElementById('state');
    if (line) {
      line.textContent = notes.concat(state ? [state] : []).join(' ');
    }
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

  // An exception in the page's own code: shown once per part, and the program goes on.
  function pageFault(part, error) {
    console.error('page fault in ' + part, error);
    const text = Texts.pageFault(part);
    if (!failed && !notes.includes(text)) {
      notes.push(text);
      show();
    }
  }

  if (location.protocol === 'file:') {
    state = Texts.asFile;
    failed = true;
  } else if (typeof WebAssembly !== 'object') {
    state = Texts.noWebAssembly;
    failed = true;
  } else {
    // A script that does not parse runs nothing; its load event comes all the same.
    const script = document.createElement('script');
    script.src = files.script;
    script.onerror = () => fail(Texts.missing(files.script));
    script.onload = () => {
      scriptLoaded = true;
      if (typeof MatrixpathWeb !== 'object' || typeof Module !== 'object') {
        fail(Texts.damaged(files.script));
      }
    };
    window.addEventListener('error', (event) => {
      if (scriptLoaded) {
        pageFault('halaman', event.error);
      }
    });
    document.head.append(script);
  }
  show();

  return {
    Texts,
    files,
    say,
    fail,
    pageFault,
    get failed() {
      return failed;
    },
  };
})();
