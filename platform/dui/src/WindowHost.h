// The Qt widget of a window: turns Qt events into window messages and paints the window's
// paint manager.
#pragma once

#include <QPoint>
#include <QWidget>

#include "dui/UIDefine.h"

namespace DuiLib {

class CWindowWnd;
class CPaintManagerUI;

class WindowHost : public QWidget {
public:
    WindowHost(CWindowWnd* owner, QWidget* parent, Qt::WindowFlags flags);
    ~WindowHost() override;

    void Detach() { owner_ = nullptr; }
    CWindowWnd* Owner() const { return owner_; }
    void SetPaintManager(CPaintManagerUI* manager) { manager_ = manager; }
    CPaintManagerUI* PaintManager() const { return manager_; }
    double Scale() const;
    void UpdateShape();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The widget that keys and input-method text go to instead (the key target's focus), or null.
    QWidget* KeyTargetWidget() const;
    bool ForwardInput(QEvent* e);
    LRESULT Send(UINT msg, WPARAM w, LPARAM l);
    LPARAM ClientPoint(const QPointF& pos) const;
    bool StartNonClient(LRESULT hit, const QPoint& globalPos);

    CWindowWnd* owner_;
    CPaintManagerUI* manager_ = nullptr;
    // Moving or sizing by hand when the window manager cannot do it.
    LRESULT dragHit_ = HTCLIENT;
    QPoint dragStart_;
    QRect dragGeometry_;
};

// Changes which window destroys wnd with itself (a shadow belongs to its target but is not
// stacked over it).
void SetWindowOwner(CWindowWnd* wnd, HWND owner);

// Drops the window's drag-and-drop registration (its end).
void ForgetDropTarget(HWND hwnd);

// Windows virtual key of a Qt key (0 when there is none).
UINT VirtualKeyOf(int qtKey);
// Qt key of a virtual key, for synthetic input.
int QtKeyOf(UINT vk);

}  // namespace DuiLib
