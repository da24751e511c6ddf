// The page checked by axe-core, the standard rule engine (contrast of at least 4.5:1, names,
// roles, landmarks), with no violation in each state: the panel closed, open with its message,
// at every step of a route and with the no-route answer, on a phone upright and sideways, and
// once the program has ended.
//   node page_a11y_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import {
  accessibilityViolations as violations,
  clickEvents,
  deliver,
  paletteIcon,
  pointerBatch,
} from '../../../scripts/page-driver/page_driver.mjs';
import { freshEditor, Phone, PhoneSideways, test } from './page_fixture.mjs';
import { computedRoute, Nodes, openPanel } from './steps_reading.mjs';

test('no violation with the panel closed, open, at every step and with no route', async (t) => {
  const page = await computedRoute(t);
  assert.deepEqual(await violations(page), [], 'panel closed');
  await openPanel(page);
  for (let s = 3; s >= 0; s -= 1) {
    if (s < 3) {
      await page.click('#steps-back');
    }
    assert.deepEqual(await violations(page), [], `step ${s + 1}`);
  }
  // To node 5, which nothing reaches: the program's answer under the table.
  await deliver(page, [...clickEvents(...paletteIcon(4)), ...clickEvents(...Nodes[4])]);
  assert.deepEqual(await violations(page), [], 'waiting for a compute');
  await deliver(page, clickEvents(...paletteIcon(5)));
  assert.deepEqual(await violations(page), [], 'no route');
  // Clear: the panel's message.
  await deliver(page, clickEvents(...paletteIcon(6)));
  assert.deepEqual(await violations(page), [], 'cleared');
});

for (const [name, options] of [
  ['phone upright', Phone],
  ['phone sideways', PhoneSideways],
]) {
  test(`no violation on a ${name}, with the tool buttons and the panel`, async (t) => {
    const page = await computedRoute(t, options);
    assert.deepEqual(await violations(page), [], 'panel closed');
    await page.tap('#steps-toggle');
    assert.deepEqual(await violations(page), [], 'panel open');
  });
}

test('no violation once the program has ended', async (t) => {
  const page = await freshEditor(t);
  await pointerBatch(page, clickEvents(620, 15));
  await page.waitForFunction(() => GraphpathWeb.stats.ended);
  assert.deepEqual(await violations(page), []);
});
