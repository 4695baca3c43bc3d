#include "ui_controls/ActionMirror.h"

#include <QAction>
#include <QToolButton>

namespace UICTL_HIDDEN ui_controls {

void mirrorAction(QToolButton* button, const QAction* action, int flags) {
    if (!button || !action)
        return;
    if (flags & MirrorText)
        button->setText(action->text());
    if (flags & MirrorIcon)
        button->setIcon(action->icon());
    if (flags & MirrorEnabled)
        button->setEnabled(action->isEnabled());
    if (flags & MirrorVisible)
        button->setVisible(action->isVisible());
    if (flags & MirrorToolTip)
        button->setToolTip(action->toolTip());
    if (flags & MirrorChecked) {
        button->setCheckable(action->isCheckable());
        button->setChecked(action->isChecked());
    }
}

}  // namespace ui_controls
