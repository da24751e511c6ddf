// Around the canvas: a position off the program's picture is in none of its areas. Clicks in the
// page's margin around the canvas change nothing; a drag released beyond any edge ends as a
// release away from every node does, and never as one on the cross; only a press and a release
// on the cross end the program.
//   node page_margins_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import {
  clickEvents,
  deliver,
  pagePoint,
  paletteIcon,
  settled,
} from '../../../scripts/page-driver/page_driver.mjs';
import { StandardRgb, loadGlyphs, readPixel, readText } from './page_reading.mjs';
import { freshEditor, test } from './page_fixture.mjs';
import { canvasPixels } from './steps_reading.mjs';

const glyphs = loadGlyphs();
const Node1 = [150, 200];
const Node2 = [330, 200];

const ended = (page) => page.evaluate(() => GraphpathWeb.stats.ended);

// Page points around the canvas, 5 CSS pixels out (the page keeps 8 around it): the four sides
// (the right one beside the cross) and the four corners.
async function around(page) {
  const box = await page.locator('#screen').boundingBox();
  const [left, top] = [box.x - 5, box.y - 5];
  const [right, bottom] = [box.x + box.width + 5, box.y + box.height + 5];
  const [middleX, middleY] = [box.x + box.width / 2, box.y + box.height / 2];
  const crossY = box.y + (15 * box.height) / 480;
  return {
    'above the cross': { x: box.x + (620 * box.width) / 640, y: top },
    'right of the cross': { x: right, y: crossY },
    'above': { x: middleX, y: top },
    'below': { x: middleX, y: bottom },
    'left': { x: left, y: middleY },
    'right': { x: right, y: middleY },
    'top left': { x: left, y: top },
    'top right': { x: right, y: top },
    'bottom left': { x: left, y: bottom },
    'bottom right': { x: right, y: bottom },
  };
}

// Two nodes with the connect tool chosen, as the canvas shows them.
async function twoNodesToConnect(page) {
  await deliver(page, [
    ...clickEvents(...Node1),
    ...clickEvents(...Node2),
    ...clickEvents(...paletteIcon(2)),
  ]);
  return canvasPixels(page);
}

test('clicks in the margin around the canvas change nothing and never end the program', async (t) => {
  const page = await freshEditor(t);
  const before = await twoNodesToConnect(page);
  for (const [where, point] of Object.entries(await around(page))) {
    await page.mouse.click(point.x, point.y);
    assert.equal(await ended(page), false, `a click ${where}`);
  }
  assert.equal(await canvasPixels(page), before, 'the canvas as it was');
});

test('a drag released beyond any edge of the canvas connects nothing and ends nothing', async (t) => {
  const page = await freshEditor(t);
  const before = await twoNodesToConnect(page);
  const from = await pagePoint(page, ...Node1);
  for (const [where, point] of Object.entries(await around(page))) {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(point.x, point.y, { steps: 4 });
    await page.mouse.up();
    await settled(page);
    assert.equal(await ended(page), false, `released ${where}`);
    // No rubber band left, no line, no length: the screen as before the drag.
    assert.equal(await canvasPixels(page), before, `the canvas after a release ${where}`);
  }
  // The tool works as ever afterwards.
  await deliver(page, [
    ['pointermove', ...Node1, 0],
    ['pointerdown', ...Node1, 1],
    ['pointermove', ...Node2, 1],
    ['pointerup', ...Node2, 0],
  ]);
  assert.equal(await readText(page, glyphs, 240, 200, 11, 3), '20');
});

test('pressed on the cross, the program ends only if the release comes back to it', async (t) => {
  const page = await freshEditor(t);
  const cross = await pagePoint(page, 620, 15);
  const outside = (await around(page))['top right'];
  // Released off the canvas, past the cross: the program goes on.
  await page.mouse.move(cross.x, cross.y);
  await page.mouse.down();
  await page.mouse.move(outside.x, outside.y, { steps: 5 });
  await page.mouse.up();
  await settled(page);
  assert.equal(await ended(page), false, 'released off the canvas');
  assert.deepEqual(await readPixel(page, 300, 250), StandardRgb[0], 'the canvas still there');
  // Out and back again, released on the cross: the end.
  await page.mouse.down();
  await page.mouse.move(outside.x, outside.y, { steps: 5 });
  await page.mouse.move(cross.x, cross.y, { steps: 5 });
  await page.mouse.up();
  await page.waitForFunction(() => GraphpathWeb.stats.ended, null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.exitCode), 0);
});
