#!/usr/bin/env python3
# Draws the live control bar's pictures into confera/share/Res/bar/ (":/Res/<name>" through
# share_pictures.qrc): the bar's buttons (screen, camera, edit, share, each with its pressed look)
# and the menu entries (screen, program and area sharing, media, text, picture, stop sharing, each
# with its hover look). Uses the kit picture drawer of confera/main/tools.
#
#   confera/share/tools/draw_bar_pictures.py            writes the pictures
#   confera/share/tools/draw_bar_pictures.py --check    exits 1 when a committed picture differs
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "main", "tools"))
from draw_kit_pictures import Picture, circle, minus, polygon, ring, rounded, segment, union, pictures_main  # noqa: E402

RES = os.path.normpath(os.path.join(HERE, "..", "Res", "bar"))
NORMAL = (112, 118, 126)
ACTIVE = (0, 127, 220)
STOP = (214, 64, 56)
SIZE = 24


def outline(left, top, right, bottom, r, width):
    return minus(rounded(left, top, right, bottom, r), rounded(left + width, top + width, right - width,
                                                              bottom - width, max(0, r - width)))


def monitor(colour):
    p = Picture(SIZE, SIZE)
    p.fill(outline(2, 3, 22, 17, 2, 2), colour)
    p.fill(segment(12, 17, 12, 20, 2), colour)
    p.fill(segment(7, 21, 17, 21, 2), colour)
    return p


def camera(colour):
    p = Picture(SIZE, SIZE)
    p.fill(rounded(2, 6, 16, 18, 2.5), colour)
    p.fill(polygon([(16.5, 10.5), (22, 7), (22, 17), (16.5, 13.5)]), colour)
    return p


def pencil(colour):
    p = Picture(SIZE, SIZE)
    p.fill(segment(6, 18, 18, 6, 4), colour)
    p.fill(polygon([(3, 21), (4.2, 16.2), (7.8, 19.8)]), colour)
    p.fill(segment(3, 22, 21, 22, 1.5), colour)
    return p


def share(colour):
    p = Picture(SIZE, SIZE)
    p.fill(union(segment(7, 12, 17, 6, 1.8), segment(7, 12, 17, 18, 1.8)), colour)
    p.fill(union(circle(6, 12, 3.2), circle(18, 5.5, 3.2), circle(18, 18.5, 3.2)), colour)
    return p


def program(colour):
    p = Picture(SIZE, SIZE)
    p.fill(outline(2, 3, 22, 21, 2, 1.8), colour)
    p.fill(rounded(2, 3, 22, 8, 1.5), colour)
    p.fill(segment(6, 12, 18, 12, 1.6), colour)
    p.fill(segment(6, 16, 14, 16, 1.6), colour)
    return p


def area(colour):
    p = Picture(SIZE, SIZE)
    corners = []
    for (x, y, dx, dy) in ((3, 3, 1, 1), (21, 3, -1, 1), (3, 21, 1, -1), (21, 21, -1, -1)):
        corners.append(segment(x, y, x + 5 * dx, y, 2))
        corners.append(segment(x, y, x, y + 5 * dy, 2))
    p.fill(union(*corners), colour)
    p.fill(rounded(8, 8, 16, 16, 1.5), colour, 0.6)
    return p


def media(colour):
    p = Picture(SIZE, SIZE)
    p.fill(ring(12, 12, 10, 1.8), colour)
    p.fill(polygon([(9.5, 7.5), (9.5, 16.5), (17, 12)]), colour)
    return p


def text(colour):
    p = Picture(SIZE, SIZE)
    p.fill(segment(5, 5, 19, 5, 3), colour)
    p.fill(segment(12, 5, 12, 20, 3), colour)
    return p


def picture(colour):
    p = Picture(SIZE, SIZE)
    p.fill(outline(2, 4, 22, 20, 2, 1.8), colour)
    p.fill(polygon([(4, 18.5), (10, 11), (14, 15), (16, 13), (20, 18.5)]), colour)
    p.fill(circle(16.5, 8.5, 2), colour)
    return p


def stop_share(colour):
    p = Picture(SIZE, SIZE)
    p.fill(ring(12, 12, 10, 1.8), colour)
    p.fill(rounded(8, 8, 16, 16, 1.5), colour)
    return p


PICTURES = {}
for name, draw in (("screen", monitor), ("camera", camera), ("edit", pencil), ("share", share)):
    PICTURES[name + ".png"] = (lambda d: lambda: d(NORMAL))(draw)
    PICTURES[name + "_pressed.png"] = (lambda d: lambda: d(ACTIVE))(draw)
for name, draw in (("share_screen", monitor), ("share_app", program), ("share_area", area), ("add_media", media),
                   ("add_text", text), ("add_pic", picture)):
    PICTURES[name + ".png"] = (lambda d: lambda: d(NORMAL))(draw)
    PICTURES[name + "_hover.png"] = (lambda d: lambda: d(ACTIVE))(draw)
PICTURES["stop_share.png"] = lambda: stop_share(NORMAL)
PICTURES["stop_share_hover.png"] = lambda: stop_share(STOP)

if __name__ == "__main__":
    sys.exit(pictures_main(PICTURES, RES))
