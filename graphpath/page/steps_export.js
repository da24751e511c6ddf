// What the steps panel gives away: the table as text for a spreadsheet, through the clipboard,
// and the picture of the screen with the step drawn over it, as a PNG file at twice the screen's
// size, sharp, whatever size the page shows it at.
var StepsExport = (function () {
  'use strict';

  // The saved picture: the screen at twice its size.
  const PictureScale = 2;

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

  // Resolves with whether the text reached the clipboard.
  async function copyText(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (error) {
      return copyByCommand(text);
    }
  }

  // The program draws its screen at the picture's size (graphpath/page/canvas_page.cpp), then
  // the overlay is drawn over it at the same size; the file is offered as a download.
  function savePicture(drawOverlay, fileName) {
    const width = GraphpathWeb.screen.width * PictureScale;
    const height = GraphpathWeb.screen.height * PictureScale;
    const at = Module._GraphpathShownScreen(width, height);
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, at, width * height * 4);
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    const context = picture.getContext('2d');
    context.putImageData(new ImageData(pixels.slice(), width, height), 0, 0);
    const layer = document.createElement('canvas');
    layer.width = width;
    layer.height = height;
    drawOverlay(layer.getContext('2d'), PictureScale);
    context.drawImage(layer, 0, 0);
    const link = document.createElement('a');
    link.download = fileName;
    link.href = picture.toDataURL('image/png');
    link.click();
  }

  return { copyText, savePicture };
})();
