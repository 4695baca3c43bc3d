#!/usr/bin/env python3
# Draws the chat page's pictures (pass mark, reward coin, handclap, waiting animation, the settings
# and face buttons' icons) into
# confera/IMUI/Res/. Standard library only; the same run always writes the same bytes.
#
#   confera/IMUI/tools/draw_chat_pictures.py            writes the pictures
#   confera/IMUI/tools/draw_chat_pictures.py --check    exits 1 when a committed picture differs
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "main", "tools"))
from draw_kit_pictures import circle, segment  # noqa: E402

RES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Res"))
SAMPLES = 4


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def ellipse(cx, cy, rx, ry, angle):
    c, s = math.cos(angle), math.sin(angle)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * c + dy * s, -dx * s + dy * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1
    return inside


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[(0, 0, 0, 0) for _ in range(size)] for _ in range(size)]

    def fill(self, shape, colour, alpha=255):
        for y in range(self.size):
            for x in range(self.size):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if shape(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES):
                            hits += 1
                if hits:
                    self.blend(x, y, colour, alpha * hits // (SAMPLES * SAMPLES))

    def cut(self, shape):
        # Makes the shape see-through again, by how much of each pixel it covers.
        for y in range(self.size):
            for x in range(self.size):
                hits = sum(1 for sy in range(SAMPLES) for sx in range(SAMPLES)
                           if shape(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES))
                if hits:
                    r, g, b, a = self.pixels[y][x]
                    self.pixels[y][x] = (r, g, b, a * (SAMPLES * SAMPLES - hits) // (SAMPLES * SAMPLES))

    def blend(self, x, y, colour, a):
        r, g, b, da = self.pixels[y][x]
        out = a + da * (255 - a) // 255
        if out == 0:
            return
        mix = lambda s, d: (s * a + d * da * (255 - a) // 255) // out
        self.pixels[y][x] = (mix(colour[0], r), mix(colour[1], g), mix(colour[2], b), out)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def passed():
    c = Canvas(16)
    c.fill(circle(8, 8, 7.5), (46, 160, 90))
    c.fill(segment(4.5, 8.5, 7, 11, 2), (255, 255, 255))
    c.fill(segment(7, 11, 11.5, 5.5, 2), (255, 255, 255))
    return c.png()


def reward():
    c = Canvas(40)
    c.fill(circle(20, 20, 19), (250, 200, 60))
    c.fill(ring(20, 20, 14, 2), (230, 150, 30))
    c.fill(segment(14, 13, 20, 20, 3), (200, 110, 20))
    c.fill(segment(26, 13, 20, 20, 3), (200, 110, 20))
    c.fill(segment(20, 20, 20, 29, 3), (200, 110, 20))
    c.fill(segment(15, 22, 25, 22, 2.5), (200, 110, 20))
    c.fill(segment(15, 26, 25, 26, 2.5), (200, 110, 20))
    return c.png()


def handclap():
    c = Canvas(28)
    skin = (250, 196, 80)
    edge = (214, 150, 40)
    c.fill(ellipse(11, 15, 5.5, 9, -0.35), edge)
    c.fill(ellipse(11, 15, 4.5, 8, -0.35), skin)
    c.fill(ellipse(17, 15, 5.5, 9, 0.35), edge)
    c.fill(ellipse(17, 15, 4.5, 8, 0.35), skin)
    for x0, y0, x1, y1 in ((4, 4, 6, 7), (14, 1, 14, 4), (24, 4, 22, 7)):
        c.fill(segment(x0, y0, x1, y1, 1.5), edge)
    return c.png()


# The buttons' icons: grey at rest, the chat's blue while the pointer is on them.
BUTTON_GREY = (140, 140, 150)
BUTTON_BLUE = (58, 171, 247)


def gear(colour):
    c = Canvas(20)
    for i in range(8):
        a = 2 * math.pi * i / 8
        c.fill(segment(10, 10, 10 + 7.8 * math.cos(a), 10 + 7.8 * math.sin(a), 3), colour)
    c.fill(circle(10, 10, 6.6), colour)
    c.cut(circle(10, 10, 2.8))
    return c.png()


def smile(colour):
    c = Canvas(20)
    c.fill(ring(10, 10, 8.6, 1.6), colour)
    c.fill(circle(7, 8, 1.3), colour)
    c.fill(circle(13, 8, 1.3), colour)
    mouth = ring(10, 10.5, 5, 1.5)
    c.fill(lambda x, y: y > 11.5 and mouth(x, y), colour)
    return c.png()


def spinner_frames(size=16, count=8):
    frames = []
    for f in range(count):
        c = Canvas(size)
        for i in range(count):
            a = 2 * math.pi * i / count
            shade = 255 - 25 * ((i - f) % count)
            c.fill(circle(size / 2 + 5.5 * math.cos(a), size / 2 + 5.5 * math.sin(a), 1.6), (56, 171, 250), max(shade, 40))
        frames.append(c)
    return frames


def gif(frames, delay_cs=10):
    size = frames[0].size
    # One palette for all frames: index 0 transparent, then the opaque colours in order.
    palette = [(0, 0, 0)]
    index_of = {}
    images = []
    for frame in frames:
        indices = []
        for row in frame.pixels:
            for r, g, b, a in row:
                if a < 64:
                    indices.append(0)
                    continue
                # Pre-blend over the dark chat background so the frames need no alpha.
                colour = tuple((v * a + 60 * (255 - a)) // 255 for v in (r, g, b))
                if colour not in index_of:
                    index_of[colour] = len(palette)
                    palette.append(colour)
                indices.append(index_of[colour])
        images.append(indices)
    if len(palette) > 256:
        raise SystemExit("too many colours")
    bits = max(2, (len(palette) - 1).bit_length())
    table = palette + [(0, 0, 0)] * ((1 << bits) - len(palette))
    out = b"GIF89a" + struct.pack("<HHBBB", size, size, 0x80 | (bits - 1), 0, 0)
    out += b"".join(bytes(c) for c in table)
    out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for indices in images:
        out += b"\x21\xf9\x04" + struct.pack("<BHBB", 0x09, delay_cs, 0, 0)
        out += b"\x2c" + struct.pack("<HHHHB", 0, 0, size, size, 0)
        out += bytes([bits]) + blocks(lzw(indices, bits))
    return out + b"\x3b"


def lzw(indices, bits):
    # Codes of a fixed width: a clear code before the table would grow, so no compression.
    clear = 1 << bits
    width = bits + 1
    codes = [clear]
    run = 0
    for value in indices:
        if run == clear - 2:
            codes.append(clear)
            run = 0
        codes.append(value)
        run += 1
    codes.append(clear + 1)
    data, acc, n = bytearray(), 0, 0
    for code in codes:
        acc |= code << n
        n += width
        while n >= 8:
            data.append(acc & 0xFF)
            acc >>= 8
            n -= 8
    if n:
        data.append(acc & 0xFF)
    return bytes(data)


def blocks(data):
    out = b""
    for i in range(0, len(data), 255):
        part = data[i:i + 255]
        out += bytes([len(part)]) + part
    return out + b"\x00"


PICTURES = {
    "IM/im_passed.png": passed,
    "reward.png": reward,
    "handclap2.png": handclap,
    "waitting.gif": lambda: gif(spinner_frames()),
    "IM/set_gray.png": lambda: gear(BUTTON_GREY),
    "IM/set_hover_gray.png": lambda: gear(BUTTON_BLUE),
    "IM/face.png": lambda: smile(BUTTON_GREY),
    "IM/face_hover.png": lambda: smile(BUTTON_BLUE),
}


def main():
    check = "--check" in sys.argv
    differs = False
    for name, draw in PICTURES.items():
        path = os.path.join(RES, name)
        data = draw()
        if check:
            try:
                with open(path, "rb") as f:
                    differs |= f.read() != data
            except OSError:
                differs = True
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if differs:
        print("chat pictures differ from the drawing")
        sys.exit(1)


if __name__ == "__main__":
    main()
