#!/usr/bin/env python3
# Draws the live layout's pictures into confera/live/Res/ (":/Res/"): the canvas background (a dark
# blue gradient), the logo drawn centred on it (a rounded badge with a play mark), and the media
# item's tool bar and play list icons (Media/), the picture a sound file plays with (a note on the
# background's blue), and the caption editor's bold, italic and underline buttons. Uses the kit picture drawer of confera/main/tools.
#
#   confera/live/tools/draw_live_pictures.py            writes the pictures
#   confera/live/tools/draw_live_pictures.py --check    exits 1 when a committed picture differs
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "main", "tools"))
from draw_kit_pictures import (Picture, circle, minus, polygon, ring, rounded, segment, union,  # noqa: E402
                               pictures_main)

RES = os.path.normpath(os.path.join(HERE, "..", "Res"))
TOP = (18, 32, 58)
BOTTOM = (6, 10, 20)
BADGE = (236, 240, 246)
MARK = (214, 52, 52)
TOOL = (255, 255, 255)  # the media tool bar lies over the video
ROW_BLUE = (0, 127, 220)
ROW_GREY = (150, 156, 163)
MODE_GREEN = (46, 160, 90)
MODE_GREY = (130, 136, 143)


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


def sound_picture():
    p = Picture(320, 180)
    p.fill(lambda x, y: True, TOP)
    heads = union(circle(136, 124, 13), circle(196, 112, 13))
    stems = union(rounded(144, 50, 150, 124, 1), rounded(204, 38, 210, 112, 1))
    beam = polygon([(144, 50), (210, 38), (210, 52), (144, 64)])
    p.fill(union(heads, union(stems, beam)), BADGE, 0.9)
    return p


def play_mark(cx, cy, height):
    half = height / 2
    return polygon([(cx - half * 0.8, cy - half), (cx - half * 0.8, cy + half), (cx + half * 0.9, cy)])


def cross(cx, cy, half, width):
    return union(segment(cx - half, cy - half, cx + half, cy + half, width),
                 segment(cx - half, cy + half, cx + half, cy - half, width))


def toolbar_play():
    p = Picture(15, 23)
    p.fill(polygon([(1.5, 2), (1.5, 21), (14, 11.5)]), TOOL)
    return p


def toolbar_pause():
    p = Picture(15, 23)
    p.fill(union(rounded(1.5, 2, 5.5, 21, 1), rounded(9.5, 2, 13.5, 21, 1)), TOOL)
    return p


def speaker():
    return union(rounded(1.5, 7.5, 6, 13.5, 0.8), polygon([(4.5, 10.5), (11, 3.5), (11, 17.5)]))


def toolbar_volume():
    p = Picture(21, 21)
    p.fill(speaker(), TOOL)
    half = lambda x, y: x > 12.5  # noqa: E731
    for r in (4.5, 8):
        arc = ring(11, 10.5, r, 1.6)
        p.fill(lambda x, y, arc=arc: arc(x, y) and half(x, y), TOOL)
    return p


def toolbar_mute():
    p = Picture(21, 21)
    p.fill(speaker(), TOOL)
    p.fill(cross(16, 10.5, 3, 1.8), TOOL)
    return p


def toolbar_media_list():
    p = Picture(34, 34)
    for top in (7, 14, 21):
        p.fill(rounded(4, top, 20, top + 3, 1.2), TOOL)
    p.fill(play_mark(26, 22.5, 10), TOOL)
    return p


def row_play():
    p = Picture(22, 22)
    p.fill(minus(circle(11, 11, 10), play_mark(11.6, 11, 9)), ROW_BLUE)
    return p


def row_close():
    p = Picture(22, 22)
    p.fill(minus(circle(11, 11, 10), cross(11, 11, 4, 2)), ROW_GREY)
    return p


def row_playing():
    p = Picture(24, 24)
    p.fill(circle(12, 12, 11), ROW_BLUE)
    for x, top in ((7, 9), (11, 6), (15, 11)):
        p.fill(rounded(x - 1.2, top, x + 1.2, 18, 1), TOOL)
    return p


def row_idle():
    p = Picture(24, 24)
    p.fill(ring(12, 12, 11, 1.6), ROW_GREY)
    p.fill(play_mark(12.6, 12, 9), ROW_GREY)
    return p


def add_media():
    p = Picture(16, 16)
    p.fill(union(rounded(7, 2, 9, 14, 0.8), rounded(2, 7, 14, 9, 0.8)), ROW_BLUE)
    return p


def arrow_head(x, y, direction, size):
    dx, dy = direction
    nx, ny = -dy, dx
    return polygon([(x + dx * size, y + dy * size), (x + nx * size * 0.8, y + ny * size * 0.8),
                    (x - nx * size * 0.8, y - ny * size * 0.8)])


def play_mode(kind, colour):
    p = Picture(16, 16)
    if kind == "single":  # once: a line to its end
        p.fill(union(segment(2, 8, 10, 8, 1.6), arrow_head(10, 8, (1, 0), 3.2), rounded(13, 3.5, 14.6, 12.5, 0.6)),
               colour)
    elif kind == "order":  # the list in order: rows and a downward arrow
        p.fill(union(*(rounded(1.5, top, 8.5, top + 1.6, 0.6) for top in (2.5, 7.2, 11.9))), colour)
        p.fill(union(segment(12.5, 2.5, 12.5, 10.5, 1.6), arrow_head(12.5, 10.5, (0, 1), 3.2)), colour)
    else:  # a loop; the single loop carries a 1 in it
        loop = ring(8, 8, 6.5, 1.6)
        p.fill(lambda x, y: loop(x, y) and not (x > 8 and y < 8), colour)
        p.fill(arrow_head(10.2, 1.5, (1, 0), 3), colour)
        if kind == "scycle":
            p.fill(rounded(7.2, 5, 8.8, 11, 0.5), colour)
    return p


TEXT_TOOL = (60, 64, 70)


def font_bold():
    p = Picture(16, 16)
    bowls = lambda x, y: x > 7.5 and (ring(7.5, 5.25, 3.25, 2.5)(x, y) or ring(7.5, 10.75, 3.75, 2.5)(x, y))  # noqa: E731
    p.fill(union(rounded(3, 1.5, 5.8, 14.5, 0.4), rounded(3, 1.5, 8, 3.8, 0.4), rounded(3, 6.9, 8, 9.1, 0.4),
                 rounded(3, 12.2, 8, 14.5, 0.4), bowls), TEXT_TOOL)
    return p


def font_italic():
    p = Picture(16, 16)
    p.fill(union(segment(9.5, 2.5, 6.5, 13.5, 1.6), rounded(6.5, 1.7, 13, 3.2, 0.4), rounded(3, 12.8, 9.5, 14.3, 0.4)),
           TEXT_TOOL)
    return p


def font_underline():
    p = Picture(16, 16)
    bottom = lambda x, y: y > 8 and ring(8, 8, 4, 1.6)(x, y)  # noqa: E731
    p.fill(union(rounded(3.2, 1.5, 4.8, 8.2, 0.4), rounded(11.2, 1.5, 12.8, 8.2, 0.4), bottom,
                 rounded(2.5, 13.6, 13.5, 15, 0.4)), TEXT_TOOL)
    return p


PICTURES = {
    "font_bold.png": font_bold,
    "font_italic.png": font_italic,
    "font_underline.png": font_underline,
    "live_background.png": live_background,
    "live_logo.png": live_logo,
    "Media/play.png": toolbar_play,
    "Media/pause.png": toolbar_pause,
    "Media/volume.png": toolbar_volume,
    "Media/mute.png": toolbar_mute,
    "Media/media_list.png": toolbar_media_list,
    "Media/play_media.png": row_play,
    "Media/close_media.png": row_close,
    "Media/playing.png": row_playing,
    "Media/add.png": add_media,
    "play_uncheck.png": row_idle,
    "bk_sound.png": sound_picture,
}
for _kind in ("single", "scycle", "lcycle", "order"):
    PICTURES["Media/mode_%s_green.png" % _kind] = lambda kind=_kind: play_mode(kind, MODE_GREEN)
    PICTURES["Media/mode_%s_gray.png" % _kind] = lambda kind=_kind: play_mode(kind, MODE_GREY)

if __name__ == "__main__":
    sys.exit(pictures_main(PICTURES, RES))
