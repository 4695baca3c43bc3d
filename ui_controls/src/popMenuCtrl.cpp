/*
 * Shows a short popup menu for a term id, one menu at a time. showMenu closes the current menu,
 * fills a new one from the fixed actions and then the candidates, and opens it near the cursor.
 * g_current points to it until it closes or is destroyed. The menu deletes itself on close, so a
 * returned pointer must not be kept beyond s_closing.
 */
#include "ui_controls/popMenuCtrl.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include "ui_controls/TranslucentBackground.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

popMenuCtrl* g_current = nullptr;
bool g_menusEnabled = true;

// A function-local static is built on first use, so a source can be set even during static
// initialization.
popMenuCtrl::MemberActionSource& memberActionSource() {
    static popMenuCtrl::MemberActionSource source;
    return source;
}

// Limits the fixed actions and candidates together; the "More..." row comes on top, so a menu can
// have four rows.
constexpr int kMaxEntries = 3;

}  // namespace

popMenuCtrl::popMenuCtrl(QWidget* parent) : QMenu(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setTranslucentBackground(this);
    // The translation context is the class's own name, without the kit's namespace.
    m_moreAction = new QAction(QCoreApplication::translate("popMenuCtrl", "More..."), this);
    connect(m_moreAction, &QAction::triggered, this, &popMenuCtrl::slot_showMore);
}

popMenuCtrl::~popMenuCtrl() {
    // Covers a menu destroyed by its parent without a close event.
    if (g_current == this)
        g_current = nullptr;
}

void popMenuCtrl::addIfEnabled(QAction* action) {
    if (action && action->isEnabled() && actions().size() < kMaxEntries)
        addAction(action);
}

popMenuCtrl* popMenuCtrl::showMenu(short termId, const QList<QAction*>& candidates, QWidget* parent,
                                   bool showMore, int kind) {
    closeCurrent();
    if (!g_menusEnabled || (parent && !parent->isVisible()))
        return nullptr;
    auto* menu = new popMenuCtrl(parent);
    g_current = menu;
    menu->m_termId = termId;
    menu->m_showMore = showMore;
    menu->m_candidates = candidates;

    const MemberActionSource& source = memberActionSource();
    // With no source set the action is null, which addIfEnabled skips.
    auto fixed = [&](int id) { menu->addIfEnabled(source ? source(id, termId) : nullptr); };
    if (kind == KindNickname) {
        fixed(19);
    } else if (kind == KindMedia) {
        for (int id : {5, 6, 3, 4})
            fixed(id);
    }
    for (QAction* action : candidates) {
        if (menu->actions().size() >= kMaxEntries)
            break;
        if (action && action->isEnabled() && !action->isSeparator())
            menu->addAction(action);
    }
    // Counts the candidates as given, including disabled ones and separators, not the rows that
    // were added.
    if (candidates.size() >= kMaxEntries && showMore)
        menu->addAction(menu->m_moreAction);
    if (menu->actions().isEmpty()) {
        // Closing also disposes of the menu that was never shown, through WA_DeleteOnClose.
        menu->close();
        g_current = nullptr;
        return nullptr;
    }
    // Kept so that slot_showMore can report the same place.
    menu->m_popupPos = QCursor::pos() + QPoint(10, 1);
    menu->popup(menu->m_popupPos);
    return menu;
}

popMenuCtrl* popMenuCtrl::current(short termId) {
    return g_current && g_current->m_termId == termId ? g_current : nullptr;
}

void popMenuCtrl::closeFor(short termId) {
    if (popMenuCtrl* menu = current(termId))
        menu->close();
}

void popMenuCtrl::closeCurrent() {
    if (g_current)
        g_current->close();
    g_current = nullptr;
}

void popMenuCtrl::setMenusEnabled(bool on) { g_menusEnabled = on; }

void popMenuCtrl::setMemberActionSource(MemberActionSource source) {
    memberActionSource() = std::move(source);
}

void popMenuCtrl::slot_showMore() {
    const short termId = m_termId;
    const QPoint pos = m_popupPos;
    // Closing first clears g_current, so a receiver of the signal can open another menu without
    // meeting this one.
    close();
    emit s_showRKeyMenu(termId, pos);
}

void popMenuCtrl::closeEvent(QCloseEvent* event) {
    // Cleared before the signal, so a receiver that calls current() no longer gets the closing
    // menu.
    if (g_current == this)
        g_current = nullptr;
    emit s_closing(m_termId);
    QMenu::closeEvent(event);
}

}  // namespace ui_controls
