"""The web version's tests (run by run_web_tests.py): each takes the Context and raises on a failure; a
returned text is printed beside the pass (figures)."""
import dataclasses
import json
import os
import re
import subprocess
import tempfile
import time
import urllib.parse

import cdp
import pictures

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


def test_example_scripts(ctx):
    """Every example script in the page gives the desktop's trace; byte for byte where possible, else at
    least the same scenes, messages, sounds, saves and host calls in the same order."""
    identical, same_outcome = [], []
    for name, opts, seconds in SCRIPTS:
        desk = desktop_run(ctx, dict(opts, script=os.path.join(REPO, "scripts", name + ".script")), seconds)
        # A fresh profile for each: the page's data folder (IndexedDB) starts empty, as the desktop's.
        with cdp.Browser() as b:
            web = web_run(ctx, b.page, dict(opts, script=f"/scripts/{name}.script"), seconds)
        assert len(desk) > 5, f"{name}: the desktop trace is nearly empty"
        if desk == web:
            identical.append(name)
            continue
        d, w = outcome(desk), outcome(web)
        assert d == w, f"{name}: the outcomes differ at {first_difference(d, w)}"
        same_outcome.append(name)
    return f"byte-identical: {', '.join(identical) or 'none'}; same outcome: {', '.join(same_outcome) or 'none'}"




def test_page_loads_with_progress_and_first_frame(ctx):
    """A cold load shows the progress bar up to 100 %, then the entrance's first frame, which matches the
    desktop's headless picture of the same moment."""
    shot = os.path.join(ctx.work, "desktop-first.png")
    desktop_run(ctx, {}, 0.1, ["--screenshot-at", "0:" + shot])
    with cdp.Browser(1920, 1080) as b:
        b.page.navigate(ctx.url())
        b.page.wait_console("first frame shown", timeout=120)
        load = b.page.eval("lhLoad")
        steps = load["progress"]
        assert steps and all(s["shown"] for s in steps), f"no progress shown while loading: {steps}"
        assert steps[-1]["pct"] == 100, f"the progress bar stopped at {steps[-1]['pct']} %"
        assert b.page.eval("getComputedStyle(document.getElementById('loading')).display") == "none"
        assert b.page.eval("getComputedStyle(document.getElementById('start')).display") != "none"
        # The press-to-start screen lies over the frame; the frame itself is compared.
        b.page.eval("document.getElementById('start').style.display='none'")
        time.sleep(0.3)
        web = pictures.load(b.page.screenshot_png())
    mean, share = pictures.difference(pictures.load(shot), web)
    assert mean < 3 and share < 0.01, f"the first frame differs from the desktop's: mean {mean:.2f}, {share:.2%} of pixels"
    return f"cold load to first frame {load['firstFrameMs']:.0f} ms; picture difference mean {mean:.2f}/255"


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


def test_progress_survives_reload(ctx):
    """What a run reported saved (settings and the penguin game's progress) is in IndexedDB when the page
    is opened again, as the desktop's run left it in its data folder."""
    name, opts, seconds = "penguin-win-level1", {"seed": "1", "start-scene": "保护企鹅"}, 22
    with cdp.Browser() as b:
        trace = web_run(ctx, b.page, dict(opts, script=f"/scripts/{name}.script"), seconds)
        saved = last_saved(trace)
        assert saved, "the run reported nothing saved"
        db = {n: stored_file(b.page, ctx, "/data/" + n) for n in ("settings.db", "settings.db-wal")}
        assert db["settings.db"], "no settings store in IndexedDB after the run"
        stored = prefs_in(db, ctx)
        for key, value in saved.items():
            assert key in stored and abs(float(stored[key]) - float(value)) < 1e-6, \
                f"{key}: reported saved as {value}, stored {stored.get(key)}"
        progress = stored_file(b.page, ctx, "/data/PFJsonConfig.Json")
    data = tempfile.mkdtemp(dir=ctx.work)
    subprocess.run([ctx.desktop, "--headless", "--data-dir", data, "--seconds", str(seconds), "--seed", "1",
                    "--start-scene", opts["start-scene"], "--script", os.path.join(REPO, "scripts", name + ".script")]
                   + (["--assets", ctx.assets] if ctx.assets else []), check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    with open(os.path.join(data, "PFJsonConfig.Json"), "rb") as fh:
        assert progress == fh.read(), "the penguin game's progress file differs from the desktop's"
    return f"{len(saved)} settings and the progress file stored"


def test_offline_after_one_load(ctx):
    """After one load the service worker has every file: with the network off, a reload plays the
    entrance."""
    with cdp.Browser(1280, 720) as b:
        b.page.navigate(ctx.url())
        b.page.wait_console("first frame shown", timeout=120)
        b.page.eval("navigator.serviceWorker.ready.then(() => true)", await_promise=True)
        b.page.wait_eval("!!navigator.serviceWorker.controller || (location.reload(), false)", timeout=60)
        b.page.wait_console("first frame shown", timeout=120)
        b.page.offline(True)
        b.page.reload()
        b.page.wait_console("first frame shown", timeout=120)
        assert b.page.eval("navigator.onLine") is False
        # The entrance plays on after the press.
        b.page.click(640, 360)
        b.page.pump(1.0)
        b.page.wait_eval("document.getElementById('start').classList.contains('hidden')")
        bad = [l for l in b.page.console if "EXCEPTION" in l or "Aborted" in l]
        assert not bad, f"errors offline: {bad[:3]}"


def test_touch_drag_wins_penguin_level1(ctx):
    """In the page's window, with DevTools touch events only: the new-shape panel closed by a tap, the
    board dragged by a finger to the right edge (it follows) and back over the pillars, then dropped with
    the drop button: level 1 is won, and the button's one press is heard once."""
    # Screen points of the 1920x1080 page, from the desktop's scene dump of the same moment: the board in
    # hand is centred at (960, 324); the drag starts a little off its centre.
    close_btn, hold, edge, drop_btn = (1260, 280), (1000, 330), (1760, 330), (960, 994)
    with cdp.Browser(1920, 1080) as b:
        p = b.page
        p.navigate(ctx.url(**{"start-scene": "保护企鹅", "seed": "1", "trace": "-"}))
        p.wait_console("first frame shown", timeout=120)
        p.touch("touchStart", [(960, 540)])  # the first press starts the sound and the game
        p.touch("touchEnd", [])
        p.wait_console(r'"name":"PFOnStartTime"', timeout=30)
        p.touch("touchStart", [close_btn])
        p.touch("touchEnd", [])
        p.wait_console("双击箱子放到合适的位置", timeout=30)

        def drag(a, b_, steps=12):
            p.touch("touchStart", [a])
            for i in range(1, steps + 1):
                p.touch("touchMove", [(a[0] + (b_[0] - a[0]) * i / steps, a[1] + (b_[1] - a[1]) * i / steps)])
                time.sleep(1 / 30)
            p.touch("touchEnd", [])
            time.sleep(0.4)

        def edge_area():
            x, y = edge
            return pictures.load(p.screenshot_png()).crop((x - 120, y - 25, x + 40, y + 25))

        before = edge_area()
        drag(hold, edge)
        moved, _ = pictures.difference(before, edge_area())
        assert moved > 20, f"the board did not follow the finger to the edge (difference {moved:.1f})"
        drag(edge, hold)
        time.sleep(0.3)
        p.touch("touchStart", [drop_btn])
        p.touch("touchEnd", [])
        p.wait_console(r'"key":"PFLevelIndex","type":"int","value":1', timeout=90)
        taps = [l for l in p.console if '"ev":"sound"' in l and '"name":"点击"' in l]
        assert len(taps) == 1, f"the drop button's press was heard {len(taps)} times (doubled input?)"
    return f"picture difference at the edge after the drag {moved:.1f}/255"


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


def test_damaged_store_and_progress_file(ctx):
    """A damaged settings store and a damaged progress file in IndexedDB give the desktop's warnings and
    its safe result (the game starts afresh and plays level 1 to the win): the same trace."""
    name, opts, seconds = "penguin-win-level1", {"seed": "1", "start-scene": "保护企鹅"}, 22
    damaged = {"settings.db": b"SQLite format 3\x00" + b"\xff" * 200, "PFJsonConfig.Json": b'{"levels": [1, 2'}
    data = tempfile.mkdtemp(dir=ctx.work)
    for n, b_ in damaged.items():
        with open(os.path.join(data, n), "wb") as fh:
            fh.write(b_)
    trace = os.path.join(data, "trace.jsonl")
    subprocess.run([ctx.desktop, "--headless", "--data-dir", data, "--seconds", str(seconds), "--trace", trace,
                    "--seed", "1", "--start-scene", opts["start-scene"],
                    "--script", os.path.join(REPO, "scripts", name + ".script")]
                   + (["--assets", ctx.assets] if ctx.assets else []), check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    with open(trace, encoding="utf-8") as fh:
        desk = [l.rstrip("\n") for l in fh if l.strip()]
    assert warnings(desk), "the desktop gave no warning for the damaged files"
    with cdp.Browser() as b:
        store_files(b.page, ctx, {"/data/" + n: b_ for n, b_ in damaged.items()})
        web = web_run(ctx, b.page, dict(opts, script=f"/scripts/{name}.script"), seconds)
    # The same but for the data folder's path and the clock time in the name of the file moved aside.
    def plain(lines, folder):
        return [re.sub(r"broken-\d{8}-\d{6}", "broken-TIME", l.replace(folder, "DATA")) for l in lines]
    desk, web = plain(desk, data), plain(web, "/data")
    assert warnings(web) == warnings(desk), f"warnings differ: {warnings(desk)} / {warnings(web)}"
    assert web == desk, f"the traces differ at {first_difference(desk, web)}"
    return "; ".join(warnings(desk))


def test_exit_shows_goodbye(ctx):
    """In the page's window, the exit panel's exit button ends the game with the host's "ExitGame": the
    page shows its goodbye screen and stays open."""
    skip, exit_btn = (1709, 86), (720, 840)  # the 1920x1080 page's points of the desktop's dump
    with cdp.Browser(1920, 1080) as b:
        p = b.page
        p.navigate(ctx.url(seed="1", trace="-"))
        p.wait_console("first frame shown", timeout=120)
        p.click(960, 540)  # the first press
        time.sleep(1.5)
        p.click(*skip)
        p.wait_console(r'"name":"ShowMoreGameItem"', timeout=30)
        for kind in ("keyDown", "keyUp"):
            p.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape", windowsVirtualKeyCode=27)
        p.wait_console(r'"ev":"timescale","value":0', timeout=30)  # the exit panel stops the game's clock
        click_until(p, exit_btn, r'"method":"ExitGame"')
        p.wait_console("run ended with code 0", timeout=30)
        assert p.eval("getComputedStyle(document.getElementById('goodbye')).display") != "none"
        assert p.eval("location.href").startswith(ctx.base)


def test_closing_mid_play_keeps_what_was_reported_saved(ctx):
    """The settings' sound switches pressed as fast as the page takes presses, and the page left at once
    for another (as a closed tab) at a moment when nothing waits to be stored: IndexedDB holds the last
    value the page reported saved for each switch."""
    skip, settings = (1709, 86), (1500, 100)
    switches = [(660, 470), (960, 470), (1260, 470)]  # music, effects, voice: the desktop dump's points
    keys = ("BGMVolume", "EffectVolume", "VoiceVolume")
    with cdp.Browser(1920, 1080) as b:
        p = b.page
        p.navigate(ctx.url(seed="1", trace="-"))
        p.wait_console("first frame shown", timeout=120)
        p.click(960, 540)
        time.sleep(1.5)
        p.click(*skip)
        p.wait_console(r'"name":"ShowMoreGameItem"', timeout=30)
        time.sleep(1.0)
        p.click(*settings)
        p.wait_console(r'"name":"LoadMoreOfUs_Open"', timeout=30)
        time.sleep(0.8)
        left = False
        for i in range(600):
            p.click(*switches[i % 3])
            time.sleep(1 / 60)  # about one press a frame
            if i >= 30 and i % 3 == 2:
                # Leave between two frames (as a tab closes) while no save waits: every line shown then
                # was stored. The frames stop with it (a press still queued would save after the check).
                left = p.eval("(() => { if (lhStoreBusy()) return false; Module.pauseMainLoop(); "
                              "location.href = 'manifest.webmanifest'; return true; })()")
                if left:
                    break
        assert left, "the page was never without a save waiting in 600 presses"
        p.pump(1.0)  # the console lines shown before the page was left
        reported = last_saved([l for l in p.console if l.startswith("{")])
        presses = sum(1 for l in p.console if '"ev":"pref"' in l and any(k in l for k in keys))
        assert all(k in reported for k in keys), f"not every switch was reported saved: {reported}"
        time.sleep(0.5)
        db = {n: stored_file(p, ctx, "/data/" + n) for n in ("settings.db", "settings.db-wal")}
        stored = prefs_in(db, ctx)
        for k in keys:
            assert abs(float(stored[k]) - float(reported[k])) < 1e-6, \
                f"{k}: reported saved as {reported[k]}, IndexedDB holds {stored.get(k)}"
    return f"{presses} switch saves reported before the page was left after {i + 1} presses"


def test_first_press_starts_sound_and_clock(ctx):
    """The browser holds sound until a press, so the game stands on its first frame until then: the
    intro's first line (asked for in frame 0) and the clock start at the press, nothing is lost."""
    with cdp.Browser(1280, 720) as b:
        p = b.page
        p.navigate(ctx.url(seconds="1.5", trace="-"))
        p.wait_console("first frame shown", timeout=120)
        # (Headless Chromium lets sound start without a press; a tablet's browser does not.)
        p.pump(2.5)
        ended = [l for l in p.console if "run ended" in l]
        assert not ended, "the game's clock ran before the first press"
        assert any('"name":"入口问候"' in l for l in p.console), "the intro's first line was not asked for"
        p.click(640, 360)
        p.wait_eval("Module.SDL2.audioContext.state === 'running'", timeout=10)
        t0 = time.time()
        p.wait_console("run ended with code 0", timeout=30)
        took = time.time() - t0
        assert took >= 1.2, f"1.5 s of play ended {took:.2f} s after the press"
    return f"1.5 s of play took {took:.2f} s after the press"


AD_FILE = (b'<apps><app><name>LittleHelpers</name><platforms><platform name="desktop">hide</platform>'
           b'</platforms></app></apps>')


def ad_server(cors):
    """A server of the remote advert file on a free port (another origin than the page's); with `cors`
    it allows any page to read it."""
    import http.server
    import threading

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.send_response(200)
            self.send_header("Content-Type", "text/xml")
            self.send_header("Content-Length", str(len(AD_FILE)))
            if cors:
                self.send_header("Access-Control-Allow-Origin", "*")
            self.end_headers()
            self.wfile.write(AD_FILE)

        def log_message(self, *a):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/adconfig.xml"


def test_remote_advert_file_over_fetch(ctx):
    """The remote advert file comes through the browser's fetch: read from a server that allows it, the
    page's trace is the desktop's; from one that does not (a cross-origin answer the browser blocks), the
    request fails and the game takes the failure rule."""
    allowed, allowed_url = ad_server(True)
    blocked, blocked_url = ad_server(False)
    try:
        def config(url):
            return json.dumps({"strDateTime": "2099-01-01T00:00:00Z", "delayURL": url, "platformName": "desktop"}).encode()

        data = tempfile.mkdtemp(dir=ctx.work)
        with open(os.path.join(data, "config.json"), "wb") as fh:
            fh.write(config(allowed_url))
        trace = os.path.join(data, "trace.jsonl")
        subprocess.run([ctx.desktop, "--headless", "--data-dir", data, "--seconds", "2", "--trace", trace,
                        "--seed", "1"] + (["--assets", ctx.assets] if ctx.assets else []), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
        with open(trace, encoding="utf-8") as fh:
            desk = [l.rstrip("\n") for l in fh if l.strip()]
        assert any("hide" in l for l in desk), "the desktop run did not read the advert file"
        with cdp.Browser() as b:
            store_files(b.page, ctx, {"/data/config.json": config(allowed_url)})
            web = web_run(ctx, b.page, {"seed": "1"}, 2)
        assert web == desk, f"the traces differ at {first_difference(desk, web)}"
        with cdp.Browser() as b:
            store_files(b.page, ctx, {"/data/config.json": config(blocked_url)})
            web = web_run(ctx, b.page, {"seed": "1"}, 2)
        failed = [l for l in web if "获取XML错误" in l]
        assert failed and "isShowInterstitial = false" in failed[0], "a blocked answer was not a failure"
        assert not any("hide" in l for l in web), "the page read an answer the browser should block"
    finally:
        allowed.shutdown()
        blocked.shutdown()
    return json.loads(failed[0])["text"]


def english_number(words):
    small = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
             "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"]
    tens = {"twenty": 20, "thirty": 30, "forty": 40, "fifty": 50, "sixty": 60, "seventy": 70, "eighty": 80,
            "ninety": 90}
    total = 0
    for w in words.split("-"):
        total += tens[w] if w in tens else small.index(w)
    return total


def gate_in_dump(dump):
    """The parental gate's sum and its three answers (by button index) in a scene dump, or None."""
    question, answers = None, {}

    def walk(o, owner=None):
        nonlocal question
        if isinstance(o, dict):
            name = o.get("name")
            if o.get("active") is False:
                return
            if name == "Question" and o.get("text"):
                question = o["text"]
            if owner and name == "Text" and o.get("text"):
                answers[owner] = o["text"]
            child_owner = name if name in ("Answer0", "Answer1", "Answer2") else owner
            for v in o.values():
                walk(v, child_owner)
        elif isinstance(o, list):
            for v in o:
                walk(v, owner)

    walk(dump)
    m = re.search(r"What is ([a-z-]+) plus ([a-z-]+)\?", question or "")
    if not m or len(answers) < 3:
        return None
    return english_number(m.group(1)) + english_number(m.group(2)), answers, question


def test_parental_gate_then_new_tab(ctx):
    """The about panel's web site in the page's window: the parental gate first (nothing opens while it
    asks), and once both sums are answered by holding the right number, the address opens in a new tab."""
    skip, about, site = (1709, 86), (1650, 100), (740, 780)
    answer_at = {"Answer0": (600, 660), "Answer1": (960, 660), "Answer2": (1320, 660)}
    dumps = [f"{t / 2:g}:/data/gate-{i:03d}.json" for i, t in enumerate(range(4, 120))]
    with cdp.Browser(1920, 1080) as b:
        p = b.page
        p.navigate(ctx.base + "?" + urllib.parse.urlencode(
            [("seed", "1"), ("lang", "en"), ("trace", "-")] + [("dump-at", d) for d in dumps]))
        p.wait_console("first frame shown", timeout=120)
        p.eval("window.lhOpened = []; window.open = (u) => { lhOpened.push(u); return null; }; true")
        p.click(960, 540)
        time.sleep(1.5)
        p.click(*skip)
        p.wait_console(r'"name":"ShowMoreGameItem"', timeout=30)
        time.sleep(1.0)
        click_until(p, about, r'"ev":"sound","channel":"effect","name":"按钮"', every=2.0)
        click_until(p, site, "OpenWebSite waits for the parental gate", every=2.0)
        for step in range(2):
            # The newest dump that shows this question (the page's clock may run behind the wall's).
            deadline, gate = time.time() + 30, None
            while not gate and time.time() < deadline:
                p.pump(0.3)
                latest = p.eval("FS.readdir('/data').filter((f) => f.startsWith('gate-')).sort().pop() || ''")
                if latest:
                    dump = json.loads(p.eval(f"FS.readFile('/data/{latest}', {{encoding: 'utf8'}})"))
                    gate = gate_in_dump(dump)
                    if gate and f"Question {step + 1} of" not in gate[2]:
                        gate = None
            assert gate, f"no dump shows the parental gate's question {step + 1}"
            assert p.eval("lhOpened.length") == 0, "an address opened before the gate was passed"
            total, answers, _ = gate
            button = next(n for n, t in answers.items() if t.strip() == str(total))
            x, y = answer_at[button]
            p.mouse("mouseMoved", x, y)
            p.mouse("mousePressed", x, y)
            time.sleep(2.5)  # the answer is held for two seconds
            p.mouse("mouseReleased", x, y)
            p.wait_console("parental gate: right, next question" if step == 0 else "parental gate: passed",
                           timeout=15)
        opened = p.wait_eval("lhOpened.length > 0 && lhOpened", timeout=10)
    assert opened == ["https://www.example.com/littlehelpers"], f"opened {opened}"
    return f"opened {opened[0]} in a new tab"


TESTS = [
    ("page_loads_with_progress_and_first_frame", test_page_loads_with_progress_and_first_frame),
    ("example_scripts", test_example_scripts),
    ("progress_survives_reload", test_progress_survives_reload),
    ("offline_after_one_load", test_offline_after_one_load),
    ("touch_drag_wins_penguin_level1", test_touch_drag_wins_penguin_level1),
    ("damaged_store_and_progress_file", test_damaged_store_and_progress_file),
    ("exit_shows_goodbye", test_exit_shows_goodbye),
    ("closing_mid_play_keeps_what_was_reported_saved", test_closing_mid_play_keeps_what_was_reported_saved),
    ("first_press_starts_sound_and_clock", test_first_press_starts_sound_and_clock),
    ("remote_advert_file_over_fetch", test_remote_advert_file_over_fetch),
    ("parental_gate_then_new_tab", test_parental_gate_then_new_tab),
]
