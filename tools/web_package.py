#!/usr/bin/python3
"""Puts the web version's site together from a web build and the desktop's asset folder.

The game's files go into one data package (the toolchain's file packager): the assets with every WAV
as Ogg Vorbis (the loader takes either), the font cut to the characters the game writes, and the
example scripts. Beside it the page, its manifest, icons and service worker (which keeps every file
for offline play, under a name that changes with their contents). Work already done (sounds, font)
is kept in the build folder and redone only when its source changed. Prints the download's size.
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# Vorbis quality per folder of Audio/ (music a little higher than voices and effects).
QUALITY = {"BGM": "3", "Voices": "1", "Effect": "2"}
TEXT_EXTS = (".json", ".txt", ".xml", ".html", ".svg", ".cpp", ".h", ".script", ".csv")


def newer(src, dst):
    return not os.path.exists(dst) or os.path.getmtime(src) > os.path.getmtime(dst)


def stage_assets(assets, stage, sox):
    """Copies the asset folder into stage/assets, WAV files as Ogg. Returns the number converted."""
    out_root = os.path.join(stage, "assets")
    wanted = set()
    converted = 0
    for d, _, files in os.walk(assets):
        rel = os.path.relpath(d, assets)
        for f in files:
            src = os.path.join(d, f)
            if f.lower().endswith(".wav"):
                dst = os.path.join(out_root, rel, f[:-4] + ".ogg")
                wanted.add(os.path.normpath(dst))
                if newer(src, dst):
                    os.makedirs(os.path.dirname(dst), exist_ok=True)
                    top = rel.split(os.sep)[1] if rel.startswith("Audio" + os.sep) else ""
                    subprocess.run([sox, src, "-C", QUALITY.get(top, "2"), dst], check=True)
                    converted += 1
            else:
                dst = os.path.join(out_root, rel, f)
                wanted.add(os.path.normpath(dst))
                if newer(src, dst):
                    os.makedirs(os.path.dirname(dst), exist_ok=True)
                    shutil.copy2(src, dst)
    for d, _, files in os.walk(out_root):
        for f in files:
            p = os.path.normpath(os.path.join(d, f))
            if p not in wanted:
                os.remove(p)
    return converted


def used_text(roots):
    """Every character in the game's text files and sources, plus printable ASCII."""
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for root in roots:
        for d, _, files in os.walk(root):
            for f in files:
                if not f.endswith(TEXT_EXTS):
                    continue
                try:
                    with open(os.path.join(d, f), encoding="utf-8") as fh:
                        chars.update(fh.read())
                except (UnicodeDecodeError, OSError):
                    continue
    # JSON escapes (\uXXXX) in the asset tables are characters too.
    return "".join(sorted(c for c in chars if c.isprintable() or c == " "))


def subset_font(font, text, out, cache):
    """The font cut to `text` (only when the text or the font changed)."""
    key = hashlib.sha256((text + font + str(os.path.getmtime(font))).encode()).hexdigest()
    stamp = os.path.join(cache, "font-subset.key")  # beside the package, not in it
    if os.path.exists(out) and os.path.exists(stamp) and open(stamp).read() == key:
        return
    os.makedirs(os.path.dirname(out), exist_ok=True)
    text_file = os.path.join(cache, "font-text.txt")
    with open(text_file, "w", encoding="utf-8") as fh:
        fh.write(text)
    subprocess.run([sys.executable, "-m", "fontTools.subset", font, "--font-number=0",
                    "--text-file=" + text_file, "--output-file=" + out, "--layout-features=*",
                    "--no-hinting", "--desubroutinize"], check=True)
    with open(stamp, "w") as fh:
        fh.write(key)


def file_hash(path):
    h = hashlib.sha256()
    with open(path, "rb") as fh:
        for chunk in iter(lambda: fh.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True, help="the source tree")
    ap.add_argument("--build", required=True, help="the web build folder (littlehelpers.js/.wasm)")
    ap.add_argument("--assets", required=True, help="the desktop build's asset folder")
    ap.add_argument("--font", required=True)
    ap.add_argument("--picture-tool", default="", help="draws the icons from the SVG")
    ap.add_argument("--packager", default="/usr/share/emscripten/tools/file_packager")
    ap.add_argument("--sox", default="sox")
    ap.add_argument("--out", required=True, help="the site folder")
    a = ap.parse_args()

    stage = os.path.join(a.build, "package")
    os.makedirs(stage, exist_ok=True)
    n = stage_assets(a.assets, stage, a.sox)
    if n:
        print(f"web: {n} sounds as Ogg Vorbis")
    scripts = os.path.join(stage, "scripts")
    shutil.rmtree(scripts, ignore_errors=True)
    shutil.copytree(os.path.join(a.src, "scripts"), scripts)
    text = used_text([a.assets] + [os.path.join(a.src, d) for d in ("core", "hub", "shell", "games", "app")])
    subset_font(a.font, text, os.path.join(stage, "fonts", "game.ttf"), a.build)

    site = a.out
    os.makedirs(site, exist_ok=True)
    data = os.path.join(site, "littlehelpers.data")
    loader = os.path.join(site, "littlehelpers.data.js")
    # The packager's reminder about the program's file system (on standard error) is met by the build.
    r = subprocess.run([a.packager, data, "--preload", os.path.join(stage, "assets") + "@/assets",
                        os.path.join(stage, "fonts") + "@/fonts", scripts + "@/scripts",
                        "--js-output=" + loader, "--no-node"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        sys.exit("web: the file packager failed:\n" + r.stderr)
    for f in ("littlehelpers.js", "littlehelpers.wasm"):
        shutil.copy2(os.path.join(a.build, f), os.path.join(site, f))
    page = os.path.join(a.src, "web")
    for f in os.listdir(page):
        if f.endswith((".html", ".js", ".css", ".webmanifest")) and f != "sw.js":
            shutil.copy2(os.path.join(page, f), os.path.join(site, f))
    for size in (192, 512):
        name = f"icon-{size}.png"
        dst = os.path.join(site, name)
        svg = os.path.join(a.src, "packaging", "littlehelpers.svg")
        if a.picture_tool and newer(svg, dst):
            subprocess.run([a.picture_tool, "--preview", svg, dst, str(size), str(size)], check=True,
                           stdout=subprocess.DEVNULL)

    # The service worker keeps every file of the site; its cache is named by their contents.
    files = sorted(f for f in os.listdir(site) if os.path.isfile(os.path.join(site, f)) and f != "sw.js")
    version = hashlib.sha256("".join(f + file_hash(os.path.join(site, f)) for f in files).encode()).hexdigest()
    with open(os.path.join(page, "sw.js"), encoding="utf-8") as fh:
        sw = fh.read()
    sw = sw.replace("@VERSION@", version[:16]).replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as fh:
        fh.write(sw)

    raw = zipped = 0
    sizes = {}
    for f in files + ["sw.js"]:
        with open(os.path.join(site, f), "rb") as fh:
            b = fh.read()
        z = len(gzip.compress(b, 9))
        sizes[f] = {"raw": len(b), "gzip": z}
        raw += len(b)
        zipped += z
    sizes["total"] = {"raw": raw, "gzip": zipped}
    with open(os.path.join(a.build, "download-size.json"), "w") as fh:
        json.dump(sizes, fh, indent=1)
    print(f"web: site in {site}: {raw / 1e6:.1f} MB, {zipped / 1e6:.1f} MB compressed (gzip)")


if __name__ == "__main__":
    main()
