// Measurements of matrixpath's web edition in the system's headless Chromium, beside a blank
// page that does the least a text page can do for each figure (25 rows of text in a <pre>, one
// row rewritten on every key):
//   - page load to first screen: navigation start to the first screen shown;
//   - key to screen: the key's input event to the page's change it causes (median and maximum),
//     and to the browser's next frame after it;
//   - idle, with the program waiting for a key: the CPU time of the renderer processes over 20
//     seconds, and how often the program's wait ended.
// Printed, never asserted; medians, because the machine is shared.
//   node bench/matrixpath_web_measure.mjs PAGE_FOLDER     (./run web or ./run test builds it)
import { serveFolder } from '../scripts/page-driver/page_driver.mjs';
import { builtFolder, measurePage, onBlankPage, printTable } from './web_measure_core.mjs';

const folder = builtFolder('matrixpath.wasm', 'bench/matrixpath_web_measure.mjs');
const Keys = 40;

// The blank page: 25 rows of 80 characters, the last key typed written into row 18, with the
// figures kept as matrixpath's page keeps them.
const blankPage = `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>blank</title>
<link rel="icon" href="data:,"></head><body style="margin:0;background:#000;color:#aaa">
<pre id="screen" style="font:16px monospace"></pre>
<script>
const rows = Array.from({ length: 25 }, () => ' '.repeat(80));
const screen = document.getElementById('screen');
const stats = { shows: 0, firstShowAt: 0, lastShowAt: 0, wakes: 0, waiting: true };
function show() {
  screen.textContent = rows.join('\\n');
  const now = performance.now();
  if (stats.shows === 0) stats.firstShowAt = now;
  stats.shows += 1;
  stats.lastShowAt = now;
}
show();
document.addEventListener('keydown', (event) => {
  rows[17] = ('Pilihan   : ' + event.key).padEnd(80);
  show();
});
window.MatrixpathWeb = { stats };
</script></body></html>`;

async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(
    () => window.MatrixpathWeb && MatrixpathWeb.stats.shows > 0 && MatrixpathWeb.stats.waiting,
    null,
    { timeout: 15000 }
  );
}

// Keys, and the screens they cause.
const TypedKeys = { event: 'keydown', stats: 'MatrixpathWeb', count: 'shows', last: 'lastShowAt' };

const measure = (kind, url) =>
  measurePage(kind, url, {
    open,
    firstAt: () => MatrixpathWeb.stats.firstShowAt,
    watched: TypedKeys,
    n: Keys,
    // A digit and its Backspace, over and over, at the menu's prompt.
    give: (page, k) => page.keyboard.press(k % 2 === 0 ? '1' : 'Backspace'),
    wakes: () => MatrixpathWeb.stats.wakes,
  });

const program = await serveFolder(folder);
try {
  const rows = [
    await onBlankPage(blankPage, 'matrixpath', (url) => measure('blank page', url)),
    await measure('matrixpath', program.url + 'matrixpath.html'),
  ];
  const columns = ['page', 'load->screen', 'key->screen', 'key->frame'];
  printTable("matrixpath's web edition in headless Chromium", columns, rows);
} finally {
  program.server.close();
}
