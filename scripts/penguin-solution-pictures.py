#!/usr/bin/env python3
"""Draws the penguin game's seek-help pictures (assets/static/games/penguin/Help/HelpN.svg) from the
layout files (assets/static/games/penguin/Levels/LevelN.json): the layout as it stands, and each shape of
the sequence at its recorded drop position with an arrow down. Run it after changing a layout:

    python3 scripts/penguin-solution-pictures.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets/static/games/penguin"
W, H = 1280, 720
PPU = 72.0  # pixels a world unit: 17.8 x 10 units fill the picture
INK = "#4a3426"
SHAPES = {  # kind: (svg element at the origin, width, height)
    "三角形": ('<path d="M0 -0.6 L0.8 0.6 L-0.8 0.6 Z" fill="#ef476f"/>', 1.6, 1.2),
    "圆形": ('<circle cx="0" cy="0" r="0.6" fill="#6cc551"/>', 1.2, 1.2),
    "木桶": ('<rect x="-0.5" y="-0.6" width="1.0" height="1.2" rx="0.2" fill="#c9853f"/>', 1.0, 1.2),
    "装鱼桶": ('<path d="M-0.55 -0.4 H0.55 L0.43 0.6 H-0.43 Z" fill="#9b6bd6"/>', 1.1, 1.2),
    "长方形": ('<rect x="-1.5" y="-0.25" width="3.0" height="0.5" rx="0.12" fill="#ffd23f"/>', 3.0, 0.5),
}


def px(x, y):
    return W / 2 + x * PPU, H / 2 - y * PPU


def rect(cx, cy, w, h, fill, rot=0, rx=0.1):
    x, y = px(cx, cy)
    return (f'<g transform="translate({x:.1f} {y:.1f}) rotate({-rot:.1f}) scale({PPU})">'
            f'<rect x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" '
            f'stroke="{INK}" stroke-width="0.06"/></g>')


def picture(n, level):
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
           f'<rect x="0" y="0" width="{W}" height="{H}" rx="40" fill="#d8f1ff" stroke="{INK}" stroke-width="10"/>',
           f'<rect x="5" y="{H - 80}" width="{W - 10}" height="75" fill="#4fb3e8"/>']
    for p in level.get("platforms", []):
        out.append(rect(p["pos"][0], p["pos"][1], p["size"][0], p["size"][1], "#e6f7ff", p.get("rot", 0)))
    for s in level.get("seesaws", []):
        out.append(rect(s["pos"][0], s["pos"][1], s["size"][0], s["size"][1], "#c9853f"))
    for b in level.get("bombs", []):
        x, y = px(*b)
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{0.4 * PPU:.1f}" fill="#3b3b4f" stroke="{INK}" stroke-width="4"/>')
    x, y = px(*level["penguin"])
    out.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{0.42 * PPU:.1f}" ry="{0.58 * PPU:.1f}" fill="#2b3a4a" stroke="{INK}" stroke-width="4"/>')
    out.append(f'<ellipse cx="{x:.1f}" cy="{y + 6:.1f}" rx="{0.27 * PPU:.1f}" ry="{0.38 * PPU:.1f}" fill="#ffffff"/>')
    # Drops in order, bottom up: a shape whose drop overlaps an earlier one's is drawn above it, so a
    # stack reads from its first drop (lowest, with the arrow) to its last.
    placed = []  # (left, right, top) in world units
    for i, (kind, at) in enumerate(zip(level["shapes"], level["solution"])):
        elem, w, h = SHAPES[kind]
        left, right = at[0] - w / 2, at[0] + w / 2
        below = [top for (l, r, top) in placed if l < right and r > left]
        bottom = max(below) + 0.15 if below else 1.4
        cy = bottom + h / 2
        placed.append((left, right, bottom + h))
        sx, sy = px(at[0], cy)
        out.append(f'<g transform="translate({sx:.1f} {sy:.1f}) scale({PPU})" stroke="{INK}" stroke-width="0.06">{elem}</g>')
        # The order of the drops: one dot for the first, two for the second ...
        bx, by = sx + w * PPU / 2 + 14, sy
        out.append(f'<rect x="{bx - 12:.1f}" y="{by - 14:.1f}" width="{10 * (i + 1) + 14}" height="28" rx="14" '
                   f'fill="#ffd23f" stroke="{INK}" stroke-width="4"/>')
        for d in range(i + 1):
            out.append(f'<circle cx="{bx + 10 * d:.1f}" cy="{by:.1f}" r="3.5" fill="{INK}"/>')
        if not below:
            top = sy + h * PPU / 2 + 8
            out.append(f'<path d="M{sx:.1f} {top:.1f} V{top + 50:.1f} M{sx - 16:.1f} {top + 34:.1f} L{sx:.1f} {top + 52:.1f} '
                       f'L{sx + 16:.1f} {top + 34:.1f}" fill="none" stroke="#ef476f" stroke-width="8" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')
    out.append("</svg>")
    (ROOT / "Help" / f"Help{n}.svg").write_text("\n".join(out) + "\n", encoding="utf-8")


def main():
    for n in range(1, 16):
        level = json.loads((ROOT / "Levels" / f"Level{n}.json").read_text(encoding="utf-8"))
        picture(n, level)


if __name__ == "__main__":
    main()
