// The base of every meeting dialog: no system frame; a drop shadow drawn from an image around a
// visible frame ("dlgFrame") that holds an optional title bar, the client widget and an optional
// bottom widget; resizing at the edges (off until setResizeEnabled(true)) and moving by the title
// bar. The style sheet addresses the frame and title bar by the object names updateFrameStyle()
// gives them; a title bar with a name of its own lies on a band of the title bar's standard name,
// so a sheet that gives it no background of its own still shows the standard title. GUI thread
// only.
#pragma once

#include <QDialog>
#include <QMargins>
#include <QPixmap>
#include <QRect>

#include "ui_controls/Namespace.h"

class QVBoxLayout;

namespace UICTL_HIDDEN ui_controls {

class QWidgetResizeHandlerI;

class QNoNCDialog : public QDialog {
    Q_OBJECT
public:
    enum ShadowType { ShadowRound = 0, ShadowRect = 1 };

    explicit QNoNCDialog(QWidget* parent = nullptr,
                         Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint |
                                                 Qt::WindowSystemMenuHint,
                         int shadowType = ShadowRound);
    ~QNoNCDialog() override;

    // The three widgets are not owned beyond Qt's parent ownership; a replaced one is left alone.
    void setTitleBar(QWidget* titleBar, bool relayout);
    void setClientWidget(QWidget* client, bool relayout);
    void setBottomWidget(QWidget* bottom, bool relayout);
    QWidget* titleBar() const { return m_titleBar; }
    QWidget* clientWidget() const { return m_clientWidget; }
    QWidget* bottomWidget() const { return m_bottomWidget; }
    QWidget* frame() const { return m_frame; }
    QWidget* fullFrame() const { return m_fullFrame; }

    void setShadowType(int type);
    int shadowType() const { return m_shadowType; }
    int shadowCorner() const { return m_shadowCorner; }
    void setShadowMargins(int left, int top, int right, int bottom);
    QMargins shadowMargins() const { return m_shadowMargins; }
    bool marginsEnabled() const { return m_marginsEnabled; }

    void setResizeEnabled(bool on);
    QWidgetResizeHandlerI* resizeHandler() const { return m_resizeHandler; }
    void setRejectAcceptEnabled(bool reject, bool accept);
    // Closes the dialog, but not before the window system has shown it: X reports a shown modal
    // window after the fact and Qt then gives it the focus, which fails with an X error when the
    // window was closed in between (an answer that came at once).
    void closeWhenShown();

    virtual void updateFrame();
    virtual QRect getMaxRect();
    void updateFrameStyle();
    void updateWindowFlags();

public slots:
    void showMaximized();
    void showNormal();
    void accept() override;
    void reject() override;

signals:
    void s_WindowActiveChanged(bool active);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    void setFullScreenFrame(bool on) { m_fullScreenFrame = on; }

private:
    void updateMargins();
    void setMarginsEnabled(bool on);
    void applyMaximizedGeometry(bool maximized);
    void updateTitleBand(const QString& name);
    void placeTitleBand();

    Qt::WindowFlags m_windowFlags;
    bool m_rejectEnabled = false;
    bool m_acceptEnabled = false;
    bool m_fullScreenFrame = false;
    QWidget* m_frame;
    QWidget* m_fullFrame;
    QWidget* m_titleBar = nullptr;
    QWidget* m_clientWidget = nullptr;
    QWidget* m_bottomWidget = nullptr;
    QWidget* m_titleBand = nullptr;
    int m_shadowCorner = 0;
    QPixmap m_shadowImage;
    QVBoxLayout* m_rootLayout;
    bool m_marginsEnabled = true;
    QMargins m_shadowMargins;
    int m_shadowType = ShadowRound;
    QWidgetResizeHandlerI* m_resizeHandler;
    // X11 leaves maximising to the window manager, which may be absent: the dialog fills its
    // maximum rectangle itself and returns to this geometry.
    QRect m_normalGeometry;
};

}  // namespace ui_controls
