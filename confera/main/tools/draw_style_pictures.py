#!/usr/bin/env python3
# Draws the pictures the plug-ins' style sheets name (":/Res/style/<name>"): the title bars' system
# buttons and the small marks of the kit's widgets. Packed with the style sheet's resource file
# (Res/NBLive.rcc, and Res/NBLiveMgrClient.rcc of the management client). Standard library only;
# the same run always writes the same bytes.
#
#   confera/main/tools/draw_style_pictures.py            writes the pictures into confera/main/Res/style/
#   confera/main/tools/draw_style_pictures.py --check    exits 1 when a committed picture differs
import math
import os
import sys

import draw_kit_pictures as kit

RES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Res", "style"))

WHITE = (255, 255, 255)
GREY = (120, 126, 133)
BLUE = (83, 138, 216)


def minimise(colour):
    p = kit.Picture(16, 16)
    p.fill(kit.segment(3.5, 11, 12.5, 11, 1.6), colour)
    return p


def maximise(colour):
    p = kit.Picture(16, 16)
    p.fill(kit.minus(kit.rounded(3, 3, 13, 13, 1), kit.rounded(4.6, 5.2, 11.4, 11.4, 0.5)), colour)
    return p


def restore(colour):
    p = kit.Picture(16, 16)
    front = kit.minus(kit.rounded(2.5, 5.5, 10.5, 13.5, 1), kit.rounded(4, 7.5, 9, 12, 0.5))
    back = kit.minus(kit.rounded(5.5, 2.5, 13.5, 10.5, 1), kit.rounded(7, 4.5, 12, 9, 0.5))
    p.fill(kit.union(front, kit.minus(back, kit.rounded(2.5, 5.5, 10.5, 13.5, 1))), colour)
    return p


def close(colour):
    p = kit.Picture(16, 16)
    p.fill(kit.union(kit.segment(4, 4, 12, 12, 1.6), kit.segment(12, 4, 4, 12, 1.6)), colour)
    return p


def gear(colour):
    p = kit.Picture(16, 16)
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        teeth.append(kit.segment(8, 8, 8 + math.cos(a) * 7.2, 8 + math.sin(a) * 7.2, 2.6))
    p.fill(kit.minus(kit.union(kit.circle(8, 8, 5), *teeth), kit.circle(8, 8, 2.3)), colour)
    return p


def more(colour):
    p = kit.Picture(16, 16)
    for y in (4, 8, 12):
        p.fill(kit.segment(3, y, 13, y, 1.6), colour)
    return p


def arrow_down(colour):
    p = kit.Picture(10, 10)
    p.fill(kit.polygon([(1.5, 3), (8.5, 3), (5, 7)]), colour)
    return p


def search(colour):
    p = kit.Picture(16, 16)
    p.fill(kit.ring(6.5, 6.5, 5, 1.6), colour)
    p.fill(kit.segment(10.2, 10.2, 14, 14, 2.0), colour)
    return p


def clear(colour):
    p = kit.Picture(16, 16)
    p.fill(kit.minus(kit.circle(8, 8, 7), kit.union(kit.segment(5.2, 5.2, 10.8, 10.8, 1.5),
                                                    kit.segment(10.8, 5.2, 5.2, 10.8, 1.5))), colour)
    return p


PICTURES = {
    "title_min.png": lambda: minimise(WHITE),
    "title_max.png": lambda: maximise(WHITE),
    "title_restore.png": lambda: restore(WHITE),
    "title_close.png": lambda: close(WHITE),
    "title_setting.png": lambda: gear(WHITE),
    "title_more.png": lambda: more(WHITE),
    "arrow_down.png": lambda: arrow_down(GREY),
    "search.png": lambda: search(GREY),
    "clear.png": lambda: clear((190, 194, 200)),
}


if __name__ == "__main__":
    sys.exit(kit.pictures_main(PICTURES, RES))
