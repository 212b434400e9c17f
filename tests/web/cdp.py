"""A small client of the browser's DevTools protocol, enough to drive headless Chromium in the web tests:
start a browser with a fresh profile, open a page, read its console, send input, take screenshots."""
import base64
import json
import os
import queue
import re
import shutil
import subprocess
import tempfile
import threading
import time

import websocket


def chromium_binary():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no chromium found (Debian package chromium)")


class Browser:
    """One headless Chromium with its own profile folder, removed on close."""

    def __init__(self, width=1280, height=720, extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="lh-web-chromium-")
        args = [chromium_binary(), "--headless=new", "--remote-debugging-port=0",
                "--user-data-dir=" + self.profile, "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "--disable-extensions", "--mute-audio", "--use-gl=angle",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--autoplay-policy=user-gesture-required",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows",
                f"--window-size={width},{height}"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        args += list(extra_args)
        self.proc = subprocess.Popen(args + ["about:blank"], stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        url = None
        deadline = time.time() + 30
        while time.time() < deadline:
            line = self.proc.stderr.readline()
            if not line:
                break
            m = re.search(r"DevTools listening on (ws://\S+)", line)
            if m:
                url = m.group(1)
                break
        if not url:
            self.close()
            raise RuntimeError("chromium did not start its DevTools endpoint")
        # Drain the rest of its output so it never blocks on a full pipe.
        threading.Thread(target=lambda: [None for _ in self.proc.stderr], daemon=True).start()
        self.conn = Connection(url)
        target = self.conn.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.conn.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.page = Page(self.conn, session, width, height)

    def close(self):
        try:
            if getattr(self, "conn", None):
                self.conn.close()
        finally:
            if self.proc.poll() is None:
                self.proc.terminate()
                try:
                    self.proc.wait(10)
                except subprocess.TimeoutExpired:
                    self.proc.kill()
                    self.proc.wait()
            # A helper process of the browser may write into the profile as it goes: try once more.
            for _ in range(2):
                shutil.rmtree(self.profile, ignore_errors=True)
                if not os.path.exists(self.profile):
                    break
                time.sleep(0.5)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Connection:
    """The browser-wide websocket; calls wait for their answer, events are queued per session."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=None, suppress_origin=True)
        self.next_id = 0
        self.lock = threading.Lock()
        self.answers = {}
        self.answered = threading.Condition(self.lock)
        self.events = {}
        self.closed = False
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            try:
                msg = json.loads(self.ws.recv())
            except Exception:
                with self.lock:
                    self.closed = True
                    self.answered.notify_all()
                return
            with self.lock:
                if "id" in msg:
                    self.answers[msg["id"]] = msg
                    self.answered.notify_all()
                else:
                    self.events.setdefault(msg.get("sessionId"), queue.Queue()).put(msg)

    def queue_for(self, session):
        with self.lock:
            return self.events.setdefault(session, queue.Queue())

    def call(self, method, session=None, timeout=60, **params):
        with self.lock:
            self.next_id += 1
            mid = self.next_id
        msg = {"id": mid, "method": method, "params": params}
        if session:
            msg["sessionId"] = session
        self.ws.send(json.dumps(msg))
        deadline = time.time() + timeout
        with self.lock:
            while mid not in self.answers:
                left = deadline - time.time()
                if left <= 0 or self.closed:
                    raise RuntimeError(f"no answer to {method}")
                self.answered.wait(left)
            ans = self.answers.pop(mid)
        if "error" in ans:
            raise RuntimeError(f"{method}: {ans['error']}")
        return ans.get("result", {})

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


class Page:
    """One tab: its console lines in order, input, screenshots, evaluation."""

    def __init__(self, conn, session, width, height):
        self.conn, self.session = conn, session
        self.events = conn.queue_for(session)
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Network.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=False)

    def call(self, method, **params):
        return self.conn.call(method, session=self.session, **params)

    def pump(self, timeout=0.05):
        """Takes the events that arrived; console lines go to self.console."""
        end = time.time() + timeout
        while True:
            try:
                ev = self.events.get(timeout=max(0.0, end - time.time()))
            except queue.Empty:
                return
            if ev.get("method") == "Runtime.consoleAPICalled":
                args = ev["params"].get("args", [])
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
            elif ev.get("method") == "Runtime.exceptionThrown":
                d = ev["params"]["exceptionDetails"]
                self.console.append("EXCEPTION " + d.get("text", "") + " " +
                                    str(d.get("exception", {}).get("description", "")))

    def navigate(self, url):
        self.console = []
        self.call("Page.navigate", url=url)

    def reload(self):
        self.console = []
        self.call("Page.reload", ignoreCache=False)

    def wait_console(self, pattern, timeout=60, start=0):
        """Waits for a console line matching the regular expression; returns its match."""
        rx = re.compile(pattern)
        deadline = time.time() + timeout
        seen = start
        while True:
            for line in self.console[seen:]:
                m = rx.search(line)
                if m:
                    return m
            seen = len(self.console)
            if time.time() > deadline:
                tail = "\n".join(self.console[-20:])
                raise TimeoutError(f"no console line like {pattern!r} within {timeout} s; last lines:\n{tail}")
            self.pump(0.1)

    def eval(self, expression, await_promise=False):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def wait_eval(self, expression, timeout=30):
        deadline = time.time() + timeout
        while True:
            v = self.eval(expression)
            if v:
                return v
            if time.time() > deadline:
                raise TimeoutError(f"{expression} stayed false for {timeout} s")
            self.pump(0.05)

    def screenshot_png(self):
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])

    def mouse(self, kind, x, y):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                  buttons=1 if kind != "mouseReleased" else 0, clickCount=1)

    def click(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y)

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)])

    def offline(self, on):
        self.call("Network.emulateNetworkConditions", offline=on, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
