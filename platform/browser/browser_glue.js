// The page's side of the browser front end: the canvas, the clock, and the
// events the page took, queued until the player reads them. The front end
// decides everything else; these only move pixels and events.
mergeInto(LibraryManager.library, {
  lp_page_there: function () {
    return typeof document !== 'undefined' && document.getElementById('screen') !== null;
  },
  lp_page_start__deps: ['$lpPage'],
  lp_page_start: function () {
    lpPage.start(Module);
  },
  lp_page_present__deps: ['$lpPage'],
  lp_page_present: function (rgba, width, height) {
    lpPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
  },
  lp_page_now_ms: function () {
    return performance.now();
  },
  // Sleeps until an event is queued or TIMEOUT_MS (below 0: no limit) pass.
  lp_page_wait__deps: ['$lpPage'],
  lp_page_wait: function (timeoutMs) {
    return Asyncify.handleSleep(function (wakeUp) {
      lpPage.sleep(timeoutMs, wakeUp);
    });
  },
  // Gives the page its turn: resumes at the next animation frame, after the
  // browser has painted what was drawn and taken the events (a hidden page
  // gets no frames: a timer resumes it then).
  lp_page_yield__deps: ['$lpPage'],
  lp_page_yield: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      if (lpPage.stopped()) return;
      var done = false;
      var resume = function () {
        if (done) return;
        done = true;
        clearTimeout(timer);
        wakeUp();
      };
      var timer = setTimeout(resume, 100);
      requestAnimationFrame(resume);
    });
  },
  // The next queued event into OUT (five ints); false when there is none.
  lp_page_take__deps: ['$lpPage'],
  lp_page_take: function (out) {
    var ev = lpPage.events.shift();
    if (!ev) return 0;
    HEAP32.set(ev, out >> 2);
    return 1;
  },
  lp_page_take_break__deps: ['$lpPage'],
  lp_page_take_break: function () {
    var pending = lpPage.breakPending;
    lpPage.breakPending = false;
    return pending;
  },
  $lpPage: {
    events: [],
    breakPending: false,
    wakeUp: null,
    timer: 0,
    canvas: null,
    module: null,
    start: function (module) {
      var page = this;
      page.module = module;
      page.canvas = document.getElementById('screen');
      if (module.lpTakeEvents) module.lpTakeEvents(function (ev) { page.push(ev); },
                                                   function () { page.breakPending = true; page.wake(); });
    },
    // A player the page has left (another lesson opened) sleeps for good
    // and draws nothing more.
    stopped: function () {
      return this.module !== null && this.module.lpStopped === true;
    },
    push: function (ev) {
      this.events.push(ev);
      this.wake();
    },
    wake: function () {
      if (!this.wakeUp) return;
      var wakeUp = this.wakeUp;
      this.wakeUp = null;
      clearTimeout(this.timer);
      wakeUp();
    },
    sleep: function (timeoutMs, wakeUp) {
      if (this.stopped()) return;
      if (this.events.length > 0 || this.breakPending) return wakeUp();
      // The player waits: the page may keep what it wrote meanwhile.
      if (this.module && this.module.lpWaiting) this.module.lpWaiting();
      this.wakeUp = wakeUp;
      var page = this;
      if (timeoutMs >= 0) this.timer = setTimeout(function () { page.wake(); }, timeoutMs);
    },
    present: function (rgba, width, height) {
      if (this.stopped()) return;
      var c = this.canvas;
      if (c.width !== width) { c.width = width; c.height = height; }
      var ctx = c.getContext('2d');
      ctx.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    }
  }
});
