// The steps panel's table, as taught in class: one row per step (Langkah), the node the step
// settles (Dipilih, boxed in its column), and one column per node holding its label after the
// step, "-" while no known route reaches it, grey once the node was settled in an earlier step.
// The trace is the view the program hands the steps panel (graphpath/page/steps_view.cpp).
var StepsTable = (function () {
  'use strict';

  // The label of node n (1..nodeCount) after step s, as the table shows it.
  function cellText(trace, s, n) {
    const label = trace.steps[s].labels[n - 1];
    return label === null ? '-' : String(label);
  }

  function headerCell(text) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = text;
    return th;
  }

  let columnWatch = null;

  // The second column stays in view just right of the first, whatever its width becomes (the
  // font changes with the window).
  function keepSecondColumn(table) {
    if (columnWatch) {
      columnWatch.disconnect();
      columnWatch = null;
    }
    const first = table.rows[0] && table.rows[0].cells[0];
    if (!first) {
      return;
    }
    const place = () =>
      table.style.setProperty('--second-column', `${first.getBoundingClientRect().width}px`);
    place();
    if (typeof ResizeObserver === 'function') {
      columnWatch = new ResizeObserver(PageGuard.listener('steps', place));
      columnWatch.observe(first, { box: 'border-box' });
    }
  }

  function build(table, trace) {
    table.replaceChildren();
    const head = table.createTHead().insertRow();
    head.append(headerCell('Langkah'), headerCell('Dipilih'));
    for (let n = 1; n <= trace.nodeCount; n += 1) {
      head.append(headerCell(String(n)));
    }
    // The step in which each node was settled, Infinity for never.
    const settledIn = [Infinity];
    for (let n = 1; n <= trace.nodeCount; n += 1) {
      const s = trace.steps.findIndex((entry) => entry.settled === n);
      settledIn.push(s < 0 ? Infinity : s);
    }
    const body = table.createTBody();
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
        cell.textContent = cellText(trace, s, n);
        if (n === entry.settled) {
          cell.className = 'chosen';
        } else if (settledIn[n] < s) {
          cell.className = 'done';
        }
      }
    });
    keepSecondColumn(table);
  }

  // Shows the rows up to step, marks that one, and brings its chosen cell into view.
  function show(table, step) {
    const rows = table.tBodies[0] ? table.tBodies[0].rows : [];
    for (const row of rows) {
      const s = Number(row.dataset.step);
      row.hidden = s > step;
      row.classList.toggle('current', s === step);
    }
    const current = rows[step];
    if (current) {
      const chosen = current.querySelector('td.chosen');
      reveal(table, chosen || current.cells[0], chosen !== null);
    }
  }

  // Scrolls the table's own box (never the page) so that the cell is in view beside the header
  // row and the two first columns, which stay in view.
  function reveal(table, cell, sideways) {
    const box = table.parentElement;
    const area = box.getBoundingClientRect();
    const at = cell.getBoundingClientRect();
    const head = table.tHead ? table.tHead.getBoundingClientRect().height : 0;
    const firstRow = table.rows[0];
    const kept = firstRow && firstRow.cells[1] ? firstRow.cells[1].getBoundingClientRect().right -
      firstRow.cells[0].getBoundingClientRect().left : 0;
    box.scrollTop += scrollInto(at.top, at.bottom, area.top + head, area.top + box.clientHeight);
    if (sideways) {
      const right = area.left + box.clientWidth;
      box.scrollLeft += scrollInto(at.left, at.right, area.left + kept, right);
    }
  }

  // How far to scroll so that the span from near to far comes into the view from low to high:
  // its near edge first where it does not fit.
  function scrollInto(near, far, low, high) {
    if (near < low) {
      return near - low;
    }
    return far > high ? Math.min(far - high, near - low) : 0;
  }

  // The rows shown, then the result lines, as tab-separated text for a spreadsheet.
  function text(table, resultLines) {
    const rows = [...table.rows].filter((row) => !row.hidden);
    const lines = rows.map((row) => [...row.cells].map((cell) => cell.textContent).join('\t'));
    return lines.concat(resultLines.map((cells) => cells.join('\t'))).join('\n') + '\n';
  }

  return { build, show, text };
})();
