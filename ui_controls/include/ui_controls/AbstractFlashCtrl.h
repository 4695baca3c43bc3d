// A flash definition: how long the highlighted and the normal state last, how many steps a cycle
// has, how many cycles run, and (in subclasses) what the highlighted state does to a widget. Run by
// KWidgetFlashCtrl. GUI thread only.
#pragma once

#include <QBrush>

#include "ui_controls/Namespace.h"

class QTableWidgetItem;
class QWidget;

namespace UICTL_HIDDEN ui_controls {

class AbstractFlashCtrl {
public:
    explicit AbstractFlashCtrl(bool autoDelete) : m_autoDelete(autoDelete) {}
    virtual ~AbstractFlashCtrl() = default;
    AbstractFlashCtrl(const AbstractFlashCtrl&) = delete;
    AbstractFlashCtrl& operator=(const AbstractFlashCtrl&) = delete;

    virtual AbstractFlashCtrl* setFlashCount(int count, bool keepWhenFinished);
    virtual AbstractFlashCtrl* setOnTime(int ms);
    virtual AbstractFlashCtrl* setOffTime(int ms);
    virtual AbstractFlashCtrl* setRepeat(int cycles, int pauseMs);
    // Shows the state of the current step on the widget.
    virtual void apply(QWidget* widget) = 0;
    // The same for a table cell: the held brushes when on, default brushes when off.
    void apply(QTableWidgetItem* item);
    void setCellBrushes(const QBrush& foreground, const QBrush& background);

    bool isOn() const { return m_step % 2 == 1; }
    bool isCycleDone() const { return m_flashCount < m_step; }
    bool isFinished() const { return m_cyclesDone >= m_repeatCount; }
    bool keepWhenFinished() const { return m_keepWhenFinished; }
    bool autoDelete() const { return m_autoDelete; }
    int step() const { return m_step; }

    // Called by the controller: starts at step 1, or shows the normal look (step 0).
    void setStep(int step) { m_step = step; }
    // Advances the definition by ms; applies a changed state to the widget.
    void tick(QWidget* widget, int ms);

private:
    int m_repeatCount = 1;
    int m_cyclePause = 0;
    int m_flashCount = 5;
    bool m_keepWhenFinished = true;
    bool m_autoDelete;
    int m_onTime = 500;
    int m_offTime = 500;
    int m_step = 0;
    int m_elapsed = 0;
    int m_pauseElapsed = 0;
    int m_cyclesDone = 0;
    QBrush m_cellForeground;
    QBrush m_cellBackground;
};

}  // namespace ui_controls
