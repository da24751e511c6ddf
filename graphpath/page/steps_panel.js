// The steps panel of the web edition: the search behind the route the program's route display
// shows, as a table (StepsTable) with its controls, and the step on a layer over the canvas
// (StepsOverlay); playing (StepsPlayback), copying (PageExport) and saving (StepsExport). The
// program hands it every new view as it changes what its route display shows
// (graphpath/page/steps_view.cpp): a trace, or a message saying why there is none. It never
// draws on the program's screen, and sets no timer except while playing. Its texts are
// Indonesian, like the program's own.
var GraphpathSteps = (function () {
  'use strict';

  let view = null; // the latest view: { message } or a trace
  let step = 0;
  let open = false;
  let tableBuilt = false;
  let ui = null;

  function element(id) {
    return document.getElementById(id);
  }

  const traced = () => view !== null && Array.isArray(view.steps) && view.steps.length > 0;
  const lastStep = () => (traced() ? view.steps.length - 1 : 0);

  // A new view from the program: a new trace opens at its last step, where the table is whole.
  // The same search with the network's numbers anew (a node placed since) stays at its step.
  function received(json, sameSearch) {
    const next = JSON.parse(json);
    if (sameSearch && traced()) {
      view = next;
      drawOverlay();
      return;
    }
    StepsPlayback.stop();
    view = next;
    step = lastStep();
    tableBuilt = false;
    note('');
    render();
  }

  function resultLines() {
    return view.found ? [['Rute', view.text], ['Jarak', String(view.total)]] : [[view.text]];
  }

  function showPosition() {
    const settled = view.steps[step].settled;
    ui.position.textContent =
      `Langkah ${step + 1} dari ${view.steps.length}: Node ${settled}` +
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
    showPlaying();
    if (open) {
      if (traced()) {
        ui.message.textContent = '';
        ui.message.hidden = true;
        ui.view.hidden = false;
        if (!tableBuilt) {
          StepsTable.build(ui.table, view);
          ui.result.replaceChildren(
            ...resultLines().map((cells) => {
              const span = document.createElement('span');
              span.textContent = cells.join(': ');
              return span;
            })
          );
          tableBuilt = true;
        }
        // The step line first: the table's box takes the room left, and then its row is
        // brought into view.
        showPosition();
        StepsTable.show(ui.table, step);
      } else {
        ui.view.hidden = true;
        ui.message.hidden = false;
        ui.message.textContent = view ? view.message : '';
        ui.table.replaceChildren();
        ui.result.replaceChildren();
        tableBuilt = false;
      }
    }
    drawOverlay();
  }

  // The overlay has one pixel per device pixel of the canvas, from the canvas's placement.
  function drawOverlay() {
    const placement = GraphpathWeb.placement;
    if (!ui || !placement) {
      return;
    }
    const overlay = ui.overlay;
    if (overlay.width !== placement.deviceWidth || overlay.height !== placement.deviceHeight) {
      overlay.width = placement.deviceWidth;
      overlay.height = placement.deviceHeight;
    }
    const perScreenPixel = placement.deviceWidth / GraphpathWeb.screen.width;
    drawStep(overlay.getContext('2d'), open ? perScreenPixel : null);
  }

  // The step into any canvas, at the given pixels per screen pixel (null: cleared).
  function drawStep(context, perScreenPixel) {
    const shown = perScreenPixel !== null && traced();
    StepsOverlay.draw(
      context,
      perScreenPixel || 1,
      shown ? view : null,
      step,
      shown && step === lastStep() && view.found
    );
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

  // From the last step playing starts again at the first.
  function play() {
    if (!traced()) {
      return;
    }
    if (step === lastStep()) {
      go(0);
    }
    StepsPlayback.start(
      Number(ui.speed.value),
      () => {
        go(step + 1);
        return step < lastStep();
      },
      showPlaying
    );
    showPlaying();
  }

  function stop() {
    StepsPlayback.stop();
    showPlaying();
  }

  function showPlaying() {
    if (ui) {
      const playing = StepsPlayback.playing;
      ui.play.setAttribute('aria-pressed', String(playing));
      ui.play.textContent = playing ? 'Jeda' : 'Putar';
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
    // Below the canvas the page scrolls to the panel; beside it, it is in view already.
    if (open && document.documentElement.dataset.layout === 'tall') {
      ui.root.scrollIntoView({ block: 'nearest' });
    }
  }

  // The panel works only while the program runs.
  function setRunning(running) {
    if (!ui) {
      return;
    }
    ui.toggle.disabled = !running;
    if (!running && open) {
      setOpen(false);
    }
  }

  function note(text) {
    if (ui) {
      ui.note.textContent = text;
    }
  }

  async function copyTable() {
    if (!traced()) {
      return;
    }
    const copied = await PageExport.copyText(StepsTable.text(ui.table, resultLines()));
    note(copied ? 'Tabel disalin.' : 'Tabel tidak dapat disalin.');
  }

  function savePicture() {
    if (traced() && GraphpathWeb.running) {
      StepsExport.savePicture((context, scale) => drawStep(context, scale),
        `graphpath-langkah-${step + 1}.png`);
    }
  }

  // The arrow keys step while the panel is open, unless a control that uses them has the focus
  // (the speed list, the table's scrolling); Escape closes the panel.
  function onKey(event) {
    if (!open || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    if (event.key === 'Escape') {
      event.preventDefault();
      setOpen(false);
      ui.toggle.focus();
      return;
    }
    const target = event.target;
    if (!traced() || (target && target.closest && target.closest('select, #steps-scroll'))) {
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
    const on = (target, type, handle) =>
      target.addEventListener(type, PageGuard.listener('steps', handle));
    on(ui.toggle, 'click', () => setOpen(!open));
    on(ui.first, 'click', stepBy(() => 0));
    on(ui.back, 'click', stepBy(() => step - 1));
    on(ui.forward, 'click', stepBy(() => step + 1));
    on(ui.last, 'click', stepBy(() => lastStep()));
    on(ui.play, 'click', () => (StepsPlayback.playing ? stop() : play()));
    on(ui.table, 'click', (event) => {
      const row = event.target.closest('tbody tr');
      if (row) {
        stepBy(() => Number(row.dataset.step))();
      }
    });
    on(ui.copy, 'click', copyTable);
    on(ui.save, 'click', savePicture);
    on(document, 'keydown', onKey);
    on(screen, 'placement', drawOverlay);
    GraphpathWeb.onRunning(setRunning);
    setRunning(GraphpathWeb.running);
    render();
  }

  if (typeof document !== 'undefined') {
    PageGuard.run('steps', setUp);
  }

  return {
    received,
    tableText: () => (ui && traced() ? StepsTable.text(ui.table, resultLines()) : ''),
    get state() {
      return {
        open,
        traced: traced(),
        // The route's text or the program's answer under the table; the message without one.
        text: view === null ? '' : traced() ? view.text : view.message,
        step,
        steps: traced() ? view.steps.length : 0,
        playing: StepsPlayback.playing,
      };
    },
  };
})();
