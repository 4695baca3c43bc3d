#!/usr/bin/env python3
# Draws the video views' pictures into confera/KVideoUI/Res/ (":/Res/"): the background a view
# shows without a frame, the video window's close mark and the muted-speaker prompt's picture.
# Uses the kit picture drawer of confera/main/tools.
#
#   confera/KVideoUI/tools/draw_video_pictures.py            writes the pictures
#   confera/KVideoUI/tools/draw_video_pictures.py --check    exits 1 when a committed picture differs
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "main", "tools"))
from draw_kit_pictures import (Picture, circle, cross, minus, polygon, ring, rounded,  # noqa: E402
                               pictures_main)

RES = os.path.normpath(os.path.join(HERE, "..", "Res"))
GLYPH = (74, 79, 88)
GLYPH_LIGHT = (104, 110, 120)
CLOSE_GREY = (200, 204, 210)
SPEAKER = (64, 112, 170)
MUTE_RED = (214, 52, 52)


def video_background():
    # A camera: body, lens and the viewfinder wedge on its right.
    p = Picture(320, 200)
    body = rounded(40, 50, 230, 160, 14)
    p.fill(minus(body, circle(135, 105, 42)), GLYPH)
    p.fill(ring(135, 105, 34, 9), GLYPH_LIGHT)
    p.fill(circle(135, 105, 14), GLYPH)
    p.fill(polygon([(240, 92), (290, 62), (290, 148), (240, 118)]), GLYPH)
    p.fill(rounded(56, 36, 96, 52, 4), GLYPH)
    return p


def title_close():
    p = Picture(16, 16)
    p.fill(cross(8, 8, 4, 1.8), CLOSE_GREY)
    return p


def windows_mute():
    # A loudspeaker with a red cross beside it.
    p = Picture(96, 96)
    p.fill(polygon([(12, 36), (28, 36), (50, 16), (50, 80), (28, 60), (12, 60)]), SPEAKER)
    p.fill(cross(72, 48, 11, 6), MUTE_RED)
    return p


PICTURES = {
    "VideoBackIcon.png": video_background,
    "new/title_close.png": title_close,
    "windows-mute.png": windows_mute,
}


def main():
    return pictures_main(PICTURES, RES)


if __name__ == "__main__":
    sys.exit(main())
