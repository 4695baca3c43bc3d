/*
 * Keeps a window's system buttons in step with its state and turns a double click on the bar into
 * a click on one of them. setSysButtons stores the buttons, connects them when the window is a
 * QNoNCDialog, and then lets updateSysButtons combine the window's state with the m_buttons mask.
 * Code that changes the window state has to lead to another updateSysButtons call, or the wrong
 * buttons stay visible.
 */
#include "ui_controls/TitleBar.h"

#include <QAbstractButton>
#include <QMouseEvent>

#include "ui_controls/KitSettings.h"
#include "ui_controls/QNoNCDialog.h"
#include "ui_controls/QWidgetMoveHandler.h"

namespace UICTL_HIDDEN ui_controls {

TitleBar::TitleBar(QWidget* window, int buttons) : QLabel(window), m_buttons(buttons), m_window(window) {
    setObjectName(QStringLiteral("dlgTitleBar"));
    setFixedHeight(titleBarHeight);
    m_moveHandler = new QWidgetMoveHandler(window, this);
    // As an event filter, the handler sees the bar's mouse events before mouseDoubleClickEvent
    // does.
    installEventFilter(m_moveHandler);
}

void TitleBar::setSysButtons(QAbstractButton* close, QAbstractButton* minimize, QAbstractButton* restore,
                             QAbstractButton* maximize) {
    m_closeButton = close;
    m_minButton = minimize;
    m_restoreButton = restore;
    m_maxButton = maximize;
    // For another window class the buttons are stored and shown or hidden, but their clicks are
    // not connected here. UniqueConnection lets the same buttons be set again without acting twice
    // per click.
    auto* dialog = qobject_cast<QNoNCDialog*>(m_window);
    if (dialog) {
        // The dialog's own showNormal and showMaximized (they rename the frame) run for its buttons.
        if (close)
            connect(close, &QAbstractButton::clicked, dialog, &QWidget::close, Qt::UniqueConnection);
        if (minimize)
            connect(minimize, &QAbstractButton::clicked, dialog, &QWidget::showMinimized,
                    Qt::UniqueConnection);
        if (restore)
            connect(restore, &QAbstractButton::clicked, dialog, &QNoNCDialog::showNormal,
                    Qt::UniqueConnection);
        if (maximize)
            connect(maximize, &QAbstractButton::clicked, dialog, &QNoNCDialog::showMaximized,
                    Qt::UniqueConnection);
    }
    updateSysButtons();
    if (dialog)
        dialog->updateWindowFlags();
}

void TitleBar::updateSysButtons() {
    const bool maximized = m_window->isMaximized();
    const bool minimized = m_window->isMinimized();
    if (m_minButton)
        m_minButton->setVisible(!minimized && (m_buttons & MinimizeButton));
    // Restore undoes either state, so it needs the mask bit of the state it undoes: a minimized
    // window with just MinimizeButton shows it, a maximized one with that mask does not.
    if (m_restoreButton)
        m_restoreButton->setVisible((maximized && (m_buttons & MaximizeButton)) ||
                                    (minimized && (m_buttons & MinimizeButton)));
    if (m_maxButton)
        m_maxButton->setVisible(!maximized && (m_buttons & MaximizeButton));
    if (m_closeButton)
        m_closeButton->setVisible(m_buttons & CloseButton);
}

// The result is null for a button that was not set as well as for an unlisted type; the restore
// button has no type here.
QAbstractButton* TitleBar::sysButton(int type) const {
    switch (type) {
    case CloseButton: return m_closeButton;
    case MaximizeButton: return m_maxButton;
    case MinimizeButton: return m_minButton;
    default: return nullptr;
    }
}

void TitleBar::setTitleIcon(const QPixmap&) {}

void TitleBar::setTitleText(const QString&) {}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (m_window->isMaximized()) {
        // Visibility carries the mask, so a window without MaximizeButton ignores the double
        // click.
        if (m_restoreButton && !m_restoreButton->isHidden())
            m_restoreButton->click();
    } else if (m_maxButton && !m_maxButton->isHidden()) {
        m_maxButton->click();
    }
}

}  // namespace ui_controls
