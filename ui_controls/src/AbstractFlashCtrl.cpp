#include "ui_controls/AbstractFlashCtrl.h"

#include <QTableWidgetItem>

namespace UICTL_HIDDEN ui_controls {

AbstractFlashCtrl* AbstractFlashCtrl::setFlashCount(int count, bool keepWhenFinished) {
    m_flashCount = count;
    m_keepWhenFinished = keepWhenFinished;
    return this;
}

AbstractFlashCtrl* AbstractFlashCtrl::setOnTime(int ms) {
    m_onTime = ms;
    return this;
}

AbstractFlashCtrl* AbstractFlashCtrl::setOffTime(int ms) {
    m_offTime = ms;
    return this;
}

AbstractFlashCtrl* AbstractFlashCtrl::setRepeat(int cycles, int pauseMs) {
    m_repeatCount = cycles;
    m_cyclePause = pauseMs;
    return this;
}

void AbstractFlashCtrl::apply(QTableWidgetItem* item) {
    if (!item)
        return;
    item->setForeground(isOn() ? m_cellForeground : QBrush());
    item->setBackground(isOn() ? m_cellBackground : QBrush());
}

void AbstractFlashCtrl::setCellBrushes(const QBrush& foreground, const QBrush& background) {
    m_cellForeground = foreground;
    m_cellBackground = background;
}

void AbstractFlashCtrl::tick(QWidget* widget, int ms) {
    m_elapsed += ms;
    if (m_elapsed < (isOn() ? m_onTime : m_offTime))
        return;
    if (!isCycleDone())
        ++m_step;
    if (isCycleDone()) {
        // The last look stays through the pause; the next cycle's step 1 comes after it.
        m_pauseElapsed += ms;
        if (m_pauseElapsed >= m_cyclePause) {
            m_pauseElapsed = 0;
            ++m_cyclesDone;
            m_step = 0;
        }
        return;
    }
    apply(widget);
    m_elapsed = 0;
}

}  // namespace ui_controls
