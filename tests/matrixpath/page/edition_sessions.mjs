// The sessions both editions play, read from tests/matrixpath/edition_sessions.txt (its form is
// described at its top; the terminal's side reads it in edition_sessions.h).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const Columns = 80;
export const Rows = 25;
// The keys "press" names.
export const KeyNames = ['Enter', 'Backspace', 'Ctrl-C', 'Left', 'F1', 'Escape'];

const file = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'edition_sessions.txt');

const withoutTrailingBlanks = (text) => text.replace(/ +$/, '');

// The colour map where the file gives none: every character in colour 7.
export function defaultColours(text) {
  return text.replace(/[^ ]/g, '7').replace(/ /g, '.').replace(/\.+$/, '');
}

function newScreen(cursor) {
  return {
    text: Array(Rows).fill(''),
    pattern: Array(Rows).fill(false),
    colours: Array(Rows).fill(''),
    cursor, // [column, row], or null
  };
}

// [{ name, steps: [{ keys: [{ text } | { key: one of KeyNames }], endsWith,
// shows, line }] }]
export function readSessions() {
  const sessions = [];
  let step = null;
  let screen = null;
  let rowsGiven = 0;
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const fail = (number, why) => {
    throw new Error(`${file}:${number}: ${why}`);
  };
  const close = () => {
    if (step && (step.keys.length > 0 || step.endsWith !== null || step.shows)) {
      sessions[sessions.length - 1].steps.push(step);
    }
    step = { keys: [], endsWith: null, shows: null, line: 0 };
    screen = null;
  };
  close();
  lines.forEach((line, index) => {
    const number = index + 1;
    const mark = line[0];
    if (mark === '|' || mark === '~' || mark === ':') {
      if (!screen) {
        fail(number, 'a screen row outside a screen');
      }
      const rest = line.slice(1);
      if (mark === ':') {
        screen.colours[rowsGiven - 1] = rest;
        return;
      }
      if (rowsGiven === Rows) {
        fail(number, 'more than 25 rows');
      }
      screen.text[rowsGiven] = withoutTrailingBlanks(rest);
      screen.pattern[rowsGiven] = mark === '~';
      screen.colours[rowsGiven] = defaultColours(rest);
      rowsGiven += 1;
      return;
    }
    if (line === '' || mark === '#') {
      return;
    }
    const word = line.split(' ', 1)[0];
    const argument = line.slice(word.length + 1);
    const startsKeys = () => {
      if (step.shows || step.endsWith !== null) {
        close();
      }
      step.line = step.line || number;
    };
    if (word === 'session') {
      close();
      sessions.push({ name: argument, steps: [] });
    } else if (word === 'end') {
      close();
    } else if (word === 'type' || word === 'line') {
      startsKeys();
      if (argument !== '') {
        step.keys.push({ text: argument });
      }
      if (word === 'line') {
        step.keys.push({ key: 'Enter' });
      }
    } else if (word === 'press') {
      startsKeys();
      if (!KeyNames.includes(argument)) {
        fail(number, 'no key named ' + argument);
      }
      step.keys.push({ key: argument });
    } else if (word === 'ended') {
      step.endsWith = Number(argument);
    } else if (word === 'screen') {
      if (step.shows) {
        close();
      }
      step.line = step.line || number;
      const position = argument.split(' ').map(Number);
      const cursor = position.length === 2 && position.every(Number.isInteger) ? position : null;
      if (!cursor && step.endsWith === null) {
        fail(number, 'a screen of a program that waits gives its cursor');
      }
      screen = newScreen(cursor);
      step.shows = screen;
      rowsGiven = 0;
    } else {
      fail(number, 'unknown line: ' + line);
    }
  });
  close();
  return sessions;
}

export function rowMatches(expected, row, shown) {
  const want = expected.text[row];
  const got = withoutTrailingBlanks(shown);
  if (!expected.pattern[row]) {
    return got === want;
  }
  return got.length === want.length && [...want].every((ch, k) => ch === '?' || ch === got[k]);
}
