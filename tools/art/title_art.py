#!/usr/bin/env python3
"""Writes the title scene's lettered pictures and the hat's frames as SVG.

    python3 tools/art/title_art.py        (from anywhere; writes assets/sprites/title/)

The letters are chunky rounded strokes drawn along a centre line (dark
outline, a colour per letter, a soft shine), so the maker's three words and
the game's name read like the rest of the game's art without needing a font
in the picture. The hat is one drawing, posed differently in each frame.
Everything is plain SVG the game's loader reads (see assets/sprites/README.md).
"""
import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "sprites" / "title"
INK = "#3b2416"

# ------------------------------------------------------------------ letters
# Centre lines on a grid where a stroke is 22 wide: capitals run from y 11 to
# 89, small letters from 44 to 89, tails down to about 126. Each entry is
# (advance width, path data).
GLYPHS = {
    "T": (74, "M11 11 H63 M37 11 V89"),
    "H": (78, "M11 11 V89 M67 11 V89 M11 50 H67"),
    "P": (72, "M11 89 V11 H38 A21 20 0 0 1 38 51 H11"),
    "R": (76, "M11 89 V11 H38 A21 19.5 0 0 1 38 50 H11 M34 50 L64 89"),
    "C": (80, "M70 22 A39 39 0 1 0 70 78"),
    "i": (42, "M21 46 V89 M21 13 L21 13.5"),
    "l": (42, "M21 11 V89"),
    "p": (74, "M13 46 V124 M13 67 A24 22.5 0 1 1 61 67 A24 22.5 0 1 1 13 67"),
    "y": (74, "M11 46 L37 86 M63 46 L35 110 Q29 125 14 124"),
    "a": (72, "M58 67 A23 22.5 0 1 0 12 67 A23 22.5 0 1 0 58 67 M58 46 V89"),
    "t": (56, "M26 16 V78 Q26 89 42 88 M10 46 H44"),
    "o": (68, "M57 67 A23 22.5 0 1 0 11 67 A23 22.5 0 1 0 57 67"),
    "c": (64, "M53 55 A23 22.5 0 1 0 53 79"),
    "d": (72, "M58 67 A23 22.5 0 1 0 12 67 A23 22.5 0 1 0 58 67 M58 11 V89"),
    " ": (30, ""),
}
STROKE = 22
OUTLINE = 9  # dark rim on each side of the stroke
TOP, BOTTOM = -14, 152  # the letters' reach, rims included


def letters(word, colours, spacing=-2, wobble=3.0):
    """Places the letters of `word`; returns ([(x, y, angle, glyph, colour)], width)."""
    placed, x = [], OUTLINE
    for k, ch in enumerate(word):
        adv, path = GLYPHS[ch]
        if path:
            # A gentle bob and tilt, alternating, so the word bounces a little.
            bob = wobble * (1 if k % 2 else -1)
            tilt = (wobble * 1.3) * (-1 if k % 2 else 1)
            placed.append((x, bob, tilt, path, colours[k % len(colours)], adv))
        x += adv + spacing
    return placed, x - spacing + OUTLINE


def letter_layers(placed, scale, dx, dy):
    """The shadow, rim, colour and shine of placed letters, as SVG lines."""
    def g(x, y, tilt, adv, inner):
        return (f'<g transform="translate({dx + x * scale:.1f} {dy + y * scale:.1f}) scale({scale}) '
                f'rotate({tilt:.1f} {adv / 2:.0f} 50)">{inner}</g>')

    cap = 'stroke-linecap="round" stroke-linejoin="round" fill="none"'
    out = []
    for x, y, tilt, path, colour, adv in placed:
        out.append(g(x + 3, y + 5, tilt, adv,
                     f'<path d="{path}" {cap} stroke="{INK}" stroke-width="{STROKE + 2 * OUTLINE}" opacity="0.25"/>'))
    for x, y, tilt, path, colour, adv in placed:
        out.append(g(x, y, tilt, adv, f'<path d="{path}" {cap} stroke="{INK}" stroke-width="{STROKE + 2 * OUTLINE}"/>'))
    for x, y, tilt, path, colour, adv in placed:
        out.append(g(x, y, tilt, adv, f'<path d="{path}" {cap} stroke="{colour}" stroke-width="{STROKE}"/>'))
        out.append(g(x - 2.5, y - 3.5, tilt, adv,
                     f'<path d="{path}" {cap} stroke="#ffffff" stroke-width="6" opacity="0.4"/>'))
    return out


def svg(width, height, body, defs=""):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
    inner = "\n  ".join(body)
    return f"{head}\n  <defs>{defs}</defs>\n  {inner}\n</svg>\n" if defs else f"{head}\n  {inner}\n</svg>\n"


def word_picture(word, colours, scale=0.85):
    """One of the maker's words, sized to whole pixels with a small margin."""
    placed, width = letters(word, colours)
    w = math.ceil(width * scale) + 8
    h = math.ceil((BOTTOM - TOP) * scale) + 8
    return svg(w, h, letter_layers(placed, scale, 4, 4 - TOP * scale))


# ---------------------------------------------------------------- game logo
def game_logo():
    """The game's name on a wooden sign with cream face and cocoa pods."""
    scale = 0.62
    cocoa, wc = letters("Cocoa", ["#8a4f26", "#a0612f", "#8a4f26", "#a0612f", "#8a4f26"])
    road, wr = letters("Road", ["#f08a1c", "#f6a42c", "#f08a1c", "#f6a42c"])
    gap = 34
    text_w = (wc + gap + wr) * scale
    W, H, top = 520, 214, 26
    x0 = (W - text_w) / 2
    y0 = top + 36 - TOP * scale
    road = [(x + wc + gap, y, t, p, c, a) for x, y, t, p, c, a in road]
    defs = """
    <linearGradient id="wood" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0" stop-color="#cf9456"/><stop offset="0.5" stop-color="#b07340"/><stop offset="1" stop-color="#8a552d"/>
    </linearGradient>
    <radialGradient id="face" cx="50%" cy="40%" r="70%">
      <stop offset="0" stop-color="#fffaf0"/><stop offset="0.7" stop-color="#fff1d2"/><stop offset="1" stop-color="#f3dcae"/>
    </radialGradient>
    <linearGradient id="pod" x1="0%" y1="0%" x2="100%" y2="100%">
      <stop offset="0" stop-color="#ffd166"/><stop offset="0.6" stop-color="#f4a02c"/><stop offset="1" stop-color="#d2691e"/>
    </linearGradient>
    <linearGradient id="leaf" x1="0%" y1="0%" x2="100%" y2="100%">
      <stop offset="0" stop-color="#9ad65c"/><stop offset="1" stop-color="#4a9a32"/>
    </linearGradient>"""
    body = [
        f'<rect x="14" y="{top + 26}" width="{W - 22}" height="{H - top - 30}" rx="44" fill="{INK}" opacity="0.22"/>',
        f'<rect x="8" y="{top + 18}" width="{W - 16}" height="{H - top - 30}" rx="44" fill="url(#wood)" stroke="{INK}" stroke-width="7"/>',
        f'<rect x="24" y="{top + 32}" width="{W - 48}" height="{H - top - 58}" rx="32" fill="url(#face)" stroke="{INK}" stroke-width="4.5"/>',
        f'<path d="M60 {top + 30} Q 130 {top + 26} 190 {top + 31}" fill="none" stroke="#7a4624" stroke-width="3" stroke-linecap="round" opacity="0.45"/>',
        f'<path d="M330 {H - 24} Q 400 {H - 20} 460 {H - 25}" fill="none" stroke="#7a4624" stroke-width="3" stroke-linecap="round" opacity="0.45"/>',
    ]
    body += letter_layers(cocoa + road, scale, x0, y0)
    # Two little cocoa pods with a leaf hang off the sign's top corners.
    for cx, flip in ((34, 1), (W - 34, -1)):
        body.append(
            f'<g transform="translate({cx} {top + 26}) scale({flip} 1) rotate(-24)">'
            f'<path d="M4 -6 C 16 -30 44 -30 56 -14 C 40 -2 18 2 4 -6 Z" fill="url(#leaf)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<ellipse cx="0" cy="6" rx="15" ry="24" fill="url(#pod)" stroke="{INK}" stroke-width="4.5"/>'
            f'<path d="M-6 -12 Q -9 6 -5 26 M6 -12 Q 9 6 5 26" fill="none" stroke="#b5561a" stroke-width="2.5" stroke-linecap="round"/>'
            f'<path d="M-7 -6 Q -9 2 -8 10" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round" opacity="0.5"/>'
            "</g>")
    return svg(W, H, body, defs)


# --------------------------------------------------------------------- hat
HAT_DEFS = """
    <linearGradient id="crown" x1="0%" y1="0%" x2="100%" y2="0%">
      <stop offset="0" stop-color="#9575cd"/><stop offset="0.45" stop-color="#7e57c2"/><stop offset="1" stop-color="#5e35b1"/>
    </linearGradient>
    <linearGradient id="brim" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0" stop-color="#8c6bd0"/><stop offset="1" stop-color="#512da8"/>
    </linearGradient>
    <radialGradient id="spark" cx="50%" cy="50%" r="50%">
      <stop offset="0" stop-color="#fffde7"/><stop offset="1" stop-color="#ffd54f"/>
    </radialGradient>"""


def hat_drawing():
    """The top hat, its brim's middle at (0, 0): purple, a sunny band, a flower."""
    return "".join([
        f'<ellipse cx="0" cy="4" rx="74" ry="17" fill="{INK}"/>',
        f'<path d="M-50 -4 L-42 -112 Q 0 -124 42 -112 L50 -4 Q 0 8 -50 -4 Z" fill="url(#crown)" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>',
        f'<path d="M-47 -40 Q 0 -30 47 -40 L48 -14 Q 0 -3 -48 -14 Z" fill="#ffd54f" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
        f'<ellipse cx="0" cy="-116" rx="42" ry="10" fill="#9f84dd" stroke="{INK}" stroke-width="6"/>',
        f'<ellipse cx="0" cy="-2" rx="70" ry="14" fill="url(#brim)" stroke="{INK}" stroke-width="8"/>',
        '<path d="M-30 -96 Q -34 -64 -32 -50" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.4"/>',
        # a cocoa flower on the band
        *(f'<circle cx="{26 + 9 * math.cos(a):.1f}" cy="{-27 + 9 * math.sin(a):.1f}" r="7" fill="#f48fb1" stroke="{INK}" stroke-width="3"/>'
          for a in (k * 2 * math.pi / 5 - math.pi / 2 for k in range(5))),
        f'<circle cx="26" cy="-27" r="5" fill="#fff59d" stroke="{INK}" stroke-width="2.5"/>',
    ])


def sparkle(x, y, r):
    p = f"M{x} {y - r} Q {x + r * 0.18} {y - r * 0.18} {x + r} {y} Q {x + r * 0.18} {y + r * 0.18} {x} {y + r} " \
        f"Q {x - r * 0.18} {y + r * 0.18} {x - r} {y} Q {x - r * 0.18} {y - r * 0.18} {x} {y - r} Z"
    return f'<path d="{p}" fill="url(#spark)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'


# Each frame: how far up the hat is, its tilt (about the brim's left end
# when tipped), its squash, and the sparkles around it. Played once at
# 10 frames a second: it drops in, lands with a squash, bounces, tips to
# say hello and settles with a twinkle.
HAT_FRAMES = [
    dict(up=96, tilt=-14, sx=0.86, sy=1.08),
    dict(up=44, tilt=-8, sx=0.92, sy=1.06),
    dict(up=0, tilt=0, sx=1.22, sy=0.78),
    dict(up=26, tilt=2, sx=0.92, sy=1.1),
    dict(up=0, tilt=0, sx=1.06, sy=0.94),
    dict(up=0, tilt=0, sx=1, sy=1),
    dict(up=14, tilt=-16, sx=1, sy=1, sparks=[(196, 52, 16)]),
    dict(up=22, tilt=-20, sx=1, sy=1, sparks=[(200, 46, 22), (40, 70, 12)]),
    dict(up=8, tilt=-8, sx=1, sy=1, sparks=[(206, 58, 16), (36, 62, 16), (120, 14, 12)]),
    dict(up=0, tilt=0, sx=1, sy=1, sparks=[(210, 76, 12), (30, 84, 12), (168, 20, 16)]),
]
HAT_W, HAT_H = 240, 300
BRIM_Y = 262  # where the brim's middle rests in the frame


def hat_frame(f):
    body = [f'<ellipse cx="120" cy="{BRIM_Y + 16}" rx="{70 * (1 - f["up"] / 260):.0f}" ry="10" fill="{INK}" opacity="0.2"/>']
    # Tipping turns about the brim's left end, as a hat raised in greeting.
    pivot = -70 if f["tilt"] < -10 else 0
    body.append(
        f'<g transform="translate(120 {BRIM_Y - f["up"]}) rotate({f["tilt"]} {pivot} 0) scale({f["sx"]} {f["sy"]})">'
        f"{hat_drawing()}</g>")
    body += [sparkle(x, y + BRIM_Y - 200, r) for x, y, r in f.get("sparks", [])]
    return svg(HAT_W, HAT_H, body, HAT_DEFS)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    files = {
        "word_tippy.svg": word_picture("Tippy", ["#f06292", "#ffa726", "#9ccc65", "#4fc3f7", "#ba68c8"]),
        "word_hat.svg": word_picture("Hat", ["#7e57c2", "#ffca28", "#ef5350"]),
        "word_play.svg": word_picture("Play", ["#26a69a", "#ffa726", "#f06292", "#42a5f5"]),
        "game_logo.svg": game_logo(),
    }
    for k, f in enumerate(HAT_FRAMES, 1):
        files[f"hat_{k}.svg"] = hat_frame(f)
    for name, text in files.items():
        (OUT / name).write_text(text)
        print("  title/" + name)


if __name__ == "__main__":
    main()
