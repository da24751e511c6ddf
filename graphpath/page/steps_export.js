// The picture the steps panel gives away: the screen with the step drawn over it, as a PNG file
// at twice the screen's size, sharp, whatever size the page shows it at (offered through
// PageExport, which also copies the table).
var StepsExport = (function () {
  'use strict';

  // The saved picture: the screen at twice its size.
  const PictureScale = 2;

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
    PageExport.offer(fileName, picture.toDataURL('image/png'));
  }

  return { savePicture };
})();
