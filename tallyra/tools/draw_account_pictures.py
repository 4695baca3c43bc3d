#!/usr/bin/env python3
# Draws the account windows' order state pictures: a round-ended badge with a mark, green with a tick
# for a paid order, orange with a clock for one waiting for payment, grey with a cross for a
# cancelled one, and the purchase window's wider paid badge. Uses the client's drawing helpers
# (client/tools/draw_skin_pictures.py); the same run always writes the same bytes.
#
#   tallyra/tools/draw_account_pictures.py            writes the pictures into tallyra/skin/
#   tallyra/tools/draw_account_pictures.py --check    exits 1 when a committed picture differs
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SKIN = os.path.normpath(os.path.join(HERE, "..", "skin"))
spec = importlib.util.spec_from_file_location(
    "skin_pictures", os.path.join(HERE, "..", "..", "client", "tools", "draw_skin_pictures.py"))
draw = importlib.util.module_from_spec(spec)
spec.loader.exec_module(draw)

PAID = (34, 176, 156)
WAITING = (255, 138, 0)
CANCELLED = (170, 170, 170)
WHITE = (255, 255, 255)


def tick(cx, cy):
    return draw.polygon([(cx - 7, cy), (cx - 4, cy - 3), (cx - 1, cy + 1), (cx + 6, cy - 7), (cx + 9, cy - 4),
                         (cx - 1, cy + 6)])


def clock(cx, cy):
    face = draw.minus(draw.circle(cx, cy, 8), draw.circle(cx, cy, 6))
    hands = draw.union(draw.rect(cx - 1, cy - 5, cx + 1, cy + 1), draw.rect(cx - 1, cy - 1, cx + 4, cy + 1))
    return draw.union(face, hands)


def cross(cx, cy):
    return draw.union(draw.polygon([(cx - 7, cy - 5), (cx - 5, cy - 7), (cx + 7, cy + 5), (cx + 5, cy + 7)]),
                      draw.polygon([(cx + 5, cy - 7), (cx + 7, cy - 5), (cx - 5, cy + 7), (cx - 7, cy + 5)]))


def badge(width, colour, mark):
    return draw.render(width, 30, [(colour, draw.rounded(0, 0, width, 30, 15)), (WHITE, mark(width / 2, 15))])


PICTURES = {
    "orderPaid.png": lambda: badge(90, PAID, tick),
    "orderWaitting.png": lambda: badge(90, WAITING, clock),
    "orderCancel.png": lambda: badge(90, CANCELLED, cross),
    "Account/OrderPaied.png": lambda: badge(160, PAID, tick),
}


def main():
    check = "--check" in sys.argv[1:]
    differ = False
    for name, make in PICTURES.items():
        path = os.path.join(SKIN, name)
        data = draw.png(make())
        if check:
            with open(path, "rb") as f:
                if f.read() != data:
                    print(f"{name} differs from what the tool draws")
                    differ = True
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
