/*
 * Scrolls an area when its content is dragged and lets it coast after the release. The event
 * filter drives the states: a press arms it, a move beyond kDragThreshold enters Dragging, and the
 * release either starts AutoScrolling on the timer or goes back to Idle. A press while coasting
 * enters Stopped, from which a further move can drag again. Positions are global, because the
 * events come from different widgets.
 */
#include "ui_controls/QScrollAreaDragHandler.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QMouseEvent>
#include <QScrollBar>

namespace UICTL_HIDDEN ui_controls {

namespace {

constexpr int kDragThreshold = 20;
// Only the latest positions decide the speed at release, not the early part of a long drag.
constexpr int kMaxSamples = 10;
constexpr int kStepMs = 30;

}  // namespace

QScrollAreaDragHandler::QScrollAreaDragHandler(QAbstractScrollArea* area, QWidget* container, QObject* parent)
    : QObject(parent), m_area(area), m_container(container) {
    connect(&m_timer, &QTimer::timeout, this, &QScrollAreaDragHandler::ss_autoScrollTimeout);
    watch(area->viewport());
    if (container) {
        watch(container);
        // Covers the widgets already inside; direct children added later are picked up in
        // eventFilter.
        for (QWidget* child : container->findChildren<QWidget*>())
            watch(child);
    }
}

void QScrollAreaDragHandler::watch(QObject* object) { object->installEventFilter(this); }

void QScrollAreaDragHandler::setState(DRAG_STATE state) {
    if (state == m_state)
        return;
    const DRAG_STATE old = m_state;
    m_state = state;
    emit s_dragStateChanged(old, state);
}

// Returns the distance really moved, which is zero when both bars are at their end. The bars run
// against the pointer: at value 100 a d.y() of 30 sets 70 and returns 30.
QPoint QScrollAreaDragHandler::scrollBy(const QPoint& d) {
    // Updates are held back so that a diagonal step is not drawn once per bar.
    m_area->setUpdatesEnabled(false);
    QPoint moved;
    if (QScrollBar* bar = m_area->horizontalScrollBar()) {
        const int before = bar->value();
        bar->setValue(before - d.x());
        moved.setX(before - bar->value());
    }
    if (QScrollBar* bar = m_area->verticalScrollBar()) {
        const int before = bar->value();
        bar->setValue(before - d.y());
        moved.setY(before - bar->value());
    }
    m_area->setUpdatesEnabled(true);
    return moved;
}

void QScrollAreaDragHandler::addSample(const QPoint& pos) {
    m_samples.append(qMakePair(QDateTime::currentMSecsSinceEpoch(), pos));
    while (m_samples.size() > kMaxSamples)
        m_samples.removeFirst();
}

void QScrollAreaDragHandler::computeVelocity() {
    qint64 dt = 0;
    QPoint d;
    const int n = m_samples.size();
    // If the last two samples are 300 ms or more apart, the pointer rested before the release and
    // the speed stays zero.
    if (n > 1 && m_samples[n - 1].first - m_samples[n - 2].first < 300) {
        d = m_samples.last().second - m_samples.first().second;
        dt = m_samples.last().first - m_samples.first().first;
    }
    // Keeps the division below from dividing by zero when there is no usable time span.
    if (dt <= 0)
        dt = 10;
    m_samples.clear();
    // Pixels per second: 60 pixels in 100 ms give 600.
    m_velocity = QSize(int(d.x() * 1000 / dt), int(d.y() * 1000 / dt));
    m_timer.start(kStepMs);
}

bool QScrollAreaDragHandler::eventFilter(QObject* object, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (object == m_container) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType())
                watch(child);
        }
        break;
    case QEvent::MouseButtonPress: {
        if (!m_dragEnabled)
            break;
        m_lastPos = static_cast<QMouseEvent*>(event)->globalPos();
        m_samples.clear();
        m_pressed = true;
        emit s_dragChecking();
        // This press only stops the coasting; it is swallowed so that the widget under it is not
        // clicked.
        if (m_state == AutoScrolling) {
            m_timer.stop();
            setState(Stopped);
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        // The move sent further down passes through this filter too and has to reach the widget
        // untouched.
        if (!m_dragEnabled || m_inSynthetic || (m_state == Idle && !m_pressed))
            break;
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint pos = me->globalPos();
        const QPoint d = pos - m_lastPos;
        // m_pressed is cleared once the threshold is passed, so from then on each move scrolls at
        // once.
        if (!m_pressed && m_state != Stopped) {
            m_lastPos = pos;
            scrollBy(d);
            if (m_kineticEnabled)
                addSample(pos);
            return true;
        }
        if (qAbs(d.x()) > kDragThreshold || qAbs(d.y()) > kDragThreshold) {
            // The widget under the press must let go of it: it sees the mouse leave to nowhere.
            m_inSynthetic = true;
            const QPoint cursor = QCursor::pos();
            QCursor::setPos(-1, -1);
            QMouseEvent away(QEvent::MouseMove, QPointF(-1, -1), QPointF(-1, -1), me->button(), me->buttons(),
                             me->modifiers());
            QCoreApplication::sendEvent(object, &away);
            QCursor::setPos(cursor);
            m_inSynthetic = false;
            m_pressed = false;
            setState(Dragging);
            // Scrolling counts from here, so the distance used up by the threshold does not make
            // the content jump.
            m_lastPos = pos;
            // Passed on, this move would press the widget again, and it would never see the
            // release that ends the drag.
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (m_state == Dragging && m_kineticEnabled) {
            // The release adds a sample with its own time, so a pause before it shows up as a gap
            // in computeVelocity.
            addSample(static_cast<QMouseEvent*>(event)->globalPos());
            computeVelocity();
            setState(AutoScrolling);
            return true;
        }
        // Read before the state is reset: a release that ends a drag or a stop is kept from the
        // widget, a plain click goes through.
        const bool wasIdle = m_state == Idle;
        m_pressed = false;
        m_timer.stop();
        m_samples.clear();
        setState(Idle);
        if (!wasIdle)
            return true;
        break;
    }
    default: break;
    }
    return QObject::eventFilter(object, event);
}

void QScrollAreaDragHandler::ss_autoScrollTimeout() {
    if (m_state != AutoScrolling)
        return;
    // A speed of 600 gives a step of 18, then drops to 552 with a step of 16. Below 34 the step is
    // cut to 0 and the run ends, as it does when neither bar can move further.
    const QPoint step(m_velocity.width() * kStepMs / 1000, m_velocity.height() * kStepMs / 1000);
    if (!step.isNull() && !scrollBy(step).isNull()) {
        m_velocity = QSize(m_velocity.width() * 92 / 100, m_velocity.height() * 92 / 100);
        return;
    }
    m_timer.stop();
    setState(Idle);
}

}  // namespace ui_controls
