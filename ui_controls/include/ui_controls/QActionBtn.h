// A tool button that mirrors a QAction (ActionMirror.h). GUI thread only.
#pragma once

#include <QToolButton>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class QActionBtn : public QToolButton {
    Q_OBJECT
public:
    // action is not owned; mirrorFlags is a set of ActionMirrorFlag.
    QActionBtn(QWidget* parent, QAction* action, int mirrorFlags);

    QAction* action() const { return m_action; }

public slots:
    void OnActionChanged();

private:
    int m_mirrorFlags;
    QAction* m_action;
};

}  // namespace ui_controls
