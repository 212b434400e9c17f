"""The page's traces against the desktop's: the example scripts, damaged files, the remote advert file."""
import json
import os
import re
import subprocess
import tempfile
import time

import cdp
from support import REPO, SCRIPTS, desktop_run, web_run, outcome, first_difference, store_files, warnings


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


AD_FILE = (b'<apps><app><name>LittleHelpers</name><platforms><platform name="desktop">hide</platform>'
           b'</platforms></app></apps>')


def ad_server(cors, body=AD_FILE, delay=0.0):
    """A server of the remote advert file on a free port (another origin than the page's); with `cors`
    it allows any page to read it."""
    import http.server
    import threading

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            time.sleep(delay)
            try:
                self.send_response(200)
                self.send_header("Content-Type", "text/xml")
                self.send_header("Content-Length", str(len(body)))
                if cors:
                    self.send_header("Access-Control-Allow-Origin", "*")
                self.end_headers()
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the client gave up (a time-out, the size cap)

        def log_message(self, *a):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/adconfig.xml"


def test_remote_advert_file_over_fetch(ctx):
    """The remote advert file comes through the browser's fetch: read from a server that allows it, the
    page's trace is the desktop's; an answer over the size cap fails, and one later than the headless
    wait times out, as on the desktop; from a server that
    does not allow the page (a cross-origin answer the browser blocks), the request fails and the game
    takes the failure rule."""
    allowed, allowed_url = ad_server(True)
    blocked, blocked_url = ad_server(False)
    large, large_url = ad_server(True, b"<apps>" + b" " * (300 * 1024) + b"</apps>")
    late, late_url = ad_server(True, delay=3.0)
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
            store_files(b.page, ctx, {"/data/config.json": config(large_url)})
            web = web_run(ctx, b.page, {"seed": "1"}, 2)
        over = [l for l in web if "获取XML错误" in l]
        assert over and "larger than the limit of 262144 bytes" in over[0], f"an answer over the cap: {over}"
        # An answer later than the headless wait: the request ends as timed out, as on the desktop.
        data = tempfile.mkdtemp(dir=ctx.work)
        trace = os.path.join(data, "trace.jsonl")
        with open(os.path.join(data, "config.json"), "wb") as fh:
            fh.write(config(late_url))
        subprocess.run([ctx.desktop, "--headless", "--data-dir", data, "--seconds", "2", "--trace", trace,
                        "--seed", "1", "--net-wait", "0.5"] + (["--assets", ctx.assets] if ctx.assets else []),
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
        with open(trace, encoding="utf-8") as fh:
            desk = [l.rstrip("\n") for l in fh if l.strip()]
        with cdp.Browser() as b:
            store_files(b.page, ctx, {"/data/config.json": config(late_url)})
            web = web_run(ctx, b.page, {"seed": "1", "net-wait": "0.5"}, 2)
        assert any("timed out: no answer within the headless wait of 0.5 s" in l for l in web), "no time-out"
        assert web == desk, f"the timed-out traces differ at {first_difference(desk, web)}"
        with cdp.Browser() as b:
            store_files(b.page, ctx, {"/data/config.json": config(blocked_url)})
            web = web_run(ctx, b.page, {"seed": "1"}, 2)
        failed = [l for l in web if "获取XML错误" in l]
        assert failed and "isShowInterstitial = false" in failed[0], "a blocked answer was not a failure"
        assert not any("hide" in l for l in web), "the page read an answer the browser should block"
    finally:
        for server in (allowed, blocked, large, late):
            server.shutdown()
    return json.loads(failed[0])["text"]
