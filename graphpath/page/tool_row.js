// The row of tool buttons for fingers (shown on touch screens): one button per palette icon,
// showing the icon's picture as the program's screen shows it, so the current tool is marked
// as the program marks it. A press on a button is a click on the program's own icon. The
// program tells where its icons are (describe), hands their pixels whenever the palette changes
// (pictures) and names the current tool (current); graphpath/page/tool_row.cpp.
var GraphpathTools = (function () {
  'use strict';

  // The tools' names, for those who cannot see the pictures, in the palette's order.
  const Names = ['Node', 'Sambung', 'Awal', 'Akhir', 'Hitung', 'Hapus', 'Tentang'];
  // The pictures are enlarged by whole numbers of device pixels, to at most this many CSS
  // pixels across, inside buttons of at least 44 x 44.
  const PictureWidth = 40;

  let icons = []; // [left, top, width, height] of each icon on the screen
  let row = null;
  let buttons = [];

  function element(id) {
    return document.getElementById(id);
  }

  function describe(json) {
    icons = JSON.parse(json).icons;
    row = element('tools');
    if (!row) {
      return;
    }
    row.replaceChildren();
    buttons = icons.map((icon, k) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'tool';
      button.disabled = !GraphpathWeb.running;
      button.setAttribute('aria-pressed', 'false');
      button.setAttribute('aria-label', Names[k] || 'Alat ' + (k + 1));
      const picture = document.createElement('canvas');
      picture.width = icon[2];
      picture.height = icon[3];
      picture.setAttribute('aria-hidden', 'true');
      button.append(picture);
      // On the press, as the program's own palette acts, so that the browser's handling of
      // taps (a tap right after a swipe may give no click) never swallows one; the keyboard's
      // Enter and Space come as a click with no pointer.
      button.addEventListener(
        'pointerdown',
        PageGuard.listener('tools', (event) => {
          if (event.button === 0 && !button.disabled) {
            press(k);
          }
        })
      );
      button.addEventListener(
        'click',
        PageGuard.listener('tools', (event) => {
          if (event.detail === 0) {
            press(k);
          }
        })
      );
      row.append(button);
      return button;
    });
    sizePictures();
    window.addEventListener('resize', PageGuard.listener('tools', sizePictures));
  }

  // The icon's own pixels, enlarged by a whole number of device pixels.
  function sizePictures() {
    const ratio = window.devicePixelRatio || 1;
    for (let k = 0; k < buttons.length; k += 1) {
      const [, , width, height] = icons[k];
      const times = Math.max(1, Math.floor((PictureWidth * ratio) / width));
      const picture = buttons[k].firstChild;
      picture.style.width = (times * width) / ratio + 'px';
      picture.style.height = (times * height) / ratio + 'px';
    }
  }

  function pictures(rgba, left, top, width, height) {
    const image = new ImageData(new Uint8ClampedArray(rgba), width, height);
    const source = document.createElement('canvas');
    source.width = width;
    source.height = height;
    source.getContext('2d').putImageData(image, 0, 0);
    for (let k = 0; k < buttons.length; k += 1) {
      const [x, y, w, h] = icons[k];
      const context = buttons[k].firstChild.getContext('2d');
      context.clearRect(0, 0, w, h);
      context.drawImage(source, x - left, y - top, w, h, 0, 0, w, h);
    }
  }

  function current(tool) {
    buttons.forEach((button, k) => button.setAttribute('aria-pressed', String(k + 1 === tool)));
  }

  function press(k) {
    const [x, y, width, height] = icons[k];
    GraphpathWeb.clickScreen(x + Math.floor(width / 2), y + Math.floor(height / 2));
  }

  GraphpathWeb.onRunning((running) => {
    for (const button of buttons) {
      button.disabled = !running;
    }
  });

  return { describe, pictures, current };
})();
