// Remakes the web edition's pictures in docs/, from the real page in headless Chromium, worked
// as a person would:
// - graphpath-web.png: a small network and its shortest route, on a laptop's window;
// - graphpath-web-steps.png: another network, its route computed, and the steps panel open at
//   the step where a label improves;
// - graphpath-web-phone.png: the same on a phone held upright, drawn by finger with the tool
//   buttons under the canvas, the panel below;
// - graphpath-web-projector.png: a larger network on a 1920 x 1080 projector, the panel beside
//   the canvas at the last step.
//   node tests/graphpath/page/screenshot.mjs PAGE_FOLDER [DOCS_FOLDER]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  buildNetwork,
  buildNetworkQuickly,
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

// From node 1 to node 5: node 3 is settled first and gives node 4 the label 37; node 2,
// settled next, improves it to 33; the route runs 1 - 3 - 5.
const StepsNetwork = {
  nodes: [[120, 240], [300, 240], [165, 300], [420, 240], [500, 380]],
  connections: [[1, 2], [1, 3], [3, 4], [2, 4], [4, 5], [3, 5]],
  start: 1,
  end: 5,
};

// Twelve nodes over the canvas, for the projector.
const ClassNetwork = {
  nodes: [
    [110, 90], [250, 80], [400, 100], [540, 90], [160, 200], [320, 190],
    [470, 220], [110, 330], [260, 320], [410, 340], [550, 300], [330, 400],
  ],
  connections: [
    [1, 2], [2, 3], [3, 4], [1, 5], [2, 6], [3, 7], [4, 11], [5, 6], [6, 7], [7, 11],
    [5, 8], [8, 9], [6, 9], [9, 10], [7, 10], [10, 11], [9, 12], [10, 12],
  ],
  start: 1,
  end: 12,
};

const served = await serveFolder(folder);
const browser = await launchBrowser();

// Opens the page in a context of the given options, builds the network (with the mouse as a
// person would, or at once) and waits for its route in the panel.
async function editorWithRoute(options, network, quickly = false) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await openEditor(page, served.url);
  await (quickly ? buildNetworkQuickly : buildNetwork)(page, network);
  await page.waitForFunction(() => GraphpathSteps.state.traced, null, { timeout: 5000 });
  return page;
}

async function shoot(page, name) {
  const out = path.join(docs, name);
  await page.screenshot({ path: out });
  console.log(`wrote ${out}`);
}

try {
  const routePage = await editorWithRoute(
    { viewport: { width: 1000, height: 560 } },
    {
      nodes: [[140, 150], [320, 100], [250, 320], [470, 260], [520, 120]],
      connections: [[1, 2], [1, 3], [2, 4], [3, 4], [2, 5], [5, 4]],
      start: 1,
      end: 4,
    }
  );
  await shoot(routePage, 'graphpath-web.png');

  const stepsPage = await editorWithRoute({ viewport: { width: 1240, height: 660 } }, StepsNetwork);
  await stepsPage.click('#steps-toggle');
  await stepsPage.click('#steps-first');
  await stepsPage.click('#steps-forward');
  await stepsPage.click('#steps-forward');
  await stepsPage.mouse.move(1, 1); // the pointer off the canvas and the buttons
  await shoot(stepsPage, 'graphpath-web-steps.png');

  const phone = await editorWithRoute(
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    StepsNetwork,
    true
  );
  await phone.tap('#steps-toggle');
  await phone.tap('#steps-first');
  await phone.tap('#steps-forward');
  await phone.evaluate(() => window.scrollTo(0, 0));
  await shoot(phone, 'graphpath-web-phone.png');

  const projector = await editorWithRoute(
    { viewport: { width: 1920, height: 1080 } },
    ClassNetwork,
    true
  );
  await projector.click('#steps-toggle');
  await projector.mouse.move(1, 1);
  await shoot(projector, 'graphpath-web-projector.png');
} finally {
  await browser.close();
  served.server.close();
}
