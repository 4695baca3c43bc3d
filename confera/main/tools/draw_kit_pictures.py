#!/usr/bin/env python3
# Draws the pictures the window kit (ui_controls) loads from ":/Res/" for the meeting plug-in:
# dialog shadows, the arrow dialog frames, the help bubble and its pointers, and the small icons.
# Standard library only; the same run always writes the same bytes.
#
#   confera/main/tools/draw_kit_pictures.py            writes the pictures into confera/main/Res/
#   confera/main/tools/draw_kit_pictures.py --check    exits 1 when a committed picture differs
import os
import struct
import sys
import zlib

RES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Res"))
SAMPLES = 4  # per axis

WHITE = (255, 255, 255)
FRAME_GREY = (200, 204, 210)
SHADOW = (0, 0, 0)
BUBBLE = (255, 252, 230)
BUBBLE_EDGE = (222, 196, 120)
ICON_BLUE = (0, 127, 220)
TITLE_BLUE = (83, 138, 216)
ICON_GREY = (120, 126, 133)
DARK = (60, 64, 70)
PICTURE_GREEN = (90, 170, 110)
PICTURE_SKY = (200, 226, 246)


def rounded(left, top, right, bottom, r):
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        nx = min(max(x, left + r), right - r)
        ny = min(max(y, top + r), bottom - r)
        return (x - nx) ** 2 + (y - ny) ** 2 <= r * r

    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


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


def segment(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2

    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]  # premultiplied

    def fill(self, shape, colour, alpha=1.0):
        for py in range(self.height):
            for px in range(self.width):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                            hits += 1
                if hits:
                    self.blend(px, py, colour, alpha * hits / (SAMPLES * SAMPLES))

    def blend(self, px, py, colour, a):
        r, g, b, old = self.pixels[py][px]
        self.pixels[py][px] = (colour[0] * a + r * (1 - a), colour[1] * a + g * (1 - a),
                               colour[2] * a + b * (1 - a), a + old * (1 - a))

    def shadow(self, left, top, right, bottom, spread, strength):
        # A soft shadow around the rectangle, strongest at its edge, gone spread pixels out.
        for py in range(self.height):
            for px in range(self.width):
                cx, cy = px + 0.5, py + 0.5
                dx = max(left - cx, 0.0, cx - right)
                dy = max(top - cy, 0.0, cy - bottom)
                d = (dx * dx + dy * dy) ** 0.5
                if 0 < d < spread:
                    self.blend(px, py, SHADOW, strength * (1 - d / spread) ** 2)

    def png(self):
        rows = b""
        for row in self.pixels:
            rows += b"\0"
            for r, g, b, a in row:
                if a <= 0:
                    rows += b"\0\0\0\0"
                else:
                    rows += bytes(min(255, round(c / a)) for c in (r, g, b)) + bytes([min(255, round(a * 255))])

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                chunk(b"IEND", b""))


def rect_shadow():
    p = Picture(40, 40)
    p.shadow(10, 10, 30, 30, 10, 0.35)
    return p


def arrow_frame(side):
    # A white panel inset 10 (19 on the arrow's side) with a grey edge, a soft shadow and an arrow
    # whose tip touches the inner 10-pixel line near the top or left end.
    p = Picture(100, 100)
    left, top, right, bottom = 10, 10, 90, 90
    if side == "left":
        left = 19
        arrow = [(10, 35), (19.5, 26), (19.5, 44)]
    elif side == "right":
        right = 81
        arrow = [(90, 35), (80.5, 26), (80.5, 44)]
    elif side == "top":
        top = 19
        arrow = [(35, 10), (26, 19.5), (44, 19.5)]
    else:
        bottom = 81
        arrow = [(35, 90), (26, 80.5), (44, 80.5)]
    p.shadow(left, top, right, bottom, 9, 0.3)
    body = union(rounded(left, top, right, bottom, 4), polygon(arrow))
    p.fill(body, FRAME_GREY)
    inner = union(rounded(left + 1, top + 1, right - 1, bottom - 1, 3), polygon(shrink(arrow, side)))
    p.fill(inner, WHITE)
    return p


def shrink(arrow, side):
    (tx, ty), (ax, ay), (bx, by) = arrow
    step = {"left": (1.4, 0), "right": (-1.4, 0), "top": (0, 1.4), "bottom": (0, -1.4)}[side]
    grow = {"left": (1, 0), "right": (-1, 0), "top": (0, 1), "bottom": (0, -1)}[side]
    if side in ("left", "right"):
        return [(tx + step[0], ty), (ax + grow[0], ay + 1), (bx + grow[0], by - 1)]
    return [(tx, ty + step[1]), (ax + 1, ay + grow[1]), (bx - 1, by + grow[1])]


def bubble_body():
    p = Picture(60, 60)
    p.fill(rounded(0, 0, 60, 60, 6), BUBBLE_EDGE)
    p.fill(rounded(1, 1, 59, 59, 5), BUBBLE)
    return p


def bubble_pointer(side):
    # The tip sits on the far side; the base overlaps the bubble's edge by one pixel.
    if side in ("top", "down"):
        p = Picture(24, 19)
        if side == "top":
            outer, inner = [(12, 0), (0, 19), (24, 19)], [(12, 1.6), (1.6, 19.5), (22.4, 19.5)]
        else:
            outer, inner = [(12, 19), (0, 0), (24, 0)], [(12, 17.4), (1.6, -0.5), (22.4, -0.5)]
    else:
        p = Picture(19, 24)
        if side == "left":
            outer, inner = [(0, 12), (19, 0), (19, 24)], [(1.6, 12), (19.5, 1.6), (19.5, 22.4)]
        else:
            outer, inner = [(19, 12), (0, 0), (0, 24)], [(17.4, 12), (-0.5, 1.6), (-0.5, 22.4)]
    p.fill(polygon(outer), BUBBLE_EDGE)
    p.fill(polygon(inner), BUBBLE)
    return p


def cross(cx, cy, half, width):
    return union(segment(cx - half, cy - half, cx + half, cy + half, width),
                 segment(cx - half, cy + half, cx + half, cy - half, width))


def close_small():
    p = Picture(12, 12)
    p.fill(cross(6, 6, 3.5, 1.6), ICON_GREY)
    return p


def notice_close():
    p = Picture(16, 16)
    p.fill(circle(8, 8, 7.5), DARK, 0.75)
    p.fill(cross(8, 8, 3, 1.8), WHITE)
    return p


def scale_badge():
    p = Picture(16, 16)
    p.fill(circle(8, 8, 8), WHITE, 0.85)
    p.fill(ring(6.5, 6.5, 4.5, 1.6), DARK)
    p.fill(segment(9.8, 9.8, 13.5, 13.5, 2.2), DARK)
    return p


def landscape(p, left, top, right, bottom, line):
    p.fill(rounded(left, top, right, bottom, 2), ICON_GREY)
    p.fill(rounded(left + line, top + line, right - line, bottom - line, 1), PICTURE_SKY)
    w, h = right - left, bottom - top
    p.fill(circle(left + w * 0.7, top + h * 0.32, w * 0.1), WHITE)
    hills = polygon([(left + line, bottom - line), (left + w * 0.38, top + h * 0.42),
                     (left + w * 0.6, top + h * 0.7), (left + w * 0.75, top + h * 0.55),
                     (right - line, bottom - line)])
    p.fill(hills, PICTURE_GREEN)


def services_picture():
    p = Picture(24, 24)
    landscape(p, 1, 3, 23, 21, 1.5)
    return p


def default_picture():
    p = Picture(48, 48)
    landscape(p, 2, 6, 46, 42, 2.5)
    return p


def message_icon():
    p = Picture(32, 32)
    p.fill(circle(16, 16, 15), ICON_BLUE)
    p.fill(circle(16, 9, 2.2), WHITE)
    p.fill(rounded(14, 13, 18, 25, 1.5), WHITE)
    return p


def rounded_shadow():
    p = Picture(40, 40)
    # shadow of a frame with corners of radius 4, inset 10
    for py in range(40):
        for px in range(40):
            cx, cy = px + 0.5, py + 0.5
            nx = min(max(cx, 14), 26)
            ny = min(max(cy, 14), 26)
            d = ((cx - nx) ** 2 + (cy - ny) ** 2) ** 0.5 - 4
            if 0 < d < 10:
                p.blend(px, py, SHADOW, 0.35 * (1 - d / 10) ** 2)
    return p


def product_logo():
    # The product's picture (About page, window icon): a screen with a play mark on the title blue.
    p = Picture(256, 256)
    p.fill(rounded(8, 8, 248, 248, 56), TITLE_BLUE)
    p.fill(rounded(44, 64, 212, 172, 14), WHITE)
    p.fill(polygon([(108, 90), (160, 118), (108, 146)]), TITLE_BLUE)
    p.fill(segment(128, 172, 128, 196, 12), WHITE)
    p.fill(segment(88, 200, 168, 200, 12), WHITE)
    return p


PICTURES = {
    "shadow_rect.png": rect_shadow,
    "shadow_round.png": rounded_shadow,
    "ArrowDlg/left.png": lambda: arrow_frame("left"),
    "ArrowDlg/right.png": lambda: arrow_frame("right"),
    "ArrowDlg/top.png": lambda: arrow_frame("top"),
    "ArrowDlg/bottom.png": lambda: arrow_frame("bottom"),
    "msgicon.png": message_icon,
    "DefaultIcon.png": default_picture,
    "notice_close.png": notice_close,
    "scale.png": scale_badge,
    "services.png": services_picture,
    "pop_bk.png": bubble_body,
    "pop_p_left.png": lambda: bubble_pointer("left"),
    "pop_p_top.png": lambda: bubble_pointer("top"),
    "pop_p_right.png": lambda: bubble_pointer("right"),
    "pop_p_down.png": lambda: bubble_pointer("down"),
    "pop_title_close.png": close_small,
    "logo.png": product_logo,
}


def write_pictures(pictures, folder, check):
    """Writes each picture into folder, or with check only compares; returns the names that differ."""
    differs = []
    for name, draw in pictures.items():
        data = draw().png()
        path = os.path.join(folder, name)
        if check:
            if not os.path.exists(path) or open(path, "rb").read() != data:
                differs.append(name)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
    return differs


def pictures_main(pictures, folder):
    """A picture script's command: writes the pictures, or with --check only compares them."""
    differs = write_pictures(pictures, folder, "--check" in sys.argv[1:])
    for name in differs:
        print("differs:", name)
    return 1 if differs else 0


def main():
    return pictures_main(PICTURES, RES)


if __name__ == "__main__":
    sys.exit(main())
