#!/usr/bin/env python3
# Writes skin/blink.gif: a 24 x 24 smiley that blinks (eyes open 2.5 s, closed 0.15 s), drawn pixel
# by pixel and LZW-coded here so the demo needs no image tools.
import math
import os
import struct

SIZE = 24
# white, face, outline and features, cheeks
PALETTE = [(0xFF, 0xFF, 0xFF), (0xFF, 0xCA, 0x28), (0x6D, 0x4C, 0x41), (0xFF, 0x8A, 0x65)]
FRAMES = [(False, 250), (True, 15)]   # (eyes closed, delay in 1/100 s)


def draw(closed):
    c = (SIZE - 1) / 2
    px = []
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - c, y - c)
            v = 0
            if d <= 11.5:
                v = 2 if d > 10.3 else 1
                for ex in (8, 15):
                    if closed:
                        if y == 9 and abs(x - ex) <= 2:
                            v = 2
                    elif abs(x - ex) <= 1 and 7 <= y <= 10:
                        v = 2
                # the smile: a band of the circle around (c, 11) under it
                m = math.hypot(x - c, y - 11)
                if 5.6 <= m <= 6.8 and y >= 15:
                    v = 2
                for cx in (5, 18):
                    if v == 1 and math.hypot(x - cx, y - 13) <= 1.3:
                        v = 3
            px.append(v)
    return px


def lzw(indices, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    width, nxt = min_size + 1, end + 1
    table = {(i,): i for i in range(clear)}
    out = bytearray()
    acc = nbits = 0

    def emit(code):
        nonlocal acc, nbits, width
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8
        if nxt >= (1 << width) and width < 12:
            width += 1

    emit(clear)
    w = ()
    for k in indices:
        wk = w + (k,)
        if wk in table:
            w = wk
            continue
        emit(table[w])
        assert nxt < 4096
        table[wk] = nxt
        nxt += 1
        w = (k,)
    emit(table[w])
    emit(end)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def gif():
    g = bytearray(b"GIF89a")
    g += struct.pack("<HHBBB", SIZE, SIZE, 0xF1, 0, 0)   # global table of 4 colours
    for rgb in PALETTE:
        g += bytes(rgb)
    g += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"   # loop for ever
    for closed, delay in FRAMES:
        g += b"\x21\xF9\x04" + struct.pack("<BHBB", 0x04, delay, 0, 0)   # disposal: keep
        g += b"\x2C" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
        data = lzw(draw(closed), 2)
        g.append(2)
        for at in range(0, len(data), 255):
            block = data[at:at + 255]
            g.append(len(block))
            g += block
        g.append(0)
    g.append(0x3B)
    return bytes(g)


if __name__ == "__main__":
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "skin", "blink.gif")
    with open(path, "wb") as f:
        f.write(gif())
