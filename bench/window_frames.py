#!/usr/bin/env python3
"""Frame times in the window, per scene: each example session played in a window on a virtual screen
(Xvfb 1920x1080, SDL's software renderer, dummy audio) with --frame-times and --trace; each frame is
given to the scene the trace says was showing. Per scene: frames, median, 99th percentile, worst frame and
the share of frames that missed a 60 Hz refresh (over 16.7 ms by more than the pacing's sleep jitter:
over 17.5 ms); the frames that switch scenes (the frame a scene is built in and the one after it) are
left out and their worst is listed apart. --keep DIR keeps each session's frame times and trace.

  bench/window_frames.py [--build build/release] [--binary FILE] [--window 1920x1080] [--only NAME]
                         [--jobs N] [--cap SECONDS]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

LATE_MS = 17.5
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from window_sessions import SESSIONS, start_xvfb  # noqa: E402


def run(session, args):
    script, start, seed, seconds = session
    if args.cap:
        seconds = min(seconds, args.cap)
    xvfb, display = start_xvfb()
    data = tempfile.mkdtemp(prefix="lh-frames-")
    env = dict(os.environ, DISPLAY=f":{display}")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    times, trace = os.path.join(data, "frames.txt"), os.path.join(data, "trace.jsonl")
    binary = args.binary or os.path.join(args.build, "littlehelpers")
    cmd = [binary, "--seed", str(seed), "--seconds", str(seconds), "--data-dir", data, "--frame-times",
           times, "--trace", trace, "--script", os.path.join(ROOT, "scripts", script)]
    if args.window:
        cmd += ["--window", args.window]
    if args.binary:
        cmd += ["--assets", args.assets or os.path.join(args.build, "assets")]
    if start:
        cmd += ["--start-scene", start]
    subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    frames = []
    with open(times) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2:
                frames.append(float(parts[1]))
    scenes = []  # (first frame, name)
    with open(trace) as f:
        for line in f:
            try:
                ev = json.loads(line)
            except ValueError:
                continue
            if ev.get("ev") == "scene":
                scenes.append((int(ev["f"]), ev["name"]))
    xvfb.terminate()
    xvfb.wait()
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
        stem = os.path.join(args.keep, script.replace(".script", ""))
        os.replace(times, stem + ".frames")
        os.replace(trace, stem + ".trace")
    subprocess.run(["rm", "-rf", data])
    return script, frames, scenes


def pct(sorted_values, q):
    if not sorted_values:
        return 0.0
    return sorted_values[min(len(sorted_values) - 1, int(q * len(sorted_values)))]


def summarise(result):
    script, frames, scenes = result
    rows = []
    for i, (first, name) in enumerate(scenes):
        end = scenes[i + 1][0] if i + 1 < len(scenes) else len(frames)
        switch = frames[first:first + 2]
        counted = sorted(frames[first + 2:end])
        if not counted:
            continue
        over = sum(1 for ms in counted if ms > LATE_MS) / len(counted)
        rows.append(f"| `{name}` | {len(counted)} | {pct(counted, 0.5):.1f} | {pct(counted, 0.99):.1f} | "
                    f"{counted[-1]:.1f} | {100 * over:.1f} % | {max(switch) if switch else 0:.1f} | `{script}` |")
    print("\n".join(rows))
    sys.stdout.flush()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    p.add_argument("--binary", default="", help="another build of the program (its assets from --build)")
    p.add_argument("--assets", default="")
    p.add_argument("--window", default="1920x1080")
    p.add_argument("--only", default="")
    p.add_argument("--jobs", type=int, default=1)
    p.add_argument("--cap", type=float, default=0)
    p.add_argument("--keep", default="")
    args = p.parse_args()
    todo = [s for s in SESSIONS if args.only in s[0]]
    print("| scene | frames | median ms | p99 ms | worst ms | missed (> 17.5 ms) | scene change ms | script |")
    print("| --- | --- | --- | --- | --- | --- | --- | --- |")
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for result in pool.map(lambda s: run(s, args), todo):
            summarise(result)


if __name__ == "__main__":
    main()
