// Scrolls a scroll area by dragging its content: a press that moves more than 20 pixels becomes a
// drag (the widget under the press lets go), and with kinetic scrolling the content keeps moving
// after the release, slowing down by 8 % every 30 ms. A press while it moves stops it. The handler
// filters the events of the area's viewport and of the watched container with its children (also
// those added later). GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include "ui_controls/Namespace.h"

class QAbstractScrollArea;
class QWidget;

namespace UICTL_HIDDEN ui_controls {

class QScrollAreaDragHandler : public QObject {
    Q_OBJECT
public:
    enum DRAG_STATE { Idle = 0, Dragging = 1, AutoScrolling = 2, Stopped = 3 };
    Q_ENUM(DRAG_STATE)

    // container: the widget inside the area whose children carry the mouse events (may be null).
    QScrollAreaDragHandler(QAbstractScrollArea* area, QWidget* container, QObject* parent = nullptr);

    void setDragEnabled(bool on) { m_dragEnabled = on; }
    void setKineticEnabled(bool on) { m_kineticEnabled = on; }
    DRAG_STATE state() const { return m_state; }
    QSize velocity() const { return m_velocity; }
    void setState(DRAG_STATE state);
    // Moves the bars by -d; returns how far they really moved (in content pixels, as d).
    QPoint scrollBy(const QPoint& d);

signals:
    void s_dragChecking();
    void s_dragStateChanged(QScrollAreaDragHandler::DRAG_STATE oldState,
                            QScrollAreaDragHandler::DRAG_STATE newState);

private slots:
    void ss_autoScrollTimeout();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void watch(QObject* object);
    void addSample(const QPoint& pos);
    void computeVelocity();

    QAbstractScrollArea* m_area;
    QObject* m_container;
    bool m_dragEnabled = true;
    bool m_kineticEnabled = true;
    bool m_pressed = false;
    bool m_inSynthetic = false;
    DRAG_STATE m_state = Idle;
    QList<QPair<qint64, QPoint>> m_samples;
    QPoint m_lastPos;
    QSize m_velocity;
    QTimer m_timer;
};

}  // namespace ui_controls
