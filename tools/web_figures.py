#!/usr/bin/python3
"""The web version's figures in headless Chromium: for each scene, the frame cost (median and 99th
percentile of the whole frame, from --profile) in the page's window at 1280x720, the WebAssembly memory
at the end (it only grows: the peak), and a picture of the scene. Usage:
  web_figures.py SITE_FOLDER OUT_FOLDER [SECONDS]"""
import functools
import http.server
import os
import re
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import cdp  # noqa: E402
import web_serve  # noqa: E402

SCENES = ["游戏入口", "关卡选择", "寻找失物", "厨房", "疏通管道", "汉字找茬", "老师批改作业", "保护企鹅",
          "RepairBasketball", "投篮游戏", "StopCar", "test"]


def main():
    site, out = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 8
    os.makedirs(out, exist_ok=True)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(web_serve.Handler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    print(f"{'scene':20} {'median ms':>10} {'p99 ms':>8} {'frames':>7} {'wasm MB':>8}")
    for i, scene in enumerate(SCENES):
        with cdp.Browser(1280, 720) as b:
            p = b.page
            q = urllib.parse.urlencode({"start-scene": scene, "seed": "1", "seconds": str(seconds), "profile": "1"})
            p.navigate(base + "?" + q)
            p.wait_console("first frame shown", timeout=120)
            p.click(640, 360)
            time.sleep(seconds / 2)
            with open(os.path.join(out, f"{i:02d}-{scene}.png"), "wb") as fh:
                fh.write(p.screenshot_png())
            p.wait_console("run ended", timeout=seconds * 4 + 60)
            text = "\n".join(p.console)
            m = re.search(r"over (\d+) frames", text)
            w = re.search(r"whole frame\s+([\d.]+)\s+([\d.]+)", text)
            mem = p.eval("HEAP8.length") / (1 << 20)
            print(f"{scene:20} {float(w.group(1)):10.2f} {float(w.group(2)):8.2f} {m.group(1):>7} {mem:8.0f}",
                  flush=True)
    server.shutdown()


if __name__ == "__main__":
    main()
