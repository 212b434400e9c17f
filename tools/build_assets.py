#!/usr/bin/env python3
"""Builds the runtime asset folder from the sources in assets/.

    build_assets.py --src assets --out RUNTIME --state STATE.json --picture-tool lh_picture --font FONT

Every source is read and checked first; a source that does not parse stops the build with
"FILE:LINE: message" before anything is written. Outputs are then made in a staging folder beside the
runtime folder and moved into place one finished file at a time, so the runtime folder never holds a
half-written file. The state file remembers a signature of the inputs of every output: only outputs
whose inputs changed (or that are missing) are made again, and outputs whose source is gone are removed.

Sources (paths relative to assets/):
  static/**                 copied as they are (SVG art, .arm.json, .fx.json, .anim.json, JSON data, .html pages), checked
  audio/voices.txt          voice lines NAME=TEXT  -> Audio/Voices/NAME.wav (espeak-ng) and the subtitle table
  audio/voices-en.txt       their English texts    -> Audio/Voices/English/NAME.wav (espeak-ng); one for every line
  audio/*.recipe            sound recipes          -> Audio/<folder>/NAME.wav (sox)
  text/*.txt                text tables            -> LanguageLocalization/NAME.txt
  pictures/*.pics           pictures with writing  -> PNG files (lh_picture, the CJK font)
"""

from __future__ import annotations

import argparse
import concurrent.futures
import hashlib
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import wave
import xml.etree.ElementTree as ET

# Bump when the way outputs are made changes, so that everything is made again.
GENERATOR_VERSION = "6"

VOICE_RATE = 22050  # espeak-ng's own rate
RATE = 44100  # music and effects (sox's pluck needs 44.1 kHz or more)
VOICE = "cmn-latn-pinyin"
# The voice of each recording: (espeak-ng voice, the speed it starts at in words a minute).
VOICES = {"Chinese": (VOICE, 165), "English": ("en-us", 150)}
VOICE_MAX_SECONDS = 5.9
EFFECT_MAX_SECONDS = 1.5
MUSIC_MIN_SECONDS = 20.0


class SourceError(Exception):
    """A source that does not parse; str() is "FILE:LINE: message"."""

    def __init__(self, path: str, line: int, message: str):
        super().__init__(f"{path}:{line}: {message}")


class BuildError(Exception):
    pass


# ----------------------------------------------------------------------------------------------
# Jobs


class Job:
    """Makes one or more outputs (runtime-relative paths) from inputs summarised by `signature`."""

    def __init__(self, outputs: list[str], signature: str, run, batch: str = ""):
        self.outputs = outputs
        self.signature = signature
        self.run = run  # run(staging_paths: list[str], scratch_dir: str)
        self.batch = batch  # jobs with the same batch name are run together by one call (pictures)


def digest(*parts) -> str:
    h = hashlib.sha256(GENERATOR_VERSION.encode())
    for p in parts:
        if isinstance(p, str):
            p = p.encode("utf-8")
        h.update(len(p).to_bytes(8, "little"))
        h.update(p)
    return h.hexdigest()


def run_tool(argv: list[str], what: str) -> None:
    r = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise BuildError(f"{what}: {' '.join(argv[:1])} failed ({r.returncode}): {r.stderr.strip()[-800:]}")


def wav_seconds(path: str) -> float:
    with wave.open(path, "rb") as w:
        return w.getnframes() / float(w.getframerate())


# ----------------------------------------------------------------------------------------------
# Static files: copied, after a check that fits their kind


SVG_FORBIDDEN = {"text", "use", "clipPath", "mask", "filter", "image", "foreignObject", "symbol", "pattern"}
COLOUR_ATTRS = ("fill", "stroke", "stop-color")
COLOUR_OK = re.compile(r"^(none|#[0-9a-fA-F]{3}|#[0-9a-fA-F]{6}|url\(#[^)]+\)|black|white)$")


def svg_error_line(text: str, needle: str) -> int:
    pos = text.find(needle)
    return text.count("\n", 0, pos) + 1 if pos >= 0 else 1


def check_svg(path: str, text: str) -> None:
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        raise SourceError(path, e.position[0], f"not well-formed SVG: {e}") from None
    if not root.tag.endswith("svg"):
        raise SourceError(path, 1, "the root element must be <svg>")
    if "viewBox" not in root.attrib:
        raise SourceError(path, 1, "<svg> needs a viewBox")
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag in SVG_FORBIDDEN:
            raise SourceError(path, svg_error_line(text, "<" + tag),
                              f"<{tag}> is not drawn at run time (write text into a .pics picture)")
        values = [(a, el.attrib[a]) for a in COLOUR_ATTRS if a in el.attrib]
        style = el.attrib.get("style", "")
        for decl in style.split(";"):
            if ":" in decl:
                k, v = decl.split(":", 1)
                if k.strip() in COLOUR_ATTRS:
                    values.append((k.strip(), v))
        for name, value in values:
            if not COLOUR_OK.match(value.strip()):
                raise SourceError(path, svg_error_line(text, value),
                                  f"{name}=\"{value}\": write colours as #rrggbb (with opacity attributes)")
        units = el.attrib.get("gradientUnits")
        if tag in ("linearGradient", "radialGradient") and units != "userSpaceOnUse":
            for a in ("x1", "x2", "y1", "y2", "cx", "cy", "r", "fx", "fy"):
                v = el.attrib.get(a)
                if v is not None and not v.strip().endswith("%"):
                    raise SourceError(path, svg_error_line(text, f"{a}=\"{v}\""),
                                      f"gradient {a}=\"{v}\": use percentages or gradientUnits=\"userSpaceOnUse\"")


def load_json(path: str, text: str):
    if text.startswith("\ufeff"):
        text = text[1:]
    try:
        return json.loads(text)
    except json.JSONDecodeError as e:
        raise SourceError(path, e.lineno, f"not valid JSON: {e.msg}") from None


def json_line(text: str, key: str) -> int:
    return svg_error_line(text, f'"{key}"')


def need(cond: bool, path: str, text: str, key: str, message: str) -> None:
    if not cond:
        raise SourceError(path, json_line(text, key) if key else 1, message)


def is_vec(v, n: int = 2) -> bool:
    return isinstance(v, list) and len(v) == n and all(isinstance(x, (int, float)) for x in v)


EASES = {"linear", "inQuad", "outQuad", "inOutQuad", "inCubic", "outCubic", "inOutCubic", "inSine", "outSine",
         "inOutSine", "inBack", "outBack", "inOutBack", "inBounce", "outBounce", "inOutBounce", "inElastic",
         "outElastic", "inOutElastic", "inExpo", "outExpo", "inOutExpo", "inQuart", "outQuart", "inOutQuart"}


def check_keys(path: str, text: str, track: str, keys, duration: float) -> None:
    need(isinstance(keys, list) and keys, path, text, track, f"track \"{track}\" needs a list of keys")
    last = -1.0
    for k in keys:
        need(isinstance(k, dict) and isinstance(k.get("t"), (int, float)), path, text, track,
             f"track \"{track}\": every key needs a time \"t\"")
        need(k["t"] >= last, path, text, track, f"track \"{track}\": key times must not go back")
        need(k["t"] <= duration + 1e-6, path, text, track, f"track \"{track}\": a key lies after the duration")
        last = k["t"]
        for prop in k:
            if prop in ("pos", "scale"):
                need(is_vec(k[prop]), path, text, track, f"track \"{track}\": \"{prop}\" is [x, y]")
            elif prop in ("rot", "alpha"):
                need(isinstance(k[prop], (int, float)), path, text, track, f"track \"{track}\": \"{prop}\" is a number")
            elif prop == "display":
                need(isinstance(k[prop], int), path, text, track, f"track \"{track}\": \"display\" is an integer")
            elif prop == "ease":
                need(k[prop] in EASES, path, text, track, f"track \"{track}\": unknown ease \"{k[prop]}\"")
            elif prop != "t":
                need(False, path, text, track, f"track \"{track}\": unknown key property \"{prop}\"")


def check_armature(path: str, text: str, data, pictures: set[str]) -> None:
    need(isinstance(data, dict), path, text, "", "an armature is a JSON object")
    need(isinstance(data.get("name"), str), path, text, "name", "an armature needs a \"name\"")
    parts = data.get("parts")
    need(isinstance(parts, list) and parts, path, text, "parts", "an armature needs \"parts\"")
    names = set()
    for p in parts:
        need(isinstance(p, dict) and isinstance(p.get("name"), str), path, text, "parts", "every part needs a name")
        n = p["name"]
        need(n not in names, path, text, n, f"part \"{n}\" appears twice")
        need(p.get("parent", "") == "" or p.get("parent") in names, path, text, n,
             f"part \"{n}\": its parent must be listed before it")
        names.add(n)
        sprites = ([p["sprite"]] if "sprite" in p else []) + list(p.get("slot", []))
        for s in sprites:
            need(s in pictures, path, text, s, f"part \"{n}\": no picture \"{s}\" in the asset sources")
        for vec in ("size", "pivot", "pos", "scale"):
            if vec in p:
                need(is_vec(p[vec]), path, text, n, f"part \"{n}\": \"{vec}\" is [x, y]")
    anims = data.get("animations")
    need(isinstance(anims, list) and anims, path, text, "animations", "an armature needs \"animations\"")
    seen = set()
    for a in anims:
        need(isinstance(a, dict) and isinstance(a.get("name"), str), path, text, "animations",
             "every animation needs a name")
        an = a["name"]
        need(an not in seen, path, text, an, f"animation \"{an}\" appears twice")
        seen.add(an)
        need(isinstance(a.get("duration"), (int, float)) and a["duration"] > 0, path, text, an,
             f"animation \"{an}\" needs a positive duration")
        need(isinstance(a.get("playTimes", 1), int), path, text, an, f"animation \"{an}\": playTimes is an integer")
        tracks = a.get("tracks", {})
        need(isinstance(tracks, dict), path, text, an, f"animation \"{an}\": tracks is an object")
        for part, keys in tracks.items():
            need(part in names, path, text, part, f"animation \"{an}\": no part \"{part}\"")
            check_keys(path, text, part, keys, a["duration"])


def check_clip_anim(path: str, text: str, data) -> None:
    need(isinstance(data, dict) and isinstance(data.get("name"), str), path, text, "", "a clip animation needs a name")
    need(isinstance(data.get("duration"), (int, float)) and data["duration"] > 0, path, text, "duration",
         "a clip animation needs a positive duration")
    tracks = data.get("tracks")
    need(isinstance(tracks, dict), path, text, "tracks", "a clip animation needs \"tracks\"")
    for child, keys in tracks.items():
        check_keys(path, text, child, keys, data["duration"])


def check_particles(path: str, text: str, data, pictures: set[str]) -> None:
    need(isinstance(data, dict), path, text, "", "a particle effect is a JSON object")
    for key in ("lifetime", "speed", "size"):
        need(is_vec(data.get(key)), path, text, key, f"\"{key}\" is [min, max]")
    for key in ("duration", "burst", "rate", "angle", "spread", "gravity"):
        need(isinstance(data.get(key), (int, float)), path, text, key, f"\"{key}\" is a number")
    need(data.get("shape", "rect") in ("rect", "circle"), path, text, "shape", "\"shape\" is rect or circle")
    sprite = data.get("sprite", "")
    need(sprite == "" or sprite in pictures, path, text, "sprite", f"no picture \"{sprite}\" in the asset sources")
    colours = data.get("colors")
    need(isinstance(colours, list) and colours and all(is_vec(c, 4) for c in colours), path, text, "colors",
         "\"colors\" is a list of [r, g, b, a]")


def check_catalogue(path: str, text: str, data, pictures: set[str]) -> None:
    need(isinstance(data, dict) and list(data.keys()) == ["SpreadUIList"], path, text, "",
         "the catalogue's root object has the one key \"SpreadUIList\"")
    entries = data["SpreadUIList"]
    need(isinstance(entries, list) and len(entries) >= 1, path, text, "SpreadUIList", "the list is empty")
    names = set()
    for e in entries:
        need(isinstance(e, dict) and list(e.keys()) == ["Name", "GlobalName", "Packname", "Sprite"], path, text,
             "SpreadUIList", "every entry has exactly Name, GlobalName, Packname, Sprite")
        need(all(isinstance(v, str) and v for v in e.values()), path, text, e.get("Name", ""),
             "entry values are non-empty texts")
        need(e["Name"] not in names, path, text, e["Name"], f"\"{e['Name']}\" appears twice")
        names.add(e["Name"])
        need(re.match(r"^com\.example\.[a-z0-9_.]+$", e["Packname"]) is not None, path, text, e["Packname"],
             "package names live under com.example.")
        need("Sprite/" + e["Sprite"] in pictures, path, text, e["Sprite"], f"no icon Sprite/{e['Sprite']}")


def check_html(path: str, text: str) -> None:
    """Pages the host opens in a browser (the privacy page): plain, self-contained HTML without scripts."""
    lower = text.lower()
    if "<html" not in lower or "</html>" not in lower:
        raise SourceError(path, 1, "a page needs <html> ... </html>")
    for needle in ("<script", "<iframe", "<object", "<embed", "javascript:"):
        if needle in lower:
            raise SourceError(path, svg_error_line(lower, needle), f"{needle} is not allowed in a shipped page")


def runtime_name(rel: str) -> str:
    """Resource path of a runtime file: the path without its (possibly double) extension."""
    for ext in (".arm.json", ".fx.json", ".anim.json", ".svg", ".png", ".json", ".txt", ".wav"):
        if rel.endswith(ext):
            return rel[: -len(ext)]
    return rel


def copy_job(src_path: str, rel: str, data: bytes) -> Job:
    def run(out, scratch):
        with open(out[0], "wb") as f:
            f.write(data)

    return Job([rel], digest("copy", rel, data), run)


def static_jobs(src: str, pictures: set[str]) -> list[Job]:
    root = os.path.join(src, "static")
    files = []
    for d, _, names in os.walk(root):
        for n in sorted(names):
            files.append(os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/"))
    files.sort()
    jobs = []
    for rel in files:
        path = os.path.join(root, rel)
        shown = os.path.relpath(path, os.path.dirname(src))
        data = open(path, "rb").read()
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError:
            raise SourceError(shown, 1, "not UTF-8 text") from None
        if "\r" in text:
            raise SourceError(shown, svg_error_line(text, "\r"), "use line feeds only")
        if rel.endswith(".svg"):
            check_svg(shown, text)
        elif rel.endswith(".json"):
            obj = load_json(shown, text)
            if rel.endswith(".arm.json"):
                check_armature(shown, text, obj, pictures)
            elif rel.endswith(".fx.json"):
                check_particles(shown, text, obj, pictures)
            elif rel.endswith(".anim.json"):
                check_clip_anim(shown, text, obj)
            elif rel.endswith("SpreadUIConfig.json"):
                check_catalogue(shown, text, obj, pictures)
        elif rel.endswith(".md") or rel.endswith(".txt"):
            pass
        elif rel.endswith(".html"):
            check_html(shown, text)
        else:
            raise SourceError(shown, 1, "unknown kind of static file")
        if rel.endswith(".md"):
            continue
        jobs.append(copy_job(path, rel, data))
    return jobs


# ----------------------------------------------------------------------------------------------
# Text tables (key=value lines, split at the first "=")


def read_lines(path: str, shown: str) -> list[tuple[int, str]]:
    data = open(path, "rb").read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        raise SourceError(shown, data.count(b"\n", 0, e.start) + 1, "not UTF-8 text") from None
    if text.startswith("\ufeff"):
        raise SourceError(shown, 1, "no byte-order mark, please")
    out = []
    for i, line in enumerate(text.split("\n"), 1):
        if "\r" in line:
            raise SourceError(shown, i, "use line feeds only (a carriage return would end up in the value)")
        out.append((i, line))
    return out


def parse_table(path: str, shown: str, allow_bare: bool = False) -> list[tuple[int, str, str]]:
    rows, seen = [], {}
    for i, line in read_lines(path, shown):
        if not line.strip() or line.startswith("#"):
            continue
        if "=" in line:
            key, value = line.split("=", 1)
            if "=" in value:
                raise SourceError(shown, i, "a value may not hold a second \"=\" (readers drop the text after it)")
        elif allow_bare:
            key, value = line, line
        else:
            raise SourceError(shown, i, "expected KEY=VALUE")
        if not key or key != key.strip():
            raise SourceError(shown, i, "empty key, or spaces around it")
        if not value:
            raise SourceError(shown, i, f"\"{key}\" has no value")
        if key in seen:
            raise SourceError(shown, i, f"\"{key}\" appeared already on line {seen[key]}")
        seen[key] = i
        rows.append((i, key, value))
    return rows


def table_jobs(src: str) -> list[Job]:
    jobs = []
    d = os.path.join(src, "text")
    for n in sorted(os.listdir(d)):
        if not n.endswith(".txt"):
            continue
        path = os.path.join(d, n)
        rows = parse_table(path, os.path.join("assets", "text", n))
        body = "".join(f"{k}={v}\n" for _, k, v in rows).encode("utf-8")
        jobs.append(copy_job(path, "LanguageLocalization/" + n, body))
    return jobs


# ----------------------------------------------------------------------------------------------
# Voice lines


def voice_job(name: str, text: str, line: int, shown: str, lang: str, out_rel: str, tools: dict) -> Job:
    voice, start_speed = VOICES[lang]

    def run(out, scratch):
        raw = os.path.join(scratch, "raw.wav")
        speed = start_speed
        for _ in range(4):
            run_tool([tools["espeak"], "-v", voice, "-s", str(speed), "-p", "62", "-w", raw, text],
                     f"{shown}:{line}")
            # Trim the silence at both ends, then bring the peak to -2 dBFS.
            run_tool([tools["sox"], raw, "-r", str(VOICE_RATE), "-c", "1", "-b", "16", out[0],
                      "silence", "1", "0.02", "0.3%", "reverse", "silence", "1", "0.02", "0.3%", "reverse",
                      "pad", "0.05", "0.12", "norm", "-2"], f"{shown}:{line}")
            seconds = wav_seconds(out[0])
            if seconds <= VOICE_MAX_SECONDS:
                return
            speed = min(260, int(speed * seconds / (VOICE_MAX_SECONDS - 0.2)) + 1)
        raise BuildError(f"{shown}:{line}: \"{name}\" is longer than {VOICE_MAX_SECONDS} s; shorten the text")

    return Job([out_rel], digest("voice", voice, name, text), run)


def voice_jobs(src: str, tools: dict) -> list[Job]:
    path = os.path.join(src, "audio", "voices.txt")
    shown = "assets/audio/voices.txt"
    rows = parse_table(path, shown, allow_bare=True)
    en_path = os.path.join(src, "audio", "voices-en.txt")
    en_shown = "assets/audio/voices-en.txt"
    en_rows = parse_table(en_path, en_shown) if os.path.isfile(en_path) else []
    english = {name: (line, text) for line, name, text in en_rows}
    jobs = []
    for line, name, text in rows:
        if "/" in name or name.startswith("."):
            raise SourceError(shown, line, f"\"{name}\" cannot be a file name")
        if name not in english:
            raise SourceError(shown, line, f"\"{name}\" has no English text in {en_shown}")
        jobs.append(voice_job(name, text, line, shown, "Chinese", f"Audio/Voices/{name}.wav", tools))
    names = {name for _, name, _ in rows}
    for line, name, text in en_rows:
        if name not in names:
            raise SourceError(en_shown, line, f"\"{name}\" is not a voice line of {shown}")
        jobs.append(voice_job(name, text, line, en_shown, "English", f"Audio/Voices/English/{name}.wav", tools))
    # The subtitle table holds the words of every voice line, keyed by its name.
    body = "".join(f"{name}={text}\n" for _, name, text in rows).encode("utf-8")
    jobs.append(copy_job(path, "LanguageLocalization/Subtitle.txt", body))
    return jobs


# ----------------------------------------------------------------------------------------------
# Sound recipes
#
#   clip Effect/NAME            starts a clip: Audio/Effect/NAME.wav (folders: Effect, BGM)
#     sound SOX-ARGS...         a layer made by `sox -n OUT SOX-ARGS` (synth and effects)
#     notes INSTR BPM [vol=DB] : TOKENS
#                               a layer of notes: NOTE:BEATS, CHORD (C4+E4+G4):BEATS, r:BEATS (rest),
#                               x:BEATS (a hit of a drum instrument), ( ... )xN repeats a group, | is ignored
#     post SOX-EFFECTS...       effects on the mixed layers
#     loop                      the clip is played looping: no fades are added at its ends
# A line whose first character is "#" is a comment.
# Music (BGM) is made of note layers of equal length in beats; its length is exactly that many beats.

NOTE_RE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
SEMITONE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
INSTRUMENTS = {
    # name: (pitched, gain dB, builder of the synth arguments for (seconds, freqs))
    "pluck": (True, 0, lambda d, fs: ["synth", d] + sum((["pluck", f] for f in fs), []) + ["remix", "-",
              "fade", "q", "0.003", d, fmt(min(0.25, float(d) * 0.5))]),
    "bell": (True, -2, lambda d, fs: ["synth", d] + sum((["sine", f, "sine", fmt(float(f) * 2.76)] for f in fs), [])
             + ["remix", "-", "fade", "l", "0.003", d, fmt(float(d) * 0.95)]),
    "tri": (True, -3, lambda d, fs: ["synth", d] + sum((["triangle", f] for f in fs), []) + ["remix", "-",
            "fade", "h", fmt(min(0.03, float(d) * 0.2)), d, fmt(min(0.12, float(d) * 0.4))]),
    "pad": (True, -8, lambda d, fs: ["synth", d] + sum((["sine", f, "triangle", fmt(float(f) * 1.002)] for f in fs), [])
            + ["remix", "-", "fade", "h", fmt(float(d) * 0.3), d, fmt(float(d) * 0.4)]),
    "sqr": (True, -14, lambda d, fs: ["synth", d] + sum((["square", f] for f in fs), []) + ["remix", "-",
            "lowpass", "3000", "fade", "q", "0.005", d, fmt(min(0.1, float(d) * 0.4))]),
    "bass": (True, -1, lambda d, fs: ["synth", d] + sum((["triangle", f] for f in fs), []) + ["remix", "-",
             "fade", "q", "0.005", d, fmt(float(d) * 0.7)]),
    "kick": (False, -2, lambda d, fs: ["synth", d, "sine", "150-45", "fade", "q", "0.002", d,
                                       fmt(min(0.2, float(d) * 0.9))]),
    "hat": (False, -20, lambda d, fs: ["synth", d, "whitenoise", "highpass", "6000", "fade", "q", "0.001", d,
                                       fmt(min(0.06, float(d) * 0.9))]),
    "tick": (False, -10, lambda d, fs: ["synth", d, "sine", "2400", "fade", "q", "0.001", d,
                                        fmt(min(0.03, float(d) * 0.9))]),
}


def fmt(x: float) -> str:
    return f"{x:.6f}".rstrip("0").rstrip(".")


def note_hz(token: str) -> float | None:
    m = NOTE_RE.match(token)
    if not m:
        return None
    n = SEMITONE[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)] + (int(m.group(3)) - 4) * 12
    return 440.0 * 2 ** (n / 12)


def parse_tokens(tokens: list[str], shown: str, line: int, pitched: bool) -> list[tuple[list[float], float]]:
    """Returns [(freqs, beats)]; empty freqs is a rest, [0] a drum hit."""
    out_stack: list[list] = [[]]
    split = []
    for tok in tokens:
        while tok.startswith("(") and len(tok) > 1:
            split.append("(")
            tok = tok[1:]
        m = re.match(r"^(.+?)(\)x\d+)$", tok)
        if m:
            split += [m.group(1), m.group(2)]
        else:
            split.append(tok)
    for tok in split:
        if tok == "|":
            continue
        if tok == "(":
            out_stack.append([])
            continue
        m = re.match(r"^\)x(\d+)$", tok)
        if m:
            if len(out_stack) < 2:
                raise SourceError(shown, line, "\")\" without \"(\"")
            group = out_stack.pop()
            out_stack[-1].extend(group * int(m.group(1)))
            continue
        if ":" not in tok:
            raise SourceError(shown, line, f"\"{tok}\": a note is written NOTE:BEATS")
        what, beats_text = tok.rsplit(":", 1)
        try:
            beats = float(beats_text)
        except ValueError:
            raise SourceError(shown, line, f"\"{tok}\": beats must be a number") from None
        if beats <= 0:
            raise SourceError(shown, line, f"\"{tok}\": beats must be positive")
        if what == "r":
            out_stack[-1].append(([], beats))
        elif what == "x":
            if pitched:
                raise SourceError(shown, line, f"\"{tok}\": hits (x) are for drum instruments")
            out_stack[-1].append(([0.0], beats))
        else:
            if not pitched:
                raise SourceError(shown, line, f"\"{tok}\": a drum instrument takes x:BEATS or r:BEATS")
            freqs = []
            for part in what.split("+"):
                hz = note_hz(part)
                if hz is None:
                    raise SourceError(shown, line, f"\"{part}\" is not a note (like C5, F#4, Bb3)")
                freqs.append(hz)
            out_stack[-1].append((freqs, beats))
    if len(out_stack) != 1:
        raise SourceError(shown, line, "\"(\" without \")xN\"")
    return out_stack[0]


class Recipe:
    def __init__(self, folder: str, name: str, line: int):
        self.folder, self.name, self.line = folder, name, line
        self.layers: list[tuple] = []  # ("sound", args) or ("notes", instr, bpm, vol, notes)
        self.post: list[str] = []
        self.loop = False
        self.text: list[str] = []


def parse_recipes(path: str, shown: str) -> list[Recipe]:
    recipes: list[Recipe] = []
    cur: Recipe | None = None
    for i, raw in read_lines(path, shown):
        line = raw.rstrip()
        if line.lstrip().startswith("#") or not line.strip():
            continue
        words = line.split()
        head = words[0]
        if head == "clip":
            if len(words) != 2 or "/" not in words[1]:
                raise SourceError(shown, i, "expected: clip FOLDER/NAME")
            folder, name = words[1].split("/", 1)
            if folder not in ("Effect", "BGM") or not name or "/" in name:
                raise SourceError(shown, i, "clips live in Effect/ or BGM/")
            cur = Recipe(folder, name, i)
            recipes.append(cur)
            cur.text.append(line)
            continue
        if cur is None:
            raise SourceError(shown, i, "a recipe line before the first \"clip\"")
        cur.text.append(line)
        if head == "sound":
            if len(words) < 3:
                raise SourceError(shown, i, "expected: sound SOX-ARGS")
            cur.layers.append(("sound", words[1:], i))
        elif head == "notes":
            if ":" not in words or len(words) < 4:
                raise SourceError(shown, i, "expected: notes INSTR BPM [vol=DB] : TOKENS")
            colon = words.index(":")
            voice = words[1:colon]
            instr = voice[0] if voice else ""
            if instr not in INSTRUMENTS:
                raise SourceError(shown, i, f"unknown instrument \"{instr}\" ({', '.join(INSTRUMENTS)})")
            try:
                bpm = float(voice[1])
            except (IndexError, ValueError):
                raise SourceError(shown, i, "the tempo (beats per minute) must be a number") from None
            vol = 0.0
            for opt in voice[2:]:
                if opt.startswith("vol="):
                    try:
                        vol = float(opt[4:])
                    except ValueError:
                        raise SourceError(shown, i, f"\"{opt}\": vol is in dB") from None
                else:
                    raise SourceError(shown, i, f"unknown option \"{opt}\"")
            notes = parse_tokens(words[colon + 1:], shown, i, INSTRUMENTS[instr][0])
            if not notes:
                raise SourceError(shown, i, "no notes")
            cur.layers.append(("notes", instr, bpm, vol, notes, i))
        elif head == "post":
            cur.post.extend(words[1:])
        elif head == "loop" and len(words) == 1:
            cur.loop = True
        else:
            raise SourceError(shown, i, f"unknown recipe line \"{head}\" (clip, sound, notes, post, loop)")
    names = {}
    for r in recipes:
        key = (r.folder, r.name)
        if key in names:
            raise SourceError(shown, r.line, f"{r.folder}/{r.name} is made already on line {names[key]}")
        names[key] = r.line
        if not r.layers:
            raise SourceError(shown, r.line, f"{r.folder}/{r.name} has no layers")
        if r.folder == "BGM":
            beats = {sum(b for _, b in layer[4]) for layer in r.layers if layer[0] == "notes"}
            bpms = {layer[2] for layer in r.layers if layer[0] == "notes"}
            if any(layer[0] != "notes" for layer in r.layers) or len(beats) != 1 or len(bpms) != 1:
                raise SourceError(shown, r.line, f"music {r.name}: note layers of one tempo and equal length only")
            seconds = beats.pop() * 60 / bpms.pop()
            if seconds < MUSIC_MIN_SECONDS:
                raise SourceError(shown, r.line, f"music {r.name} lasts {seconds:.1f} s; it needs {MUSIC_MIN_SECONDS} s")
            r.loop = True
    return recipes


def render_notes(tools, scratch: str, instr: str, bpm: float, vol: float, notes, tag: str) -> str:
    pitched, gain, build = INSTRUMENTS[instr]
    spb = 60.0 / bpm * RATE
    files, cache, cum = [], {}, 0.0
    for freqs, beats in notes:
        start, end = round(cum * spb), round((cum + beats) * spb)
        cum += beats
        n = end - start
        key = (tuple(freqs), n)
        if key not in cache:
            f = os.path.join(scratch, f"{tag}-n{len(cache)}.wav")
            base = [tools["sox"], "-r", str(RATE), "-c", "1", "-n", "-r", str(RATE), "-c", "1", "-b", "16", f]
            if not freqs:
                argv = base + ["trim", "0", f"{n}s"]
            else:
                seconds = fmt(n / RATE)
                argv = base + [str(a) for a in build(seconds, [fmt(x) for x in freqs])] + [
                    "gain", fmt(gain + vol - 3 * math.log2(max(1, len(freqs)))), "trim", "0", f"{n}s"]
            run_tool(argv, f"note {freqs}")
            cache[key] = f
        files.append(cache[key])
    out = os.path.join(scratch, f"{tag}.wav")
    # sox takes many inputs; keep the command line short by joining in chunks.
    chunk, parts = 200, []
    for k in range(0, len(files), chunk):
        part = os.path.join(scratch, f"{tag}-c{k}.wav")
        run_tool([tools["sox"]] + files[k:k + chunk] + [part], "join notes")
        parts.append(part)
    if len(parts) == 1:
        os.replace(parts[0], out)
    else:
        run_tool([tools["sox"]] + parts + [out], "join notes")
    return out


def recipe_job(r: Recipe, shown: str, tools) -> Job:
    def run(out, scratch):
        layers = []
        for k, layer in enumerate(r.layers):
            if layer[0] == "sound":
                f = os.path.join(scratch, f"l{k}.wav")
                run_tool([tools["sox"], "-r", str(RATE), "-c", "1", "-n", "-r", str(RATE), "-c", "1", "-b", "16", f] + layer[1],
                         f"{shown}:{layer[2]}")
                layers.append(f)
            else:
                _, instr, bpm, vol, notes, _line = layer
                layers.append(render_notes(tools, scratch, instr, bpm, vol, notes, f"l{k}"))
        mixed = os.path.join(scratch, "mix.wav")
        if len(layers) == 1:
            shutil.copy(layers[0], mixed)
        else:
            run_tool([tools["sox"], "-m"] + layers + [mixed], f"{shown}:{r.line}")
        post = list(r.post)
        if r.folder == "BGM":
            layer = r.layers[0]
            seconds = sum(b for _, b in layer[4]) * 60 / layer[2]
            post += ["trim", "0", f"{round(seconds * RATE)}s", "norm", "-7"]
        else:
            if not r.loop:
                post += ["fade", "q", "0.002", "-0", "0.01"]
            post += ["norm", "-4"]
        run_tool([tools["sox"], mixed, "-r", str(RATE), "-c", "1", "-b", "16", out[0]] + post,
                 f"{shown}:{r.line}")
        seconds = wav_seconds(out[0])
        if r.folder == "Effect" and seconds > EFFECT_MAX_SECONDS + 1e-3:
            raise BuildError(f"{shown}:{r.line}: effect {r.name} lasts {seconds:.2f} s (at most {EFFECT_MAX_SECONDS})")

    return Job([f"Audio/{r.folder}/{r.name}.wav"], digest("recipe", "\n".join(r.text)), run)


def recipe_jobs(src: str, tools) -> list[Job]:
    jobs, made = [], {}
    d = os.path.join(src, "audio")
    for n in sorted(os.listdir(d)):
        if n.endswith(".recipe"):
            shown = f"assets/audio/{n}"
            for r in parse_recipes(os.path.join(d, n), shown):
                key = f"{r.folder}/{r.name}"
                if key in made:
                    raise SourceError(shown, r.line, f"{key} is made in {made[key]} already")
                made[key] = shown
                jobs.append(recipe_job(r, shown, tools))
    return jobs


# ----------------------------------------------------------------------------------------------
# Pictures with writing
#
#   style NAME key=value ...    w, h (pixels), size (font pixels), color, outline (pixels), outlineColor,
#                               bg (an SVG under static/, drawn at w x h), fit (1: shrink the writing until it
#                               fits the box boxW x boxH, fractions of the picture), cx, cy (centre of the box)
#   OUT-PATH | STYLE | TEXT     one picture, OUT-PATH without .png; TEXT is drawn with the CJK font

PIC_KEYS = {"w": int, "h": int, "size": int, "outline": int, "color": str, "outlineColor": str, "bg": str,
            "boxW": float, "boxH": float, "cx": float, "cy": float, "fit": lambda v: {"0": False, "1": True}[v]}


def picture_jobs(src: str, tools, pictures_out: set[str]) -> list[Job]:
    jobs, made = [], {}
    d = os.path.join(src, "pictures")
    font_sig = tools["font_sig"]
    for n in sorted(os.listdir(d)):
        if not n.endswith(".pics"):
            continue
        shown = f"assets/pictures/{n}"
        styles: dict[str, dict] = {}
        for i, line in read_lines(os.path.join(d, n), shown):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("style "):
                words = line.split()
                if len(words) < 2:
                    raise SourceError(shown, i, "expected: style NAME key=value ...")
                st = {}
                for w in words[2:]:
                    if "=" not in w:
                        raise SourceError(shown, i, f"\"{w}\": expected key=value")
                    k, v = w.split("=", 1)
                    if k not in PIC_KEYS:
                        raise SourceError(shown, i, f"unknown style key \"{k}\"")
                    try:
                        st[k] = PIC_KEYS[k](v)
                    except (ValueError, KeyError):
                        raise SourceError(shown, i, f"\"{w}\": not a valid value for {k}") from None
                    if k in ("color", "outlineColor") and not re.match(r"^#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?$", v):
                        raise SourceError(shown, i, f"\"{w}\": colours are #rrggbb")
                if "bg" in st:
                    bg = os.path.join(src, "static", st["bg"] + ".svg")
                    if not os.path.isfile(bg):
                        raise SourceError(shown, i, f"no SVG static/{st['bg']}.svg for the background")
                    st["bgPath"] = bg
                if st.get("w", 0) <= 0 or st.get("h", 0) <= 0:
                    raise SourceError(shown, i, "a style needs w and h")
                styles[words[1]] = st
                continue
            cells = [c.strip() for c in line.split("|")]
            if len(cells) != 3 or not all(cells):
                raise SourceError(shown, i, "expected: OUT-PATH | STYLE | TEXT")
            out, style, text = cells
            if style not in styles:
                raise SourceError(shown, i, f"unknown style \"{style}\"")
            if out.startswith("/") or ".." in out.split("/"):
                raise SourceError(shown, i, f"\"{out}\" must stay inside the asset folder")
            if out in made:
                raise SourceError(shown, i, f"{out} is drawn already at {made[out]}")
            made[out] = f"{shown}:{i}"
            pictures_out.add(out)
            st = styles[style]
            job = {k: v for k, v in st.items() if k not in ("bg", "bgPath")}
            job["text"] = text
            bg_data = b""
            if "bgPath" in st:
                job["bg"] = st["bgPath"]
                bg_data = open(st["bgPath"], "rb").read()
            sig = digest("picture", json.dumps(job, sort_keys=True, ensure_ascii=False), bg_data, font_sig)
            jobs.append(Job([out + ".png"], sig, job, batch="pictures"))
    return jobs


def run_picture_batch(jobs: list[Job], staging: dict, tools, scratch: str) -> None:
    path = os.path.join(scratch, "pictures.jsonl")
    with open(path, "w", encoding="utf-8") as f:
        for j in jobs:
            job = dict(j.run)
            job["out"] = staging[j.outputs[0]]
            f.write(json.dumps(job, ensure_ascii=False) + "\n")
    run_tool([tools["picture"], "--font", tools["font"], "--jobs", path], "pictures")


# ----------------------------------------------------------------------------------------------
# Driver


def collect(src: str, tools) -> list[Job]:
    # Pictures that armatures, effects and catalogues may name: static pictures and drawn ones.
    pictures: set[str] = set()
    for d, _, names in os.walk(os.path.join(src, "static")):
        for n in names:
            if n.endswith(".svg") or n.endswith(".png"):
                rel = os.path.relpath(os.path.join(d, n), os.path.join(src, "static")).replace(os.sep, "/")
                pictures.add(runtime_name(rel))
    drawn: set[str] = set()
    jobs = picture_jobs(src, tools, drawn)
    pictures |= drawn
    jobs += static_jobs(src, pictures)
    jobs += table_jobs(src)
    jobs += voice_jobs(src, tools)
    jobs += recipe_jobs(src, tools)
    seen = {}
    for j in jobs:
        for o in j.outputs:
            if runtime_name(o) in seen and seen[runtime_name(o)] != o:
                raise BuildError(f"two sources make the resource {runtime_name(o)}: {seen[runtime_name(o)]} and {o}")
            if o in seen.values():
                raise BuildError(f"two sources make {o}")
            seen[runtime_name(o)] = o
    return jobs


def find_tools(args) -> dict:
    missing = []
    espeak = shutil.which("espeak-ng")
    sox = shutil.which("sox")
    if not espeak:
        missing.append("espeak-ng (Debian package espeak-ng) for the voice lines")
    if not sox:
        missing.append("sox (Debian package sox) for music and effects")
    if not os.path.isfile(args.font):
        missing.append(f"the font {args.font} (Debian package fonts-wqy-microhei) for writing in pictures")
    if not os.access(args.picture_tool, os.X_OK):
        missing.append(f"the picture tool {args.picture_tool} (built by CMake as lh_picture)")
    if missing:
        raise BuildError("the asset build needs:\n  " + "\n  ".join(missing))
    if espeak:
        for voice, _ in VOICES.values():
            r = subprocess.run([espeak, "--voices=" + voice.split("-")[0]], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
            if voice not in r.stdout:
                raise BuildError(f"espeak-ng has no voice {voice} (is espeak-ng-data complete?)")
    st = os.stat(args.font)
    return {"espeak": espeak, "sox": sox, "picture": args.picture_tool, "font": args.font,
            "font_sig": f"{args.font}:{st.st_size}"}


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--src", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--state", required=True)
    ap.add_argument("--picture-tool", required=True)
    ap.add_argument("--font", required=True)
    ap.add_argument("--jobs", type=int, default=max(2, len(os.sched_getaffinity(0))))
    args = ap.parse_args()
    t0 = time.monotonic()
    try:
        tools = find_tools(args)
        jobs = collect(os.path.abspath(args.src), tools)
    except (SourceError, BuildError) as e:
        print(f"error: {e}", file=sys.stderr)
        return 1

    out_dir = os.path.abspath(args.out)
    try:
        state = json.load(open(args.state, encoding="utf-8"))
        if not isinstance(state, dict) or not isinstance(state.get("outputs"), dict):
            state = {"outputs": {}}
    except (OSError, ValueError):
        state = {"outputs": {}}
    old = state["outputs"]
    todo = [j for j in jobs
            if any(old.get(o) != j.signature or not os.path.isfile(os.path.join(out_dir, o)) for o in j.outputs)]

    staging_root = out_dir.rstrip("/") + ".staging"
    shutil.rmtree(staging_root, ignore_errors=True)
    os.makedirs(staging_root, exist_ok=True)
    os.makedirs(out_dir, exist_ok=True)
    staged: dict[str, str] = {}
    for j in todo:
        for o in j.outputs:
            staged[o] = os.path.join(staging_root, "out", o)
            os.makedirs(os.path.dirname(staged[o]), exist_ok=True)

    failures: list[str] = []

    def run_one(j: Job, k: int):
        scratch = tempfile.mkdtemp(prefix=f"job{k}-", dir=staging_root)
        try:
            j.run([staged[o] for o in j.outputs], scratch)
        finally:
            shutil.rmtree(scratch, ignore_errors=True)

    def run_batch(batch: list[Job], k: int):
        scratch = tempfile.mkdtemp(prefix=f"batch{k}-", dir=staging_root)
        try:
            run_picture_batch(batch, staged, tools, scratch)
        finally:
            shutil.rmtree(scratch, ignore_errors=True)

    singles = [j for j in todo if not j.batch]
    pics = [j for j in todo if j.batch == "pictures"]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {}
        # Pictures in a few batches (one tool start each), the rest one job each; slow ones first.
        nb = min(args.jobs, max(1, len(pics) // 20)) if pics else 0
        for b in range(nb):
            futures[pool.submit(run_batch, pics[b::nb], b)] = f"pictures batch {b}"
        for k, j in enumerate(sorted(singles, key=lambda j: not j.outputs[0].startswith("Audio/BGM"))):
            futures[pool.submit(run_one, j, k)] = j.outputs[0]
        for fut in concurrent.futures.as_completed(futures):
            try:
                fut.result()
            except (BuildError, OSError, subprocess.SubprocessError) as e:
                failures.append(f"{futures[fut]}: {e}")

    # Move every finished output into place; a job that failed leaves its old output (or none).
    failed_outputs = set()
    if failures:
        for j in todo:
            if any(not os.path.isfile(staged[o]) for o in j.outputs):
                failed_outputs.update(j.outputs)
    new_state = {}
    for j in jobs:
        for o in j.outputs:
            if o in staged and o not in failed_outputs and os.path.isfile(staged[o]):
                dst = os.path.join(out_dir, o)
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                os.replace(staged[o], dst)
                new_state[o] = j.signature
            elif o not in staged:
                new_state[o] = j.signature
    # Remove outputs whose source is gone.
    wanted = {o for j in jobs for o in j.outputs}
    removed = 0
    for o in old:
        if o not in wanted:
            p = os.path.join(out_dir, o)
            if os.path.isfile(p):
                os.remove(p)
                removed += 1
    for d, dirs, files in os.walk(out_dir, topdown=False):
        if d != out_dir and not os.listdir(d):
            os.rmdir(d)
    shutil.rmtree(staging_root, ignore_errors=True)
    tmp_state = args.state + ".tmp"
    with open(tmp_state, "w", encoding="utf-8") as f:
        json.dump({"outputs": new_state}, f, ensure_ascii=False, indent=0, sort_keys=True)
    os.replace(tmp_state, args.state)

    if failures:
        for f in sorted(failures):
            print(f"error: {f}", file=sys.stderr)
        return 1
    print(f"assets: {len(todo)} of {sum(len(j.outputs) for j in jobs)} outputs made, {removed} removed, "
          f"{time.monotonic() - t0:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
