#!/usr/bin/env python3
# Draws the management client's skin pictures (":/Res/<name>", the numbered pictures of its error
# texts and skin picture table, and the product logo) with the drawing helpers of the meeting
# plug-in's picture script. Standard library only; the same run always writes the same bytes.
#
#   moderon/tools/draw_mgr_pictures.py            writes the pictures into moderon/Res/
#   moderon/tools/draw_mgr_pictures.py --check    exits 1 when a committed picture differs
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.normpath(os.path.join(HERE, "..", "..", "confera", "main", "tools")))
import draw_kit_pictures as kit  # noqa: E402

RES = os.path.normpath(os.path.join(HERE, "..", "Res"))

BLUE = (33, 126, 218)
DARK_BLUE = (20, 92, 170)
GREEN = (72, 184, 96)
YELLOW = (240, 180, 40)
RED = (224, 72, 64)
GREY = (150, 156, 164)
LIGHT = (236, 240, 245)
WHITE = (255, 255, 255)


def plain(width, height, colour):
    p = kit.Picture(width, height)
    p.fill(lambda x, y: True, colour)
    return p


def status(colour, active):
    p = kit.Picture(16, 16)
    if active:
        p.fill(kit.circle(8, 8, 7.5), WHITE)
    p.fill(kit.circle(8, 8, 5.5), colour)
    return p


def meeting_status(active):
    p = status(BLUE, active)
    p.fill(kit.polygon([(6.5, 5), (11, 8), (6.5, 11)]), WHITE)
    return p


def person(size, badge=None, colour=GREY):
    p = kit.Picture(size, size)
    s = size / 64.0
    p.fill(kit.circle(32 * s, 32 * s, 31 * s), LIGHT)
    p.fill(kit.circle(32 * s, 24 * s, 11 * s), colour)
    p.fill(kit.minus(kit.circle(32 * s, 58 * s, 21 * s), lambda x, y: y > 56 * s), colour)
    if badge:
        p.fill(kit.circle(52 * s, 52 * s, 8 * s), WHITE)
        p.fill(kit.circle(52 * s, 52 * s, 6 * s), badge)
    return p


def user_change(colour):
    p = kit.Picture(16, 16)
    p.fill(kit.segment(3, 5, 12, 5, 1.6), colour)
    p.fill(kit.polygon([(10, 2), (14, 5), (10, 8)]), colour)
    p.fill(kit.segment(4, 11, 13, 11, 1.6), colour)
    p.fill(kit.polygon([(6, 8), (2, 11), (6, 14)]), colour)
    return p


def about(colour):
    p = kit.Picture(16, 16)
    p.fill(kit.ring(8, 8, 7, 1.5), colour)
    p.fill(kit.circle(8, 4.8, 1.1), colour)
    p.fill(kit.segment(8, 7.2, 8, 11.8, 1.8), colour)
    return p


def exit_mark(colour):
    p = kit.Picture(16, 16)
    p.fill(kit.minus(kit.ring(8, 9, 6, 1.6), lambda x, y: y < 6 and 5 < x < 11), colour)
    p.fill(kit.segment(8, 1.5, 8, 8, 1.8), colour)
    return p


def gear(size, colour):
    p = kit.Picture(size, size)
    c = size / 2.0
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        teeth.append(kit.segment(c, c, c + math.cos(a) * c * 0.9, c + math.sin(a) * c * 0.9, size * 0.16))
    p.fill(kit.minus(kit.union(kit.circle(c, c, c * 0.62), *teeth), kit.circle(c, c, c * 0.28)), colour)
    return p


def tab_bar(colour):
    return plain(32, 4, colour)


def live_list(colour):
    p = kit.Picture(20, 20)
    for row in (5, 10, 15):
        p.fill(kit.circle(4, row, 1.5), colour)
        p.fill(kit.segment(8, row, 17, row, 2.0), colour)
    return p


def create_live(colour):
    p = kit.Picture(20, 20)
    p.fill(kit.ring(10, 10, 8.5, 1.6), colour)
    p.fill(kit.segment(10, 5.5, 10, 14.5, 1.8), colour)
    p.fill(kit.segment(5.5, 10, 14.5, 10, 1.8), colour)
    return p


def user_manager(colour):
    p = kit.Picture(20, 20)
    p.fill(kit.circle(8, 6.5, 3.2), colour)
    p.fill(kit.minus(kit.circle(8, 17, 6.5), lambda x, y: y > 16), colour)
    p.fill(kit.segment(13, 8, 18, 8, 1.6), colour)
    p.fill(kit.segment(13, 12, 18, 12, 1.6), colour)
    return p


def refresh(colour):
    p = kit.Picture(20, 20)
    p.fill(kit.minus(kit.ring(10, 10, 7, 1.8), lambda x, y: x > 10 and y < 10), colour)
    p.fill(kit.polygon([(10, 1.5), (15.5, 4.5), (10, 7.5)]), colour)
    return p


def edit_live(colour):
    p = kit.Picture(16, 16)
    p.fill(kit.segment(4, 12, 12, 4, 2.4), colour)
    p.fill(kit.polygon([(2, 14), (2.6, 11), (5, 13.4)]), colour)
    p.fill(kit.segment(2, 15, 14, 15, 1.0), colour)
    return p


def enter_live(colour):
    p = kit.Picture(16, 16)
    p.fill(kit.minus(kit.rounded(5, 2, 14, 14, 2), kit.rounded(6.6, 3.6, 12.4, 12.4, 1)), colour)
    p.fill(kit.segment(1.5, 8, 8, 8, 1.8), colour)
    p.fill(kit.polygon([(7, 5), (10.5, 8), (7, 11)]), colour)
    return p


def logo():
    p = kit.Picture(64, 64)
    p.fill(kit.rounded(2, 2, 62, 62, 14), BLUE)
    p.fill(kit.polygon([(25, 18), (46, 32), (25, 46)]), WHITE)
    return p


def no_live():
    p = kit.Picture(96, 96)
    p.fill(kit.rounded(14, 22, 82, 66, 6), LIGHT)
    p.fill(kit.minus(kit.rounded(14, 22, 82, 66, 6), kit.rounded(18, 26, 78, 62, 3)), GREY)
    p.fill(kit.segment(40, 74, 56, 74, 3), GREY)
    p.fill(kit.segment(48, 66, 48, 74, 3), GREY)
    p.fill(kit.segment(34, 32, 62, 56, 3), RED)
    return p


def field_person(colour):
    p = kit.Picture(16, 16)
    p.fill(kit.circle(8, 5, 3.2), colour)
    p.fill(kit.minus(kit.circle(8, 16, 6.5), lambda x, y: y > 15), colour)
    return p


def field_lock(colour):
    p = kit.Picture(16, 16)
    p.fill(kit.minus(kit.ring(8, 6.5, 4, 1.5), lambda x, y: y > 6.5), colour)
    p.fill(kit.segment(4.75, 6.5, 4.75, 8, 1.5), colour)
    p.fill(kit.segment(11.25, 6.5, 11.25, 8, 1.5), colour)
    p.fill(kit.rounded(3, 7.5, 13, 14.5, 1.5), colour)
    p.fill(kit.circle(8, 10.5, 1.2), WHITE)
    return p


def role(host):
    p = kit.Picture(48, 48)
    p.fill(kit.circle(24, 24, 23), LIGHT)
    p.fill(kit.circle(24, 18, 7), BLUE if host else GREEN)
    p.fill(kit.minus(kit.circle(24, 40, 13), lambda x, y: y > 38), BLUE if host else GREEN)
    if host:
        p.fill(kit.rounded(33, 26, 39, 36, 3), DARK_BLUE)
        p.fill(kit.segment(36, 36, 36, 40, 1.4), DARK_BLUE)
    else:
        p.fill(kit.minus(kit.ring(36, 34, 5, 1.6), lambda x, y: y > 34), DARK_BLUE)
        p.fill(kit.rounded(30, 33, 33, 38, 1), DARK_BLUE)
        p.fill(kit.rounded(39, 33, 42, 38, 1), DARK_BLUE)
    return p


PICTURES = {
    "mainTitleBk.png": lambda: plain(8, 8, BLUE),
    "mainTitleBk_active.png": lambda: plain(8, 8, DARK_BLUE),
    "status_online.png": lambda: status(GREEN, False),
    "status_meeting.png": lambda: meeting_status(False),
    "status_leave.png": lambda: status(YELLOW, False),
    "status_busy.png": lambda: status(RED, False),
    "status_online_act.png": lambda: status(GREEN, True),
    "status_meeting_act.png": lambda: meeting_status(True),
    "status_leave_act.png": lambda: status(GREY, True),
    "status_busy_act.png": lambda: status(RED, True),
    "userpic.png": lambda: person(64),
    "user_pic_online.png": lambda: person(64, GREEN, BLUE),
    "user_pic_offline.png": lambda: person(64, GREY),
    "loginBk.png": lambda: plain(8, 8, LIGHT),
    "action_userchange.png": lambda: user_change(GREY),
    "action_userchange_selected.png": lambda: user_change(BLUE),
    "action_about.png": lambda: about(GREY),
    "action_about_selected.png": lambda: about(BLUE),
    "action_exit.png": lambda: exit_mark(GREY),
    "action_exit_selected.png": lambda: exit_mark(BLUE),
    "action_setting.png": lambda: gear(16, GREY),
    "action_setting_selected.png": lambda: gear(16, BLUE),
    "qtabbutton_bottom.png": lambda: tab_bar(LIGHT),
    "qtabbutton_bottom_selected.png": lambda: tab_bar(BLUE),
    "meetinglist.png": lambda: live_list(GREY),
    "meetinglist_hover.png": lambda: live_list(BLUE),
    "meetinglist_pressed.png": lambda: live_list(DARK_BLUE),
    "setting_pressed.png": lambda: gear(20, DARK_BLUE),
    "meetingcreate.png": lambda: create_live(WHITE),
    "usrmgr.png": lambda: user_manager(WHITE),
    "refresh.png": lambda: refresh(WHITE),
    "liveEdit.png": lambda: edit_live(GREY),
    "liveEdit_hover.png": lambda: edit_live(BLUE),
    "intomeet.png": lambda: enter_live(GREY),
    "intomeet_hover.png": lambda: enter_live(BLUE),
    "logo.png": logo,
    "NoLive.png": no_live,
    # The style sheet's pictures (Res/NBLiveMgrClient.rcc): the login fields' marks and the roles.
    "style/login_user.png": lambda: field_person(GREY),
    "style/login_lock.png": lambda: field_lock(GREY),
    "style/role_host.png": lambda: role(True),
    "style/role_assistant.png": lambda: role(False),
}


def main():
    differs = kit.write_pictures(PICTURES, RES, "--check" in sys.argv[1:])
    for name in differs:
        print("differs:", name)
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main())
