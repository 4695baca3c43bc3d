#include "dui/TestDriver.h"

#include <cstdlib>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWheelEvent>

#include "UIUtil.h"
#include "WindowHost.h"
#include "WindowRegistry.h"
#include "WindowSpy.h"
#include "dui/ContainerUI.h"
#include "dui/OptionUI.h"
#include "dui/PaintManagerUI.h"
#include "dui/ProgressUI.h"
#include "dui/WidgetHostUI.h"

namespace DuiLib {

using namespace detail;

struct CTestDriver::Impl : INotifyUI {
    HWND hwnd = nullptr;
    CWindowWnd* wnd = nullptr;
    QPointer<WindowHost> host;
    CPaintManagerUI* manager = nullptr;
    int spy = 0;
    std::vector<Notice> notices;
    std::vector<Message> messages;

    void Notify(TNotifyUI& msg) override {
        notices.push_back(
            Notice{msg.sType, msg.pSender ? msg.pSender->GetName() : std::string(), msg.wParam, msg.lParam});
    }
    bool Alive() const { return ::IsWindow(hwnd) && host; }
};

CTestDriver::CTestDriver(HWND hwnd) : d(std::make_unique<Impl>()) {
    d->hwnd = hwnd;
    d->wnd = WindowFromHandle(hwnd);
    if (!d->wnd)
        return;
    d->host = dynamic_cast<WindowHost*>(d->wnd->GetWidget());
    d->manager = d->host ? d->host->PaintManager() : nullptr;
    if (d->manager)
        d->manager->AddNotifier(d.get());
    Impl* self = d.get();
    d->spy = AddMessageSpy(d->wnd, [self](UINT m, WPARAM w, LPARAM l) {
        self->messages.push_back(Message{m, w, l});
    });
}

CTestDriver::~CTestDriver() {
    if (!::IsWindow(d->hwnd) || WindowFromHandle(d->hwnd) != d->wnd)
        return;
    if (d->manager && d->host && d->host->PaintManager() == d->manager)
        d->manager->RemoveNotifier(d.get());
    RemoveMessageSpy(d->wnd, d->spy);
}

CPaintManagerUI* CTestDriver::GetManager() const { return d->Alive() ? d->manager : nullptr; }

namespace {
bool Usable(CControlUI* c) { return c && c->IsVisible() && !IsRectEmpty(c->GetPos()); }
}  // namespace

CControlUI* CTestDriver::Find(const std::string& name) const {
    CPaintManagerUI* m = GetManager();
    if (!m)
        return nullptr;
    m->UpdateLayout();
    const std::vector<CControlUI*>& all = m->FindControls(name);
    for (CControlUI* c : all)
        if (Usable(c))
            return c;
    return all.empty() ? nullptr : all.front();
}

POINT CTestDriver::CenterOf(const std::string& name) const {
    CControlUI* c = Find(name);
    if (!c)
        return POINT{-1, -1};
    const RECT& rc = c->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

namespace {
void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QPoint Device(CPaintManagerUI* m, POINT pt) {
    double s = m ? m->GetScale() : 1.0;
    return QPoint(int(pt.x * s), int(pt.y * s));
}

}  // namespace

bool CTestDriver::ClickAt(POINT pt) {
    if (!d->Alive())
        return false;
    QPoint p = Device(d->manager, pt);
    QPointer<WindowHost> host = d->host;
    SendMouse(host, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    if (host)
        SendMouse(host, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    if (host)
        SendMouse(host, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    return true;
}

bool CTestDriver::DragAlong(const std::vector<POINT>& path) {
    if (!d->Alive() || path.empty())
        return false;
    QPointer<WindowHost> host = d->host;
    const QPoint first = Device(d->manager, path.front());
    SendMouse(host, QEvent::MouseMove, first, Qt::NoButton, Qt::NoButton);
    if (host)
        SendMouse(host, QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::LeftButton);
    for (size_t i = 1; i < path.size() && host; ++i)
        SendMouse(host, QEvent::MouseMove, Device(d->manager, path[i]), Qt::NoButton, Qt::LeftButton);
    if (host)
        SendMouse(host, QEvent::MouseButtonRelease, Device(d->manager, path.back()), Qt::LeftButton,
                  Qt::NoButton);
    return true;
}

bool CTestDriver::Click(const std::string& name) {
    if (!Usable(Find(name)))
        return false;
    return ClickAt(CenterOf(name));
}

bool CTestDriver::DoubleClick(const std::string& name) {
    if (!Usable(Find(name)))
        return false;
    QPoint p = Device(d->manager, CenterOf(name));
    QPointer<WindowHost> host = d->host;
    SendMouse(host, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
        if (!host)
            break;
        bool down = t != QEvent::MouseButtonRelease;
        SendMouse(host, t, p, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton);
    }
    return true;
}

bool CTestDriver::RightClick(const std::string& name) {
    if (!Usable(Find(name)))
        return false;
    return RightClickAt(CenterOf(name));
}

bool CTestDriver::RightClickAt(POINT pt) {
    if (!d->Alive())
        return false;
    QPoint p = Device(d->manager, pt);
    QPointer<WindowHost> host = d->host;
    SendMouse(host, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    if (host)
        SendMouse(host, QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
    if (host)
        SendMouse(host, QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton);
    return true;
}

bool CTestDriver::MoveTo(const std::string& name) {
    if (!Usable(Find(name)))
        return false;
    SendMouse(d->host, QEvent::MouseMove, Device(d->manager, CenterOf(name)), Qt::NoButton, Qt::NoButton);
    return true;
}

bool CTestDriver::Wheel(const std::string& name, int steps) {
    if (!Usable(Find(name)) || steps == 0)
        return false;
    QPoint p = Device(d->manager, CenterOf(name));
    int one = steps > 0 ? 120 : -120;
    for (int i = 0; i < std::abs(steps) && d->host; ++i) {
        QWheelEvent e(QPointF(p), QPointF(d->host->mapToGlobal(p)), QPoint(), QPoint(0, one), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(d->host, &e);
    }
    return true;
}

namespace {
QWidget* KeyTarget(WindowHost* host, CPaintManagerUI* m) {
    if (m && m->GetFocus())
        if (auto* h = static_cast<CWidgetHostUI*>(m->GetFocus()->GetInterface("WidgetHost")))
            if (h->GetWidget())
                return h->GetWidget();
    return host;
}
}  // namespace

bool CTestDriver::Type(const std::string& name, const std::string& text) {
    CControlUI* c = Find(name);
    if (!Usable(c))
        return false;
    d->manager->SetFocus(c);
    for (QChar ch : ToQ(text)) {
        QWidget* target = KeyTarget(d->host, d->manager);
        if (!target)
            return false;
        int key = ch.isLetterOrNumber() ? QtKeyOf(UINT(ch.toUpper().unicode())) : 0;
        if (ch == ' ')
            key = Qt::Key_Space;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
    return true;
}

bool CTestDriver::SendKey(UINT vk, int qtModifiers) {
    if (!d->Alive())
        return false;
    QWidget* target = KeyTarget(d->host, d->manager);
    int key = QtKeyOf(vk);
    if (!key || !target)
        return false;
    auto mods = Qt::KeyboardModifiers(qtModifiers);
    QString text;
    if (vk == VK_RETURN)
        text = "\r";
    else if (vk == VK_SPACE)
        text = " ";
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    if (d->Alive())
        QApplication::sendEvent(KeyTarget(d->host, d->manager), &release);
    return true;
}

std::string CTestDriver::GetText(const std::string& name) const {
    CControlUI* c = Find(name);
    return c ? c->GetText() : std::string();
}

bool CTestDriver::IsVisible(const std::string& name) const {
    CControlUI* c = Find(name);
    return c && c->IsVisible();
}

bool CTestDriver::IsEnabled(const std::string& name) const {
    CControlUI* c = Find(name);
    return c && c->IsEnabled();
}

bool CTestDriver::IsSelected(const std::string& name) const {
    CControlUI* c = Find(name);
    auto* o = c ? static_cast<COptionUI*>(c->GetInterface("Option")) : nullptr;
    return o && o->IsSelected();
}

int CTestDriver::GetValue(const std::string& name) const {
    CControlUI* c = Find(name);
    auto* p = c ? static_cast<CProgressUI*>(c->GetInterface("Progress")) : nullptr;
    return p ? p->GetValue() : 0;
}

RECT CTestDriver::GetPos(const std::string& name) const {
    CControlUI* c = Find(name);
    return c ? c->GetPos() : RECT{};
}

const std::vector<CTestDriver::Notice>& CTestDriver::Notices() const { return d->notices; }
const std::vector<CTestDriver::Message>& CTestDriver::Messages() const { return d->messages; }

void CTestDriver::Clear() {
    d->notices.clear();
    d->messages.clear();
}

bool CTestDriver::WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end)
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents();
        QThread::usleep(200);
    }
    return true;
}

void CTestDriver::Pump(std::chrono::milliseconds duration) {
    auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
}

bool CTestDriver::WaitForNotify(const std::string& type, const std::string& sender,
                                std::chrono::milliseconds timeout) {
    return WaitFor(
        [&] {
            for (const auto& n : d->notices)
                if (n.type == type && (sender.empty() || n.sender == sender))
                    return true;
            return false;
        },
        timeout);
}

bool CTestDriver::WaitForMessage(UINT msg, std::chrono::milliseconds timeout) {
    return WaitFor(
        [&] {
            for (const auto& m : d->messages)
                if (m.msg == msg)
                    return true;
            return false;
        },
        timeout);
}

QImage CTestDriver::Grab() const {
    if (!d->Alive())
        return {};
    if (d->manager)
        d->manager->UpdateLayout();
    return d->host->grab().toImage();
}

QImage CTestDriver::GrabControl(const std::string& name) const {
    CControlUI* c = Find(name);
    if (!c)
        return {};
    QImage all = Grab();
    double s = d->manager->GetScale() * all.devicePixelRatio();
    QRect r = ToQRect(c->GetPos());
    return all.copy(QRect(int(r.left() * s), int(r.top() * s), int(r.width() * s), int(r.height() * s)));
}

bool CTestDriver::SaveGrab(const std::string& path) const {
    QImage image = Grab();
    return !image.isNull() && image.save(ToQ(path), "PNG");
}

bool CTestDriver::SaveDocGrab(const std::string& name) const {
    const char* dir = std::getenv("VT_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return true;
    Pump(std::chrono::milliseconds(50));
    return SaveGrab(std::string(dir) + "/" + name + ".png");
}

bool CTestDriver::SaveControlGrab(const std::string& name, const std::string& path) const {
    QImage image = GrabControl(name);
    return !image.isNull() && image.save(ToQ(path), "PNG");
}

}  // namespace DuiLib
