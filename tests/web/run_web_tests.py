#!/usr/bin/python3
"""The web version's tests, in headless Chromium over the DevTools protocol, side by side with the desktop
program. Usage: run_web_tests.py --site build/web/site --desktop build/asan/littlehelpers [-k NAME]
Serves the site on a free local port, runs each test with a fresh browser profile, prints one line per
test and the total as "N passed, N failed"; the exit code is 1 when any failed."""
import argparse
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

import web_serve  # noqa: E402
import web_tests  # noqa: E402
from support import Context  # noqa: E402


def serve(site):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(web_serve.Handler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", required=True)
    ap.add_argument("--desktop", required=True, help="the desktop program, for the side-by-side runs")
    ap.add_argument("--assets", default="", help="the desktop's asset folder (default: its own)")
    ap.add_argument("-k", default="", help="run only the tests whose name contains this")
    a = ap.parse_args()
    server, base = serve(os.path.abspath(a.site))
    ctx = Context(base=base, desktop=os.path.abspath(a.desktop), assets=a.assets,
                            work=tempfile.mkdtemp(prefix="lh-web-tests-"))
    passed = failed = 0
    for name, fn in web_tests.TESTS:
        if a.k and a.k not in name:
            continue
        t0 = time.time()
        try:
            note = fn(ctx)
            passed += 1
            print(f"[ PASSED ] web.{name} ({time.time() - t0:.1f} s){'  ' + note if note else ''}", flush=True)
        except Exception as e:  # a failed check or a browser that misbehaved: both fail the test
            failed += 1
            print(f"[ FAILED ] web.{name} ({time.time() - t0:.1f} s): {e}", flush=True)
            if not isinstance(e, AssertionError):
                traceback.print_exc()
    server.shutdown()
    shutil.rmtree(ctx.work, ignore_errors=True)
    print(f"web: {passed} passed, {failed} failed", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
