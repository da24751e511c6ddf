// The steps panel's layer over the canvas: the nodes settled so far ringed in white, the one
// settled in this step in yellow, the tree of best known routes in orange (dashed to nodes not
// settled yet), and at the last step the route in thick green. It never covers a number: the
// places where the program wrote node numbers and connection lengths (the view's "labels") are
// kept clear, so the program's own pixels show there. The program's picture is never touched.
var StepsOverlay = (function () {
  'use strict';

  // Rings lie this many screen pixels outside a node's circle.
  const RingGap = 5;
  // A label is kept clear with this many screen pixels around it.
  const LabelRoom = 1;
  const Style = {
    settled: { colour: '#ffffff', width: 2 },
    current: { colour: '#ffdd00', width: 4 },
    tree: { colour: '#ff8c00', width: 2, dash: [6, 4] },
    route: { colour: '#00e060', width: 5 },
  };

  // A line from centre a to centre b that stops at the node circles, so that the nodes stay
  // visible under it.
  function segment(context, a, b, radius) {
    const dx = b[0] - a[0];
    const dy = b[1] - a[1];
    const length = Math.hypot(dx, dy);
    const cut = radius + 1;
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

  // Draws step `step` of the trace into a context whose canvas has `perScreenPixel` of its
  // pixels per screen pixel, from its top-left corner; the canvas is cleared first. With
  // showRoute, the route is drawn too.
  function draw(context, perScreenPixel, trace, step, showRoute) {
    const { width, height } = context.canvas;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, width, height);
    if (!trace) {
      return;
    }
    context.setTransform(perScreenPixel, 0, 0, perScreenPixel, 0, 0);
    context.lineCap = 'round';
    const radius = trace.nodeRadius;
    const entry = trace.steps[step];
    const at = (n) => trace.centres[n - 1];
    const settled = new Set(trace.steps.slice(0, step + 1).map((s) => s.settled));
    for (const done of [false, true]) {
      const style = done ? Object.assign({}, Style.tree, { dash: [] }) : Style.tree;
      stroke(context, style, () => {
        for (let n = 1; n <= trace.nodeCount; n += 1) {
          const before = entry.predecessors[n - 1];
          if (before !== 0 && before !== n && settled.has(n) === done) {
            segment(context, at(before), at(n), radius);
          }
        }
      });
    }
    if (showRoute) {
      stroke(context, Style.route, () => {
        for (let k = 1; k < trace.route.length; k += 1) {
          segment(context, at(trace.route[k - 1]), at(trace.route[k]), radius);
        }
      });
    }
    for (const n of settled) {
      const style = n === entry.settled ? Style.current : Style.settled;
      stroke(context, style, () => {
        const [x, y] = at(n);
        const ring = radius + RingGap;
        context.moveTo(x + 0.5 + ring, y + 0.5);
        context.arc(x + 0.5, y + 0.5, ring, 0, 2 * Math.PI);
      });
    }
    keepLabelsClear(context, perScreenPixel, trace.labels);
  }

  // Every device pixel that shows any part of a label's screen pixels is cleared.
  function keepLabelsClear(context, perScreenPixel, labels) {
    context.setTransform(1, 0, 0, 1, 0, 0);
    // An index loop: emscripten's minifier mangles declarations in the head of a for-of loop.
    for (let k = 0; k < labels.length; k += 1) {
      const [x, y, w, h] = labels[k];
      const left = Math.floor((x - LabelRoom) * perScreenPixel);
      const top = Math.floor((y - LabelRoom) * perScreenPixel);
      const right = Math.ceil((x + w + LabelRoom) * perScreenPixel);
      const bottom = Math.ceil((y + h + LabelRoom) * perScreenPixel);
      context.clearRect(left, top, right - left, bottom - top);
    }
  }

  return { draw };
})();
