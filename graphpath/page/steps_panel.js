// The steps panel of the web edition, compiled into graphpath.js after graphpath_web.js: the
// search behind the last route the compute tool showed, as the table taught in class (one row
// per step, one column per node, each cell the node's label after that step), and the step on a
// transparent layer over the canvas. The program hands it every new view
// (graphpath/page/steps_watch.cpp); it never draws on the program's screen, and it sets no timer
// except while playing. Its texts are Indonesian, like the program's own.
var GraphpathSteps = (function () {
  'use strict';

  // Kinds of view; the same numbers as in graphpath/page/steps_watch.h.
  const StepsNotComputed = 0;
  const StepsChooseNodes = 1;
  const StepsTraced = 2;

  // The label of a node that no known route reaches yet (TraceNoLabel in search_trace.h).
  const TraceNoLabel = 2147483647;

  // The program's own message where the start or the end is missing, and the panel's where no
  // route has been computed for the network as it is.
  const ChooseNodesText = 'Pilih Node Awal dan Akhir dulu dengan menggunakan mouse';
  const NotComputedText = 'Rute belum dihitung.';

  // The overlay, in screen pixels: node circles have a radius of 20, rings lie just outside.
  const NodeRadius = 20;
  const RingRadius = 25;
  const Style = {
    settled: { colour: '#ffffff', width: 2 },
    current: { colour: '#ffdd00', width: 4 },
    tree: { colour: '#ff8c00', width: 2, dash: [6, 4] },
    route: { colour: '#00e060', width: 5 },
  };

  let view = { kind: StepsChooseNodes };
  let step = 0;
  let open = false;
  let tableBuilt = false;
  let playTimer = null;
  let ui = null;

  function element(id) {
    return document.getElementById(id);
  }

  // The trace as it lies in the program's memory; layout gives the byte offsets of its fields.
  function readTrace(heap, trace, layout, centres) {
    const memory = new DataView(heap.buffer);
    const offset = (k) => memory.getInt32(layout + 4 * k, true);
    const [nodeCountAt, startAt, targetAt, stepCountAt, stepsAt, stepSize, settledAt, labelAt,
      predecessorAt, routeCountAt, routeNodesAt] = Array.from({ length: 11 }, (_, k) => offset(k));
    const nodeCount = memory.getUint8(trace + nodeCountAt);
    const steps = [];
    for (let s = 0; s < memory.getUint8(trace + stepCountAt); s += 1) {
      const base = trace + stepsAt + s * stepSize;
      const labels = [null];
      const predecessors = [0];
      for (let n = 1; n <= nodeCount; n += 1) {
        const label = memory.getInt32(base + labelAt + 4 * n, true);
        labels.push(label === TraceNoLabel ? null : label);
        predecessors.push(memory.getUint8(base + predecessorAt + n));
      }
      steps.push({ settled: memory.getUint8(base + settledAt), labels, predecessors });
    }
    const route = [];
    for (let k = 1; k <= memory.getUint8(trace + routeCountAt); k += 1) {
      route.push(memory.getUint8(trace + routeNodesAt + k));
    }
    const positions = [null];
    for (let n = 1; n <= nodeCount; n += 1) {
      const x = memory.getInt32(centres + 8 * n, true);
      const y = memory.getInt32(centres + 8 * n + 4, true);
      positions.push([x, y]);
    }
    return {
      nodeCount,
      start: memory.getUint8(trace + startAt),
      target: memory.getUint8(trace + targetAt),
      steps,
      route,
      positions,
    };
  }

  // A new view from the program: a new trace opens at its last step, where the table is whole.
  function received(heap, kind, trace, layout, centres, found, total, text, textLength) {
    stop();
    if (kind === StepsTraced) {
      const bytes = heap.subarray(text >>> 0, (text >>> 0) + textLength);
      view = {
        kind,
        trace: readTrace(heap, trace >>> 0, layout >>> 0, centres >>> 0),
        found: found !== 0,
        total,
        text: new TextDecoder().decode(bytes),
      };
      step = view.trace.steps.length - 1;
    } else {
      view = { kind };
      step = 0;
    }
    tableBuilt = false;
    note('');
    render();
  }

  const traced = () => view.kind === StepsTraced && view.trace.steps.length > 0;
  const lastStep = () => (traced() ? view.trace.steps.length - 1 : 0);

  // The cell of node n in step s: its label, '-' for none yet.
  function cellText(s, n) {
    const label = view.trace.steps[s].labels[n];
    return label === null ? '-' : String(label);
  }

  // The step in which node n was settled, or Infinity.
  function settledIn(n) {
    const s = view.trace.steps.findIndex((entry) => entry.settled === n);
    return s < 0 ? Infinity : s;
  }

  function resultLines() {
    return view.found ? [['Rute', view.text], ['Jarak', String(view.total)]] : [[view.text]];
  }

  function buildTable() {
    const trace = view.trace;
    const table = ui.table;
    table.replaceChildren();
    const head = table.createTHead().insertRow();
    for (const title of ['Langkah', 'Dipilih']) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = title;
      head.append(th);
    }
    for (let n = 1; n <= trace.nodeCount; n += 1) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = String(n);
      head.append(th);
    }
    const body = table.createTBody();
    const settledStep = [Infinity];
    for (let n = 1; n <= trace.nodeCount; n += 1) {
      settledStep.push(settledIn(n));
    }
    trace.steps.forEach((entry, s) => {
      const row = body.insertRow();
      row.dataset.step = String(s);
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = String(s + 1);
      row.append(th);
      row.insertCell().textContent = String(entry.settled);
      for (let n = 1; n <= trace.nodeCount; n += 1) {
        const cell = row.insertCell();
        cell.textContent = cellText(s, n);
        if (n === entry.settled) {
          cell.className = 'chosen';
        } else if (settledStep[n] < s) {
          cell.className = 'done';
        }
      }
    });
    tableBuilt = true;
  }

  // The second column stays in view just right of the first.
  function placeSecondColumn() {
    const first = ui.table.rows[0] && ui.table.rows[0].cells[0];
    if (first) {
      ui.table.style.setProperty('--second-column', `${first.getBoundingClientRect().width}px`);
    }
  }

  // The table as far as it is shown, and the result under it, as tab-separated lines.
  function tableText() {
    const rows = [...ui.table.rows].filter((row) => !row.hidden);
    const lines = rows.map((row) => [...row.cells].map((cell) => cell.textContent).join('\t'));
    return lines.concat(resultLines().map((cells) => cells.join('\t'))).join('\n') + '\n';
  }

  function showStep() {
    const rows = ui.table.tBodies[0] ? ui.table.tBodies[0].rows : [];
    for (const row of rows) {
      const s = Number(row.dataset.step);
      row.hidden = s > step;
      row.classList.toggle('current', s === step);
    }
    const current = rows[step];
    if (current) {
      const chosen = current.querySelector('td.chosen');
      (chosen || current).scrollIntoView({ block: 'nearest', inline: 'nearest' });
    }
    const settled = view.trace.steps[step].settled;
    ui.position.textContent =
      `Langkah ${step + 1} dari ${view.trace.steps.length}: Node ${settled}` +
      (step === 0 ? ' (Awal)' : ' dipilih');
    // Marked, not disabled: a button that has the focus keeps it at either end.
    for (const button of [ui.first, ui.back]) {
      button.setAttribute('aria-disabled', String(step === 0));
    }
    for (const button of [ui.forward, ui.last]) {
      button.setAttribute('aria-disabled', String(step === lastStep()));
    }
  }

  function render() {
    if (!ui) {
      return;
    }
    ui.overlay.hidden = !open;
    if (open) {
      if (traced()) {
        ui.message.textContent = '';
        ui.message.hidden = true;
        ui.view.hidden = false;
        if (!tableBuilt) {
          buildTable();
          placeSecondColumn();
          ui.result.replaceChildren(
            ...resultLines().map((cells) => {
              const span = document.createElement('span');
              span.textContent = cells.join(': ');
              return span;
            })
          );
        }
        showStep();
      } else {
        ui.view.hidden = true;
        ui.message.hidden = false;
        ui.message.textContent = view.kind === StepsNotComputed ? NotComputedText : ChooseNodesText;
        ui.table.replaceChildren();
        ui.result.replaceChildren();
        tableBuilt = false;
      }
    }
    drawOverlay();
  }

  // A line from centre a to centre b that stops at the node circles, so that the nodes and their
  // numbers stay visible under it.
  function segment(context, a, b) {
    const dx = b[0] - a[0];
    const dy = b[1] - a[1];
    const length = Math.hypot(dx, dy);
    const cut = NodeRadius + 1;
    if (length <= 2 * cut) {
      return;
    }
    const ux = dx / length;
    const uy = dy / length;
    context.moveTo(a[0] + 0.5 + ux * cut, a[1] + 0.5 + uy * cut);
    context.lineTo(b[0] + 0.5 - ux * cut, b[1] + 0.5 - uy * cut);
  }

  function stroke(context, style, draw) {
    context.beginPath();
    draw();
    context.strokeStyle = style.colour;
    context.lineWidth = style.width;
    context.setLineDash(style.dash || []);
    context.stroke();
  }

  // The overlay has one pixel per device pixel of the canvas, from the canvas's placement; it
  // is drawn in screen pixels through the scale, so it lies on the program's picture exactly.
  function drawOverlay() {
    if (!ui || typeof GraphpathWeb === 'undefined') {
      return;
    }
    const placement = GraphpathWeb.placement;
    const overlay = ui.overlay;
    if (overlay.width !== placement.deviceWidth || overlay.height !== placement.deviceHeight) {
      overlay.width = placement.deviceWidth;
      overlay.height = placement.deviceHeight;
    }
    const context = overlay.getContext('2d');
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, overlay.width, overlay.height);
    if (!open || !traced()) {
      return;
    }
    const perScreenPixel = placement.scale * placement.ratio;
    context.setTransform(perScreenPixel, 0, 0, perScreenPixel, 0, 0);
    context.lineCap = 'round';
    const trace = view.trace;
    const entry = trace.steps[step];
    const at = (n) => trace.positions[n];
    const settled = new Set(trace.steps.slice(0, step + 1).map((s) => s.settled));
    // The tree of best known routes: solid to settled nodes, dashed to the others.
    for (const done of [false, true]) {
      const style = done ? Object.assign({}, Style.tree, { dash: [] }) : Style.tree;
      stroke(context, style, () => {
        for (let n = 1; n <= trace.nodeCount; n += 1) {
          const before = entry.predecessors[n];
          if (before !== 0 && before !== n && settled.has(n) === done) {
            segment(context, at(before), at(n));
          }
        }
      });
    }
    if (step === lastStep() && view.found) {
      stroke(context, Style.route, () => {
        for (let k = 1; k < trace.route.length; k += 1) {
          segment(context, at(trace.route[k - 1]), at(trace.route[k]));
        }
      });
    }
    for (const n of settled) {
      const style = n === entry.settled ? Style.current : Style.settled;
      stroke(context, style, () => {
        const [x, y] = at(n);
        context.moveTo(x + 0.5 + RingRadius, y + 0.5);
        context.arc(x + 0.5, y + 0.5, RingRadius, 0, 2 * Math.PI);
      });
    }
  }

  function go(s) {
    if (!traced()) {
      return;
    }
    const next = Math.max(0, Math.min(lastStep(), s));
    if (next !== step) {
      step = next;
      note('');
      render();
    }
  }

  // Playing: one step each time the chosen time has passed, up to the last step; from the last
  // step it starts again at the first.
  function play() {
    if (!traced()) {
      return;
    }
    if (step === lastStep()) {
      go(0);
    }
    ui.play.setAttribute('aria-pressed', 'true');
    ui.play.textContent = 'Jeda';
    schedule();
  }

  function schedule() {
    playTimer = setTimeout(function () {
      playTimer = null;
      go(step + 1);
      if (step < lastStep()) {
        schedule();
      } else {
        stop();
      }
    }, Number(ui.speed.value));
  }

  function stop() {
    if (playTimer !== null) {
      clearTimeout(playTimer);
      playTimer = null;
    }
    if (ui) {
      ui.play.setAttribute('aria-pressed', 'false');
      ui.play.textContent = 'Putar';
    }
  }

  const stepBy = (where) => () => {
    stop();
    go(where());
  };

  function setOpen(value) {
    open = value;
    if (!open) {
      stop();
    }
    ui.root.classList.toggle('open', open);
    ui.panel.hidden = !open;
    ui.toggle.setAttribute('aria-expanded', String(open));
    if (ui.usage) {
      ui.usage.hidden = !open;
    }
    render();
  }

  function note(text) {
    if (ui) {
      ui.note.textContent = text;
    }
  }

  function copyByCommand(text) {
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.append(area);
    area.select();
    let copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (error) {
      copied = false;
    }
    area.remove();
    return copied;
  }

  async function copyTable() {
    const text = tableText();
    let copied = false;
    try {
      await navigator.clipboard.writeText(text);
      copied = true;
    } catch (error) {
      copied = copyByCommand(text);
    }
    note(copied ? 'Tabel disalin.' : 'Tabel tidak dapat disalin.');
  }

  // The canvas as the page shows it, one pixel per device pixel, with the overlay over it.
  function savePicture() {
    const placement = GraphpathWeb.placement;
    const picture = document.createElement('canvas');
    picture.width = placement.deviceWidth;
    picture.height = placement.deviceHeight;
    const context = picture.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(element('screen'), 0, 0, picture.width, picture.height);
    context.drawImage(ui.overlay, 0, 0);
    const link = document.createElement('a');
    link.download = `graphpath-langkah-${step + 1}.png`;
    link.href = picture.toDataURL('image/png');
    link.click();
  }

  // The arrow keys step while the panel is open, unless a control that uses them has the focus
  // (the speed list, the table's scrolling).
  function onKey(event) {
    if (!open || !traced() || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    const target = event.target;
    if (target && target.closest && target.closest('select, input, textarea, #steps-scroll')) {
      return;
    }
    const moves = {
      ArrowLeft: () => step - 1,
      ArrowUp: () => step - 1,
      ArrowRight: () => step + 1,
      ArrowDown: () => step + 1,
      Home: () => 0,
      End: () => lastStep(),
    };
    const move = moves[event.key];
    if (move) {
      event.preventDefault();
      stepBy(move)();
    }
  }

  function setUp() {
    const root = element('steps');
    const screen = element('screen');
    if (!root || !screen || !element('steps-overlay')) {
      return;
    }
    ui = {
      root,
      toggle: element('steps-toggle'),
      panel: element('steps-panel'),
      message: element('steps-message'),
      view: element('steps-view'),
      first: element('steps-first'),
      back: element('steps-back'),
      forward: element('steps-forward'),
      last: element('steps-last'),
      play: element('steps-play'),
      speed: element('steps-speed'),
      position: element('steps-position'),
      table: element('steps-table'),
      result: element('steps-result'),
      copy: element('steps-copy'),
      save: element('steps-save'),
      note: element('steps-note'),
      overlay: element('steps-overlay'),
      usage: element('usage-steps'),
    };
    ui.toggle.addEventListener('click', () => setOpen(!open));
    ui.first.addEventListener('click', stepBy(() => 0));
    ui.back.addEventListener('click', stepBy(() => step - 1));
    ui.forward.addEventListener('click', stepBy(() => step + 1));
    ui.last.addEventListener('click', stepBy(() => lastStep()));
    ui.play.addEventListener('click', () => (playTimer === null ? play() : stop()));
    ui.table.addEventListener('click', (event) => {
      const row = event.target.closest('tbody tr');
      if (row) {
        stepBy(() => Number(row.dataset.step))();
      }
    });
    ui.copy.addEventListener('click', copyTable);
    ui.save.addEventListener('click', savePicture);
    document.addEventListener('keydown', onKey);
    screen.addEventListener('placement', drawOverlay);
    render();
  }

  if (typeof document !== 'undefined') {
    setUp();
  }

  return {
    received,
    tableText: () => (ui && traced() ? tableText() : ''),
    get state() {
      return {
        open,
        kind: view.kind,
        step,
        steps: traced() ? view.trace.steps.length : 0,
        playing: playTimer !== null,
      };
    },
  };
})();
