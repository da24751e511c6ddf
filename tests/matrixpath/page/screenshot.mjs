// Remakes the picture of matrixpath's web edition in docs/ from the real page in headless
// Chromium, typed as a person would: the sample network loaded, then the route from node 1 to
// node 9, whose report has scrolled the table's first rows away (matrixpath-web.png).
//   node tests/matrixpath/page/screenshot.mjs PAGE_FOLDER [DOCS_FOLDER]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, serveFolder } from '../../../scripts/page-driver/page_driver.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [folder, docs = path.join(here, '../../../docs')] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node tests/matrixpath/page/screenshot.mjs PAGE_FOLDER [DOCS_FOLDER]');
  process.exit(2);
}

const waiting = (page) =>
  page.waitForFunction(() => MatrixpathWeb.stats.waiting, null, { timeout: 10000 });

const served = await serveFolder(folder);
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 900, height: 620 } });
  await page.goto(served.url + 'matrixpath.html');
  await page.waitForFunction(() => window.MatrixpathWeb && MatrixpathWeb.stats.shows > 0);
  for (const line of ['4', '', '2', '1', '9']) {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await waiting(page);
  }
  const out = path.join(docs, 'matrixpath-web.png');
  await page.screenshot({ path: out });
  console.log(`wrote ${out}`);
} finally {
  await browser.close();
  served.server.close();
}
