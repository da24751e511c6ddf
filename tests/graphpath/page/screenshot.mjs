// Remakes docs/graphpath-web.png: the web edition in headless Chromium with a small network and
// its shortest route, worked with the mouse as a person would.
//   node tests/graphpath/page/screenshot.mjs PAGE_FOLDER [OUT.png]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  buildNetwork,
  launchBrowser,
  openEditor,
  serveFolder,
} from '../../../scripts/page-driver/page_driver.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [folder, out = path.join(here, '../../../docs/graphpath-web.png')] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node tests/graphpath/page/screenshot.mjs PAGE_FOLDER [OUT.png]');
  process.exit(2);
}

const nodes = [[140, 150], [320, 100], [250, 320], [470, 260], [520, 120]];
const connections = [[1, 2], [1, 3], [2, 4], [3, 4], [2, 5], [5, 4]];

const served = await serveFolder(folder);
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 900, height: 640 } });
  await openEditor(page, served.url);
  await buildNetwork(page, { nodes, connections, start: 1, end: 4 });
  await page.screenshot({ path: out });
  console.log(`wrote ${out}`);
} finally {
  await browser.close();
  served.server.close();
}
