"""The page in its window: loading, the first press, offline play, touch, the exit and the parental gate."""
import json
import os
import re
import time
import urllib.parse

import cdp
import pictures
from support import desktop_run, click_until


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
        p.wait_console(r'"saved 长方形=1"', timeout=30)
        # A press on a control (the card's close) turns no tutorial page; a tap on the open ice does.
        n = len(p.console)
        p.touch("touchStart", [(1500, 760)])
        p.touch("touchEnd", [])
        p.wait_console("双击箱子放到合适的位置", timeout=30, start=n)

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
            # Held until the gate takes it (two seconds of the page's clock, which may run behind).
            p.wait_console("parental gate: right, next question" if step == 0 else "parental gate: passed",
                           timeout=30)
            p.mouse("mouseReleased", x, y)
        opened = p.wait_eval("lhOpened.length > 0 && lhOpened", timeout=10)
    assert opened == ["https://www.example.com/littlehelpers"], f"opened {opened}"
    return f"opened {opened[0]} in a new tab"
