// Messages of the window turned into control events.
#include "PaintManagerImpl.h"

#include <QGuiApplication>
#include <QToolTip>

#include "UIUtil.h"
#include "win/Time.h"

namespace DuiLib {

using namespace detail;

namespace {
// The macros read signed 16-bit halves, so a point left of or above the origin stays negative.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Offers the message to the filters in turn until one handles it; a filter that an earlier one
// removed is skipped.
bool Filter(const std::vector<IMessageFilterUI*>& live, UINT msg, WPARAM wParam, LPARAM lParam,
            LRESULT& lRes) {
    // The loop runs over a copy, since a handler may change the live list; a filter added
    // meanwhile is first asked at the next message.
    const std::vector<IMessageFilterUI*> filters = live;
    for (IMessageFilterUI* f : filters) {
        if (std::find(live.begin(), live.end(), f) == live.end())
            continue;
        bool handled = false;
        LRESULT r = f->MessageHandler(msg, wParam, lParam, handled);
        if (handled) {
            // lRes is written only for a handled message; otherwise the caller's value stays.
            lRes = r;
            return true;
        }
    }
    return false;
}
}  // namespace

bool CPaintManagerUI::PreMessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
    return Filter(d->preFilters, msg, wParam, lParam, lRes);
}

// Mouse and key messages return false even after a control got them, so the caller still sees them
// as unhandled. True comes only from a filter or from a timer this manager lists.
bool CPaintManagerUI::MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
    if (Filter(d->filters, msg, wParam, lParam, lRes))
        return true;
    switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_MOUSELEAVE:
    case WM_MOUSEHOVER: DispatchMouse(msg, wParam, lParam); return false;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN: DispatchKey(msg, wParam, lParam); return false;
    case WM_TIMER:
        for (const auto& t : d->timers)
            if (t.win == wParam) {
                // The loop must end here: the dispatch may change the timer list it runs over.
                DispatchTimer(wParam);
                lRes = 0;
                return true;
            }
        return false;
    case WM_SIZE:
        if (d->focus) {
            TEventUI e;
            e.Type = UIEVENT_WINDOWSIZE;
            e.pSender = d->focus;
            e.dwTimestamp = GetTickCount();
            d->focus->Event(e);
        }
        if (d->root)
            d->root->NeedUpdate();
        NeedUpdate();
        return false;
    case WM_CLOSE: {
        // Let the controls end what they started before the window goes.
        TEventUI e;
        e.ptMouse = d->lastMouse;
        e.dwTimestamp = GetTickCount();
        // Hover and click are cleared before their events go out, so a handler that comes back
        // into the manager does not find them and send the event twice. Focus is given up last.
        if (CControlUI* hover = d->hover) {
            d->hover = nullptr;
            e.Type = UIEVENT_MOUSELEAVE;
            e.pSender = hover;
            hover->Event(e);
        }
        if (CControlUI* click = d->click) {
            d->click = nullptr;
            e.Type = UIEVENT_BUTTONUP;
            e.pSender = click;
            click->Event(e);
        }
        SetFocus(nullptr);
        return false;
    }
    default: return false;
    }
}

// Moves the hover from one control to another: the old one gets its leave event first, then a
// shown tooltip is hidden, then the new one is entered. The same control again does nothing.
void CPaintManagerUI::SetHover(CControlUI* control, POINT pt, WORD keys) {
    if (control == d->hover)
        return;
    TEventUI e;
    e.ptMouse = pt;
    e.wKeyState = keys;
    e.dwTimestamp = GetTickCount();
    if (CControlUI* old = d->hover) {
        d->hover = nullptr;
        e.Type = UIEVENT_MOUSELEAVE;
        e.pSender = old;
        old->Event(e);
        SendNotify(old, DUI_MSGTYPE_MOUSELEAVE);
    }
    if (d->tooltipShown) {
        QToolTip::hideText();
        d->tooltipShown = false;
    }
    // The leave handlers above may have taken the control out of this manager, so its manager is
    // checked only now.
    if (control && control->GetManager() == this) {
        d->hover = control;
        e.Type = UIEVENT_MOUSEENTER;
        e.pSender = control;
        control->Event(e);
        // The enter handler may have moved the hover on; the notification and the tooltip timer
        // are only for a control that still has it.
        if (d->hover == control)
            SendNotify(control, DUI_MSGTYPE_MOUSEENTER);
        if (d->hover == control && !control->GetToolTip().empty())
            d->hoverTimer.start();
    }
}

void CPaintManagerUI::DispatchMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT pt = PointOf(lParam);
    if (msg == WM_MOUSEWHEEL && d->host) {
        // The wheel message carries screen coordinates, as on Windows.
        double s = GetScale();
        QPoint local = d->host->mapFromGlobal(QPoint(pt.x, pt.y));
        // Window pixels become layout units: at a scale of 1.5, a local x of 300 becomes 200.
        pt = POINT{LONG(local.x() / s), LONG(local.y() / s)};
    }
    WORD keys = LOWORD(wParam);
    TEventUI e;
    e.ptMouse = pt;
    e.wKeyState = keys;
    e.wParam = wParam;
    e.lParam = lParam;
    e.dwTimestamp = GetTickCount();
    // Leave and hover messages do not overwrite the last known position, which the leave case
    // below hands to SetHover.
    if (msg != WM_MOUSELEAVE && msg != WM_MOUSEHOVER)
        d->lastMouse = pt;

    switch (msg) {
    case WM_MOUSEMOVE: {
        CControlUI* target = FindControl(pt);
        if (target && target->GetManager() != this)
            target = nullptr;
        SetHover(target, pt, keys);
        // A pressed control keeps receiving the moves wherever the pointer goes, while hover is
        // still tracked beneath it; the cursor is left alone until release.
        CControlUI* receiver = d->click ? d->click : d->hover;
        if (receiver) {
            e.Type = UIEVENT_MOUSEMOVE;
            e.pSender = receiver;
            receiver->Event(e);
        }
        if (!d->click && d->hover) {
            if (d->hover->GetControlFlags() & UIFLAG_SETCURSOR) {
                e.Type = UIEVENT_SETCURSOR;
                e.pSender = d->hover;
                d->hover->Event(e);
            } else if (d->host) {
                d->host->setCursor(Qt::ArrowCursor);
            }
        }
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
        if (d->tooltipShown) {
            QToolTip::hideText();
            d->tooltipShown = false;
        }
        d->hoverTimer.stop();
        CControlUI* target = FindControl(pt);
        if (!target || target->GetManager() != this)
            return;
        // Recorded before the focus changes, because focus handlers may run code that clears or
        // replaces the click. If that happens, the check below drops the press.
        d->click = target;
        target->SetFocus();
        if (d->click != target)
            return;
        e.Type = msg == WM_LBUTTONDOWN     ? UIEVENT_BUTTONDOWN
                 : msg == WM_LBUTTONDBLCLK ? UIEVENT_DBLCLICK
                                           : UIEVENT_RBUTTONDOWN;
        e.pSender = target;
        target->Event(e);
        return;
    }
    case WM_LBUTTONUP: {
        CControlUI* target = d->click;
        // Cleared before the event, so a handler that opens a nested event loop does not leave the
        // control pressed.
        d->click = nullptr;
        if (!target)
            return;
        e.Type = UIEVENT_BUTTONUP;
        e.pSender = target;
        target->Event(e);
        return;
    }
    case WM_RBUTTONUP: {
        CControlUI* target = d->click;
        d->click = nullptr;
        if (target) {
            e.Type = UIEVENT_RBUTTONUP;
            e.pSender = target;
            target->Event(e);
        }
        // The release goes to the control that was pressed, but the context menu goes to the one
        // under the pointer now, looked up after the release handler has run.
        CControlUI* under = FindControl(pt);
        if (!under || under->GetManager() != this)
            return;
        e.Type = UIEVENT_CONTEXTMENU;
        e.pSender = under;
        e.wParam = 0;
        e.lParam = MAKELPARAM(pt.x, pt.y);
        under->Event(e);
        return;
    }
    case WM_MOUSEWHEEL: {
        CControlUI* target = FindControl(pt);
        if (!target || target->GetManager() != this)
            return;
        int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        e.Type = UIEVENT_SCROLLWHEEL;
        e.pSender = target;
        // The event's wParam becomes the direction and lParam the amount: a delta of 120 arrives
        // as SB_LINEUP with 120, one of -120 as SB_LINEDOWN with -120.
        e.wParam = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
        e.lParam = delta;
        target->Event(e);
        return;
    }
    case WM_MOUSELEAVE:
        d->hoverTimer.stop();
        // While a control is pressed the hover stays, even with the pointer outside the window.
        if (!d->click)
            SetHover(nullptr, d->lastMouse, 0);
        return;
    case WM_MOUSEHOVER: ShowToolTip(); return;
    default: return;
    }
}

void CPaintManagerUI::DispatchKey(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Tab on key down moves the focus, backwards with Shift, and is not passed to the focused
    // control as a key event.
    if (msg == WM_KEYDOWN && wParam == VK_TAB) {
        bool shift = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
        SetNextTabControl(!shift);
        return;
    }
    CControlUI* f = d->focus;
    if (!f)
        return;
    TEventUI e;
    e.Type = msg == WM_KEYDOWN ? UIEVENT_KEYDOWN
             : msg == WM_KEYUP ? UIEVENT_KEYUP
             : msg == WM_CHAR  ? UIEVENT_CHAR
                               : UIEVENT_SYSKEY;
    e.pSender = f;
    e.chKey = uint32_t(wParam);
    e.wParam = wParam;
    e.lParam = lParam;
    e.ptMouse = d->lastMouse;
    e.dwTimestamp = GetTickCount();
    // The modifiers come from Qt's current keyboard state, as the key message's parameters are
    // passed on unread.
    Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    if (mods & Qt::ShiftModifier)
        e.wKeyState |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        e.wKeyState |= MK_CONTROL;
    f->Event(e);
}

}  // namespace DuiLib
