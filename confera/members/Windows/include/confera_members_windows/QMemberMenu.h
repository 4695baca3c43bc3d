// The member context menu: at most one exists in the process; creating one closes the previous.
// GUI thread only.
#pragma once

#include <QMenu>

class QMemberMenu : public QMenu {
    Q_OBJECT
public:
    // Closes the current member menu and makes a new one, which becomes the current one.
    static QMemberMenu* create(QWidget* parent);
    // The open member menu, null when none is.
    static QMemberMenu* current();
    ~QMemberMenu() override;

private:
    explicit QMemberMenu(QWidget* parent);
};
