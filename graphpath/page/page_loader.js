// The page's loader, written into index.html itself at build time, so that it runs even when
// every other file of the page is missing: it keeps the status line, loads the program's script,
// and says in plain words what went wrong when a file is missing or damaged. Its texts name the
// program and its files from the <html> element's data-program, so that every page of a program
// built this way says the same things.
var PageLoader = (function () {
  'use strict';

  const program = document.documentElement.dataset.program || 'graphpath';
  const files = {
    script: program + '.js',
    wasm: program + '.wasm',
    data: program + '.data',
  };
  const served = 'Halaman ini harus disajikan lengkap oleh server web: index.html, ' +
    files.script + ', ' + files.wasm + ' dan ' + files.data + ' dalam satu folder.';

  // Everything the page says about loading and running the program, in one place.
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
    noPictures: 'Gambar-gambar ' + program + ' tidak dapat dimuat (berkas ' + files.data +
      ' tidak ada); ' + program + ' tetap berjalan tanpa gambar.',
    somePictures: (names) => 'Sebagian gambar tidak ada karena berkas ' + files.data +
      ' tidak lengkap (' + names.join(', ') + '); ' + program + ' tetap berjalan tanpa gambar itu.',
    stopped: program + ' berhenti karena kesalahan di dalam program. Muat ulang halaman untuk ' +
      'memulainya lagi.',
    ended: (code) => code === 0
      ? program + ' sudah selesai. Muat ulang halaman untuk memulainya lagi.'
      : program + ' berhenti dengan kode keluar ' + code + '. Muat ulang halaman untuk ' +
        'mencoba lagi.',
    // A line the program wrote on its standard output, as the page shows it.
    printed: (line) => program + ' menulis: ' + line,
    pageFault: (part) => 'Terjadi kesalahan pada halaman (' + part + '); ' + program +
      ' tetap berjalan. Muat ulang halaman bila ' + part + ' tidak bekerja lagi.',
  };

  const notes = []; // lines that stay: missing pictures, what the program printed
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

  // An exception in the page's own code: shown, and the program goes on.
  function pageFault(part, error) {
    console.error('page fault in ' + part, error);
    if (!failed) {
      note(Texts.pageFault(part));
    }
  }

  if (location.protocol === 'file:') {
    state = Texts.asFile;
    failed = true;
  } else if (typeof WebAssembly !== 'object') {
    fail(Texts.noWebAssembly);
  } else {
    // A script that does not parse runs nothing; the load event comes all the same.
    const script = document.createElement('script');
    script.src = files.script;
    script.onerror = () => fail(Texts.missing(files.script));
    script.onload = () => {
      scriptLoaded = true;
      if (typeof Module !== 'object' || typeof Module.run !== 'function') {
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
    note,
    say,
    fail,
    pageFault,
    get failed() {
      return failed;
    },
  };
})();
