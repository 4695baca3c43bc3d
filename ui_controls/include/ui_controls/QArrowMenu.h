// A balloon with a column of buttons, one per QAction, that closes when one is triggered: the
// kit's drop-down menu. The ends of the column are named "menu_first" and "menu_last".
#pragma once

#include <QList>

#include "ui_controls/QArrowDialog.h"

namespace UICTL_HIDDEN ui_controls {

class QActionBtn;

class QArrowMenu : public QArrowDialog {
    Q_OBJECT
public:
    QArrowMenu(int arrowSide, QWidget* parent);

    // action is not owned; its row is a child of the menu.
    void addAction(QAction* action);
    const QList<QActionBtn*>& buttons() const { return m_buttons; }

private:
    QVBoxLayout* m_columnLayout;
    QList<QActionBtn*> m_buttons;
};

}  // namespace ui_controls
