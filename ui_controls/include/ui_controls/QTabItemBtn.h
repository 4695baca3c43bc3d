// A tab button whose close button shows while the mouse is over it; it never looks pressed.
// GUI thread only.
#pragma once

#include <QPushButton>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class QTabItemBtn : public QPushButton {
    Q_OBJECT
public:
    explicit QTabItemBtn(const QString& text, QWidget* parent = nullptr);

    QWidget* closeButton() const { return m_closeBtn; }

signals:
    void tabItemClose();
    void tabItemContextMenu(QContextMenuEvent* event);

public slots:
    void onCloseBtnClick();
    void onCheckStateChange(bool checked);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool m_hover = false;
    QWidget* m_closeBtn;
};

}  // namespace ui_controls
