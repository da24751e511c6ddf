// Where the program's screen goes on the page, worked out from the window alone (never from what
// lies around the canvas, so that opening the steps panel never moves or shrinks it):
// - the layout: "wide" puts the canvas at the left at the full height with a column beside it
//   for everything else, "tall" puts the canvas at the top at the full width with the rest
//   below. Wide unless the column would cost the canvas more than 15 % of its width: with the
//   canvas as high as the window, what lies below it would be out of view;
// - the canvas: the largest size of the screen's shape that fits, in whole device pixels. A
//   whole multiple of the screen is enlarged by the browser, every screen pixel a square of
//   device pixels; any other size holds one picture pixel per device pixel, and the program
//   draws the screen into it area-averaged, enlarging or shrinking, so that thin lines and text
//   stay visible. In the wide layout a whole multiple within an eighth below the fitted size is
//   taken instead, for its sharpness, and the column beside it gets the room: on a 1920 x 1080
//   projector the screen at twice its size, with room for the steps panel's table of eleven
//   nodes. Below the canvas nothing would gain the room, so there the largest size is kept.
var CanvasFit = (function () {
  'use strict';

  // CSS pixels: the room kept around the canvas, and the narrowest column beside it.
  const Margin = 8;
  const SideColumn = 336;
  // In the wide layout, a whole multiple this close below the fitted width is taken instead.
  const SharpSlack = 1 / 8;
  // The share of the canvas's width the column beside it may cost.
  const WideKeeps = 0.85;

  // viewport: the window's width and height in CSS pixels; ratio: device pixels per CSS pixel;
  // screen: the program's screen size in its own pixels.
  function fit(viewport, ratio, screen) {
    const aspect = screen.width / screen.height;
    const height = viewport.height - 2 * Margin;
    const tall = Math.min(viewport.width - 2 * Margin, height * aspect);
    const wide = Math.min(viewport.width - 2 * Margin - SideColumn, height * aspect);
    const layout = wide >= WideKeeps * tall ? 'wide' : 'tall';
    const cssWidth = Math.max(1, layout === 'wide' ? wide : tall);
    // The largest picture of the screen's shape in whole device pixels.
    const unit = divisor(screen.width, screen.height);
    const steps = Math.max(1, Math.floor((cssWidth * ratio) / (screen.width / unit)));
    let deviceWidth = (steps * screen.width) / unit;
    let deviceHeight = (steps * screen.height) / unit;
    const whole = Math.floor(deviceWidth / screen.width);
    const slack = layout === 'wide' ? SharpSlack : 0;
    const sharp = whole >= 1 && whole * screen.width >= deviceWidth * (1 - slack);
    if (sharp) {
      deviceWidth = whole * screen.width;
      deviceHeight = whole * screen.height;
    }
    return {
      layout,
      sharp,
      ratio,
      deviceWidth,
      deviceHeight,
      // CSS pixels of the canvas on the page, and per screen pixel.
      width: deviceWidth / ratio,
      height: deviceHeight / ratio,
      scale: deviceWidth / ratio / screen.width,
      // The canvas's own pixels, which the program fills.
      pictureWidth: sharp ? screen.width : deviceWidth,
      pictureHeight: sharp ? screen.height : deviceHeight,
      margin: Margin,
    };
  }

  // The greatest common divisor: 160 for 640 x 480, so sizes go in steps of 4 x 3.
  function divisor(a, b) {
    return b === 0 ? a : divisor(b, a % b);
  }

  return { fit };
})();
