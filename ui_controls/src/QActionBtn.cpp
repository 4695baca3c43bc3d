#include "ui_controls/QActionBtn.h"

#include <QAction>

#include "ui_controls/ActionMirror.h"

namespace UICTL_HIDDEN ui_controls {

QActionBtn::QActionBtn(QWidget* parent, QAction* action, int mirrorFlags)
    : QToolButton(parent), m_mirrorFlags(mirrorFlags), m_action(action) {
    OnActionChanged();
    if (!m_action)
        return;
    connect(m_action, &QAction::changed, this, &QActionBtn::OnActionChanged);
    if (m_mirrorFlags & MirrorTrigger) {
        connect(this, &QToolButton::clicked, m_action, &QAction::triggered);
        connect(this, &QToolButton::clicked, m_action, &QAction::toggle);
    }
}

void QActionBtn::OnActionChanged() { mirrorAction(this, m_action, m_mirrorFlags); }

}  // namespace ui_controls
