// Remakes docs/graphpath-web-steps.png: the web edition in headless Chromium with a small network,
// its route computed with the mouse as a person would, and the steps panel open at the step where
// a label improves.
//   node tests/graphpath/page/steps_screenshot.mjs PAGE_FOLDER [OUT.png]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  buildNetwork,
  launchBrowser,
  openEditor,
  serveFolder,
} from '../../../scripts/page-driver/page_driver.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [folder, out = path.join(here, '../../../docs/graphpath-web-steps.png')] =
  process.argv.slice(2);
if (!folder) {
  console.error('usage: node tests/graphpath/page/steps_screenshot.mjs PAGE_FOLDER [OUT.png]');
  process.exit(2);
}

// From node 1 to node 5: node 3 is settled first and gives node 4 the label 37; node 2, settled
// next, improves it to 33; the route runs 1 - 3 - 5.
const nodes = [[120, 240], [300, 240], [165, 300], [420, 240], [500, 380]];
const connections = [[1, 2], [1, 3], [3, 4], [2, 4], [4, 5], [3, 5]];

const served = await serveFolder(folder);
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 1240, height: 760 } });
  await openEditor(page, served.url);
  await buildNetwork(page, { nodes, connections, start: 1, end: 5 });
  await page.waitForFunction(() => GraphpathSteps.state.kind === 2, null, { timeout: 5000 });
  await page.click('#steps-toggle');
  await page.click('#steps-first');
  await page.click('#steps-forward');
  await page.click('#steps-forward');
  await page.mouse.move(1, 1); // the pointer off the canvas and the buttons
  await page.screenshot({ path: out });
  console.log(`wrote ${out}`);
} finally {
  await browser.close();
  served.server.close();
}
