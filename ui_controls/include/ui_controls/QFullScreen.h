// The controller of a widget shown full screen: Escape reports s_exitClicked, other key events go
// to the application's main window (setMainWindow), and ShowEscTip shows how to leave. It filters
// the application's events while it lives. GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>

#include "ui_controls/CToolTip.h"
#include "ui_controls/Namespace.h"

class QWidget;

namespace UICTL_HIDDEN ui_controls {

class QFullScreen : public QObject {
    Q_OBJECT
public:
    QFullScreen(QWidget* fullScreenWidget, bool doubleClickSwitches, QObject* parent = nullptr);
    ~QFullScreen() override;

    void setFullScreenWidget(QWidget* widget) { m_widget = widget; }
    QWidget* fullScreenWidget() const { return m_widget; }
    CToolTip* escTip() const { return m_tip; }

    // The window that receives key events while a widget is shown full screen (none at start).
    static void setMainWindow(QWidget* window);
    static QWidget* mainWindow();

signals:
    void s_enterFullScreen();
    void s_exitClicked();
    void s_exitFullScreen(QWidget* widget);

public slots:
    void ShowEscTip();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QPointer<QWidget> m_widget;
    QPointer<CToolTip> m_tip;
    bool m_doubleClickSwitches;
};

}  // namespace ui_controls
