// Drives the web edition in the system's Chromium, headless, on the page served from 127.0.0.1:
// what the page tests, the screenshot script and the measurements share. Positions are screen
// pixels of the 640 x 480 screen, whatever the canvas's size on the page. playwright-core (and
// axe-core for the accessibility checks) come from npm into this folder (`./run test` and
// `./run bench` install them).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { serveFolder } from '../../graphpath/page/serve.mjs';

// playwright-core is a CommonJS bundle of a few megabytes: required as such it loads in two
// thirds of the time an import takes, which reads through it once more for its exports.
const { chromium } = createRequire(import.meta.url)('playwright-core');

export const ScreenWidth = 640;
export const ScreenHeight = 480;

// The system's browser from PATH (or the one PAGE_CHROMIUM names); nothing is ever downloaded.
// Chromium's headless shell first: it is the same engine without the desktop browser around
// it, and a suite of page tests costs it about 90 CPU-seconds where the full browser takes 155.
export function findChromium() {
  const names = ['chromium-headless-shell', 'chromium', 'chromium-browser'];
  const chosen = process.env.PAGE_CHROMIUM;
  if (chosen && chosen.includes(path.sep)) {
    return chosen;
  }
  for (const name of chosen ? [chosen] : names) {
    for (const folder of (process.env.PATH || '').split(path.delimiter)) {
      const file = path.join(folder, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error(
    `${chosen || 'chromium-headless-shell or chromium'} is not on PATH ` +
      "(./run test installs Debian's chromium-headless-shell)"
  );
}

// This machine has no network beyond the loopback: keep the browser from reaching out.
export const BrowserArguments = [
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  // The pages come from 127.0.0.1 only: without the isolation of sites, which they do not need,
  // a page keeps the renderer process of its first blank document instead of starting another
  // (a renderer process costs the browser about a fifth of a CPU-second).
  '--disable-site-isolation-trials',
];

export async function launchBrowser() {
  const executablePath = findChromium();
  return chromium.launch({ executablePath, headless: true, args: BrowserArguments });
}

// The browser a test file works with: one of those browser_server.mjs keeps for the whole CTest
// run, where PAGE_BROWSER names their state folder, or else a browser of the file's own (a file
// run by hand with node).
export async function openBrowser() {
  const folder = process.env.PAGE_BROWSER;
  if (!folder) {
    return launchBrowser();
  }
  const { nextEndpoint } = await import('./browser_server.mjs');
  return chromium.connect(nextEndpoint(folder));
}

// The bytes of a download, read from the browser wherever it runs.
export async function downloadedBytes(download) {
  const chunks = [];
  for await (const chunk of await download.createReadStream()) {
    chunks.push(chunk);
  }
  return Buffer.concat(chunks);
}

export { chromium, serveFolder };

const driverFolder = path.dirname(fileURLToPath(import.meta.url));

// The violations axe-core (the standard accessibility rule engine, from npm into this folder)
// finds on the page as it is now, each as "rule (impact): the elements".
export async function accessibilityViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) {
    const file = path.join(driverFolder, 'node_modules/axe-core/axe.min.js');
    const source = fs.readFileSync(file, 'utf8');
    await page.addScriptTag({ content: source });
  }
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map(
      (v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`
    );
  });
}

// The page point at the centre of a screen pixel, whatever the canvas's scale.
export async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return {
    x: box.x + ((x + 0.5) * box.width) / ScreenWidth,
    y: box.y + ((y + 0.5) * box.height) / ScreenHeight,
  };
}

export async function clickScreen(page, x, y) {
  const point = await pagePoint(page, x, y);
  await page.mouse.click(point.x, point.y);
}

// Waits, with a bound, until check() gives a value that satisfies ok; returns the last value.
export async function eventually(
  check,
  ok,
  { timeoutMs = 5000, intervalMs = 15, what = 'condition' } = {}
) {
  const deadline = Date.now() + timeoutMs;
  let value;
  for (;;) {
    value = await check();
    if (ok(value)) {
      return value;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}; last seen: ${JSON.stringify(value)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, intervalMs));
  }
}

// Loads the page and waits for the program's first frame on the canvas.
export async function openEditor(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.GraphpathWeb && GraphpathWeb.stats.frames > 0, null, {
    timeout: 15000,
  });
}

// Waits until the program has taken in every input given to it and waits for the next one.
export function settled(page) {
  return eventually(
    () => page.evaluate(() => GraphpathWeb.stats.waiting),
    (waiting) => waiting === true,
    { intervalMs: 2, what: 'the program waiting for input' }
  );
}

// Dispatches pointer events at screen pixels one after the other in one task, so that all of
// them reach the page before the program looks again, as a fast hand or a touchpad delivers
// them: [type, x, y, buttons] each.
export async function pointerBatch(page, events) {
  const box = await page.locator('#screen').boundingBox();
  const points = events.map(([type, x, y, buttons]) => ({
    type,
    buttons,
    x: box.x + ((x + 0.5) * box.width) / ScreenWidth,
    y: box.y + ((y + 0.5) * box.height) / ScreenHeight,
  }));
  await page.evaluate((all) => {
    const canvas = document.getElementById('screen');
    for (const { type, x, y, buttons } of all) {
      canvas.dispatchEvent(
        new PointerEvent(type, {
          clientX: x,
          clientY: y,
          pointerId: 1,
          isPrimary: true,
          bubbles: true,
          button: type === 'pointermove' ? -1 : 0,
          buttons,
        })
      );
    }
  }, points);
}

// A click and a drag at once, as pointerBatch delivers them.
export const clickEvents = (x, y) => [
  ['pointermove', x, y, 0],
  ['pointerdown', x, y, 1],
  ['pointerup', x, y, 0],
];
export const dragEvents = (from, to) => [
  ['pointermove', ...from, 0],
  ['pointerdown', ...from, 1],
  ['pointermove', Math.round((from[0] + to[0]) / 2), Math.round((from[1] + to[1]) / 2), 1],
  ['pointermove', ...to, 1],
  ['pointerup', ...to, 0],
];

// A press at one screen pixel, moves to another and the release there, as a hand drags.
export async function dragScreen(page, from, to, steps = 8) {
  const start = await pagePoint(page, ...from);
  const end = await pagePoint(page, ...to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps });
  await page.mouse.up();
}

// Palette icon k (1 node, 2 connect, 3 start, 4 end, 5 compute, 6 clear, 7 about): a screen
// pixel inside its picture.
export const paletteIcon = (k) => [32, 30 * k + 50];

// Builds a network as buildNetwork does, each click and drag delivered at once and the program
// left to take it in before the next, all from within the page: quick, for networks of many
// nodes.
export async function buildNetworkQuickly(page, network) {
  const { nodes, connections, start, end, compute = true } = network;
  const actions = [clickEvents(...paletteIcon(1))];
  for (const [x, y] of nodes) {
    actions.push(clickEvents(x, y));
  }
  actions.push(clickEvents(...paletteIcon(2)));
  for (const [a, b] of connections) {
    actions.push(dragEvents(nodes[a - 1], nodes[b - 1]));
  }
  if (start) {
    actions.push([...clickEvents(...paletteIcon(3)), ...clickEvents(...nodes[start - 1])]);
  }
  if (end) {
    actions.push([...clickEvents(...paletteIcon(4)), ...clickEvents(...nodes[end - 1])]);
  }
  if (compute) {
    actions.push(clickEvents(...paletteIcon(5)));
  }
  await deliver(page, ...actions);
}

// Delivers each list of pointer events ([type, x, y, buttons], screen pixels) at once, from
// within the page, and lets the program take it in and wait again before the next.
export async function deliver(page, ...actions) {
  await page.evaluate(
    async ([all, width, height]) => {
      const canvas = document.getElementById('screen');
      for (const events of all) {
        const box = canvas.getBoundingClientRect();
        for (const [type, x, y, buttons] of events) {
          canvas.dispatchEvent(
            new PointerEvent(type, {
              clientX: box.left + ((x + 0.5) * box.width) / width,
              clientY: box.top + ((y + 0.5) * box.height) / height,
              pointerId: 1,
              isPrimary: true,
              bubbles: true,
              button: type === 'pointermove' ? -1 : 0,
              buttons,
            })
          );
        }
        // The program takes the input in as soon as this task ends, and then waits again.
        await new Promise((resolve) => {
          const check = () => (GraphpathWeb.stats.waiting ? resolve() : setTimeout(check, 0));
          setTimeout(check, 0);
        });
      }
    },
    [actions, ScreenWidth, ScreenHeight]
  );
}

// Counts the timers and animation frames the page asks for, from before its first script:
// window.pageTimers.live is how many are pending now, .asked how many were ever asked for.
// Give it to page.addInitScript.
export function countTimers() {
  const live = new Set();
  let asked = 0;
  const wrap = (setName, clearName, kind) => {
    const set = window[setName];
    const clear = window[clearName];
    window[setName] = function (callback, ...rest) {
      let id = null;
      const once = kind !== 'i';
      const run = function (...args) {
        if (once) {
          live.delete(kind + id);
        }
        return typeof callback === 'function' ? callback.apply(this, args) : undefined;
      };
      id = set.call(window, run, ...rest);
      live.add(kind + id);
      asked += 1;
      return id;
    };
    window[clearName] = function (id) {
      live.delete(kind + id);
      return clear.call(window, id);
    };
  };
  wrap('setTimeout', 'clearTimeout', 't');
  wrap('setInterval', 'clearInterval', 'i');
  wrap('requestAnimationFrame', 'cancelAnimationFrame', 'r');
  window.pageTimers = {
    get live() {
      return live.size;
    },
    get asked() {
      return asked;
    },
  };
}

// Builds a network with the mouse as a person would: the nodes clicked in order with the node
// tool (so node k is nodes[k - 1]), each connection [a, b] (node numbers) dragged with the connect
// tool, then the start and the end chosen, and the route computed when asked.
export async function buildNetwork(page, { nodes, connections, start, end, compute = true }) {
  await clickScreen(page, ...paletteIcon(1));
  for (const [x, y] of nodes) {
    await clickScreen(page, x, y);
  }
  await clickScreen(page, ...paletteIcon(2));
  for (const [a, b] of connections) {
    await dragScreen(page, nodes[a - 1], nodes[b - 1]);
  }
  if (start) {
    await clickScreen(page, ...paletteIcon(3));
    await clickScreen(page, ...nodes[start - 1]);
  }
  if (end) {
    await clickScreen(page, ...paletteIcon(4));
    await clickScreen(page, ...nodes[end - 1]);
  }
  if (compute) {
    await clickScreen(page, ...paletteIcon(5));
  }
}
