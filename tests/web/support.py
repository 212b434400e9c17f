"""What the web tests share: the side-by-side runs of the desktop program and the page, the page's data
folder in IndexedDB, and trace comparisons."""
import dataclasses
import json
import os
import subprocess
import tempfile
import urllib.parse


REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


# Every example script with the options its notes give (scripts/README.md) and how long it plays.
SCRIPTS = [
    ("front-door", {"seed": "3"}, 22),
    ("shooting-session", {"seed": "1"}, 85),
    ("characters", {"seed": "3", "start-scene": "汉字找茬"}, 34),
    ("repair", {"seed": "2", "start-scene": "关卡选择"}, 66),
    ("penguin-win-level1", {"seed": "1", "start-scene": "保护企鹅"}, 22),
    ("penguin-fall", {"seed": "1", "start-scene": "保护企鹅"}, 12),
    ("mini-games", {"seed": "3", "start-scene": "关卡选择"}, 16),
    ("find-item", {"seed": "3", "start-scene": "关卡选择"}, 58),
    ("kitchen", {"seed": "5", "start-scene": "关卡选择"}, 52),
    ("traffic-story", {"seed": "1", "start-scene": "关卡选择"}, 52),
    ("traffic-mini-game", {"seed": "1", "start-scene": "test"}, 94),
    ("panels", {"seed": "1"}, 196),
]


# What the two builds must agree on even where their numbers differ (physics in floating point).
OUTCOME_EVENTS = ("scene", "msg", "sound", "pref", "host", "router")


@dataclasses.dataclass
class Context:
    base: str      # the served site, ending in "/"
    desktop: str   # the desktop program
    assets: str    # its asset folder ("" for its default)
    work: str      # a scratch folder

    def url(self, **params):
        return self.base + ("?" + urllib.parse.urlencode(params) if params else "")


def desktop_run(ctx, opts, seconds, extra=()):
    """A headless desktop run with a fresh data folder; returns its trace lines."""
    data = tempfile.mkdtemp(dir=ctx.work)
    trace = os.path.join(data, "trace.jsonl")
    cmd = [ctx.desktop, "--headless", "--data-dir", data, "--seconds", str(seconds), "--trace", trace]
    if ctx.assets:
        cmd += ["--assets", ctx.assets]
    for k, v in opts.items():
        cmd += ["--" + k, v]
    cmd += list(extra)
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0:abort_on_error=1")
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, timeout=900)
    with open(trace, encoding="utf-8") as fh:
        return [line.rstrip("\n") for line in fh if line.strip()]


def web_run(ctx, page, opts, seconds, timeout=300):
    """The same run headless in the page; returns its trace lines (the page's console, in order)."""
    page.navigate(ctx.url(headless="1", seconds=str(seconds), trace="-", **opts))
    m = page.wait_console(r"run ended with code (\d+)", timeout=timeout)
    assert m.group(1) == "0", f"the page's run ended with code {m.group(1)}"
    return [line for line in page.console if line.startswith("{")]


def outcome(lines):
    """The events both builds must agree on, without the clock stamps of each."""
    out = []
    for line in lines:
        ev = json.loads(line)
        if ev.get("ev") in OUTCOME_EVENTS:
            ev.pop("t", None)
            ev.pop("f", None)
            out.append(json.dumps(ev, sort_keys=True, ensure_ascii=False))
    return out


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f"line {i + 1}:\n  desktop: {x[:300]}\n  web:     {y[:300]}"
    return f"lengths {len(a)} and {len(b)}"


def click_until(page, point, pattern, tries=8, every=1.0):
    """Clicks at a point until a console line matches (a panel may still be flying in when the page's
    clock runs behind the wall's on a busy machine)."""
    for _ in range(tries):
        page.pump(0.05)
        start = len(page.console)
        page.click(*point)
        try:
            return page.wait_console(pattern, timeout=every, start=start)
        except TimeoutError:
            continue
    raise AssertionError(f"no console line like {pattern!r} after {tries} clicks at {point}")


def stored_file(page, ctx, path):
    """A file of the page's data folder as IndexedDB holds it (read from a page of the same origin that
    runs no game), or None."""
    page.navigate(ctx.base + "manifest.webmanifest")
    page.wait_eval("document.readyState === 'complete'")
    js = """new Promise((done) => {
      const open = indexedDB.open('/data');
      open.onerror = () => done(null);
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) return done(null);
        const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(%s);
        get.onsuccess = () => done(get.result && get.result.contents ? Array.from(get.result.contents) : null);
        get.onerror = () => done(null);
      };
    })""" % json.dumps(path)
    data = page.eval(js, await_promise=True)
    return None if data is None else bytes(data)


def prefs_in(files, ctx):
    """The settings store's table, {key: value}, from its files ({name: bytes}, the write-ahead log
    beside the database)."""
    import sqlite3
    d = tempfile.mkdtemp(dir=ctx.work)
    for name, data in files.items():
        if data is not None:
            with open(os.path.join(d, name), "wb") as fh:
                fh.write(data)
    f = os.path.join(d, "settings.db")
    with sqlite3.connect(f) as db:
        return {k: v for k, v in db.execute("SELECT key, value FROM prefs")}


def last_saved(trace_lines):
    """{key: value} of the last "pref" line of each key in a trace."""
    out = {}
    for line in trace_lines:
        ev = json.loads(line)
        if ev.get("ev") == "pref" and "key" in ev and "value" in ev:
            out[ev["key"]] = ev["value"]
    return out


def store_files(page, ctx, files):
    """Puts files ({path: bytes}) into the page's data folder as IndexedDB holds it, before a load."""
    page.navigate(ctx.base + "manifest.webmanifest")
    page.wait_eval("document.readyState === 'complete'")
    entries = {path: list(data) for path, data in files.items()}
    js = """new Promise((done, fail) => {
      const open = indexedDB.open('/data', 21);
      open.onupgradeneeded = () => {
        const store = open.result.createObjectStore('FILE_DATA');
        store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      open.onerror = () => fail('cannot open IndexedDB');
      open.onsuccess = () => {
        const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
        const files = %s;
        for (const path in files)
          tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188,
                                            contents: new Uint8Array(files[path]) }, path);
        tx.oncomplete = () => { open.result.close(); done(true); };
        tx.onerror = () => fail('cannot write IndexedDB');
      };
    })""" % json.dumps(entries)
    page.eval(js, await_promise=True)


def warnings(lines):
    return [json.loads(l)["text"] for l in lines if '"level":"warning"' in l]
