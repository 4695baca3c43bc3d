#!/usr/bin/env python3
# Draws the pictures of the meeting window's network and CPU gauges into confera/main/Res/ (":/Res/"):
# the title bar's signal icon (empty and full, 5 px a level), the network window's signal gauge
# (20 px a level) and the CPU gauge (background, fill, frame). Uses the kit picture drawer.
#
#   confera/main/tools/draw_net_pictures.py            writes the pictures
#   confera/main/tools/draw_net_pictures.py --check    exits 1 when a committed picture differs
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_kit_pictures import RES, Picture, rounded, minus, pictures_main  # noqa: E402

BAR_GREY = (178, 184, 192)
BAR_GREEN = (46, 178, 92)
PANEL = (236, 240, 245)
CPU_FILL = (64, 150, 230)
FRAME = (90, 98, 110)


def signal_bars(width, height, step, colour, gap):
    # Five bars rising from left to right, one per level of step pixels.
    p = Picture(width, height)
    for level in range(5):
        left = level * step + gap / 2
        right = (level + 1) * step - gap / 2
        top = height - (level + 1) * height / 5.0 + 0.5
        p.fill(rounded(left, top, right, height - 0.5, min(1.5, step / 6.0)), colour)
    return p


def cpu_background():
    p = Picture(96, 64)
    p.fill(rounded(0.5, 0.5, 95.5, 63.5, 4), PANEL)
    return p


def cpu_fill():
    p = Picture(90, 58)
    p.fill(rounded(0, 0, 90, 58, 3), CPU_FILL)
    return p


def cpu_frame():
    p = Picture(78, 54)
    p.fill(minus(rounded(0.5, 0.5, 77.5, 53.5, 4), rounded(2, 2, 76, 52, 3)), FRAME, 0.6)
    return p


PICTURES = {
    "net_min.png": lambda: signal_bars(25, 16, 5, BAR_GREY, 1.2),
    "net_max.png": lambda: signal_bars(25, 16, 5, BAR_GREEN, 1.2),
    "dlg_net_bak.png": lambda: signal_bars(100, 60, 20, BAR_GREY, 5),
    "dlg_net_max.png": lambda: signal_bars(100, 60, 20, BAR_GREEN, 5),
    "dlg_cpu_bak.png": cpu_background,
    "dlg_cpu_bak_2.png": cpu_fill,
    "dlg_cpu_fore.png": cpu_frame,
}


def main():
    return pictures_main(PICTURES, RES)


if __name__ == "__main__":
    sys.exit(main())
