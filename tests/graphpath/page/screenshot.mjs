// Remakes docs/graphpath-web.png: the web edition in headless Chromium with a small network and
// its shortest route, worked with the mouse as a person would.
//   node tests/graphpath/page/screenshot.mjs PAGE_FOLDER [OUT.png]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  clickScreen,
  launchBrowser,
  openEditor,
  pagePoint,
  serveFolder,
} from '../../../scripts/page-driver/page_driver.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [folder, out = path.join(here, '../../../docs/graphpath-web.png')] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node tests/graphpath/page/screenshot.mjs PAGE_FOLDER [OUT.png]');
  process.exit(2);
}

const icon = (k) => [32, 30 * k + 50];
const nodes = [[140, 150], [320, 100], [250, 320], [470, 260], [520, 120]];
const connections = [[0, 1], [0, 2], [1, 3], [2, 3], [1, 4], [4, 3]];

const served = await serveFolder(folder);
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 900, height: 640 } });
  await openEditor(page, served.url);
  for (const [x, y] of nodes) {
    await clickScreen(page, x, y);
  }
  await clickScreen(page, ...icon(2));
  for (const [a, b] of connections) {
    const from = await pagePoint(page, ...nodes[a]);
    const to = await pagePoint(page, ...nodes[b]);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 8 });
    await page.mouse.up();
  }
  await clickScreen(page, ...icon(3));
  await clickScreen(page, ...nodes[0]);
  await clickScreen(page, ...icon(4));
  await clickScreen(page, ...nodes[3]);
  await clickScreen(page, ...icon(5));
  await page.screenshot({ path: out });
  console.log(`wrote ${out}`);
} finally {
  await browser.close();
  served.server.close();
}
