#!/usr/bin/env python3
"""The game in a real window under Xvfb, with sound, one example session at a time: peak resident size,
CPU of the game (split by thread: our own threads against the software GL's) and of the X server, and
the game's own --profile split (frame cost by system, and where its memory is).

  bench/window_sessions.py [--build build/release] [--seconds 60] [--only NAME] [--jobs N]
                           [--driver opengl|software] [--lp-threads N]

Each session runs for at least --seconds of wall time (longer when its script is longer) in the window
the game opens by default on a 1920x1080 virtual screen (the largest 16:9 window that fits, about
1850x1040). There is no sound card on a build machine: SDL's dummy audio driver
takes the sound (SDL_AUDIODRIVER, unless it is set), so the mixer decodes and mixes as it would for a
device. Sessions run in parallel with --jobs (each on its own virtual screen).
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (script, start scene, seed, seconds) as scripts/README.md runs them.
SESSIONS = [
    ("front-door.script", "", 3, 22),
    ("find-item.script", "关卡选择", 3, 55),
    ("kitchen.script", "关卡选择", 5, 50),
    ("traffic-story.script", "关卡选择", 1, 52),
    ("repair.script", "关卡选择", 2, 66),
    ("shooting-session.script", "", 3, 80),
    ("penguin-win-level1.script", "保护企鹅", 1, 20),
    ("penguin-fall.script", "保护企鹅", 1, 11),
    ("traffic-mini-game.script", "test", 1, 94),
    ("characters.script", "汉字找茬", 3, 34),
    ("panels.script", "", 3, 195),
]

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(stat_path):
    """utime + stime of a process or thread from its stat file, in seconds."""
    try:
        with open(stat_path) as f:
            text = f.read()
    except OSError:
        return None
    fields = text[text.rindex(")") + 2:].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def threads(pid):
    """{tid: (name, cpu seconds)} of a running process."""
    out = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return out
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
        except OSError:
            continue
        cpu = cpu_seconds(f"/proc/{pid}/task/{tid}/stat")
        if cpu is not None:
            out[tid] = (name, cpu)
    return out


def start_xvfb():
    """A virtual screen of its own (the server picks a free display number); returns (process, number)."""
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        display = f.readline().strip()
    return xvfb, display


def run(session, args):
    script, start, seed, seconds = session
    seconds = max(seconds, args.seconds)
    xvfb, display = start_xvfb()
    data = tempfile.mkdtemp(prefix="lh-window-")
    env = dict(os.environ, DISPLAY=f":{display}")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    if args.driver:
        env["SDL_RENDER_DRIVER"] = args.driver
    if args.lp_threads is not None:
        env["LP_NUM_THREADS"] = str(args.lp_threads)
    cmd = [os.path.join(args.build, "littlehelpers"), "--seed", str(seed), "--seconds",
           str(seconds), "--data-dir", data, "--profile", "--script", os.path.join(ROOT, "scripts", script)]
    if start:
        cmd += ["--start-scene", start]
    x0 = cpu_seconds(f"/proc/{xvfb.pid}/stat") or 0
    t0 = time.monotonic()
    game = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    last = {}
    while game.poll() is None:
        last.update(threads(game.pid))  # a thread that ends keeps its last reading
        time.sleep(0.25)
    out = game.stdout.read()
    wall = time.monotonic() - t0
    x1 = cpu_seconds(f"/proc/{xvfb.pid}/stat") or 0
    xvfb.terminate()
    xvfb.wait()
    subprocess.run(["rm", "-rf", data])
    return script, wall, out, last, x1 - x0


def summarise(result):
    script, wall, out, last, xcpu = result
    ours, gl = 0.0, 0.0
    for name, cpu in last.values():
        if name.startswith("llvmpipe") or name.startswith("lp_"):
            gl += cpu
        else:
            ours += cpu
    peak = re.search(r"resident [\d.]+ now, ([\d.]+) at most", out)
    draw = re.search(r"^drawing\s+([\d.]+)\s+([\d.]+)", out, re.M)
    whole = re.search(r"^whole frame\s+([\d.]+)\s+([\d.]+)", out, re.M)
    print(f"{script}: {wall:.0f} s, peak RSS {peak.group(1) if peak else '?'} MB; cores: game "
          f"{ours / wall:.2f} (own threads) + {gl / wall:.2f} (software GL threads), X server "
          f"{xcpu / wall:.2f}; frame median {whole.group(1) if whole else '?'} ms, of it drawing "
          f"{draw.group(1) if draw else '?'} ms")
    mem = out[out.find("memory (MB)"):] if "memory (MB)" in out else ""
    for line in mem.splitlines()[1:]:
        print("    " + line)
    sys.stdout.flush()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    p.add_argument("--seconds", type=float, default=60)
    p.add_argument("--only", default="")
    p.add_argument("--jobs", type=int, default=1)
    p.add_argument("--driver", default="")
    p.add_argument("--lp-threads", type=int, default=None)
    args = p.parse_args()
    todo = [s for s in SESSIONS if args.only in s[0]]
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for result in pool.map(lambda s: run(s, args), todo):
            summarise(result)


if __name__ == "__main__":
    main()
