#include "ui_controls/QWidgetMoveHandler.h"

#include <QMouseEvent>
#include <QWidget>

namespace UICTL_HIDDEN ui_controls {

QWidgetMoveHandler::QWidgetMoveHandler(QWidget* target, QObject* parent)
    : QObject(parent), m_target(target) {}

bool QWidgetMoveHandler::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Presses on the watched widget never reach it, also while the window is maximised.
        if (m_target->isMaximized())
            return true;
        m_dragging = true;
        m_pressPos = static_cast<QMouseEvent*>(event)->pos();
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_dragging)
            break;
        m_dragging = false;
        return true;
    case QEvent::MouseMove:
        if (!m_dragging)
            break;
        m_target->move(m_target->pos() + (static_cast<QMouseEvent*>(event)->pos() - m_pressPos));
        return true;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ui_controls
