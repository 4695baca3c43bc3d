// A label that reports clicks (a release of any button) and double clicks with itself.
#pragma once

#include <QLabel>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class QClickedLabel : public QLabel {
    Q_OBJECT
public:
    explicit QClickedLabel(QWidget* parent);

signals:
    void clicked(QClickedLabel* label);
    void doubleClick(QClickedLabel* label);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace ui_controls
