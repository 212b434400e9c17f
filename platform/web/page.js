// The program's calls into the page (see WebPage.h); the page's side is in web/app.js, which defines
// Module.lhPage before the program starts.
mergeInto(LibraryManager.library, {
  // SDL's audio for the web calls these runtime helpers from its inline JavaScript.
  lh_page_query__deps: ['$autoResumeAudioContext', '$dynCall'],
  lh_page_query: function () {
    var q = (typeof location !== 'undefined' && location.search) ? location.search.substring(1) : '';
    return allocateUTF8(q);
  },
  lh_page_open_url: function (url) {
    // With "noopener" the browser gives no handle back, so a blocked pop-up cannot be told apart.
    window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
  },
  // When the game turns (the portrait shooting game), a phone is asked to turn too where it allows
  // that (an installed app in full screen).
  lh_page_orientation: function (portrait) {
    try {
      if (screen.orientation && screen.orientation.lock)
        screen.orientation.lock(portrait ? 'portrait' : 'landscape').catch(function () {});
    } catch (e) {}
  },
  // Stops a fetch's transfer: its request is aborted, so the browser writes nothing more into the
  // fetch's memory, which the caller frees right after (closing alone leaves the request running).
  lh_page_fetch_abort__deps: ['$Fetch'],
  lh_page_fetch_abort: function (id) {
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) {
      try {
        xhr.abort();
      } catch (e) {}
    }
  },
  lh_page_frame_end: function () {
    if (Module.lhPage) Module.lhPage.frameEnd();
  },
  lh_page_first_frame: function () {
    if (Module.lhPage) Module.lhPage.firstFrame();
  },
  lh_page_run_ended: function (code, goodbye) {
    if (Module.lhPage) Module.lhPage.runEnded(code, goodbye !== 0);
  },
});
