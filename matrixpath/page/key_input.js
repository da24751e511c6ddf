// Keys for the program, from everything on the page that types: the keyboard, the keypad under
// the screen (for touch screens), the phone's own keyboard (a text field that the page focuses
// on request) and pasted text. Each becomes the bytes a terminal sends for it, which the program
// reads through its own key decoder, so that the page reads what the terminal edition reads:
// characters as UTF-8, Enter as CR, Backspace as DEL, pasted text as typed. Ctrl-C (or
// Ctrl-Break) interrupts the program, except while text is selected, when Ctrl-C copies it.
var KeyInput = (function () {
  'use strict';

  const EnterByte = 13;
  const BackspaceByte = 127;
  const encoder = new TextEncoder();

  let send = null; // takes the bytes typed
  let interrupt = null; // notes Ctrl-C

  // Controls that use the keys they get themselves: a button takes Enter and the space bar, a
  // field or a list every key.
  function keyBelongsTo(target, key) {
    if (!(target instanceof Element) || target.id === 'typing') {
      return false;
    }
    if (target.closest('input, textarea, select, [contenteditable="true"]')) {
      return true;
    }
    return (key === 'Enter' || key === ' ') && target.closest('button, a[href], summary') !== null;
  }

  // The bytes for one key press, or null for a key the program does not read.
  function bytesFor(event) {
    if (event.key === 'Enter') {
      return [EnterByte];
    }
    if (event.key === 'Backspace') {
      return [BackspaceByte];
    }
    // A single character (one code point): what the key types, whatever Shift or AltGr did.
    if ([...event.key].length === 1) {
      return Array.from(encoder.encode(event.key));
    }
    return null;
  }

  function onKeyDown(event) {
    if (event.isComposing || keyBelongsTo(event.target, event.key)) {
      return;
    }
    // Ctrl with Alt is AltGr on some systems, which types characters.
    const control = (event.ctrlKey && !event.altKey) || event.metaKey;
    if (
      (event.ctrlKey && !event.altKey && (event.key === 'c' || event.key === 'C')) ||
      event.key === 'Cancel' ||
      (event.ctrlKey && event.key === 'Pause')
    ) {
      if (event.key.toLowerCase() === 'c' && TextScreen.hasSelection()) {
        return; // the browser copies the selection
      }
      event.preventDefault();
      interrupt();
      return;
    }
    if (control) {
      return; // the browser's own shortcuts (paste comes as a paste event)
    }
    const bytes = bytesFor(event);
    if (bytes) {
      event.preventDefault();
      send(bytes);
    }
  }

  // Pasted text counts as typed, line ends included.
  function onPaste(event) {
    if (keyBelongsTo(event.target, '')) {
      return;
    }
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    event.preventDefault();
    if (text !== '') {
      send(Array.from(encoder.encode(text)));
    }
  }

  // The phone's own keyboard types into the text field without key events that name the key
  // (or with none at all): what it would insert or delete is taken instead, and the field stays
  // empty.
  function onBeforeInput(event) {
    const type = event.inputType;
    if (type === 'insertLineBreak' || type === 'insertParagraph') {
      send([EnterByte]);
    } else if (type === 'deleteContentBackward') {
      send([BackspaceByte]);
    } else if (type.startsWith('insert') && event.data && type !== 'insertCompositionText') {
      send(Array.from(encoder.encode(event.data)));
    } else {
      return; // a composition goes on in the field and is taken when it ends
    }
    event.preventDefault();
  }

  function onCompositionEnd(event) {
    if (event.data) {
      send(Array.from(encoder.encode(event.data)));
    }
    event.target.value = '';
  }

  function onFieldInput(event) {
    if (!event.isComposing) {
      event.target.value = '';
    }
  }

  // The keypad: each key types its text (data-type) or is Enter or Backspace (data-key).
  function attachKeypad(keypad) {
    for (const button of keypad.querySelectorAll('button')) {
      button.addEventListener(
        'click',
        PageGuard.listener('keypad', () => {
          if (button.dataset.key === 'Enter') {
            send([EnterByte]);
          } else if (button.dataset.key === 'Backspace') {
            send([BackspaceByte]);
          } else if (button.dataset.type) {
            send(Array.from(encoder.encode(button.dataset.type)));
          }
        })
      );
    }
  }

  // send(bytes) takes typed bytes, interrupt() notes Ctrl-C; every listener runs through
  // PageGuard, which reports an exception of its own instead of passing it on.
  function attach(options) {
    send = options.send;
    interrupt = options.interrupt;
    const guard = PageGuard.listener;
    document.addEventListener('keydown', guard('keyboard', onKeyDown));
    document.addEventListener('paste', guard('paste', onPaste));
    document.addEventListener('copy', guard('copy', TextScreen.onCopy));
    const field = document.getElementById('typing');
    if (field) {
      field.addEventListener('beforeinput', guard('keyboard', onBeforeInput));
      field.addEventListener('compositionend', guard('keyboard', onCompositionEnd));
      field.addEventListener('input', guard('keyboard', onFieldInput));
    }
    const keypad = document.getElementById('keypad');
    if (keypad) {
      attachKeypad(keypad);
    }
    // A button pressed with the mouse or a finger leaves the keyboard's focus where it was, so
    // that Enter typed next goes to the program and does not press that button again (a button
    // reached with Tab still takes Enter and the space bar).
    for (const button of document.querySelectorAll('#controls button')) {
      button.addEventListener('mousedown', (event) => event.preventDefault());
    }
  }

  return { attach };
})();
