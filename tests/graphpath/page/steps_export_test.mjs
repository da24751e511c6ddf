// What the steps panel gives away: the table copied as tab-separated text, and the picture saved
// as a PNG of 1280 x 960, the screen at twice its size, sharp, with the step drawn over it at
// that size, whatever size the page shows the screen at.
//   node steps_export_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import { downloadedBytes, eventually } from '../../../scripts/page-driver/page_driver.mjs';
import { SmallPhone, test } from './page_fixture.mjs';
import { computedRoute, Header, openPanel, Rows, shownTable, texts } from './steps_reading.mjs';

test('the copied text is the table as far as it is shown, with the route', async (t) => {
  const page = await computedRoute(t, { permissions: ['clipboard-read', 'clipboard-write'] });
  await openPanel(page);
  const tsv = (rows) => rows.map((row) => row.join('\t')).join('\n');
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  const copied = () =>
    eventually(() => page.locator('#steps-note').innerText(), (text) => text === 'Tabel disalin.', {
      what: 'the note that the table was copied',
    });

  await page.click('#steps-copy');
  await copied();
  assert.equal(await clipboard(), `${tsv([Header, ...Rows])}\nRute\t1 - 2 - 4\nJarak\t33\n`);
  // At step 2, its first two rows.
  await page.click('#steps-first');
  await page.click('#steps-forward');
  await page.click('#steps-copy');
  await copied();
  const partial = await clipboard();
  assert.equal(partial, `${tsv(texts(await shownTable(page)))}\nRute\t1 - 2 - 4\nJarak\t33\n`);
  assert.equal(partial, `${tsv([Header, ...Rows.slice(0, 2)])}\nRute\t1 - 2 - 4\nJarak\t33\n`);
});

// Saves the picture at the current step; answers the file's name, its size, a digest of its
// pixels, and how its pixels compare with the canvas and the overlay where the page shows the
// screen at twice its size.
async function savedPicture(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#steps-save')]);
  const png = await downloadedBytes(download);
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  const seen = await page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    const digest = Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', data)));
    // Where the overlay on the page has the picture's size, pixel by pixel on a grid: the
    // overlay's colour where it is opaque, the screen's pixel (from the sharp canvas, one
    // screen pixel per canvas pixel) where it is clear.
    const overlay = document.getElementById('steps-overlay');
    let compared = 0;
    const differing = [];
    if (overlay.width === image.width) {
      const layer = overlay.getContext('2d').getImageData(0, 0, overlay.width, overlay.height).data;
      const program = document.getElementById('screen').getContext('2d');
      const screen = program.getImageData(0, 0, 640, 480).data;
      for (let y = 0; y < image.height; y += 3) {
        for (let x = 0; x < image.width; x += 2) {
          const at = (y * image.width + x) * 4;
          const alpha = layer[at + 3];
          if (alpha !== 0 && alpha !== 255) {
            continue; // a line's smoothed edge
          }
          const from = alpha === 255 ? layer : screen;
          const there = alpha === 255 ? at : ((y >> 1) * 640 + (x >> 1)) * 4;
          compared += 1;
          if ([0, 1, 2].some((c) => from[there + c] !== data[at + c])) {
            differing.push([x, y]);
          }
        }
      }
    }
    const size = [image.width, image.height];
    return { size, digest, compared, differing: differing.slice(0, 5) };
  }, png.toString('base64'));
  return { name: download.suggestedFilename(), ...seen };
}

test('the saved picture: the screen twice its size, the step over it, from any page', async (t) => {
  const page = await computedRoute(t);
  await openPanel(page);
  await page.click('#steps-first');
  await page.click('#steps-forward');
  const large = await savedPicture(page);
  assert.equal(large.name, 'graphpath-langkah-2.png');
  assert.deepEqual(large.size, [1280, 960]);
  assert.ok(large.compared > 150000, `${large.compared} pixels compared`);
  assert.deepEqual(large.differing, [], 'pixels unlike the screen and the overlay');

  // On a small phone the canvas is 688 x 516 device pixels; the picture is the same.
  const phone = await computedRoute(t, SmallPhone);
  await phone.tap('#steps-toggle');
  await phone.tap('#steps-first');
  await phone.tap('#steps-forward');
  const small = await savedPicture(phone);
  assert.deepEqual(small.size, [1280, 960]);
  assert.deepEqual(small.digest, large.digest, 'the same pixels as from the large page');
});
