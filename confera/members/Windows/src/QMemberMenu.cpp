/*
 * Creates the member menu and remembers the newest one, so that opening another closes the one
 * before it.
 */
#include "confera_members_windows/QMemberMenu.h"
#include "ui_controls/TranslucentBackground.h"

namespace {

QMemberMenu* g_currentMemberMenu = nullptr;

}  // namespace

QMemberMenu::QMemberMenu(QWidget* parent) : QMenu(parent) { ui_controls::setTranslucentBackground(this); }

QMemberMenu::~QMemberMenu() {
    // An older menu may be destroyed after its successor was created, and must not clear the
    // successor's pointer.
    if (g_currentMemberMenu == this)
        g_currentMemberMenu = nullptr;
}

QMemberMenu* QMemberMenu::create(QWidget* parent) {
    if (QMemberMenu* open = g_currentMemberMenu) {
        g_currentMemberMenu = nullptr;
        open->close();
    }
    g_currentMemberMenu = new QMemberMenu(parent);
    return g_currentMemberMenu;
}

QMemberMenu* QMemberMenu::current() { return g_currentMemberMenu; }
