// The title bar of a frameless dialog: drags its window, and shows and hides the window's system
// buttons for the window's state. Its subclasses fill in icon and title. GUI thread only.
#pragma once

#include <QLabel>

#include "ui_controls/Namespace.h"

class QAbstractButton;

namespace UICTL_HIDDEN ui_controls {

class QWidgetMoveHandler;

class TitleBar : public QLabel {
    Q_OBJECT
public:
    enum Button { CloseButton = 1, MaximizeButton = 2, MinimizeButton = 4 };

    // window: the top-level widget the buttons act on, also the initial parent; buttons: Button bits.
    TitleBar(QWidget* window, int buttons);

    // Each may be null. The window must be a QNoNCDialog.
    void setSysButtons(QAbstractButton* close, QAbstractButton* minimize, QAbstractButton* restore,
                       QAbstractButton* maximize);
    void updateSysButtons();
    // 1 close, 2 maximise, 4 minimise; null for anything else.
    QAbstractButton* sysButton(int type) const;
    QAbstractButton* restoreButton() const { return m_restoreButton; }
    int buttons() const { return m_buttons; }
    QWidget* window() const { return m_window; }

    virtual void setTitleIcon(const QPixmap& pixmap);
    virtual void setTitleText(const QString& text);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_buttons;
    QWidget* m_window;
    QAbstractButton* m_minButton = nullptr;
    QAbstractButton* m_restoreButton = nullptr;
    QAbstractButton* m_maxButton = nullptr;
    QAbstractButton* m_closeButton = nullptr;
    QWidgetMoveHandler* m_moveHandler;
};

}  // namespace ui_controls
