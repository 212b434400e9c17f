// The page around the game: download progress, the data folder in IndexedDB, the first press that
// starts the sound, the goodbye screen, and the service worker for offline play.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);
  const headless = params.has('headless');

  // Trace and log lines go to the console. Lines written after the data folder changed wait until
  // IndexedDB has the change: a save shows as done only once it is stored.
  const held = [];
  let dirty = false;      // the data folder changed since the last store
  let syncing = false;    // a store into IndexedDB is running
  let coveredLines = 0;   // held lines that the running store covers
  function out(line, err) {
    if (dirty || syncing || held.length) held.push([line, err]);
    else (err ? console.warn : console.log)(line);
  }
  function release(n) {
    for (const [line, err] of held.splice(0, n)) (err ? console.warn : console.log)(line);
  }
  // A store copies every file of /data changed since the last one at a frame's end, all in the same
  // moment (a database and its write-ahead log always match), into IndexedDB in one transaction, in the
  // layout the file system's IndexedDB backend reads back at the next start.
  let known = {};  // path -> time stamp (ms) that IndexedDB holds
  function snapshot() {
    const seen = {}, puts = [];
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        const st = FS.stat(path);
        seen[path] = true;
        // A folder whose stamp did not change may still hold changed files.
        if (FS.isDir(st.mode)) walk(path);
        if (known[path] === st.mtime.getTime()) continue;
        const entry = { timestamp: st.mtime, mode: st.mode };
        if (FS.isFile(st.mode)) entry.contents = FS.readFile(path);  // a copy
        puts.push([path, entry]);
      }
    };
    walk('/data');
    const gone = Object.keys(known).filter((p) => !seen[p]);
    return { puts, gone };
  }
  function writeStore(snap, done) {
    IDBFS.getDB('/data', (err, db) => {
      if (err) return done(err);
      let tx;
      try {
        tx = db.transaction(['FILE_DATA'], 'readwrite');
      } catch (e) {
        return done(e);
      }
      const files = tx.objectStore('FILE_DATA');
      for (const [path, entry] of snap.puts) files.put(entry, path);
      for (const path of snap.gone) files.delete(path);
      tx.oncomplete = () => {
        for (const [path, entry] of snap.puts) known[path] = entry.timestamp.getTime();
        for (const path of snap.gone) delete known[path];
        done(null);
      };
      tx.onabort = tx.onerror = () => done(tx.error || new Error('the transaction failed'));
    });
  }
  function store() {
    if (syncing || !dirty) return;
    dirty = false;
    syncing = true;
    coveredLines = held.length;
    let snap;
    try {
      snap = snapshot();
    } catch (e) {
      snap = { puts: [], gone: [] };
      console.warn('littlehelpers: the data folder could not be read for storing: ' + e);
    }
    writeStore(snap, (e) => {
      syncing = false;
      if (e) console.warn('littlehelpers: the data folder could not be stored in IndexedDB: ' + e);
      release(coveredLines);
      if (dirty) store();
      else release(held.length);
      if (!syncing && pendingEnd) pendingEnd();
    });
  }
  let pendingEnd = null;
  // Whether a change of the data folder is not yet in IndexedDB (or its lines not yet shown).
  window.lhStoreBusy = () => dirty || syncing || held.length > 0;

  function watchDataFolder() {
    // Every change of a file under /data marks the folder for the next store, and gives the file a
    // time stamp later than any before: the store copies only files whose stamp changed, and two
    // writes within one millisecond would otherwise look like one.
    const under = (p) => typeof p === 'string' && (p === '/data' || p.startsWith('/data/'));
    let stamp = 0;
    const touch = (node) => {
      if (!node) return;
      stamp = Math.max(Date.now(), stamp + 1);
      node.timestamp = stamp;
    };
    const nodeAt = (path) => { try { return FS.lookupPath(path).node; } catch (e) { return null; } };
    const wrap = (name, pathOf, nodeOf) => {
      const f = FS[name];
      FS[name] = function () {
        const r = f.apply(this, arguments);
        if (under(pathOf(arguments))) {
          dirty = true;
          if (nodeOf) touch(nodeOf(arguments));
        }
        return r;
      };
    };
    const streamPath = (a) => a[0] && a[0].path;
    wrap('write', streamPath, (a) => a[0].node);
    wrap('rename', (a) => a[1], (a) => nodeAt(a[1]));
    wrap('unlink', (a) => a[0]);
    wrap('truncate', (a) => a[0], (a) => nodeAt(a[0]));
    wrap('ftruncate', (a) => { const s = FS.getStream(a[0]); return s && s.path; },
      (a) => { const s = FS.getStream(a[0]); return s && s.node; });
    wrap('mkdir', (a) => a[0]);
    wrap('rmdir', (a) => a[0]);
  }

  // What the page showed while loading, for its tests and figures.
  window.lhLoad = { progress: [], firstFrameMs: null };

  function setProgress(done, total) {
    const pct = total > 0 ? Math.min(100, Math.floor((done / total) * 100)) : 0;
    lhLoad.progress.push({ pct: pct, shown: !$('loading').classList.contains('hidden') });
    $('progress').style.width = pct + '%';
    $('status').textContent = pct + '%';
  }

  function startAudio() {
    // The browser lets sound start only in a press; the game waits for it (nothing it says is lost).
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume();
    Module._lh_web_audio_started();
    $('start').classList.add('hidden');
    $('canvas').focus();
  }

  window.Module = {
    canvas: $('canvas'),
    print: (line) => out(line, false),
    printErr: (line) => out(line, true),
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) setProgress(parseFloat(m[1]), parseFloat(m[2]));
    },
    preRun: [function () {
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('lh-data');
      FS.syncfs(true, (e) => {
        if (e) console.warn('littlehelpers: IndexedDB could not be read, starting afresh: ' + e);
        // What IndexedDB holds now: the files just read from it.
        try {
          known = {};
          const walk = (dir) => {
            for (const name of FS.readdir(dir)) {
              if (name === '.' || name === '..') continue;
              const st = FS.stat(dir + '/' + name);
              known[dir + '/' + name] = st.mtime.getTime();
              if (FS.isDir(st.mode)) walk(dir + '/' + name);
            }
          };
          walk('/data');
        } catch (err) {
          known = {};
        }
        watchDataFolder();
        removeRunDependency('lh-data');
      });
    }],
    lhPage: {
      frameEnd: store,
      firstFrame: () => {
        $('loading').classList.add('hidden');
        lhLoad.firstFrameMs = performance.now();
        console.log('littlehelpers: first frame shown');
        if (!headless) $('start').classList.remove('hidden');
      },
      runEnded: (code, goodbye) => {
        const finish = () => {
          pendingEnd = null;
          release(held.length);
          if (goodbye) {
            $('canvas').style.visibility = 'hidden';
            $('start').classList.add('hidden');
            $('goodbye').classList.remove('hidden');
          }
          $('loading').classList.add('hidden');
          console.log('littlehelpers: run ended with code ' + code);
          window.lhExitCode = code;
        };
        if (syncing || dirty) {
          pendingEnd = finish;
          store();
        } else {
          finish();
        }
      },
    },
  };

  $('start').addEventListener('pointerdown', startAudio);
  $('start').addEventListener('keydown', startAudio);
  // The canvas always fills the window; the game letterboxes inside it and follows its shape.
  window.addEventListener('orientationchange', () => window.dispatchEvent(new Event('resize')));

  if ('serviceWorker' in navigator && !params.has('no-offline')) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('littlehelpers: no offline copy: ' + e));
  }
})();
