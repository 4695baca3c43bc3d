#include "dui/WidgetHostUI.h"

#include <algorithm>

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "UIUtil.h"
#include "dui/PaintManagerUI.h"

namespace DuiLib {

using namespace detail;

namespace {
// Tells the paint manager when the hosted widget takes the keyboard focus.
class FocusWatcher : public QObject {
public:
    explicit FocusWatcher(CWidgetHostUI* owner) : owner_(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && owner_->GetManager() &&
            owner_->GetManager()->GetFocus() != owner_)
            owner_->GetManager()->SetFocus(owner_);
        return QObject::eventFilter(watched, event);
    }

private:
    CWidgetHostUI* owner_;
};
}  // namespace

struct CWidgetHostUI::Impl {
    QPointer<QWidget> widget;
    FocusWatcher* watcher = nullptr;
};

CWidgetHostUI::CWidgetHostUI() : d(new Impl) {}

CWidgetHostUI::~CWidgetHostUI() {
    delete d->widget.data();
    delete d->watcher;
    delete d;
}

const char* CWidgetHostUI::GetClass() const { return "WidgetHostUI"; }

void* CWidgetHostUI::GetInterface(const std::string& name) {
    if (name == "WidgetHost")
        return static_cast<CWidgetHostUI*>(this);
    return CControlUI::GetInterface(name);
}

void CWidgetHostUI::SetWidget(QWidget* widget) {
    if (d->widget == widget)
        return;
    delete d->widget.data();
    d->widget = widget;
    if (!widget)
        return;
    AdoptWidget(widget);
    PlaceWidget();
}

void CWidgetHostUI::AdoptWidget(QWidget* widget) {
    d->widget = widget;
    if (!d->watcher)
        d->watcher = new FocusWatcher(this);
    widget->installEventFilter(d->watcher);
    if (m_pManager && m_pManager->GetPaintWidget())
        widget->setParent(m_pManager->GetPaintWidget());
    widget->setEnabled(IsEnabled());
}

QWidget* CWidgetHostUI::GetWidget() const { return d->widget.data(); }

void CWidgetHostUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
    CControlUI::SetManager(manager, parent, init);
    if (d->widget && manager && manager->GetPaintWidget() &&
        d->widget->parentWidget() != manager->GetPaintWidget())
        d->widget->setParent(manager->GetPaintWidget());
    PlaceWidget();
}

void CWidgetHostUI::PlaceWidget() {
    QWidget* w = d->widget.data();
    if (!w && !(IsVisible() && m_pManager && m_pManager->GetPaintWidget()))
        return;
    // The widget sits inside the control's painted border, which it would hide otherwise.
    RECT inner = m_rcItem;
    if (m_dwBorderColor != 0 || m_dwFocusBorderColor != 0) {
        const RECT border = m_bSideBorders ? m_rcBorderSize
                                           : RECT{m_nBorderSize, m_nBorderSize, m_nBorderSize, m_nBorderSize};
        auto side = [](LONG size) { return std::max<LONG>(0, size); };
        inner = RECT{inner.left + side(border.left), inner.top + side(border.top),
                     inner.right - side(border.right), inner.bottom - side(border.bottom)};
    }
    bool shown = IsVisible() && m_pManager && m_pManager->GetPaintWidget() && !IsRectEmpty(inner);
    RECT visible = inner;
    for (CControlUI* p = m_pParent; p && shown; p = p->GetParent())
        shown = IntersectRect(visible, visible, PosOf(p));  // a parent behind is out of view
    if (!w) {
        if (!shown || !(w = MakeWidget()))
            return;
        AdoptWidget(w);
    }
    if (!shown) {
        w->hide();
        return;
    }
    double scale = m_pManager->GetScale();
    QRect full(int(inner.left * scale), int(inner.top * scale), int((inner.right - inner.left) * scale),
               int((inner.bottom - inner.top) * scale));
    w->setGeometry(full);
    // Parts scrolled out of the parents are masked away.
    if (!RectEquals(visible, inner)) {
        QRect keep(int((visible.left - inner.left) * scale), int((visible.top - inner.top) * scale),
                   int((visible.right - visible.left) * scale), int((visible.bottom - visible.top) * scale));
        w->setMask(QRegion(keep));
    } else {
        w->clearMask();
    }
    w->show();
}

void CWidgetHostUI::SetPos(RECT rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    PlaceWidget();
}

void CWidgetHostUI::Move(SIZE offset, bool needInvalidate) {
    CControlUI::Move(offset, needInvalidate);
    PlaceWidget();
}

void CWidgetHostUI::SetVisible(bool visible) {
    CControlUI::SetVisible(visible);
    PlaceWidget();
}

void CWidgetHostUI::SetInternVisible(bool visible) {
    CControlUI::SetInternVisible(visible);
    PlaceWidget();
}

void CWidgetHostUI::SetEnabled(bool enable) {
    CControlUI::SetEnabled(enable);
    if (d->widget)
        d->widget->setEnabled(enable);
}

void CWidgetHostUI::SetFocus() {
    CControlUI::SetFocus();
    if (d->widget && d->widget->isVisible())
        d->widget->setFocus(Qt::OtherFocusReason);
}

void CWidgetHostUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_SETFOCUS && d->widget && d->widget->isVisible() && !d->widget->hasFocus())
        d->widget->setFocus(Qt::OtherFocusReason);
    CControlUI::DoEvent(event);
}

}  // namespace DuiLib
