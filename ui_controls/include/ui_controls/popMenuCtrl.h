// The quick menu of a meeting member: pops up by itself beside the mouse with at most three of the
// member's enabled actions and, for longer lists, "More..." that asks for the full right-click
// menu. At most one exists; it deletes itself on close. GUI thread only.
#pragma once

#include <functional>

#include <QList>
#include <QMenu>
#include <QPoint>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class popMenuCtrl : public QMenu {
    Q_OBJECT
public:
    enum Kind { KindNickname = 0, KindMedia = 1 };
    // The meeting's member-level action of an id for a member (-1 the local one), refreshed; null
    // when there is none. Set by the plug-in's shell to its action manager.
    using MemberActionSource = std::function<QAction*(int actionId, short termId)>;

    explicit popMenuCtrl(QWidget* parent);
    ~popMenuCtrl() override;

    // Closes the current menu, then opens one for termId from candidates (not owned); null when
    // quick menus are off, parent is hidden, or no entry qualifies.
    static popMenuCtrl* showMenu(short termId, const QList<QAction*>& candidates, QWidget* parent,
                                 bool showMore, int kind);
    static popMenuCtrl* current(short termId);
    static void closeFor(short termId);
    static void closeCurrent();
    static void setMenusEnabled(bool on);
    static void setMemberActionSource(MemberActionSource source);

    short termId() const { return m_termId; }
    QAction* moreAction() const { return m_moreAction; }

signals:
    void s_showRKeyMenu(short termId, QPoint pos);
    void s_closing(short termId);

public slots:
    void slot_showMore();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addIfEnabled(QAction* action);

    QList<QAction*> m_candidates;
    short m_termId = 0;
    QPoint m_popupPos;
    bool m_showMore = false;
    QAction* m_moreAction;
};

}  // namespace ui_controls
