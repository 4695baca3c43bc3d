// The picture viewer a chat picture opens in: a frameless translucent window with a dark frame, the
// picture fitted to 80 % of the screen, wheel zoom in 10 % steps with a short-lived percentage, a
// close corner, dragging, and a menu to copy, show at real size, save as and close. One viewer is
// open at a time; it deletes itself on close. GUI thread only.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class MypicsWidget : public QWidget {
    Q_OBJECT
public:
    // Closes the open viewer and opens one for path, centred on parent's screen.
    static void showPicture(const QString& path, QWidget* parent);
    static MypicsWidget* current();

    MypicsWidget(const QString& path, QWidget* parent);
    ~MypicsWidget() override;

    void setZoom(int percent, bool showZoom);
    void fitToScreen();
    void closeViewer();

    int zoom() const { return m_zoom; }
    bool zoomShown() const { return m_showZoom; }
    QSize scaledSize() const { return m_scaledSize; }
    const QImage& image() const { return m_image; }

public slots:
    void customContextMenuRequestedSlot(const QPoint& pos);
    void CopyImage();
    void saveImageAs();
    void OriginalSize();
    void OnCoutDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect closeArea() const;

    int m_zoom = 100;
    QImage m_image;
    QSize m_scaledSize;
    QString m_path;
    bool m_pressed = false;
    QPoint m_pressPos;
    QPoint m_dragOffset;
    QPixmap m_closeImage;
    bool m_showZoom = false;
    QTimer m_countDown;
};

}  // namespace ui_controls
