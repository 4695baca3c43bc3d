// Resizes a frameless window by its edges and corners, with the matching cursors, and optionally
// moves it by its middle area; a keyboard mode moves or resizes it with the arrow keys. The handler
// is a child of the widget and its event filter. GUI thread only.
#pragma once

#include <QObject>
#include <QPoint>

#include "ui_controls/Namespace.h"

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace UICTL_HIDDEN ui_controls {

class QWidgetResizeHandlerI : public QObject {
    Q_OBJECT
public:
    enum MousePosition {
        Nowhere,
        TopLeft,
        BottomRight,
        BottomLeft,
        TopRight,
        Top,
        Bottom,
        Left,
        Right,
        Center
    };
    enum Action { Move = 1, Resize = 2, Any = Move | Resize };

    // child: the widget whose minimum and maximum sizes limit the geometry (widget when null).
    explicit QWidgetResizeHandlerI(QWidget* widget, QWidget* child = nullptr);

    void setActive(int action, bool on);
    bool isActive(int action = Any) const;
    void setMovingEnabled(bool on) { m_movingEnabled = on; }
    bool isMovingEnabled() const { return m_movingEnabled; }

    bool doMove();
    bool doResize();
    bool isMove() const { return m_moveResizeMode && m_mode == Center; }
    bool isResize() const { return m_moveResizeMode && !isMove(); }

    MousePosition mode() const { return m_mode; }
    int range() const { return m_range; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void activate();

protected:
    void setMouseCursor(MousePosition mode);
    void mouseFilter(QMouseEvent* event);
    void keyPressEvent(QKeyEvent* event);

private:
    bool swallows() const { return !(m_mode == Center && !m_movingEnabled); }
    void startKeyboardMode();

    QWidget* m_widget;
    QWidget* m_childWidget;
    QPoint m_moveOffset;
    QPoint m_invertedMoveOffset;
    MousePosition m_mode = Nowhere;
    int m_frameWidth = 0;
    int m_extraHeight = 0;
    int m_range;
    bool m_buttonDown = false;
    bool m_moveResizeMode = false;
    bool m_activeForResize = true;
    bool m_sizeProtect = true;
    bool m_movingEnabled = true;
    bool m_activeForMove = true;
};

}  // namespace ui_controls
