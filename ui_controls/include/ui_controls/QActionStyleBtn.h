// A tool button whose hover and pressed states are properties ("isHover", "isPressed") that style
// sheets select on. GUI thread only.
#pragma once

#include <QToolButton>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class QActionStyleBtn : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(bool isHover READ isHover WRITE setHover)
    Q_PROPERTY(bool isPressed READ isPressed WRITE setPressed)
public:
    explicit QActionStyleBtn(QWidget* parent);

    bool isHover() const { return m_hover; }
    void setHover(bool on);
    bool isPressed() const { return m_pressed; }
    void setPressed(bool on);

public slots:
    void OnActionChanged();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void checkStateSet() override;

private:
    int m_mirrorFlags = 0;
    QAction* m_action = nullptr;
    bool m_hover = false;
    bool m_pressed = false;
};

}  // namespace ui_controls
