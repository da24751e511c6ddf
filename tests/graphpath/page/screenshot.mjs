// Remakes the web edition's two pictures in docs/, from the real page in headless Chromium,
// worked with the mouse as a person would:
// - graphpath-web.png: a small network and its shortest route;
// - graphpath-web-steps.png: another network, its route computed, and the steps panel open at
//   the step where a label improves.
//   node tests/graphpath/page/screenshot.mjs PAGE_FOLDER [DOCS_FOLDER]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  buildNetwork,
  launchBrowser,
  openEditor,
  serveFolder,
} from '../../../scripts/page-driver/page_driver.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [folder, docs = path.join(here, '../../../docs')] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node tests/graphpath/page/screenshot.mjs PAGE_FOLDER [DOCS_FOLDER]');
  process.exit(2);
}

// Opens the page at the given size, builds the network and computes its route.
async function editorWithRoute(browser, viewport, network) {
  const page = await browser.newPage({ viewport });
  await openEditor(page, served.url);
  await buildNetwork(page, network);
  return page;
}

const served = await serveFolder(folder);
const browser = await launchBrowser();
try {
  const routePage = await editorWithRoute(browser, { width: 900, height: 640 }, {
    nodes: [[140, 150], [320, 100], [250, 320], [470, 260], [520, 120]],
    connections: [[1, 2], [1, 3], [2, 4], [3, 4], [2, 5], [5, 4]],
    start: 1,
    end: 4,
  });
  const routeOut = path.join(docs, 'graphpath-web.png');
  await routePage.screenshot({ path: routeOut });
  console.log(`wrote ${routeOut}`);

  // From node 1 to node 5: node 3 is settled first and gives node 4 the label 37; node 2,
  // settled next, improves it to 33; the route runs 1 - 3 - 5.
  const stepsPage = await editorWithRoute(browser, { width: 1240, height: 760 }, {
    nodes: [[120, 240], [300, 240], [165, 300], [420, 240], [500, 380]],
    connections: [[1, 2], [1, 3], [3, 4], [2, 4], [4, 5], [3, 5]],
    start: 1,
    end: 5,
  });
  await stepsPage.waitForFunction(() => GraphpathSteps.state.kind === 2, null, { timeout: 5000 });
  await stepsPage.click('#steps-toggle');
  await stepsPage.click('#steps-first');
  await stepsPage.click('#steps-forward');
  await stepsPage.click('#steps-forward');
  await stepsPage.mouse.move(1, 1); // the pointer off the canvas and the buttons
  const stepsOut = path.join(docs, 'graphpath-web-steps.png');
  await stepsPage.screenshot({ path: stepsOut });
  console.log(`wrote ${stepsOut}`);
} finally {
  await browser.close();
  served.server.close();
}
