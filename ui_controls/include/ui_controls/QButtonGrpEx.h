// An exclusive button group that remembers the current button and reports each change with the
// previous and the new button. Buttons are not owned. GUI thread only.
#pragma once

#include <QList>
#include <QObject>

#include "ui_controls/Namespace.h"

class QAbstractButton;

namespace UICTL_HIDDEN ui_controls {

class QButtonGrpEx : public QObject {
    Q_OBJECT
public:
    explicit QButtonGrpEx(QObject* parent = nullptr);

    // Joins the group: a click makes the button current with reason 0.
    void addButton(QAbstractButton* button);
    void setCurrentButton(QAbstractButton* button, int reason);
    QAbstractButton* currentButton() const { return m_currentButton; }

signals:
    void s_curBtnChanged(QAbstractButton* previous, QAbstractButton* current, int reason);

public slots:
    void OnBtnClicked();

private:
    QAbstractButton* m_currentButton = nullptr;
    QList<QAbstractButton*> m_buttons;
};

}  // namespace ui_controls
