#!/usr/bin/env python3
# Plays the repair story in the real window with real mouse drags (xdotool), from the hub's call to
# comic 3, waiting on the game's debug log between the steps. Run from the repository root on a display
# (or under: xvfb-run -a -s "-screen 0 1920x1080x24" python3 scripts/repair-window.py) after a Release
# build. START=RepairBasketball skips the hub. Screenshots go to /tmp/repair-window-T.png every 5 s.
import math, os, subprocess, sys, time
START = os.environ.get("START", "关卡选择")
LOG = "/tmp/repair-window.log"
game = subprocess.Popen(["build/release/littlehelpers", "--seed", "2", "--start-scene", START, "--verbose",
                         "--seconds", "200", "--trace", "/tmp/repair-window.jsonl"] +
                        sum([["--screenshot-at", f"{t}:/tmp/repair-window-{t}.png"] for t in range(20, 200, 5)], []),
                        stderr=open(LOG, "w"), stdout=subprocess.DEVNULL)
time.sleep(2.5)
def sh(*a):
    return subprocess.run(["xdotool", *map(str, a)], capture_output=True, text=True).stdout
wid = sh("search", "--sync", "--onlyvisible", "--name", "Little Helpers").split()[0]
geo = dict(l.split("=") for l in sh("getwindowgeometry", "--shell", wid).split())
X, Y, W, H = (int(geo[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
def px(p):
    return int(X + W / 2 + p[0] * H / 10), int(Y + H / 2 - p[1] * H / 10)
def count(text):
    with open(LOG, encoding="utf-8", errors="replace") as f:
        return f.read().count(text)
def wait(text, n=1, limit=30):
    t0 = time.time()
    while count(text) < n:
        if time.time() - t0 > limit: sys.exit(f"timed out waiting for {text} x{n}")
        time.sleep(0.05)
def move(p): sh("mousemove", *px(p))
# The press waits a frame before the finger moves on, so the game sees it where it was made.
def down(p): move(p); time.sleep(0.08); sh("mousedown", 1); time.sleep(0.08)
def up(p): move(p); time.sleep(0.05); sh("mouseup", 1)
def drag(a, b, steps=12, hold=0.1):
    down(a)
    for i in range(1, steps + 1):
        move((a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps)); time.sleep(0.03)
    time.sleep(hold); up(b)
def turn(c, sign, done_text):
    n = count(done_text)
    down((c[0] + 0.2, c[1])); deg = 0
    for _ in range(400):
        if count(done_text) > n: break
        move((c[0] + 1.6 * math.cos(math.radians(deg)), c[1] + 1.6 * math.sin(math.radians(deg))))
        deg += sign * 30; time.sleep(0.05)
    up((c[0] + 1.6, c[1]))
    if count(done_text) <= n:
        game.terminate(); game.wait()
        sys.exit("screw did not finish; ratchets %d" % count("扳手音效"))

if START == "关卡选择":
    wait("电话音效", 1, 30); time.sleep(0.5)
    sh("mousemove", *px((4.5, -2.5))); sh("click", 1)
wait("语音----------我们的篮球架坏了", 1, 30); time.sleep(1)
print("1 stand"); drag((0.3, 1.0), (1.8, 0.2)); time.sleep(2.6)
screws = [(-2.6, 0.8), (2.6, 0.8), (-2.6, -1.4), (2.6, -1.4)]
for i, c in enumerate(screws):
    print("2 screw out", i)
    if i == 1:  # the wrong way first
        down((c[0] + 0.2, c[1]))
        for k in range(12): move((c[0] + 1.6 * math.cos(math.radians(-30 * k)), c[1] + 1.6 * math.sin(math.radians(-30 * k)))); time.sleep(0.02)
        up((c[0] + 1.6, c[1]))
    turn(c, +1, "每转出一颗螺丝音效"); time.sleep(2.3)
wait("篮球架滑下去音效"); time.sleep(1.2)
pieces = [(-1.87 + 1.87 * (i % 3), 0.8 if i < 3 else -0.8) for i in range(6)]
world = lambda p: (p[0] * 0.91, 0.9 + p[1] * 0.91)
for i, p in enumerate(pieces):
    print("3 blow", i); sh("mousemove", *px(world(p))); sh("click", 1); wait("音效-----------打碎木板", i + 1, 5); time.sleep(0.15)
time.sleep(3)
rests = [(-(4.9 + 1.4 * (i % 3)) if i < 3 else 4.9 + 1.4 * (i % 3), -4.0) for i in range(6)]
for i in range(6):
    print("4 board", i)
    if i == 2:
        drag(rests[i], (world(pieces[i])[0], world(pieces[i])[1] + 1.6)); time.sleep(0.8)
    drag(rests[i], world(pieces[i])); wait("音效---------拼上木板", i + 1, 5); time.sleep(0.7)
time.sleep(1.5)
for name, spots, order, snd in (("5 sand", [(-1.9, 0.8), (0.1, -0.75), (1.95, 0.85), (-1.3, -0.8), (1.4, -0.7)], [0, 1, 0, 2, 3, 4], "砂纸声"),
                                ("6 paint", [(-1.95, -0.7), (-0.2, 0.85), (1.85, -0.75), (0.6, -0.6), (1.2, 0.9)], [0, 1, 2, 3, 4], "刷漆声")):
    print(name)
    at = (6.9, -2.7); down(at)
    for k in order:
        to = world(spots[k])
        for s in range(1, 9): move((at[0] + (to[0] - at[0]) * s / 8, at[1] + (to[1] - at[1]) * s / 8)); time.sleep(0.03)
        time.sleep(0.15); at = to
    up(at); time.sleep(2.6)
print("7 basket"); time.sleep(0.6)
drag((6.2, -3.0), (0, -1.3), 14, 0.3); wait("把篮球架装上音效", 1, 6); time.sleep(0.8)
for i, c in enumerate(screws):
    print("8 screw in", i); c = (c[0], c[1] + 1.2); turn(c, -1, "每转进一颗螺丝音效"); time.sleep(0.8)
print("9 victory"); wait("语音------谢谢你", 1, 10)
time.sleep(9)  # the celebration, then comic 3 six seconds after the stand is back
game.terminate(); game.wait()
print("done: the repair ran to its celebration and comic; screenshots in /tmp/repair-window-*.png")
