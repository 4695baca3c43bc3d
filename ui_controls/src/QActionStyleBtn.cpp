#include "ui_controls/QActionStyleBtn.h"

#include "ui_controls/ActionMirror.h"
#include "ui_controls/StyleHelpers.h"

namespace UICTL_HIDDEN ui_controls {

QActionStyleBtn::QActionStyleBtn(QWidget* parent) : QToolButton(parent) {}

void QActionStyleBtn::setHover(bool on) {
    m_hover = on;
    repolishWidget(this);
}

void QActionStyleBtn::setPressed(bool on) {
    m_pressed = on;
    repolishWidget(this);
}

void QActionStyleBtn::OnActionChanged() { mirrorAction(this, m_action, m_mirrorFlags); }

void QActionStyleBtn::enterEvent(QEvent* event) {
    QToolButton::enterEvent(event);
    setHover(true);
}

void QActionStyleBtn::leaveEvent(QEvent* event) {
    QToolButton::leaveEvent(event);
    setHover(false);
}

void QActionStyleBtn::mousePressEvent(QMouseEvent* event) {
    QToolButton::mousePressEvent(event);
    setPressed(true);
}

void QActionStyleBtn::mouseReleaseEvent(QMouseEvent* event) {
    QToolButton::mouseReleaseEvent(event);
    setPressed(false);
}

void QActionStyleBtn::checkStateSet() {
    QToolButton::checkStateSet();
    repolishWidget(this);
}

}  // namespace ui_controls
