#!/usr/bin/env python3
# Draws the settings dialog's device-test pictures into confera/main/Res/ (":/Res/"): the
# microphone of the microphone test ("mic.png") and the loudspeaker of the speaker test
# ("laba.png"). Uses the kit picture drawer.
#
#   confera/main/tools/draw_device_pictures.py            writes the pictures
#   confera/main/tools/draw_device_pictures.py --check    exits 1 when a committed picture differs
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_kit_pictures import RES, Picture, rounded, minus, polygon, ring, segment, union, pictures_main  # noqa: E402

DEVICE_BLUE = (52, 120, 210)
DEVICE_GREY = (96, 104, 116)


def microphone():
    p = Picture(24, 24)
    p.fill(rounded(8.5, 2.5, 15.5, 14.5, 3.5), DEVICE_BLUE)
    # The stand: a cup around the head, a stem and a foot.
    cup = minus(ring(12, 10.5, 6.5, 1.4), rounded(4, 2, 20, 11, 0))
    p.fill(union(cup, segment(12, 17, 12, 20.5, 1.4), segment(8, 21, 16, 21, 1.4)), DEVICE_GREY)
    return p


def loudspeaker():
    p = Picture(24, 24)
    p.fill(polygon([(3, 9), (7, 9), (12, 4.5), (12, 19.5), (7, 15), (3, 15)]), DEVICE_BLUE)
    waves = union(minus(ring(12, 12, 4.5, 1.4), rounded(0, 0, 14.5, 24, 0)),
                  minus(ring(12, 12, 8, 1.4), rounded(0, 0, 15.5, 24, 0)))
    p.fill(waves, DEVICE_GREY)
    return p


PICTURES = {
    "mic.png": microphone,
    "laba.png": loudspeaker,
}


def main():
    return pictures_main(PICTURES, RES)


if __name__ == "__main__":
    sys.exit(main())
