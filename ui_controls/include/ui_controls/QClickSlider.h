// A slider that jumps to where its groove is clicked; a press on the handle drags as usual.
#pragma once

#include <QSlider>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class QClickSlider : public QSlider {
    Q_OBJECT
public:
    explicit QClickSlider(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace ui_controls
