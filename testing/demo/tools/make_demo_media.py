#!/usr/bin/env python3
# Makes the demo meeting's media file and picture (testing/demo/media/, named by meeting.txt's
# media and picture lines): a two-second video of colour bars with a block moving across them
# (AVI, 8-bit run-length frames, 10 frames a second) and a slide with a title band and a bar chart
# (PNG). Standard library only; the same run always writes the same bytes.
#
#   testing/demo/tools/make_demo_media.py            writes the files
#   testing/demo/tools/make_demo_media.py --check    exits 1 when a committed file differs
import os
import struct
import sys
import zlib

MEDIA = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "media"))

CLIP_WIDTH, CLIP_HEIGHT = 128, 72
CLIP_FRAMES, CLIP_RATE = 20, 10
# Palette: seven bars, black, white.
PALETTE = [(192, 192, 192), (192, 192, 0), (0, 192, 192), (0, 192, 0), (192, 0, 192), (192, 0, 0),
           (0, 0, 192), (16, 16, 16), (235, 235, 235)]
BLACK, WHITE = 7, 8


def clip_pixel(frame, x, y):
    band = CLIP_HEIGHT * 2 // 3
    if y < band:
        return x * 7 // CLIP_WIDTH
    block = 16
    left = frame * (CLIP_WIDTH - block) // (CLIP_FRAMES - 1)
    return WHITE if left <= x < left + block and y >= band + 4 and y < CLIP_HEIGHT - 4 else BLACK


def rle8(frame):
    """One frame as 8-bit run-length data, rows bottom-up, each ended, the picture ended."""
    out = bytearray()
    for y in range(CLIP_HEIGHT - 1, -1, -1):
        row = [clip_pixel(frame, x, y) for x in range(CLIP_WIDTH)]
        x = 0
        while x < CLIP_WIDTH:
            run = 1
            while x + run < CLIP_WIDTH and run < 255 and row[x + run] == row[x]:
                run += 1
            out += bytes([run, row[x]])
            x += run
        out += b"\0\0"
    out[-2:] = b"\0\1"
    return bytes(out)


def chunk(kind, data):
    return kind + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def riff_list(kind, body):
    return b"LIST" + struct.pack("<I", len(body) + 4) + kind + body


def clip():
    frames = [rle8(i) for i in range(CLIP_FRAMES)]
    biggest = max(len(f) for f in frames)
    avih = struct.pack("<14I", 1000000 // CLIP_RATE, biggest * CLIP_RATE, 0, 0x10, CLIP_FRAMES, 0, 1, biggest,
                       CLIP_WIDTH, CLIP_HEIGHT, 0, 0, 0, 0)
    strh = (b"vids" + b"mrle" + struct.pack("<IHHIIIIIIiI", 0, 0, 0, 0, 1, CLIP_RATE, 0, CLIP_FRAMES, biggest, -1, 0) +
            struct.pack("<4h", 0, 0, CLIP_WIDTH, CLIP_HEIGHT))
    strf = struct.pack("<IiiHHIIiiII", 40, CLIP_WIDTH, CLIP_HEIGHT, 1, 8, 1, CLIP_WIDTH * CLIP_HEIGHT, 0, 0,
                       len(PALETTE), 0) + b"".join(bytes([b, g, r, 0]) for r, g, b in PALETTE)
    header = riff_list(b"hdrl", chunk(b"avih", avih) + riff_list(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf)))
    movi = b""
    index = b""
    for data in frames:
        index += b"00dc" + struct.pack("<III", 0x10, 4 + len(movi), len(data))
        movi += chunk(b"00dc", data)
    body = b"AVI " + header + riff_list(b"movi", movi) + chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body)) + body


SLIDE_WIDTH, SLIDE_HEIGHT = 640, 360
SLIDE_BACK = (246, 248, 251)
SLIDE_BAND = (24, 70, 140)
SLIDE_TEXT = (236, 240, 246)
SLIDE_AXIS = (90, 96, 104)
SLIDE_BARS = [((60, 140, 220), 0.45), ((46, 160, 90), 0.7), ((230, 150, 40), 0.55), ((214, 52, 52), 0.85)]


def slide_pixel(x, y):
    if y < 64:
        # the title band with three pale title lines of different lengths
        for top, length in ((18, 300), (34, 220), (48, 140)):
            if top <= y < top + 6 and 32 <= x < 32 + length:
                return SLIDE_TEXT
        return SLIDE_BAND
    base, left = 320, 80
    if (x == left or x == left + 1) and 96 <= y <= base or (y == base or y == base + 1) and left <= x <= 580:
        return SLIDE_AXIS
    for i, (colour, share) in enumerate(SLIDE_BARS):
        bar_left = left + 30 + i * 120
        if bar_left <= x < bar_left + 80 and base - share * 220 <= y < base:
            return colour
    return SLIDE_BACK


def slide():
    rows = b"".join(b"\0" + b"".join(bytes(slide_pixel(x, y)) for x in range(SLIDE_WIDTH))
                    for y in range(SLIDE_HEIGHT))

    def png_chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", SLIDE_WIDTH, SLIDE_HEIGHT, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(rows, 9)) +
            png_chunk(b"IEND", b""))


FILES = {
    "demo_clip.avi": clip,
    "demo_slide.png": slide,
}


def main():
    check = "--check" in sys.argv[1:]
    differs = []
    for name, make in FILES.items():
        data = make()
        path = os.path.join(MEDIA, name)
        if check:
            if not os.path.exists(path) or open(path, "rb").read() != data:
                differs.append(name)
            continue
        os.makedirs(MEDIA, exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
    for name in differs:
        print("differs:", name)
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main())
