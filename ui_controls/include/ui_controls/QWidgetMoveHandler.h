// Drags a window by a widget inside it. The owner installs the handler as event filter on the
// widget to drag by (a title bar installs it on itself). GUI thread only.
#pragma once

#include <QObject>
#include <QPoint>

#include "ui_controls/Namespace.h"

class QWidget;

namespace UICTL_HIDDEN ui_controls {

class QWidgetMoveHandler : public QObject {
    Q_OBJECT
public:
    // target: the window that moves; parent owns the handler.
    QWidgetMoveHandler(QWidget* target, QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_target;
    bool m_dragging = false;
    QPoint m_pressPos;
};

}  // namespace ui_controls
