#!/usr/bin/env python3
# Draws the client's flat skin pictures that have no other source: unread badges, the avatars of the
# assistant, service accounts, the notice centre and group rooms, the school-notice logo, the room
# owner and administrator marks, the organisation trees' call mark, the avatar chooser's cut frame
# and loading tile, the cover of
# a room's QR code, and the picture a meeting shows while a sound file plays. Standard
# library only; the output is committed beside this folder, and the same run always writes the
# same bytes.
#
#   client/tools/draw_skin_pictures.py            writes the pictures into client/skin/
#   client/tools/draw_skin_pictures.py --check    exits 1 when a committed picture differs from what it draws
import math
import os
import struct
import sys
import zlib

SKIN = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skin"))
SAMPLES = 4  # per axis: 16 samples a pixel for smooth edges

WHITE = (255, 255, 255)
BADGE_RED = (240, 72, 72)
TAVLO_BLUE = (0, 127, 220)
GROUP_BLUE = (74, 144, 226)
TALK_GREEN = (46, 184, 114)
ASSISTANT_TEAL = (38, 166, 154)
SERVICE_VIOLET = (124, 107, 214)
NOTICE_ORANGE = (245, 146, 35)
OWNER_GOLD = (240, 160, 48)
ADMIN_BLUE = (74, 144, 226)
TOOL_GREY = (85, 91, 97)
TOOL_HOT = (26, 143, 125)
MALE_BLUE = (61, 139, 217)
FEMALE_PINK = (232, 93, 154)


# Shapes: functions of a point (x, y) in pixel units (0,0 the top-left corner of the picture)
# telling whether the point is inside.
def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def rect(left, top, right, bottom):
    return lambda x, y: left <= x <= right and top <= y <= bottom


def rounded(left, top, right, bottom, r):
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        nx = min(max(x, left + r), right - r)
        ny = min(max(y, top + r), bottom - r)
        return (x - nx) ** 2 + (y - ny) ** 2 <= r * r

    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit

    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(h(x, y) for h in holes)


def star(cx, cy, outer, inner, turn=-math.pi / 2):
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = turn + k * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def person(cx, top, scale):
    """A head over rounded shoulders, as the default avatars draw members."""
    head = circle(cx, top + 4.2 * scale, 4.2 * scale)
    body = minus(ellipse(cx, top + 17.5 * scale, 8 * scale, 7.5 * scale), rect(-1e9, top + 17.5 * scale, 1e9, 1e9))
    return union(head, body)


# Rendering: layers of (colour, shape) painted in order over a transparent picture.
def render(width, height, layers, ox=0.0, oy=0.0):
    rows = []
    step = 1.0 / SAMPLES
    offsets = [(i + 0.5) * step for i in range(SAMPLES)]
    for py in range(height):
        row = []
        for px in range(width):
            r = g = b = a = 0.0  # premultiplied
            for colour, shape in layers:
                hits = 0
                for sy in offsets:
                    for sx in offsets:
                        if shape(ox + px + sx, oy + py + sy):
                            hits += 1
                if hits:
                    cov = hits / (SAMPLES * SAMPLES)
                    r = colour[0] * cov + r * (1 - cov)
                    g = colour[1] * cov + g * (1 - cov)
                    b = colour[2] * cov + b * (1 - cov)
                    a = cov + a * (1 - cov)
            if a > 0:
                row.append((round(r / a), round(g / a), round(b / a), round(a * 255)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def side_by_side(*cells):
    return [sum((cell[y] for cell in cells), []) for y in range(len(cells[0]))]


def png(rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The pictures.
def badge(width):
    # 15 px high, round ends: a dot for one digit, a pill for two and "99+"
    return render(width, 15, [(BADGE_RED, rounded(0, 0, width, 15, 7.5))])


def assistant():
    # a friendly robot head: antenna, face with two eyes and a smile, on teal
    s = 40
    face = rounded(9, 13, 31, 32, 5)
    eyes = union(circle(15.5, 21, 2.2), circle(24.5, 21, 2.2))
    smile = minus(ellipse(20, 25.5, 5, 3.2), rect(0, 0, 40, 25.5), ellipse(20, 25.3, 3.4, 1.8))
    antenna = union(rect(19, 8, 21, 13), circle(20, 7.5, 2.2))
    ears = union(rounded(6, 19, 9.5, 26, 1.5), rounded(30.5, 19, 34, 26, 1.5))
    return render(s, s, [(ASSISTANT_TEAL, rect(0, 0, s, s)), (WHITE, union(face, antenna, ears)),
                         (ASSISTANT_TEAL, union(eyes, smile))])


def service():
    # a service account: four white tiles on violet
    s = 40
    tiles = union(rounded(10, 10, 19, 19, 2), rounded(21, 10, 30, 19, 2), rounded(10, 21, 19, 30, 2),
                  minus(circle(25.5, 25.5, 4.8), circle(25.5, 25.5, 0)))
    return render(s, s, [(SERVICE_VIOLET, rect(0, 0, s, s)), (WHITE, tiles)])


def notice_centre():
    # a bell on orange
    s = 40
    dome = union(minus(ellipse(20, 19, 8, 9), rect(0, 19, 40, 40)), rect(12, 19, 28, 26))
    rim = polygon([(12, 25), (28, 25), (31, 29), (9, 29)])
    clapper = minus(circle(20, 30.5, 3), rect(0, 0, 40, 29))
    knob = circle(20, 10, 1.8)
    return render(s, s, [(NOTICE_ORANGE, rect(0, 0, s, s)), (WHITE, union(dome, rim, clapper, knob))])


def school_notice_logo():
    # the school logo's look (tavloicon.png) at 22 x 22: a house on a blue disc
    s = 22
    roof = polygon([(11, 5), (17.5, 11), (4.5, 11)])
    walls = rect(6.5, 10.5, 15.5, 16.5)
    door = rect(9.7, 12.8, 12.3, 16.6)
    return render(s, s, [(TAVLO_BLUE, circle(11, 11, 11)), (WHITE, minus(union(roof, walls), door))])


def room_cells():
    # cell 0: organisation and self-built groups, three members; cell 1: discussion groups, two
    # speech bubbles
    s = 90
    group = [(GROUP_BLUE, rect(0, 0, s, s)), (WHITE, union(person(23, 35, 1.9), person(67, 35, 1.9))),
             (GROUP_BLUE, person(45, 17.5, 3.0)), (WHITE, person(45, 22, 2.6))]
    back = union(rounded(18, 22, 58, 50, 9), polygon([(24, 48), (36, 48), (22, 58)]))
    front = union(rounded(34, 38, 73, 65, 9), polygon([(55, 63), (67, 63), (69, 73)]))
    dots = union(*(circle(x, 51.5, 2.8) for x in (44, 53.5, 63)))
    talk = [(TALK_GREEN, rect(0, 0, s, s)), (WHITE, back), (TALK_GREEN, rounded(31, 35, 76, 68, 11)),
            (WHITE, front), (TALK_GREEN, dots)]
    return side_by_side(render(s, s, group), render(s, s, talk))


# The marks are square: the member row's skin keeps a gold square behind them.
def owner_mark():
    # a crown on gold
    s = 14
    crown = polygon([(3, 10), (3, 4.5), (5.3, 7), (7, 3.5), (8.7, 7), (11, 4.5), (11, 10)])
    return render(s, s, [(OWNER_GOLD, rect(0, 0, s, s)), (WHITE, crown)])


def admin_mark():
    # a star on blue
    s = 14
    return render(s, s, [(ADMIN_BLUE, rect(0, 0, s, s)), (WHITE, star(7, 7.4, 4.8, 2.1))])


# The chat toolbar's buttons, 24 x 24: drawn in grey, and in the skin's green under the pointer.
def face_tool(colour):
    ring = minus(circle(12, 12, 9), circle(12, 12, 7.4))
    eyes = union(ellipse(9, 10, 1.3, 1.7), ellipse(15, 10, 1.3, 1.7))
    smile = minus(ellipse(12, 13.2, 5, 4.2), rect(0, 0, 24, 13.2), ellipse(12, 13.2, 3.6, 2.8))
    return render(24, 24, [(colour, union(ring, eyes, smile))])


def file_tool(colour):
    back = union(rounded(3, 6, 21, 19, 1.5), rounded(3, 4.5, 10.5, 8, 1.2))
    front = minus(back, rounded(4.6, 9.2, 19.4, 17.4, 0.8))
    return render(24, 24, [(colour, union(front, rect(3, 8.3, 21, 9.6)))])


# The member card's sex marks, 20 x 19: a ring with an arrow (male) or a cross (female).
def sex_mark(male):
    if male:
        ring = minus(circle(8, 11.5, 5.6), circle(8, 11.5, 3.8))
        shaft = polygon([(10.6, 8.0), (14.6, 4.0), (15.8, 5.2), (11.8, 9.2)])
        head = polygon([(11.2, 2.6), (17.2, 2.6), (17.2, 8.6)])
        return render(20, 19, [(MALE_BLUE, union(ring, shaft, head))])
    ring = minus(circle(10, 7, 5.2), circle(10, 7, 3.5))
    cross = union(rect(9.1, 12, 10.9, 18.5), rect(6.8, 14.4, 13.2, 16.0))
    return render(20, 19, [(FEMALE_PINK, union(ring, cross))])


# The avatar chooser's cut frame, stretched with corner='10,10,10,10': a thin white border with
# thicker corner marks around a clear middle.
def clip_border():
    s = 40
    border = minus(rect(0, 0, s, s), rect(1.5, 1.5, s - 1.5, s - 1.5))
    marks = union(*(minus(rect(x0, y0, x0 + 9, y0 + 9), rect(x1, y1, x1 + 6, y1 + 6))
                    for (x0, y0, x1, y1) in [(0, 0, 3, 3), (s - 9, 0, s - 9, 3), (0, s - 9, 3, s - 9),
                                             (s - 9, s - 9, s - 9, s - 9)]))
    return render(s, s, [((0, 0, 0), minus(rect(0, 0, s, s), rect(2.5, 2.5, s - 2.5, s - 2.5))),
                         (WHITE, union(border, marks))])


# The cover over the QR code of a discussion group of 50 members or more: a padlock on grey.
def qr_cover():
    s = 150
    shackle = minus(rounded(52, 34, 98, 86, 23), rounded(62, 44, 88, 86, 13))
    body = rounded(42, 68, 108, 118, 8)
    hole = union(circle(75, 88, 7), rect(72, 90, 78, 104))
    return render(s, s, [((236, 238, 240), rect(0, 0, s, s)), ((150, 158, 165), union(shackle, minus(body, hole)))])


# A default avatar's tile while its file is on the way: grey dots in a ring, one darker.
def image_loading():
    s = 50
    layers = [((236, 238, 240), rounded(0, 0, s, s, 4))]
    for i in range(8):
        angle = i * math.pi / 4
        dot = circle(25 + 11 * math.cos(angle), 25 + 11 * math.sin(angle), 2.6)
        layers.append(((96, 102, 108) if i == 6 else (178, 184, 190), dot))
    return render(s, s, layers)


# The call mark a browsed member row of an organisation that lets its members be called shows under
# the pointer, 18 x 18: a handset on green.
def member_call():
    s = 18
    cx, cy = 12.6, 5.4
    grip = lambda x, y: x <= cx and y >= cy and minus(circle(cx, cy, 8.4), circle(cx, cy, 6.2))(x, y)
    ear = rounded(3.2, 4.0, 7.2, 7.6, 1.4)
    mouth = rounded(10.4, 10.8, 14.0, 14.8, 1.4)
    return render(s, s, [(TALK_GREEN, circle(9, 9, 9)), (WHITE, union(grip, ear, mouth))])


def meeting_icon():
    # a meeting or video call: a camera on teal
    s = 40
    body = rounded(8, 13, 26, 27, 3)
    lens = polygon([(26, 18), (33, 14), (33, 26), (26, 22)])
    return render(s, s, [(ASSISTANT_TEAL, circle(20, 20, 20)), (WHITE, union(body, lens))])


def telephone_member(s):
    # a member who takes part by telephone: a handset on teal (drawn on a 28-px grid, scaled to s)
    k = s / 28.0
    ring = minus(circle(18.5 * k, 9.5 * k, 11.5 * k), circle(18.5 * k, 9.5 * k, 7.0 * k))
    curve = lambda x, y: ring(x, y) and x <= 18.5 * k and y >= 9.5 * k
    pads = union(rounded(6.0 * k, 7.0 * k, 12.5 * k, 12.0 * k, 2.0 * k),
                 rounded(16.0 * k, 15.5 * k, 21.0 * k, 22.0 * k, 2.0 * k))
    handset = union(curve, pads)
    return render(s, s, [(ASSISTANT_TEAL, circle(s / 2, s / 2, s / 2)), (WHITE, handset)])


def audio_background():
    # a sound playing in a meeting: a note in a teal disc with sound waves, on the meeting's dark ground
    w, h = 320, 180
    cx, cy = 160, 90
    note = union(ellipse(148, 108, 11, 8), rect(155, 62, 160, 108),
                 polygon([(155, 62), (176, 72), (176, 82), (160, 74)]))
    layers = [((42, 47, 54), rect(0, 0, w, h)), (ASSISTANT_TEAL, circle(cx, cy, 46)), (WHITE, note)]
    for i, radius in enumerate((60, 74, 88)):
        ring = minus(circle(cx, cy, radius + 3), circle(cx, cy, radius))
        side = union(polygon([(cx, cy), (w, cy - 110), (w, cy + 110)]), polygon([(cx, cy), (0, cy - 110), (0, cy + 110)]))
        shade = 150 - 30 * i
        layers.append(((shade // 3, shade, shade - 10), lambda x, y, r=ring, s=side: r(x, y) and s(x, y)))
    return render(w, h, layers)


# The moment details' page options, 16 x 16, beside their counts: a speech bubble (comments) and a
# heart (likes), grey, and in the option's selected colour.
def comment_mark(colour):
    bubble = union(rounded(1.5, 2, 14.5, 11.5, 3), polygon([(4, 10.5), (8, 10.5), (4, 14.5)]))
    inner = union(rounded(3, 3.5, 13, 10, 1.8), polygon([(5.2, 9.5), (7, 9.5), (5.2, 11.6)]))
    return render(16, 16, [(colour, minus(bubble, inner))])


def heart(cx, cy, size):
    lobes = union(circle(cx - size * 0.5, cy - size * 0.15, size * 0.55),
                  circle(cx + size * 0.5, cy - size * 0.15, size * 0.55))
    point = polygon([(cx - size * 1.02, cy + size * 0.05), (cx + size * 1.02, cy + size * 0.05),
                     (cx, cy + size * 1.15)])
    return union(lobes, point)


def like_mark(colour, filled):
    outline = heart(8, 7, 6.2)
    shape = outline if filled else minus(outline, heart(8, 7.1, 4.4))
    return render(16, 16, [(colour, shape)])


PICTURES = {
    "unreadmsgcount.png": lambda: badge(15),
    "unreadmsgcount_1.png": lambda: badge(25),
    "icon_sec.png": assistant,
    "icon_service.png": service,
    "noticecenter.png": notice_centre,
    "tavloicon_22x22.png": school_notice_logo,
    "MUCRoomAvatar.png": room_cells,
    "SelfGroup_Owner.png": owner_mark,
    "SelfGroup_Admin.png": admin_mark,
    "chat_face.png": lambda: face_tool(TOOL_GREY),
    "chat_face_hot.png": lambda: face_tool(TOOL_HOT),
    "chat_file.png": lambda: file_tool(TOOL_GREY),
    "chat_file_hot.png": lambda: file_tool(TOOL_HOT),
    "info/male.png": lambda: sex_mark(True),
    "info/female.png": lambda: sex_mark(False),
    "clipBorder.png": clip_border,
    "imgloading.png": image_loading,
    "MUCQRCode_Cover.png": qr_cover,
    "member_call.png": member_call,
    "Meeting/MsgVideoIcon.png": meeting_icon,
    "Meeting/audio_background.png": audio_background,
    "moments_comment.png": lambda: comment_mark((0x55, 0x55, 0x55)),
    "moments_comment_sel.png": lambda: comment_mark((0x22, 0xD0, 0xB4)),
    "moments_like.png": lambda: like_mark((0x88, 0x88, 0x88), False),
    "moments_like_sel.png": lambda: like_mark((0xE0, 0x50, 0x50), True),
    "Meeting/Member_tel.png": lambda: telephone_member(28),
    "Meeting/SwitchToTel.png": lambda: telephone_member(52),
}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, draw in PICTURES.items():
        data = png(draw())
        path = os.path.join(SKIN, name)
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(name)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    for name in stale:
        print(f"{name} differs from what client/tools/draw_skin_pictures.py draws", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
