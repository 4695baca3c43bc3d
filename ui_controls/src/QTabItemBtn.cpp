/*
 * A push button used as a tab, with a small close button that shows while the mouse is over it and
 * signals for closing and for the context menu.
 */
#include "ui_controls/QTabItemBtn.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>

namespace UICTL_HIDDEN ui_controls {

QTabItemBtn::QTabItemBtn(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("tabItemCloseBtn"));
    close->setFocusPolicy(Qt::NoFocus);
    close->setFixedSize(16, 16);
    close->hide();
    connect(close, &QToolButton::clicked, this, &QTabItemBtn::onCloseBtnClick);
    connect(this, &QPushButton::toggled, this, &QTabItemBtn::onCheckStateChange);
    m_closeBtn = close;
}

void QTabItemBtn::onCloseBtnClick() { emit tabItemClose(); }

// Checking a tab does not reveal the close button; the hover state alone decides.
void QTabItemBtn::onCheckStateChange(bool) { m_closeBtn->setVisible(m_hover); }

void QTabItemBtn::enterEvent(QEvent* event) {
    m_hover = true;
    m_closeBtn->show();
    QPushButton::enterEvent(event);
}

void QTabItemBtn::leaveEvent(QEvent* event) {
    m_hover = false;
    m_closeBtn->hide();
    QPushButton::leaveEvent(event);
}

void QTabItemBtn::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without the sunken flag, a tab held down with the mouse is not drawn as pressed.
    option.state &= ~QStyle::State_Sunken;
    painter.drawControl(QStyle::CE_PushButton, option);
}

void QTabItemBtn::resizeEvent(QResizeEvent* event) {
    // Two pixels from the right edge and centred vertically: in a tab of 100 by 30 the button sits
    // at (82, 7).
    m_closeBtn->move(width() - m_closeBtn->width() - 2, (height() - m_closeBtn->height()) / 2);
    QPushButton::resizeEvent(event);
}

// The event lives only while it is being handled, so receivers must use it during the signal and
// not keep the pointer.
void QTabItemBtn::contextMenuEvent(QContextMenuEvent* event) { emit tabItemContextMenu(event); }

}  // namespace ui_controls
