// The steps panel never hides itself or the canvas: on every screen, with 11 nodes and with 30,
// its controls, its step line, its route line and its buttons stay in view while the table
// scrolls, the canvas keeps its size, and on wide screens the table gets the room beside the
// canvas; the columns kept in view sit right after every resize.
//   node steps_layout_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import {
  buildNetworkQuickly,
  clickEvents,
  deliver,
  eventually,
  paletteIcon,
} from '../../../scripts/page-driver/page_driver.mjs';
import {
  freshEditor,
  Laptop,
  Phone,
  PhoneSideways,
  Projector,
  SmallPhone,
  test,
} from './page_fixture.mjs';

// n nodes on a grid of 6 x 5 places 90 and 80 pixels apart, joined in a chain, the route from
// the first to the last.
function chain(n) {
  const nodes = [];
  for (let k = 0; k < n; k += 1) {
    nodes.push([100 + 90 * (k % 6), 80 + 80 * Math.floor(k / 6)]);
  }
  const connections = [];
  for (let k = 1; k < n; k += 1) {
    connections.push([k, k + 1]);
  }
  return { nodes, connections, start: 1, end: n };
}

const Parts = [
  '#steps-controls',
  '#steps-position',
  '#steps-scroll',
  '#steps-result',
  '#steps-output',
];

// Every part's box, the window, the canvas and the table's box.
const layout = (page) =>
  page.evaluate((parts) => {
    const box = (element) => {
      const { left, top, right, bottom, width, height } = element.getBoundingClientRect();
      return { left, top, right, bottom, width, height };
    };
    const scroll = document.getElementById('steps-scroll');
    return {
      window: [document.documentElement.clientWidth, document.documentElement.clientHeight],
      parts: parts.map((part) => [part, box(document.querySelector(part))]),
      canvas: box(document.getElementById('screen')),
      table: { scrollWidth: scroll.scrollWidth, clientWidth: scroll.clientWidth },
      side: box(document.getElementById('side')),
      layout: document.documentElement.dataset.layout,
    };
  }, Parts);

for (const [name, options] of [
  ['phone upright', Phone],
  ['small phone', SmallPhone],
  ['phone sideways', PhoneSideways],
  ['laptop', Laptop],
  ['projector', Projector],
]) {
  test(`${name}: the panel in view with 11 nodes and with 30, the canvas as it was`, async (t) => {
    const page = await freshEditor(t, options);
    const touch = Boolean(options.hasTouch);
    const press = (selector) => (touch ? page.tap(selector) : page.click(selector));
    for (const n of [11, 30]) {
      await deliver(page, clickEvents(...paletteIcon(6)));
      await buildNetworkQuickly(page, chain(n));
      await eventually(() => page.evaluate(() => GraphpathSteps.state.steps), (s) => s === n, {
        what: `the trace of ${n} nodes`,
      });
      const closed = await layout(page);
      // The new trace came in while the panel was open: closed and opened again, it is in view.
      if (n === 30) {
        await press('#steps-toggle');
      }
      await press('#steps-toggle');
      const open = await layout(page);
      const [width, height] = open.window;
      for (const [part, box] of open.parts) {
        assert.ok(box.height > 0, `${part} shown with ${n} nodes`);
        assert.ok(
          box.top >= 0 && box.bottom <= height + 0.5 && box.left >= 0 && box.right <= width + 0.5,
          `${part} in view with ${n} nodes: ${JSON.stringify(box)} in ${width} x ${height}`
        );
      }
      const scroll = open.parts.find(([part]) => part === '#steps-scroll')[1];
      assert.ok(scroll.height >= 60, `room for the table's rows: ${scroll.height}`);
      assert.equal(open.canvas.width, closed.canvas.width, 'the canvas keeps its size');
      assert.equal(open.canvas.height, closed.canvas.height);
      if (open.layout === 'wide') {
        assert.deepEqual(open.canvas, closed.canvas, 'beside the canvas, which stays in place');
        // The table takes the width beside the canvas.
        assert.ok(scroll.right >= open.side.right - 9, 'the table as wide as the column');
      }
      if (name === 'projector' && n === 11) {
        assert.ok(open.table.scrollWidth <= open.table.clientWidth, 'the whole table in view');
      }
    }
  });
}

test('the columns kept in view sit right after resizes across the layouts', async (t) => {
  const page = await freshEditor(t, Laptop);
  await buildNetworkQuickly(page, chain(30));
  await page.click('#steps-toggle');
  const seams = () =>
    page.evaluate(() => {
      const scroll = document.getElementById('steps-scroll');
      scroll.scrollLeft = scroll.scrollWidth;
      scroll.scrollTop = scroll.scrollHeight;
      const cells = (row) => [...row.cells].slice(0, 3).map((cell) => cell.getBoundingClientRect());
      const table = document.getElementById('steps-table');
      const area = scroll.getBoundingClientRect();
      const rows = [table.rows[0], table.rows[table.rows.length - 1]].map(cells);
      return {
        layout: document.documentElement.dataset.layout,
        width: scroll.clientWidth,
        scrolled: scroll.scrollLeft > 0,
        // The first column at the box's left edge, the second right after it, in every row.
        first: rows.map(([first]) => first.left - area.left),
        seams: rows.map(([first, second]) => second.left - first.right),
        header: table.rows[0].cells[5].getBoundingClientRect().top - area.top,
      };
    });
  for (const viewport of [
    { width: 1366, height: 768 },
    { width: 700, height: 1000 },
    { width: 1366, height: 768 },
    { width: 500, height: 800 },
  ]) {
    await page.setViewportSize(viewport);
    // Once the page has taken the new size, and the table's box its width.
    const seen = await eventually(seams, (s) => s.scrolled && s.width > 100, {
      what: 'the table scrolled',
    });
    for (const gap of seen.seams) {
      assert.ok(Math.abs(gap) < 0.5, `the second column ${gap} px off in ${JSON.stringify(seen)}`);
    }
    for (const left of seen.first) {
      assert.ok(Math.abs(left) < 1.5, `the first column at ${left}`);
    }
    assert.ok(Math.abs(seen.header) < 1.5, `the header row at the top: ${seen.header}`);
  }
});
