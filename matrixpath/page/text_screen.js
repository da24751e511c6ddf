// The program's text screen on the page: a grid of character cells as real text, one row of the
// page for each row of the screen, each cell's character in its colour (the page's style sheet
// holds the sixteen colours, .c0 to .c15) and the cursor where the program has it. The grid takes
// the largest font that lets all of it fit in the space the page gives it, and is text, so it is
// sharp at every device pixel ratio, can be selected and copied, and is read by screen readers;
// the rows that change are also put into a live region, so that they are read out. The rows that
// scroll off the screen's top are kept above it, as a terminal keeps them in its scrollback;
// the space scrolls back to them, and comes back to the screen whenever the screen changes.
var TextScreen = (function () {
  'use strict';

  let columns = 0;
  let rows = 0;
  let box = null; // the screen with the rows scrolled off above it, in one font
  let grid = null;
  let scrollback = null;
  let gap = null; // between the rows above and the screen, so that no part of a row shows above it
  let spoken = null;
  const rowElements = [];
  const shownRows = []; // what each row element shows, as a key of characters, colours, cursor
  let lines = []; // the characters of the rows now shown
  let spokenLines = [];
  let spokenCursorRow = 0;
  // The font's advance and the rows' height per pixel of font size, measured once.
  let advance = 0;
  const RowHeight = 1.2; // in em, as the style sheet sets it
  const ScrollbackRows = 5000; // rows kept above the screen, at most; the oldest go first

  function open(columnCount, rowCount) {
    box = document.getElementById('terminal');
    grid = document.getElementById('screen');
    scrollback = document.getElementById('scrollback');
    gap = document.getElementById('scrollback-gap');
    spoken = document.getElementById('spoken');
    scrollback.textContent = '';
    if (columns !== columnCount || rows !== rowCount) {
      columns = columnCount;
      rows = rowCount;
      grid.textContent = '';
      rowElements.length = 0;
      shownRows.length = 0;
      for (let r = 0; r < rows; r += 1) {
        const row = document.createElement('div');
        row.className = 'row';
        row.textContent = ' '.repeat(columns);
        grid.append(row);
        rowElements.push(row);
        shownRows.push('');
      }
      fit();
    }
    grid.classList.remove('ended');
    spokenLines = [];
    spokenCursorRow = 0;
  }

  // The largest font size at which the whole screen fits its space (sized by the page's layout
  // alone); the rows above it scroll.
  function fit() {
    if (!box || columns === 0) {
      return;
    }
    if (advance === 0) {
      const probe = document.createElement('span');
      probe.style.fontSize = '100px';
      probe.style.whiteSpace = 'pre';
      probe.textContent = 'M'.repeat(20);
      box.append(probe);
      advance = probe.getBoundingClientRect().width / 2000 || 0.6;
      probe.remove();
    }
    const space = box.parentElement;
    const style = getComputedStyle(space);
    const width =
      space.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const height =
      space.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    // The box's own padding, in em, grows with the font too.
    const own = getComputedStyle(box);
    const em = parseFloat(own.fontSize);
    const padWidth = (parseFloat(own.paddingLeft) + parseFloat(own.paddingRight)) / em;
    const padHeight = (parseFloat(own.paddingTop) + parseFloat(own.paddingBottom)) / em;
    // A little below the exact fit, so that rounding never wraps or clips the last column.
    const size =
      Math.min(width / (columns * advance + padWidth), height / (rows * RowHeight + padHeight)) *
      0.995;
    box.style.fontSize = Math.max(1, Math.floor(size * 100) / 100) + 'px';
    toTheScreen();
  }

  // The space shows the screen itself (its rows above scrolled out of view). Scrolled to its
  // end, the space shows its padding at the bottom and, above the screen, what its height leaves:
  // the gap above the screen fills that, so that no part of the last row above shows.
  // With nothing above the screen there is nothing to scroll, and nothing is measured.
  function toTheScreen() {
    if (scrollback.childElementCount === 0) {
      gap.style.height = '0px';
      return;
    }
    const space = box.parentElement;
    const own = getComputedStyle(box);
    const screen =
      grid.getBoundingClientRect().height +
      parseFloat(own.paddingTop) +
      parseFloat(own.paddingBottom);
    const below = parseFloat(getComputedStyle(space).paddingBottom);
    gap.style.height = Math.max(0, space.clientHeight - below - screen) + 'px';
    space.scrollTop = space.scrollHeight;
  }

  // One row: runs of characters of one colour as spans; blanks, whose colour cannot be seen,
  // join the run they stand in; the cursor's cell is a span of its own.
  function drawRow(element, text, colours, cursorColumn) {
    const parts = [];
    let runColour = -1; // -1: blanks only so far
    let runText = '';
    const flush = () => {
      if (runText !== '') {
        if (runColour < 0) {
          parts.push(document.createTextNode(runText));
        } else {
          const span = document.createElement('span');
          span.className = 'c' + runColour;
          span.textContent = runText;
          parts.push(span);
        }
      }
      runText = '';
      runColour = -1;
    };
    for (let c = 0; c < columns; c += 1) {
      const ch = text[c] || ' ';
      if (c + 1 === cursorColumn) {
        flush();
        const span = document.createElement('span');
        span.className = 'c' + colours[c] + ' cursor';
        span.textContent = ch;
        parts.push(span);
        continue;
      }
      if (ch !== ' ' && colours[c] !== runColour) {
        flush();
        runColour = colours[c];
      }
      runText += ch;
    }
    flush();
    element.replaceChildren(...parts);
  }

  // The screen as the program has it: `text` holds the rows, each ended by a line feed;
  // `colours` a colour for every cell, row by row; the cursor at (column, row), from 1.
  function show(text, colours, cursorColumn, cursorRow) {
    lines = text.split('\n').slice(0, rows);
    for (let r = 0; r < rows; r += 1) {
      const rowColours = colours.subarray(r * columns, (r + 1) * columns);
      const cursorHere = r + 1 === cursorRow ? cursorColumn : 0;
      const key = lines[r] + String.fromCharCode(...rowColours) + cursorHere;
      if (key !== shownRows[r]) {
        drawRow(rowElements[r], lines[r], rowColours, cursorHere);
        shownRows[r] = key;
      }
    }
    announce(cursorRow);
    toTheScreen();
  }

  // Rows that scrolled off the screen's top, oldest first, in the form show() takes.
  function scrolled(text, colours) {
    const rowsGiven = text.split('\n').slice(0, colours.length / columns);
    rowsGiven.forEach((line, r) => {
      const row = document.createElement('div');
      row.className = 'row';
      drawRow(row, line, colours.subarray(r * columns, (r + 1) * columns), 0);
      scrollback.append(row);
    });
    while (scrollback.childElementCount > ScrollbackRows) {
      scrollback.firstElementChild.remove();
    }
  }

  const trimmed = (line) => line.replace(/ +$/, '');

  // The rows that changed go to the live region, read out by screen readers; the echo of a key
  // typed on the cursor's row does not, as screen readers say the keys themselves.
  function announce(cursorRow) {
    const now = lines.map(trimmed);
    const changed = [];
    for (let r = 0; r < now.length; r += 1) {
      if (now[r] !== spokenLines[r]) {
        changed.push(r);
      }
    }
    const echo =
      changed.length === 1 && changed[0] === cursorRow - 1 && spokenCursorRow === cursorRow;
    spokenLines = now;
    spokenCursorRow = cursorRow;
    const said = changed.map((r) => now[r]).filter((line) => line !== '');
    if (!echo && said.length > 0 && spoken) {
      spoken.textContent = said.join('\n');
    }
  }

  // The program has ended: the screen stays as it was, without its cursor.
  function ended() {
    if (grid) {
      grid.classList.add('ended');
    }
  }

  // The screen as plain text: every row without its trailing blanks, each ended by a line feed,
  // and no empty rows after the last that holds something.
  function text() {
    const all = lines.map(trimmed);
    while (all.length > 0 && all[all.length - 1] === '') {
      all.pop();
    }
    return all.map((line) => line + '\n').join('');
  }

  // Whether the page has text selected (Ctrl-C then copies it, as in a terminal window).
  function hasSelection() {
    const selection = window.getSelection();
    return selection !== null && !selection.isCollapsed && selection.toString() !== '';
  }

  // A selection copied from the grid loses the blanks at the ends of its rows.
  function onCopy(event) {
    const selection = window.getSelection();
    if (!grid || !selection || selection.rangeCount === 0) {
      return;
    }
    if (!box.contains(selection.getRangeAt(0).commonAncestorContainer)) {
      return;
    }
    event.clipboardData.setData(
      'text/plain',
      selection
        .toString()
        .split('\n')
        .map(trimmed)
        .join('\n')
    );
    event.preventDefault();
  }

  return { open, fit, show, scrolled, ended, text, hasSelection, onCopy };
})();
