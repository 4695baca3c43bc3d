#include "confera_members_windows/QMemberMenu.h"

namespace {

QMemberMenu* g_currentMemberMenu = nullptr;

}  // namespace

QMemberMenu::QMemberMenu(QWidget* parent) : QMenu(parent) { setAttribute(Qt::WA_TranslucentBackground); }

QMemberMenu::~QMemberMenu() {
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
