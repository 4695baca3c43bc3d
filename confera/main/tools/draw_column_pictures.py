#!/usr/bin/env python3
# Draws the pictures of the meeting window's button column into confera/main/Res/ (":/Res/"): the
# five tools (Questions, Reward, Vote and Ask, Lucky Draw, Roll Call), each normal, hovered and
# disabled at 34 x 34, and the expand arrows (left and right, normal and hovered) at 7 x 12, which
# the client area's expand button shows as well. Uses the kit picture drawer.
#
#   confera/main/tools/draw_column_pictures.py            writes the pictures
#   confera/main/tools/draw_column_pictures.py --check    exits 1 when a committed picture differs
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_kit_pictures import (RES, WHITE, ICON_BLUE, Picture, circle, minus, polygon, ring,  # noqa: E402
                               rounded, segment, union, pictures_main)

NORMAL = (96, 104, 116)
HOVER = ICON_BLUE
DISABLED = (196, 200, 206)
SIZE = 34


def star(cx, cy, outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(corners)


def question(colour):
    # A speech bubble with a question mark cut out of it.
    p = Picture(SIZE, SIZE)
    bubble = union(rounded(3, 4, 31, 26, 6), polygon([(9, 25), (8, 31.5), (16, 25)]))
    hook = minus(ring(17, 11.5, 4.6, 2.2), lambda x, y: x < 17 and y > 11.5)
    mark = union(hook, segment(17, 16, 17, 18.2, 2.2), circle(17, 21.6, 1.4))
    p.fill(minus(bubble, mark), colour)
    return p


def reward(colour):
    # A star over a ribbon.
    p = Picture(SIZE, SIZE)
    p.fill(polygon([(10, 20), (6, 31), (10.5, 29), (13, 32.5), (16, 22)]), colour)
    p.fill(polygon([(24, 20), (28, 31), (23.5, 29), (21, 32.5), (18, 22)]), colour)
    p.fill(star(17, 13.5, 12, 5.2), colour)
    return p


def vote_ask(colour):
    # A ballot with a tick going into a box.
    p = Picture(SIZE, SIZE)
    paper = rounded(10, 2, 24, 19, 1.5)
    tick = union(segment(13, 11, 16, 14.5, 2), segment(16, 14.5, 21.5, 7, 2))
    p.fill(minus(paper, tick), colour)
    box = minus(rounded(3, 17, 31, 32, 2.5), rounded(8, 19.5, 26, 21.5, 1))
    p.fill(box, colour)
    return p


def lucky_draw(colour):
    # A gift box with a bow.
    p = Picture(SIZE, SIZE)
    bow = union(ring(12.5, 7.5, 4.2, 2), ring(21.5, 7.5, 4.2, 2))
    p.fill(bow, colour)
    lid = rounded(3, 11, 31, 17, 1.5)
    body = rounded(5, 18.5, 29, 32, 1.5)
    ribbon = lambda x, y: 15.5 <= x <= 18.5  # noqa: E731
    p.fill(union(lid, body), colour)
    p.fill(lambda x, y: ribbon(x, y) and (lid(x, y) or body(x, y)), WHITE, 0.55)
    return p


def roll_call(colour):
    # A clipboard with a list of ticked names.
    p = Picture(SIZE, SIZE)
    board = rounded(5, 4, 29, 32.5, 3)
    clip = rounded(12, 1.5, 22, 7, 1.5)
    lines = []
    for y in (13, 19.5, 26):
        lines.append(circle(10.5, y, 1.7))
        lines.append(segment(14.5, y, 24.5, y, 2))
    p.fill(minus(board, union(*lines)), colour)
    p.fill(minus(clip, rounded(15, 3, 19, 5, 1)), colour)
    return p


def arrow(direction, colour):
    # A chevron pointing left or right.
    p = Picture(7, 12)
    if direction == "left":
        shape = union(segment(5.5, 1.5, 1.5, 6, 1.8), segment(1.5, 6, 5.5, 10.5, 1.8))
    else:
        shape = union(segment(1.5, 1.5, 5.5, 6, 1.8), segment(5.5, 6, 1.5, 10.5, 1.8))
    p.fill(shape, colour)
    return p


TOOLS = {
    "question": question,
    "reward": reward,
    "voteAsk": vote_ask,
    "luckyDraw": lucky_draw,
    "rollCall": roll_call,
}

PICTURES = {}
for _name, _draw in TOOLS.items():
    PICTURES[_name + "_normal.png"] = (lambda d: lambda: d(NORMAL))(_draw)
    PICTURES[_name + "_hover.png"] = (lambda d: lambda: d(HOVER))(_draw)
    PICTURES[_name + "_disabled.png"] = (lambda d: lambda: d(DISABLED))(_draw)
for _side in ("left", "right"):
    PICTURES["expand_%s.png" % _side] = (lambda s: lambda: arrow(s, NORMAL))(_side)
    PICTURES["expand_%s_hover.png" % _side] = (lambda s: lambda: arrow(s, HOVER))(_side)


def main():
    return pictures_main(PICTURES, RES)


if __name__ == "__main__":
    sys.exit(main())
