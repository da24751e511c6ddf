// A page that cannot run, or runs without its pictures: every damaged copy (a file of the page
// missing or cut short) says in plain Indonesian what happened and what to do, never the
// engine's words and never "loading" for ever; the steps panel stays off while no program runs.
//   node page_failures_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import path from 'node:path';
import { clickScreen, eventually, openEditor } from '../../../scripts/page-driver/page_driver.mjs';
import { StandardRgb, readPixel } from './page_reading.mjs';
import { folder, freshPage, servedUrl, test } from './page_fixture.mjs';

const Blue = StandardRgb[1];
const LightGrey = StandardRgb[7];
const DarkGrey = StandardRgb[8];

const served = 'Halaman ini harus disajikan lengkap oleh server web: index.html, graphpath.js, ' +
  'graphpath.wasm dan graphpath.data dalam satu folder.';
const missing = (file) =>
  `Berkas ${file} tidak dapat dimuat dari server. ${served} Lengkapi folder itu, lalu muat ` +
  'ulang halaman.';
const damaged = (file) =>
  `Berkas ${file} rusak atau tidak lengkap. ${served} Salin ulang folder itu dengan lengkap, ` +
  'lalu muat ulang halaman.';

// Serves the file with a 404, or cut to its first half.
async function spoil(page, file, how) {
  await page.route(new RegExp(`/${file.replace('.', '\\.')}$`), async (route) => {
    if (how === 'missing') {
      await route.fulfill({ status: 404, body: 'none' });
      return;
    }
    const response = await route.fetch();
    const whole = await response.body();
    await route.fulfill({ response, body: whole.subarray(0, Math.floor(whole.length / 2)) });
  });
}

const statusLine = (page) => page.locator('#state').innerText();

// The program never runs: the line says why, and stays; nothing says "Memuat" any more.
for (const [file, how, text] of [
  ['graphpath.js', 'missing', missing('graphpath.js')],
  ['graphpath.js', 'cut', damaged('graphpath.js')],
  ['graphpath.wasm', 'missing', missing('graphpath.wasm')],
  ['graphpath.wasm', 'cut', damaged('graphpath.wasm')],
]) {
  test(`${file} ${how}: the page says so and offers nothing that needs the program`, async (t) => {
    // A script cut short does not parse: the browser reports that, and the page can only say
    // what it means.
    const page = await freshPage(t, {
      expectErrors: /^SyntaxError: /,
    });
    await spoil(page, file, how);
    await page.goto(servedUrl());
    const line = await eventually(() => statusLine(page), (seen) => !seen.startsWith('Memuat'), {
      what: 'the status line past loading',
    });
    assert.equal(line, text);
    assert.equal(await page.locator('#steps-toggle').isDisabled(), true, 'the steps panel');
    assert.equal(await page.evaluate(() => window.GraphpathWeb?.stats.frames ?? 0), 0);
  });
}

test('without its picture file the program runs and the page says so in one line', async (t) => {
  const page = await freshPage(t);
  await spoil(page, 'graphpath.data', 'missing');
  await openEditor(page, servedUrl());
  assert.equal(
    await statusLine(page),
    'Gambar-gambar graphpath tidak dapat dimuat (berkas graphpath.data tidak ada); graphpath ' +
      'tetap berjalan tanpa gambar.'
  );
  assert.deepEqual(await readPixel(page, 5, 5), LightGrey, 'no header picture');
  assert.deepEqual(await readPixel(page, 21, 71), DarkGrey, 'no icon pictures');
  await clickScreen(page, 150, 200);
  await eventually(() => readPixel(page, 150, 212), (rgb) => rgb.join() === Blue.join(), {
    what: 'node 1 placed',
  });
  assert.equal(await page.locator('#steps-toggle').isEnabled(), true);
});

test('a picture file cut short: the pictures it holds are there, the rest named', async (t) => {
  const page = await freshPage(t);
  await page.route(/\/graphpath\.data$/, async (route) => {
    const response = await route.fetch();
    const whole = await response.body();
    await route.fulfill({ response, body: whole.subarray(0, whole.length - 100) });
  });
  await openEditor(page, servedUrl());
  assert.equal(
    await statusLine(page),
    'Sebagian gambar tidak ada karena berkas graphpath.data tidak lengkap (icon7b.bmp); ' +
      'graphpath tetap berjalan tanpa gambar itu.'
  );
  assert.deepEqual(await readPixel(page, 5, 5), Blue, 'the header picture');
});

test('a page without its canvas shows the graphics error and the end of the program', async (t) => {
  const page = await freshPage(t);
  await page.route(/\/(index\.html)?$/, async (route) => {
    const response = await route.fetch();
    const html = (await response.text()).replace(/<canvas id="screen"[\s\S]*?<\/canvas>/, '');
    await route.fulfill({ response, body: html });
  });
  await page.goto(servedUrl());
  await page.waitForFunction(() => window.GraphpathWeb && GraphpathWeb.stats.ended, null, {
    timeout: 15000,
  });
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.exitCode), 1);
  // The program's own message, as natively, and then the page's.
  assert.equal(
    await statusLine(page),
    'graphpath menulis: BGI Error: Graphics not initialized (use InitGraph) graphpath berhenti ' +
      'dengan kode keluar 1. Muat ulang halaman untuk mencoba lagi.'
  );
  assert.equal(await page.locator('#steps-toggle').isDisabled(), true);
});

test('opened as a file, the page says it needs a web server', async (t) => {
  const page = await freshPage(t);
  await page.goto(`file://${path.resolve(folder, 'index.html')}`);
  assert.equal(
    await statusLine(page),
    'graphpath harus dibuka lewat server web, bukan sebagai berkas. Jalankan ./run web dan ' +
      'buka alamat yang ditampilkannya.'
  );
});
