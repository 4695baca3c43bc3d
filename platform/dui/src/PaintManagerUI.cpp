// Tree, names, focus, timers, notifications, filters, layout and painting.
#include "PaintManagerImpl.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <QToolTip>

#include "UIUtil.h"
#include "WindowHost.h"
#include "dui/ContainerUI.h"
#include "win/Time.h"

namespace DuiLib {

using namespace detail;

// Sets up an off-screen image with a painter kept open on it, so text can be measured before a
// host widget exists; GetPaintDC hands out this same painter. The hover timer is single shot, so a
// tip comes up once per start, 600 ms later, and its connection uses the poster object as context
// and ends with it.
CPaintManagerUI::CPaintManagerUI() : d(std::make_unique<Impl>()) {
    d->measureImage.fill(Qt::transparent);
    d->defaultFont = MakeFontInfo(FromQ(QApplication::font().family()), 12, false, false, false);
    d->measurePainter = std::make_unique<QPainter>(&d->measureImage);
    d->measurePainter->setFont(d->defaultFont.font);
    d->caption = RECT{};
    d->hoverTimer.setSingleShot(true);
    d->hoverTimer.setInterval(600);
    QObject::connect(&d->hoverTimer, &QTimer::timeout, &d->poster, [this] { ShowToolTip(); });
}

// Order matters here. The host is detached first, then the tree pointers are cleared and
// tearingDown is set before any control is deleted, so that controls calling back into
// RenameControl or ReapObjects while they die return at once instead of walking a half-destroyed
// tree. The manager owns the root and the controls waiting in delayedCleanup, and deletes both.
CPaintManagerUI::~CPaintManagerUI() {
    // The host is told to forget this manager only if it still points here; it may have been given
    // another one since.
    if (auto* h = dynamic_cast<WindowHost*>(d->host.data()); h && h->PaintManager() == this)
        h->SetPaintManager(nullptr);
    RemoveAllTimers();
    CControlUI* root = d->root;
    d->root = nullptr;
    d->focus = d->hover = d->click = nullptr;
    d->tearingDown = true;
    d->names.clear();
    d->optionGroups.clear();
    d->asyncNotify.clear();
    delete root;
    for (CControlUI* c : d->delayedCleanup)
        delete c;
    d->delayedCleanup.clear();
    // A QPainter has to be ended before the image it paints on is destroyed.
    d->measurePainter->end();
}

// Can be called again to move to another host: the old one is detached first, so two hosts never
// both refer to this manager through this call. A null host is accepted and leaves only the window
// handle. Mouse tracking is switched on because Qt otherwise reports moves only while a button is
// down.
void CPaintManagerUI::Init(HWND hWnd, QWidget* host) {
    if (auto* old = dynamic_cast<WindowHost*>(d->host.data()); old && old->PaintManager() == this)
        old->SetPaintManager(nullptr);
    d->hwnd = hWnd;
    d->host = host;
    if (host)
        host->setMouseTracking(true);
    if (auto* h = dynamic_cast<WindowHost*>(host))
        h->SetPaintManager(this);
}

HWND CPaintManagerUI::GetPaintWindow() const { return d->hwnd; }
QWidget* CPaintManagerUI::GetPaintWidget() const { return d->host.data(); }
QPainter* CPaintManagerUI::GetPaintDC() const { return d->measurePainter.get(); }

// Requests a layout as well as a repaint: UpdateLayout does nothing for an unchanged client size
// unless this flag is set. Invalidate only asks for the repaint.
void CPaintManagerUI::NeedUpdate() {
    d->updateNeeded = true;
    if (d->host)
        d->host->update();
}

void CPaintManagerUI::Invalidate() {
    if (d->host)
        d->host->update();
}

// Takes layout units and converts them to widget pixels. The conversion truncates, so the
// rectangle is widened to cover partly touched pixels: at scale 1.25, left 3 and right 11 really
// span 3.75 to 13.75, and the result starts at 2 and is 13 wide, covering pixels 2 to 14.
void CPaintManagerUI::Invalidate(const RECT& rc) {
    if (!d->host)
        return;
    double s = GetScale();
    QRect r(int(rc.left * s) - 1, int(rc.top * s) - 1, int((rc.right - rc.left) * s) + 3,
            int((rc.bottom - rc.top) * s) + 3);
    d->host->update(r);
}

POINT CPaintManagerUI::GetMousePos() const { return d->lastMouse; }

// Answers in layout units, rounded to nearest: a host 1000 pixels wide at scale 1.5 gives 667. A
// host takes precedence over any stored size; without one the size from SetClientSize is used if
// either side is positive, and after that the initial size.
SIZE CPaintManagerUI::GetClientSize() const {
    if (d->host) {
        double s = GetScale();
        return SIZE{LONG(d->host->width() / s + 0.5), LONG(d->host->height() / s + 0.5)};
    }
    if (d->clientSize.cx > 0 || d->clientSize.cy > 0)
        return d->clientSize;
    return d->initSize;
}

// The stored size only counts while there is no host, see GetClientSize. The root is marked too,
// so the next UpdateLayout takes the full path from the top.
void CPaintManagerUI::SetClientSize(int cx, int cy) {
    d->clientSize = SIZE{cx, cy};
    NeedUpdate();
    if (d->root)
        d->root->NeedUpdate();
}

SIZE CPaintManagerUI::GetInitSize() const { return d->initSize; }
void CPaintManagerUI::SetInitSize(int cx, int cy) {
    d->initSize = SIZE{cx, cy};
    // While the skin is being built the window takes the skin's size.
    if (d->host && d->host->isWindow() && !d->root && cx > 0 && cy > 0) {
        double s = GetScale();
        d->host->resize(int(cx * s), int(cy * s));
    }
}
const RECT& CPaintManagerUI::GetSizeBox() const { return d->sizeBox; }
void CPaintManagerUI::SetSizeBox(const RECT& rc) { d->sizeBox = rc; }
const RECT& CPaintManagerUI::GetCaptionRect() const { return d->caption; }
void CPaintManagerUI::SetCaptionRect(const RECT& rc) { d->caption = rc; }
SIZE CPaintManagerUI::GetRoundCorner() const { return d->roundCorner; }

// The event is posted, not sent, so the host handles it later from the event loop and several
// changes in a row don't re-enter it. Qt's queue takes ownership of the event.
void CPaintManagerUI::SetRoundCorner(int cx, int cy) {
    d->roundCorner = SIZE{cx, cy};
    if (d->host)
        QApplication::postEvent(d->host, new QEvent(QEvent::LayoutRequest));
}

SIZE CPaintManagerUI::GetMinInfo() const { return d->minInfo; }

void CPaintManagerUI::SetMinInfo(int cx, int cy) {
    d->minInfo = SIZE{cx, cy};
    if (d->host && d->host->isWindow()) {
        double s = GetScale();
        d->host->setMinimumSize(int(cx * s), int(cy * s));
    }
}

SIZE CPaintManagerUI::GetMaxInfo() const { return d->maxInfo; }

void CPaintManagerUI::SetMaxInfo(int cx, int cy) {
    d->maxInfo = SIZE{cx, cy};
    if (d->host && d->host->isWindow()) {
        double s = GetScale();
        // Zero or less means no limit on that side, which Qt expresses with its own largest widget
        // size; passing the zero on would fix the window at nothing.
        d->host->setMaximumSize(cx > 0 ? int(cx * s) : QWIDGETSIZE_MAX,
                                cy > 0 ? int(cy * s) : QWIDGETSIZE_MAX);
    }
}

// A DPI set through SetDPI wins. Otherwise the screen of the host's top-level window is asked; its
// window handle is null until the native window exists, so the primary screen stands in before
// that, and 96 if there is no screen at all.
int CPaintManagerUI::GetDPI() const {
    if (d->dpi > 0)
        return d->dpi;
    QScreen* screen = nullptr;
    if (d->host && d->host->window()->windowHandle())
        screen = d->host->window()->windowHandle()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? int(screen->logicalDotsPerInchX() + 0.5) : 96;
}

void CPaintManagerUI::SetDPI(int dpi) {
    d->dpi = dpi;
    NeedUpdate();
    if (d->root)
        d->root->NeedUpdate();
}

// Rounds the scale to quarter steps between 1 and 3, with everything under 120 DPI left at 1. For
// example 144 DPI gives 1.5, and 130 DPI gives 1.354, which becomes 5.4 quarters, rounds to 5 and
// ends as 1.25. Layout units times this factor are widget pixels throughout the class.
double CPaintManagerUI::GetScale() const {
    int dpi = GetDPI();
    if (dpi < 120)
        return 1.0;
    return std::clamp(std::round(dpi / 96.0 * 4.0) / 4.0, 1.0, 3.0);
}

std::string CPaintManagerUI::GetSkinFolder() const { return d->skinFolder; }

void CPaintManagerUI::SetSkinFolder(const std::string& folder) {
    d->skinFolder = NormalizePath(folder);
    // Keeps the rule that a non-empty folder ends in a slash, so a file name can be appended
    // directly. An empty folder stays empty, since a lone slash would mean the file system root.
    if (!d->skinFolder.empty() && d->skinFolder.back() != '/')
        d->skinFolder += '/';
}

void CPaintManagerUI::AddDefaultAttributeList(const std::string& controlName, const std::string& list) {
    d->defaultAttrs[controlName] = list;
}

// Tries the name as given first and compares without regard to case only when that fails, so an
// exact entry wins over one that differs in case. No match gives an empty string.
std::string CPaintManagerUI::GetDefaultAttributeList(const std::string& controlName) const {
    if (d->defaultAttrs.empty())
        return {};
    auto it = d->defaultAttrs.find(controlName);
    if (it != d->defaultAttrs.end())
        return it->second;
    for (const auto& [name, list] : d->defaultAttrs)
        if (EqualsNoCase(name, controlName))
            return list;
    return {};
}

bool CPaintManagerUI::RemoveDefaultAttributeList(const std::string& controlName) {
    return d->defaultAttrs.erase(controlName) > 0;
}

void CPaintManagerUI::RemoveAllDefaultAttributeList() { d->defaultAttrs.clear(); }

namespace {
// Every control below control, parents first. Goes through FindControl, which sees all children
// (a list's item operations only show its rows, not its header and body).
template <class F>
void Walk(CControlUI* control, const F& f, UINT flags = UIFIND_ALL) {
    // The callback returns null for each control, which tells FindControl that nothing was found
    // yet and keeps it going through the whole subtree. The functor travels as a void pointer,
    // hence the const_cast; it is cast back to const before use.
    control->FindControl(
        [](CControlUI* c, void* data) -> CControlUI* {
            (*static_cast<const F*>(data))(c);
            return nullptr;
        },
        const_cast<F*>(&f), flags | UIFIND_ME_FIRST);
}
}  // namespace

// Takes ownership of root and deletes the previous tree. Focus is dropped through SetFocus while
// the old tree is still alive, because the old control receives an event and a notification.
// Attaching the same root again does not delete it, but registers its names again and arms the
// first-layout notification once more.
bool CPaintManagerUI::AttachDialog(CControlUI* root) {
    if (!root)
        return false;
    SetFocus(nullptr);
    d->hover = d->click = nullptr;
    if (d->root && d->root != root) {
        CControlUI* old = d->root;
        d->root = nullptr;
        delete old;
    }
    d->root = root;
    d->updateNeeded = true;
    d->firstLayout = true;
    return InitControls(root);
}

namespace {
// Takes control out of the controls registered under name (Impl::names).
template <class Names>
void ForgetName(Names& names, CControlUI* control, const std::string& name) {
    auto it = names.find(name);
    // The tests run in this order on purpose: the entry is erased only if control was really in it
    // and was the last one, so no empty entry is left behind for FindControl to trip over.
    if (it != names.end() && it->second.Remove(control) && it->second.Empty())
        names.erase(it);
}
}  // namespace

// Hooks a control and everything below it to this manager and makes the names findable. Without a
// parent argument the control keeps the one it has. During teardown the manager is still set, but
// no name is registered, as the map has already been cleared.
bool CPaintManagerUI::InitControls(CControlUI* control, CControlUI* parent) {
    if (!control)
        return false;
    control->SetManager(this, parent ? parent : control->GetParent(), true);
    if (d->tearingDown)
        return true;
    Walk(control, [this](CControlUI* c) {
        const std::string name = c->GetName();
        if (!name.empty())
            d->names[name].Add(c);
    });
    return true;
}

// Expects the control to carry its new name already: the old one comes in as an argument and the
// new one is read from GetName. A control outside the tree only loses its old entry; InitControls
// registers it when it is attached.
void CPaintManagerUI::RenameControl(CControlUI* control, const std::string& oldName) {
    if (d->tearingDown)
        return;
    if (!oldName.empty())
        ForgetName(d->names, control, oldName);
    // Only controls in the tree are found by name.
    bool inTree = false;
    // Starts at the control itself, so renaming the root counts as being in the tree.
    for (CControlUI* p = control; p; p = p->GetParent())
        if (p == d->root)
            inTree = true;
    if (inTree && !control->GetName().empty())
        d->names[control->GetName()].Add(control);
}

// Has to run while the subtree is still intact, since it walks it. Clears focus, hover and click,
// stops the timers, unregisters the names and drops queued notifications for the control and its
// descendants. Focus is simply set to null here: no kill-focus event goes out, unlike in SetFocus.
void CPaintManagerUI::ReapObjects(CControlUI* control) {
    if (!control || d->tearingDown)
        return;
    Walk(control, [this](CControlUI* c) {
        if (c == d->focus)
            d->focus = nullptr;
        if (c == d->hover)
            d->hover = nullptr;
        if (c == d->click)
            d->click = nullptr;
        KillTimer(c);
        ForgetName(d->names, c, c->GetName());
        auto& q = d->asyncNotify;
        // Without this, FlushAsyncNotify would later hand listeners a message whose sender is
        // gone.
        q.erase(std::remove_if(q.begin(), q.end(), [c](const TNotifyUI& m) { return m.pSender == c; }),
                q.end());
    });
}

// The group is created by its first member. The list holds plain pointers without owning them, and
// a control already in it is refused.
bool CPaintManagerUI::AddOptionGroup(const std::string& group, CControlUI* control) {
    auto& list = d->optionGroups[group];
    if (std::find(list.begin(), list.end(), control) != list.end())
        return false;
    list.push_back(control);
    return true;
}

const std::vector<CControlUI*>* CPaintManagerUI::GetOptionGroup(const std::string& group) const {
    auto it = d->optionGroups.find(group);
    return it == d->optionGroups.end() ? nullptr : &it->second;
}

void CPaintManagerUI::RemoveOptionGroup(const std::string& group, CControlUI* control) {
    auto it = d->optionGroups.find(group);
    if (it == d->optionGroups.end())
        return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), control), list.end());
    // An emptied group is removed entirely, so GetOptionGroup answers null for it and not an empty
    // list. This also ends the life of a list pointer obtained earlier.
    if (list.empty())
        d->optionGroups.erase(it);
}

void CPaintManagerUI::RemoveAllOptionGroups() { d->optionGroups.clear(); }

CControlUI* CPaintManagerUI::GetFocus() const { return d->focus; }

// Moves focus in two halves: the old control loses it, then the new one gets it if it belongs to
// this manager and is visible and enabled. A control that fails these tests leaves nothing
// focused, since the old one has been cleared by then.
void CPaintManagerUI::SetFocus(CControlUI* control) {
    if (control == d->focus)
        return;
    if (CControlUI* old = d->focus) {
        // Cleared before the handler runs, so a nested SetFocus from inside it doesn't send the
        // old control a second kill-focus event.
        d->focus = nullptr;
        TEventUI e;
        e.Type = UIEVENT_KILLFOCUS;
        // The sender of the kill-focus event is the control about to gain focus, and null when
        // focus is merely being dropped.
        e.pSender = control;
        e.dwTimestamp = GetTickCount();
        old->Event(e);
        SendNotify(old, DUI_MSGTYPE_KILLFOCUS);
    }
    if (control && control->GetManager() == this && control->IsVisible() && control->IsEnabled()) {
        d->focus = control;
        TEventUI e;
        e.Type = UIEVENT_SETFOCUS;
        e.pSender = control;
        e.dwTimestamp = GetTickCount();
        control->Event(e);
        // The handler may have moved the focus on; the notification is sent only if this control
        // still holds it.
        if (d->focus == control)
            SendNotify(control, DUI_MSGTYPE_SETFOCUS);
    }
}

void CPaintManagerUI::SetFocusNeeded(CControlUI* control) { SetFocus(control); }

// Collects the visible, enabled tab stops in tree order, parents first, and moves to the neighbour
// of the focused one, wrapping at both ends. If the focused control is not a stop, or there is
// none, it begins at the first going forward and at the last going back.
bool CPaintManagerUI::SetNextTabControl(bool forward) {
    if (!d->root)
        return false;
    std::vector<CControlUI*> stops;
    Walk(d->root, [&](CControlUI* c) {
        if ((c->GetControlFlags() & UIFLAG_TABSTOP) && c->IsVisible() && c->IsEnabled() &&
            c->IsKeyboardEnabled())
            stops.push_back(c);
    });
    if (stops.empty())
        return false;
    auto it = std::find(stops.begin(), stops.end(), d->focus);
    size_t next;
    if (it == stops.end())
        next = forward ? 0 : stops.size() - 1;
    else if (forward)
        next = (size_t(it - stops.begin()) + 1) % stops.size();
    else
        next = (size_t(it - stops.begin()) + stops.size() - 1) % stops.size();
    SetFocus(stops[next]);
    return true;
}

// Controls choose their own timer ids, so two of them may both use 1. Each pair of control and
// local id therefore gets a window-wide id of its own, which DispatchTimer translates back.
// Setting a known pair again reuses its id and just changes the interval. Fails while there is no
// window handle.
bool CPaintManagerUI::SetTimer(CControlUI* control, UINT timerId, UINT elapse) {
    if (!control || !d->hwnd)
        return false;
    for (auto& t : d->timers)
        if (t.control == control && t.local == timerId)
            return ::SetTimer(d->hwnd, t.win, elapse) != 0;
    UINT_PTR win = d->nextTimerId++;
    if (::SetTimer(d->hwnd, win, elapse) == 0)
        return false;
    d->timers.push_back(Impl::Timer{control, timerId, win});
    return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* control, UINT timerId) {
    auto& ts = d->timers;
    for (auto it = ts.begin(); it != ts.end(); ++it)
        if (it->control == control && it->local == timerId) {
            if (d->hwnd)
                ::KillTimer(d->hwnd, it->win);
            ts.erase(it);
            // Returning right after the erase matters, as the iterator is no longer valid.
            return true;
        }
    return false;
}

void CPaintManagerUI::KillTimer(CControlUI* control) {
    auto& ts = d->timers;
    for (auto it = ts.begin(); it != ts.end();) {
        if (it->control == control) {
            if (d->hwnd)
                ::KillTimer(d->hwnd, it->win);
            it = ts.erase(it);
        } else {
            ++it;
        }
    }
}

void CPaintManagerUI::RemoveAllTimers() {
    for (auto& t : d->timers)
        if (d->hwnd)
            ::KillTimer(d->hwnd, t.win);
    d->timers.clear();
}

// Finds the control behind a window timer id and passes it the local id it asked for. An id
// without an entry is ignored, which covers a timer message still queued when its timer was
// killed.
void CPaintManagerUI::DispatchTimer(WPARAM id) {
    for (const auto& t : d->timers)
        if (t.win == id) {
            TEventUI e;
            e.Type = UIEVENT_TIMER;
            e.pSender = t.control;
            e.wParam = t.local;
            e.dwTimestamp = GetTickCount();
            e.ptMouse = d->lastMouse;
            t.control->Event(e);
            // The handler may have set or killed timers and so changed the vector being looped
            // over; the loop must not continue after it.
            return;
        }
}

// The flag is kept even without a host, so IsCaptured reports what was requested, while the mouse
// grab needs a widget.
void CPaintManagerUI::SetCapture() {
    d->captured = true;
    if (d->host)
        d->host->grabMouse();
}

void CPaintManagerUI::ReleaseCapture() {
    if (d->captured && d->host)
        d->host->releaseMouse();
    d->captured = false;
}

bool CPaintManagerUI::IsCaptured() const { return d->captured; }

bool CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
    if (!notifier || std::find(d->notifiers.begin(), d->notifiers.end(), notifier) != d->notifiers.end())
        return false;
    d->notifiers.push_back(notifier);
    return true;
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) {
    auto it = std::find(d->notifiers.begin(), d->notifiers.end(), notifier);
    if (it == d->notifiers.end())
        return false;
    d->notifiers.erase(it);
    return true;
}

void CPaintManagerUI::SendNotify(CControlUI* control, const std::string& type, WPARAM wParam, LPARAM lParam,
                                 bool async) {
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = control;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendNotify(msg, async);
}

// Mouse position and time are stamped here, so a queued message carries the values from when it
// was sent and not from when it is delivered. Direct messages reach the listeners by reference
// before this returns.
void CPaintManagerUI::SendNotify(TNotifyUI& msg, bool async) {
    msg.ptMouse = d->lastMouse;
    msg.dwTimestamp = GetTickCount();
    if (async) {
        d->asyncNotify.push_back(msg);
        // One posted flush empties the whole queue, so further messages don't post another until
        // it has run.
        if (!d->asyncPosted) {
            d->asyncPosted = true;
            QMetaObject::invokeMethod(
                &d->poster, [this] { FlushAsyncNotify(); }, Qt::QueuedConnection);
        }
        return;
    }
    d->NotifyAll(msg);
}

// Works on a copy of the listener list, so listeners can add or remove each other during the call.
// One removed meanwhile is skipped by the second lookup, and one added meanwhile hears only later
// messages. The counter allows nesting and holds back deletion of delayed controls until the
// outermost call is done.
void CPaintManagerUI::Impl::NotifyAll(TNotifyUI& msg) {
    ++notifying;
    std::vector<INotifyUI*> targets = notifiers;
    for (INotifyUI* n : targets)
        if (std::find(notifiers.begin(), notifiers.end(), n) != notifiers.end())
            n->Notify(msg);
    if (--notifying == 0 && !delayedCleanup.empty())
        PostCleanup();
}

// The flag is cleared first so that new messages can post again. Each message is copied and taken
// off the queue before delivery, because a listener may add to the queue or, through ReapObjects,
// erase from it. Messages added during the loop are delivered in the same run.
void CPaintManagerUI::FlushAsyncNotify() {
    d->asyncPosted = false;
    while (!d->asyncNotify.empty()) {
        TNotifyUI msg = d->asyncNotify.front();
        d->asyncNotify.erase(d->asyncNotify.begin());
        d->NotifyAll(msg);
    }
}

namespace {
bool AddUnique(std::vector<IMessageFilterUI*>& list, IMessageFilterUI* f) {
    if (!f || std::find(list.begin(), list.end(), f) != list.end())
        return false;
    list.push_back(f);
    return true;
}
bool RemoveOne(std::vector<IMessageFilterUI*>& list, IMessageFilterUI* f) {
    auto it = std::find(list.begin(), list.end(), f);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}
}  // namespace

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* filter) {
    return AddUnique(d->preFilters, filter);
}
bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* filter) {
    return RemoveOne(d->preFilters, filter);
}
bool CPaintManagerUI::AddMessageFilter(IMessageFilterUI* filter) { return AddUnique(d->filters, filter); }
bool CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* filter) { return RemoveOne(d->filters, filter); }

// Takes ownership of a control that can't be deleted on the spot, for instance because its own
// event handler is still running. It is detached from its parent and deleted later from the event
// loop, or by the destructor if that comes first.
void CPaintManagerUI::AddDelayedCleanup(CControlUI* control) {
    control->SetManager(this, nullptr, false);
    d->delayedCleanup.push_back(control);
    d->PostCleanup();
}

void CPaintManagerUI::Impl::PostCleanup() {
    if (cleanupPosted)
        return;
    cleanupPosted = true;
    QMetaObject::invokeMethod(
        &poster,
        [this] {
            cleanupPosted = false;
            if (notifying > 0)
                return;  // posted again when the outermost notification ends
            std::vector<CControlUI*> list;
            // The list is swapped out before deleting, so a control that hands over another one
            // from its destructor adds to a fresh list and posts a new cleanup, leaving this loop
            // undisturbed.
            list.swap(delayedCleanup);
            for (CControlUI* c : list)
                delete c;
        },
        Qt::QueuedConnection);
}

CControlUI* CPaintManagerUI::GetRoot() const { return d->root; }

namespace {
// Accepts the first control it is offered; the point and the flags passed to FindControl do the
// actual choosing.
CControlUI* FindHit(CControlUI* c, void*) { return c; }
}  // namespace

CControlUI* CPaintManagerUI::FindControl(POINT pt) const {
    if (!d->root)
        return nullptr;
    return d->root->FindControl(FindHit, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindControl(const std::string& name) const {
    auto it = d->names.find(name);
    return it == d->names.end() ? nullptr : it->second.First();
}

const std::vector<CControlUI*>& CPaintManagerUI::FindControls(const std::string& name) const {
    // Gives the returned reference something lasting to refer to when the name is unknown.
    static const std::vector<CControlUI*> kNone;
    auto it = d->names.find(name);
    return it == d->names.end() ? kNone : it->second.All();
}

CControlUI* CPaintManagerUI::FindSubControlByPoint(CControlUI* parent, POINT pt) const {
    if (!parent)
        return nullptr;
    return parent->FindControl(FindHit, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

// A container runs its own search; any other control can only match itself, as there is nothing
// below it to look through.
CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* parent, const std::string& name) const {
    if (!parent)
        return nullptr;
    if (auto* c = static_cast<CContainerUI*>(parent->GetInterface("Container")))
        return c->FindSubControl(name);
    return parent->GetName() == name ? parent : nullptr;
}

// The index counts matches in tree order from 0 and leaves out parent itself. Anything out of
// range, negative included, gives null.
CControlUI* CPaintManagerUI::FindSubControlByClass(CControlUI* parent, const std::string& className,
                                                   int index) const {
    auto all = FindSubControlsByClass(parent, className);
    return index >= 0 && index < int(all.size()) ? all[size_t(index)] : nullptr;
}

std::vector<CControlUI*> CPaintManagerUI::FindSubControlsByClass(CControlUI* parent,
                                                                 const std::string& className) const {
    std::vector<CControlUI*> out;
    if (!parent)
        return out;
    Walk(parent, [&](CControlUI* c) {
        if (c != parent && EqualsNoCase(c->GetClass(), className))
            out.push_back(c);
    });
    return out;
}

// Lays out the whole tree when the size changed or the root asks for it, and otherwise just the
// parts that need it. A call made during a layout returns at once. An empty client area also
// returns, but leaves updateNeeded set, so the request is honoured once there is room.
void CPaintManagerUI::UpdateLayout() {
    if (!d->root || d->layingOut)
        return;
    SIZE client = GetClientSize();
    RECT rc{0, 0, client.cx, client.cy};
    if (IsRectEmpty(rc))
        return;
    bool resized = !RectEquals(d->root->GetPos(), rc);
    if (!d->updateNeeded && !resized)
        return;
    d->layingOut = true;
    // Cleared before the work, so a NeedUpdate raised from within SetPos is kept for the next
    // pass.
    d->updateNeeded = false;
    if (resized || d->root->IsUpdateNeeded()) {
        d->root->SetPos(rc, false);
    } else {
        // The topmost visible controls that need it; their SetPos lays out what is below them.
        std::vector<CControlUI*> pending;
        Walk(
            d->root,
            [&](CControlUI* c) {
                if (!c->IsUpdateNeeded())
                    return;
                // Parents are visited first, so an ancestor that needs layout is already in the
                // list. If a panel and a label inside it both need it, the panel goes in and the
                // label is skipped. The list is completed before any SetPos runs, as that may
                // alter what is being walked.
                for (CControlUI* p = c->GetParent(); p; p = p->GetParent())
                    if (std::find(pending.begin(), pending.end(), p) != pending.end())
                        return;
                pending.push_back(c);
            },
            UIFIND_VISIBLE);
        for (CControlUI* c : pending)
            c->SetPos(c->GetPos(), false);
    }
    d->layingOut = false;
    if (d->host)
        d->host->update();
    if (d->firstLayout) {
        d->firstLayout = false;
        // Sent once per attached root, when controls have real positions. layingOut is already
        // false here, so a listener may change things and call for another layout.
        SendNotify(d->root, DUI_MSGTYPE_WINDOWINIT);
    }
}

// Layout comes before drawing so that controls are painted at their current positions, even if the
// request for it came in just before this paint.
void CPaintManagerUI::Paint(QPainter* painter, const RECT& rcPaint) {
    RunExtRenderEngines();
    UpdateLayout();
    if (d->root)
        d->root->DoPaint(painter, rcPaint);
}

// Runs when the hover timer fires, by which time the control under the mouse may be gone, so
// everything is checked again. Positions are scaled to widget pixels and the tip is placed 20
// pixels below the pointer. Qt hides it once the mouse leaves the given area.
void CPaintManagerUI::ShowToolTip() {
    if (!d->hover || !d->host || d->hover->GetToolTip().empty())
        return;
    double s = GetScale();
    QPoint at(int(d->lastMouse.x * s), int(d->lastMouse.y * s) + 20);
    QRect area = ToQRect(d->hover->GetPos());
    area = QRect(int(area.left() * s), int(area.top() * s), int(area.width() * s), int(area.height() * s));
    QToolTip::showText(d->host->mapToGlobal(at), ToQ(d->hover->GetToolTip()), d->host, area);
    d->tooltipShown = true;
}

}  // namespace DuiLib
