/*
 * Keeps a set of buttons exclusive: a click on a member or a call to setCurrentButton moves the
 * check mark to one button and reports the old button, the new one and the reason.
 */
#include "ui_controls/QButtonGrpEx.h"

#include <QAbstractButton>

namespace UICTL_HIDDEN ui_controls {

QButtonGrpEx::QButtonGrpEx(QObject* parent) : QObject(parent) {}

void QButtonGrpEx::addButton(QAbstractButton* button) {
    if (!button || m_buttons.contains(button))
        return;
    m_buttons.append(button);
    connect(button, &QAbstractButton::clicked, this, &QButtonGrpEx::OnBtnClicked);
    // A button destroyed elsewhere leaves the group.
    connect(button, &QObject::destroyed, this, [this, button] {
        m_buttons.removeAll(button);
        if (m_currentButton == button)
            m_currentButton = nullptr;
    });
}

void QButtonGrpEx::setCurrentButton(QAbstractButton* button, int reason) {
    if (button == m_currentButton) {
        // A click on a checkable button that is already current has just unchecked it, so the
        // check is put back; no change is signalled.
        if (button)
            button->setChecked(true);
        return;
    }
    QAbstractButton* previous = m_currentButton;
    if (previous)
        previous->setChecked(false);
    m_currentButton = button;
    if (button)
        button->setChecked(true);
    // Emitted last, so listeners already find the new button stored and checked.
    emit s_curBtnChanged(previous, button, reason);
}

void QButtonGrpEx::OnBtnClicked() {
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (button && m_buttons.contains(button))
        setCurrentButton(button, 0);
}

}  // namespace ui_controls
