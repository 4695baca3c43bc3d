#!/usr/bin/env python3
# Draws the live layout's pictures into confera/live/Res/ (":/Res/"): the canvas background (a dark
# blue gradient) and the logo drawn centred on it (a rounded badge with a play mark). Uses the kit
# picture drawer of confera/main/tools.
#
#   confera/live/tools/draw_live_pictures.py            writes the pictures
#   confera/live/tools/draw_live_pictures.py --check    exits 1 when a committed picture differs
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "main", "tools"))
from draw_kit_pictures import Picture, circle, minus, polygon, rounded, pictures_main  # noqa: E402

RES = os.path.normpath(os.path.join(HERE, "..", "Res"))
TOP = (18, 32, 58)
BOTTOM = (6, 10, 20)
BADGE = (236, 240, 246)
MARK = (214, 52, 52)


class Gradient:
    """An opaque picture whose rows each have one colour, from top to bottom."""

    def __init__(self, width, height, top, bottom):
        self.width, self.height, self.top, self.bottom = width, height, top, bottom

    def png(self):
        rows = []
        for py in range(self.height):
            t = py / (self.height - 1)
            colour = bytes(round(self.top[i] * (1 - t) + self.bottom[i] * t) for i in range(3)) + b"\xff"
            rows.append(b"\0" + colour * self.width)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
                chunk(b"IEND", b""))


def live_background():
    return Gradient(960, 540, TOP, BOTTOM)


def live_logo():
    p = Picture(160, 64)
    badge = rounded(2, 2, 158, 62, 14)
    mark = polygon([(60, 16), (60, 48), (100, 32)])
    p.fill(minus(badge, circle(80, 32, 24)), BADGE, 0.85)
    p.fill(mark, MARK)
    return p


PICTURES = {
    "live_background.png": live_background,
    "live_logo.png": live_logo,
}

if __name__ == "__main__":
    sys.exit(pictures_main(PICTURES, RES))
