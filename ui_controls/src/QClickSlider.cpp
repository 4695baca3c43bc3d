/*
 * A slider that jumps to the clicked spot instead of stepping towards it.
 */
#include "ui_controls/QClickSlider.h"

#include <QMouseEvent>

namespace UICTL_HIDDEN ui_controls {

QClickSlider::QClickSlider(QWidget* parent) : QSlider(parent) {}

void QClickSlider::mousePressEvent(QMouseEvent* event) {
    const bool blocked = blockSignals(true);
    QSlider::mousePressEvent(event);
    const bool onHandle = isSliderDown();
    blockSignals(blocked);
    if (onHandle || width() <= 0)
        return;
    // The 64-bit product cannot overflow; with a maximum of 100 and a width of 200, x = 50 gives
    // 25.
    setValue(int(qint64(maximum()) * event->pos().x() / width()));
}

}  // namespace ui_controls
