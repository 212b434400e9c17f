"""The page's data folder in IndexedDB: what was reported saved survives a reload and a tab left mid-play."""
import os
import subprocess
import tempfile
import time

import cdp
from support import REPO, web_run, stored_file, prefs_in, last_saved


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
        n = len(p.console)
        p.click(*settings)
        p.wait_console(r'"channel":"effect","name":"按钮"', timeout=30, start=n)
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
