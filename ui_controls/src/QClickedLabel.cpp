/*
 * A label that turns mouse releases and double clicks into signals carrying the label itself.
 */
#include "ui_controls/QClickedLabel.h"

namespace UICTL_HIDDEN ui_controls {

QClickedLabel::QClickedLabel(QWidget* parent) : QLabel(parent) {}

void QClickedLabel::mouseReleaseEvent(QMouseEvent*) { emit clicked(this); }

void QClickedLabel::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClick(this); }

}  // namespace ui_controls
