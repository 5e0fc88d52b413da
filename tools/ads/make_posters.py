#!/usr/bin/env python3
"""Makes the house-advert posters (assets/sprites/ads/poster_*.svg) from the
game's own sprites: each poster is a level's background with its heroes
placed on it, in a thick cocoa frame with round corners. Outside the
frame's corners the poster shows its advert's own colour (assets/ads/
house_ads.json), the colour the advert screen and the banner strip lay
behind it, so the art never pokes out of the frame. Run it again after
changing the art or an advert's colour:

    tools/ads/make_posters.py
"""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SPRITES = os.path.join(ROOT, "assets", "sprites")
W, H = 600, 400  # the level backgrounds' shape (9.6 x 6.4), at 0.625
FRAME, RADIUS = 10, 18  # the frame's stroke and its corners' radius (at the stroke's middle)


def advert_colours():
    """The backdrop colour of each poster, from the advert list (a JSON file
    with // comments)."""
    text = open(os.path.join(ROOT, "assets", "ads", "house_ads.json")).read()
    text = "\n".join(line for line in text.splitlines() if not line.lstrip().startswith("//"))
    return {os.path.basename(a["poster"]): a["color"] for a in json.loads(text)["adverts"]}


COLOURS = advert_colours()


def piece(name, x, y, scale=1.0, anchor="c", rotate=0.0, tag="p"):
    """The sprite `name` with its centre (or bottom centre, anchor "b") at
    x, y of the poster; ids get the prefix `tag` so pieces never share one."""
    text = open(os.path.join(SPRITES, name)).read()
    head = re.search(r"<svg[^>]*>", text).group(0)
    w = float(re.search(r'width="([0-9.]+)"', head).group(1))
    h = float(re.search(r'height="([0-9.]+)"', head).group(1))
    body = text[text.index(head) + len(head):text.rindex("</svg>")]
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{tag}_{m.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{tag}_{m.group(1)})", body)
    body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{tag}_{m.group(1)}"', body)
    oy = h * scale if anchor == "b" else h * scale / 2
    turn = f" rotate({rotate} {w / 2} {h / 2})" if rotate else ""
    return (f'  <g transform="translate({x - w * scale / 2:.1f} {y - oy:.1f}) scale({scale}){turn}">'
            f"{body}</g>\n")


def corners(colour):
    """The four bits of the square outside the frame's round outer edge,
    filled with the backdrop colour (the picture format has no clipping)."""
    r = RADIUS + FRAME / 2
    edge = (f"M{r} 0 H{W - r} A{r} {r} 0 0 1 {W} {r} V{H - r} A{r} {r} 0 0 1 {W - r} {H} "
            f"H{r} A{r} {r} 0 0 1 0 {H - r} V{r} A{r} {r} 0 0 1 {r} 0 Z")
    return f'  <path d="M0 0 H{W} V{H} H0 Z {edge}" fill="{colour}" fill-rule="evenodd"/>\n'


def poster(file, pieces):
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n',
           "  <!-- Made by tools/ads/make_posters.py from the game's sprites. -->\n"]
    out += pieces
    out.append(corners(COLOURS[file]))
    half = FRAME / 2
    out.append(f'  <rect x="{half:g}" y="{half:g}" width="{W - FRAME}" height="{H - FRAME}" rx="{RADIUS}" fill="none" '
               f'stroke="#3b2416" stroke-width="{FRAME}"/>\n')
    out.append("</svg>\n")
    with open(os.path.join(SPRITES, "ads", file), "w") as f:
        f.write("".join(out))


poster("poster_tree.svg", [
    piece("farming/bg_farm.svg", W / 2, H / 2, 0.625, tag="bg"),
    piece("farming/tree_stage5.svg", 230, 380, 0.95, "b", tag="tree"),
    piece("farming/watering_can.svg", 455, 215, 0.9, rotate=-12, tag="can"),
    piece("farming/water_drop.svg", 382, 262, 1.2, tag="d1"),
    piece("farming/water_drop.svg", 398, 292, 1.2, tag="d2"),
    piece("farming/water_drop.svg", 372, 318, 1.2, tag="d3"),
    piece("common/sparkle.svg", 110, 120, 1.2, tag="s1"),
    piece("common/sparkle.svg", 330, 90, 0.9, tag="s2"),
])

poster("poster_truck.svg", [
    piece("truck/bg_road.svg", W / 2, H / 2, 0.625, tag="bg"),
    piece("truck/basket.svg", 370, 240, 1.0, tag="bk"),
    piece("plucking/cocoa_pod.svg", 345, 222, 0.7, rotate=-18, tag="p1"),
    piece("plucking/cocoa_pod_red.svg", 372, 216, 0.7, tag="p2"),
    piece("plucking/cocoa_pod.svg", 398, 222, 0.7, rotate=16, tag="p3"),
    piece("truck/basket_front.svg", 370, 275, 1.0, tag="bf"),
    piece("truck/truck.svg", 300, 250, 1.0, tag="tr"),
    piece("truck/wheel.svg", 198, 324, 1.0, tag="w1"),
    piece("truck/wheel.svg", 402, 324, 1.0, tag="w2"),
    piece("common/star.svg", 90, 110, 1.1, tag="s1"),
])

poster("poster_pods.svg", [
    piece("plucking/bg_orchard.svg", W / 2, H / 2, 0.625, tag="bg"),
    piece("plucking/cocoa_tree_big.svg", 250, 392, 0.72, "b", tag="tree"),
    piece("plucking/cocoa_pod.svg", 196, 241, 0.8, tag="p1"),
    piece("plucking/cocoa_pod_red.svg", 304, 241, 0.8, tag="p2"),
    piece("plucking/cocoa_pod.svg", 232, 298, 0.8, tag="p3"),
    piece("truck/basket.svg", 470, 330, 0.75, tag="bk"),
    piece("plucking/cocoa_pod_red.svg", 455, 312, 0.6, rotate=-15, tag="p4"),
    piece("plucking/cocoa_pod.svg", 485, 310, 0.6, rotate=12, tag="p5"),
    piece("truck/basket_front.svg", 470, 356, 0.75, tag="bf"),
    piece("common/sparkle.svg", 330, 200, 1.2, tag="s1"),
    piece("common/sparkle.svg", 160, 300, 0.9, tag="s2"),
])
