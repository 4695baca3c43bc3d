#!/usr/bin/env python3
# Draws the member list's pictures (role, microphone, telephone and camera icons) into
# confera/members/Res/. Standard library only; the same run always writes the same bytes.
#
#   confera/members/tools/draw_member_pictures.py            writes the pictures
#   confera/members/tools/draw_member_pictures.py --check    exits 1 when a committed picture differs
import math
import os
import struct
import sys
import zlib

RES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Res"))
SAMPLES = 4

BLUE = (0, 127, 220)
GREY = (128, 134, 141)
GREEN = (46, 160, 90)
RED = (214, 64, 56)
ORANGE = (236, 150, 40)
GOLD = (240, 190, 40)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(left, top, right, bottom, r=0.0):
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        dx = max(left + r - x, 0, x - (right - r))
        dy = max(top + r - y, 0, y - (bottom - r))
        return dx * dx + dy * dy <= r * r
    return inside


def segment(x0, y0, x1, y1, width):
    def inside(x, y):
        vx, vy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy)))
        px, py = x0 + t * vx, y0 + t * vy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def arc(cx, cy, r, width, start, end):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.degrees(math.atan2(cy - y, x - cx))
        return abs(d - r) <= width / 2 and start <= a <= end
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[(0, 0, 0, 0.0)] * size for _ in range(size)]

    def fill(self, shape, colour):
        for y in range(self.size):
            for x in range(self.size):
                hits = sum(
                    1
                    for sy in range(SAMPLES)
                    for sx in range(SAMPLES)
                    if shape(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                )
                if hits:
                    self.blend(x, y, colour, hits / (SAMPLES * SAMPLES))

    def blend(self, x, y, colour, a):
        r, g, b, old = self.px[y][x]
        out = a + old * (1 - a)
        mix = lambda c, d: (c * a + d * old * (1 - a)) / out
        self.px[y][x] = (mix(colour[0], r), mix(colour[1], g), mix(colour[2], b), out)

    def png(self):
        raw = b"".join(
            b"\0" + b"".join(bytes((round(r), round(g), round(b), round(a * 255))) for r, g, b, a in row)
            for row in self.px
        )

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def person(colour, badge=None):
    c = Canvas(20)
    c.fill(circle(10, 6.5, 4), colour)
    c.fill(box(3, 12, 17, 20, 4), colour)
    if badge:
        c.fill(circle(15.5, 4.5, 3.2), badge)
    return c


def microphone(colour, waves=0, slash=False, mark=None, size=25):
    c = Canvas(size)
    s = size / 25
    c.fill(box(9 * s, 3 * s, 16 * s, 15 * s, 3.5 * s), colour)
    c.fill(arc(12.5 * s, 11 * s, 6.5 * s, 1.6 * s, -180, 0), colour)
    c.fill(segment(12.5 * s, 17.5 * s, 12.5 * s, 21 * s, 1.6 * s), colour)
    c.fill(segment(9 * s, 21.5 * s, 16 * s, 21.5 * s, 1.6 * s), colour)
    for i in range(waves):
        r = (8.5 + 3 * i) * s
        c.fill(arc(12.5 * s, 9 * s, r, 1.4 * s, -40, 40), colour)
    if slash:
        c.fill(segment(5 * s, 21 * s, 20 * s, 3 * s, 2.2 * s), RED)
    if mark == "ask":
        c.fill(circle(19.5 * s, 5.5 * s, 4 * s), ORANGE)
        c.fill(segment(19.5 * s, 3.5 * s, 19.5 * s, 6 * s, 1.4 * s), (255, 255, 255))
        c.fill(circle(19.5 * s, 7.6 * s, 0.8 * s), (255, 255, 255))
    if mark == "accept":
        c.fill(segment(15 * s, 18 * s, 18 * s, 21 * s, 2 * s), BLUE)
        c.fill(segment(18 * s, 21 * s, 23 * s, 14 * s, 2 * s), BLUE)
    return c


def handset(colour, slash=False):
    c = Canvas(25)
    c.fill(segment(6, 7, 18, 19, 4), colour)
    c.fill(box(3, 3, 9, 10, 2.5), colour)
    c.fill(box(16, 16, 22, 22, 2.5), colour)
    if slash:
        c.fill(segment(4, 21, 21, 4, 2.2), RED)
    return c


def camera(colour, slash=False):
    c = Canvas(25)
    c.fill(box(3, 7, 16, 18, 2.5), colour)
    c.fill(polygon([(16.5, 11), (22, 7.5), (22, 17.5), (16.5, 14)]), colour)
    if slash:
        c.fill(segment(4, 21, 21, 4, 2.2), RED)
    return c


PICTURES = {
    "Member/member_host.png": lambda: person(BLUE, GOLD),
    "Member/member_normal.png": lambda: person(GREY),
    "Member/phone_hung.png": lambda: handset(RED, slash=True),
    "Member/usePhone.png": lambda: handset(GREEN),
    "Member/mic_open.png": lambda: microphone(GREEN),
    "Member/mic_mute.png": lambda: microphone(GREY, slash=True),
    "Member/mic_ask.png": lambda: microphone(GREY, mark="ask"),
    "Member/mic_speak.png": lambda: microphone(GREEN, waves=3),
    "Member/mic_speak_2.png": lambda: microphone(GREEN, waves=2),
    "Member/mic_speak_3.png": lambda: microphone(GREEN, waves=1),
    "Member/mic_accept.png": lambda: microphone(GREEN, mark="accept"),
    "Member/video_open.png": lambda: camera(GREEN),
    "Member/video_close.png": lambda: camera(GREY, slash=True),
    "Member/title_video_open.png": lambda: camera(BLUE),
    "Member/title_video_close.png": lambda: camera(GREY, slash=True),
    "title_mic_open.png": lambda: microphone(BLUE),
    "title_mic_close.png": lambda: microphone(GREY, slash=True),
    "title_mic_speak.png": lambda: microphone(BLUE, waves=3),
    "title_mic_speak_2.png": lambda: microphone(BLUE, waves=2),
    "title_mic_speak_3.png": lambda: microphone(BLUE, waves=1),
}


def main():
    check = "--check" in sys.argv[1:]
    differ = []
    for name, draw in sorted(PICTURES.items()):
        data = draw().png()
        path = os.path.join(RES, name)
        if check:
            with open(path, "rb") as f:
                if f.read() != data:
                    differ.append(name)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if not check:
        files = "\n".join("    <file>%s</file>" % name for name in sorted(PICTURES))
        with open(os.path.join(RES, "members_pictures.qrc"), "w") as f:
            f.write('<RCC>\n  <qresource prefix="/Res">\n%s\n  </qresource>\n</RCC>\n' % files)
    for name in differ:
        print("differs:", name)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
