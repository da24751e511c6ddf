// matrixpath's page when it cannot run: each file of the page missing or damaged, the page
// opened as a file, an abort inside the program, and an exception in the page's own code; every
// case said in plain Indonesian words in the status line, never an engine's text.
//   node failures_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import path from 'node:path';
import { eventually } from '../../../scripts/page-driver/page_driver.mjs';
import {
  folder,
  freshPage,
  freshProgram,
  pageUrl,
  settled,
  statusLine,
  test,
  typeKeys,
} from './page_fixture.mjs';

const served = 'Halaman ini harus disajikan lengkap oleh server web: matrixpath.html, ' +
  'matrixpath.js dan matrixpath.wasm dalam satu folder.';

const cases = [
  {
    what: 'matrixpath.wasm missing',
    file: 'matrixpath.wasm',
    answer: { status: 404, body: 'not found' },
    says: `Berkas matrixpath.wasm tidak dapat dimuat dari server. ${served} Lengkapi folder ` +
      'itu, lalu muat ulang halaman.',
  },
  {
    what: 'matrixpath.wasm damaged',
    file: 'matrixpath.wasm',
    answer: {
      status: 200,
      contentType: 'application/wasm',
      body: Buffer.from('\0asm\x01\0\0\0\x01'),
    },
    says: `Berkas matrixpath.wasm rusak atau tidak lengkap. ${served} Salin ulang folder itu ` +
      'dengan lengkap, lalu muat ulang halaman.',
  },
  {
    what: 'matrixpath.js missing',
    file: 'matrixpath.js',
    answer: { status: 404, body: 'not found' },
    says: `Berkas matrixpath.js tidak dapat dimuat dari server. ${served} Lengkapi folder itu, ` +
      'lalu muat ulang halaman.',
  },
  {
    what: 'matrixpath.js damaged (cut short)',
    file: 'matrixpath.js',
    answer: {
      status: 200,
      contentType: 'text/javascript',
      body: 'var MatrixpathWeb = (function () {',
    },
    says: `Berkas matrixpath.js rusak atau tidak lengkap. ${served} Salin ulang folder itu ` +
      'dengan lengkap, lalu muat ulang halaman.',
  },
];

for (const { what, file, answer, says } of cases) {
  test(`${what}: said in plain words`, async (t) => {
    // A damaged script fails to parse: the browser reports that, and the page can only say
    // what it means.
    const page = await freshPage(t, { expectErrors: /^SyntaxError: / });
    await page.route(`**/${file}`, (route) => route.fulfill(answer));
    await page.goto(pageUrl());
    const text = await eventually(() => statusLine(page), (line) => line === says, {
      what: 'the status line',
    });
    assert.equal(text, says);
    assert.equal(await page.locator('#copy-screen').isDisabled(), true, 'nothing to copy');
  });
}

test('opened as a file, the page says it must be served', async (t) => {
  const page = await freshPage(t);
  await page.goto('file://' + path.resolve(folder, 'matrixpath.html'));
  assert.equal(
    await statusLine(page),
    'matrixpath harus dibuka lewat server web, bukan sebagai berkas. Jalankan ./run web dan ' +
      'buka alamat yang ditampilkannya.'
  );
});

test('an exception in the page\'s own code is shown and the program goes on', async (t) => {
  const page = await freshProgram(t);
  // The screen's drawing fails twice, as a fault of the page's code would: said once.
  await page.evaluate(() => {
    const show = TextScreen.show;
    let faults = 2;
    TextScreen.show = function (...args) {
      if (faults > 0) {
        faults -= 1;
        throw new Error('planted');
      }
      return show.apply(this, args);
    };
  });
  await typeKeys(page, [{ text: '5' }]);
  await settled(page);
  await typeKeys(page, [{ key: 'Backspace' }, { text: '5' }]);
  await settled(page);
  assert.equal(
    await statusLine(page),
    'Terjadi kesalahan pada halaman (layar); matrixpath tetap berjalan. Muat ulang halaman bila ' +
      'layar tidak bekerja lagi.'
  );
  await typeKeys(page, [{ key: 'Enter' }]);
  await settled(page);
  const row = await page.locator('#screen .row').nth(8).textContent();
  assert.equal(row.trim(), 'Programmer', 'the program went on to the About screen');
});
