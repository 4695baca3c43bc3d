// The screen-capture window: the desktop frozen, a region chosen with the mouse and put on the
// clipboard as an image. UI thread only.
#pragma once

#include <functional>

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "screenshot_export.h"

class QPushButton;
class QLabel;

class SCREENSHOT_API CScrnCapWnd : public QWidget {
public:
    // Grabs the desktop after delayMs and shows it for the user to choose a region. done(true) once
    // the region is on the clipboard, done(false) when the user cancelled or nothing could be
    // grabbed; then the window goes. False, and done is never called, while another capture runs.
    static bool Start(std::function<void(bool taken)> done, int delayMs = 0);
    // The running capture, or null.
    static CScrnCapWnd* Running();

    // The region chosen, in the window's coordinates (empty until the user drags one).
    QRect Selection() const { return m_selection; }
    // Takes the region (as "完成" does); false when there is none.
    bool Finish();
    void Cancel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit CScrnCapWnd(std::function<void(bool)> done);
    ~CScrnCapWnd() override;
    bool Grab();
    void End(bool taken);
    void PlaceTools();

    std::function<void(bool)> m_done;
    QPixmap m_desktop;  // the frozen screens, in the window's device pixels
    QRect m_selection;
    QPoint m_anchor;
    bool m_dragging = false;
    bool m_ended = false;
    QWidget* m_tools = nullptr;
    QLabel* m_size = nullptr;
};
