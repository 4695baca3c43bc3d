// What a tool button copies from the action it mirrors.
#pragma once

#include "ui_controls/Namespace.h"

class QAction;
class QToolButton;

namespace UICTL_HIDDEN ui_controls {

enum ActionMirrorFlag {
    MirrorText = 0x1,
    MirrorIcon = 0x2,
    MirrorToolTip = 0x4,
    MirrorChecked = 0x8,
    MirrorEnabled = 0x10,
    MirrorVisible = 0x20,
    MirrorTrigger = 0x100,  // clicking the button triggers and toggles the action
};

// Copies, for each set flag, text, icon, enabled, visible, tool tip, then checkable and checked.
void mirrorAction(QToolButton* button, const QAction* action, int flags);

}  // namespace ui_controls
