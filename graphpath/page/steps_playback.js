// Playing the steps: one step each time the chosen time has passed, up to the last step. The
// only timer of the steps panel, and only while playing.
var StepsPlayback = (function () {
  'use strict';

  let timer = null;

  // Calls advance() every delay milliseconds while it answers true; then done().
  function start(delay, advance, done) {
    stop();
    const tick = () => {
      timer = null;
      if (advance()) {
        timer = setTimeout(PageGuard.listener('steps', tick), delay);
      } else {
        done();
      }
    };
    timer = setTimeout(PageGuard.listener('steps', tick), delay);
  }

  function stop() {
    if (timer !== null) {
      clearTimeout(timer);
      timer = null;
    }
  }

  return {
    start,
    stop,
    get playing() {
      return timer !== null;
    },
  };
})();
