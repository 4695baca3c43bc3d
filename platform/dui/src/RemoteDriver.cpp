#include "dui/RemoteDriver.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>

#include "UIUtil.h"
#include "WindowRegistry.h"
#include "dui/ContainerUI.h"
#include "dui/ControlUI.h"
#include "dui/DriverWire.h"
#include "dui/EditUI.h"
#include "dui/OptionUI.h"
#include "dui/PaintManagerUI.h"
#include "dui/ProgressUI.h"
#include "dui/TestDriver.h"
#include "dui/WindowApi.h"

namespace DuiLib {

namespace {

constexpr int kDriverWriteTimeoutMs = 5000;
constexpr int kDriverMaxConnections = 8;

using DriverFields = std::vector<std::string>;

std::string RectText(const RECT& rc) {
    return std::to_string(rc.left) + " " + std::to_string(rc.top) + " " + std::to_string(rc.right) + " " +
           std::to_string(rc.bottom);
}

std::string QRectText(const QRect& r) {
    return RectText(RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
}

bool DriverPeerIsOwnUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred &&
           cred.uid == geteuid();
}

// "#<handle>" or a window class name or caption; a visible match before a hidden one.
HWND FindDriverWindow(const std::string& spec) {
    HWND hidden = nullptr;
    for (CWindowWnd* w : AllWindows()) {
        HWND h = w->GetHWND();
        if (!h)
            continue;
        const bool match = spec.size() > 1 && spec[0] == '#'
                               ? std::to_string(reinterpret_cast<uintptr_t>(h)) == spec.substr(1)
                               : (w->GetWindowClassName() == spec || w->GetCaption() == spec);
        if (!match)
            continue;
        if (::IsWindowVisible(h))
            return h;
        if (!hidden)
            hidden = h;
    }
    return hidden;
}

bool IsSecretControl(CControlUI* c) {
    auto* edit = dynamic_cast<CEditUI*>(c);
    return edit && edit->IsPasswordMode();
}

bool ParseDriverInt(const std::string& text, long long* value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    *value = std::strtoll(text.c_str(), &end, 0);
    return errno == 0 && end && *end == '\0';
}

CContainerUI* AsDriverContainer(CControlUI* c) {
    return c ? static_cast<CContainerUI*>(c->GetInterface("Container")) : nullptr;
}

// "a/b/c": c inside b inside a (names repeat across list rows).
CControlUI* FindDriverControl(CTestDriver& driver, const std::string& path) {
    if (path.empty()) {
        CPaintManagerUI* manager = driver.GetManager();
        if (manager)
            manager->UpdateLayout();
        return manager ? manager->GetRoot() : nullptr;
    }
    size_t slash = path.find('/');
    CControlUI* c = driver.Find(path.substr(0, slash));
    while (c && slash != std::string::npos) {
        const size_t next = path.find('/', slash + 1);
        CContainerUI* box = AsDriverContainer(c);
        c = box ? box->FindSubControl(path.substr(slash + 1, next - slash - 1)) : nullptr;
        slash = next;
    }
    return c;
}

void CollectDriverNames(CControlUI* c, DriverFields* out) {
    CContainerUI* box = AsDriverContainer(c);
    for (int i = 0; box && i < box->GetCount(); ++i) {
        CControlUI* item = box->GetItemAt(i);
        if (!item->GetName().empty())
            out->push_back(item->GetName());
        CollectDriverNames(item, out);
    }
}

POINT DriverCenter(CControlUI* c) {
    const RECT& rc = c->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

DriverFields DriverError(const std::string& why) { return {"error", why}; }

// Input that may open a modal loop runs after the answer, in the order it was asked.
void RunAfterDriverAnswer(std::function<void()> action) {
    QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

DriverFields ListDriverWindows() {
    DriverFields out{"ok"};
    for (CWindowWnd* w : AllWindows()) {
        HWND h = w->GetHWND();
        if (!h)
            continue;
        RECT rc{};
        ::GetWindowRect(h, &rc);
        out.push_back(std::to_string(reinterpret_cast<uintptr_t>(h)));
        out.push_back(w->GetWindowClassName());
        out.push_back(w->GetCaption());
        out.push_back(::IsWindowVisible(h) ? "1" : "0");
        out.push_back(RectText(rc));
    }
    return out;
}

DriverFields AnswerDriverRequest(const DriverFields& req) {
    const std::string& op = req[0];
    if (op == "windows")
        return ListDriverWindows();
    if (op == "screen") {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return DriverError("no screen");
        return {"ok", QRectText(screen->geometry()), QRectText(screen->availableGeometry())};
    }
    if (op == "cursor" && req.size() == 3) {
        long long x = 0, y = 0;
        if (!ParseDriverInt(req[1], &x) || !ParseDriverInt(req[2], &y))
            return DriverError("bad point");
        QCursor::setPos(int(x), int(y));
        return {"ok"};
    }
    if (req.size() < 2)
        return DriverError("no window given");
    HWND hwnd = FindDriverWindow(req[1]);
    if (!hwnd)
        return DriverError("no window " + req[1]);
    if (op == "grab") {
        QImage image = CTestDriver(hwnd).Grab();
        QByteArray png;
        QBuffer buffer(&png);
        if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            return DriverError("no picture");
        return {"ok", png.toStdString()};
    }
    if (op == "post" && req.size() == 5) {
        long long msg = 0, wParam = 0, lParam = 0;
        if (!ParseDriverInt(req[2], &msg) || !ParseDriverInt(req[3], &wParam) ||
            !ParseDriverInt(req[4], &lParam))
            return DriverError("bad message");
        return ::PostMessage(hwnd, UINT(msg), WPARAM(wParam), LPARAM(lParam)) ? DriverFields{"ok"}
                                                                              : DriverError("not posted");
    }
    if (op == "key" && req.size() == 4) {
        long long vk = 0, modifiers = 0;
        if (!ParseDriverInt(req[2], &vk) || !ParseDriverInt(req[3], &modifiers))
            return DriverError("bad key");
        RunAfterDriverAnswer([hwnd, vk, modifiers] {
            if (::IsWindow(hwnd))
                CTestDriver(hwnd).SendKey(UINT(vk), int(modifiers));
        });
        return {"ok"};
    }
    if (op == "clickat" && req.size() == 4) {
        long long x = 0, y = 0;
        if (!ParseDriverInt(req[2], &x) || !ParseDriverInt(req[3], &y))
            return DriverError("bad point");
        RunAfterDriverAnswer([hwnd, x, y] {
            if (::IsWindow(hwnd))
                CTestDriver(hwnd).ClickAt(POINT{LONG(x), LONG(y)});
        });
        return {"ok"};
    }
    if (req.size() < 3)
        return DriverError("no control given");
    const std::string name = req[2];
    CTestDriver driver(hwnd);
    CControlUI* control = FindDriverControl(driver, name);
    if (!control)
        return DriverError("no control " + name);
    if (op == "text") {
        if (IsSecretControl(control))
            return DriverError("a password is not read");
        return {"ok", control->GetText()};
    }
    if (op == "names") {
        DriverFields out{"ok"};
        CollectDriverNames(control, &out);
        return out;
    }
    if (op == "state") {
        const bool shown = control->IsVisible() && !detail::IsRectEmpty(control->GetPos());
        auto* option = static_cast<COptionUI*>(control->GetInterface("Option"));
        auto* progress = static_cast<CProgressUI*>(control->GetInterface("Progress"));
        return {"ok",
                shown ? "1" : "0",
                control->IsEnabled() ? "1" : "0",
                option && option->IsSelected() ? "1" : "0",
                std::to_string(progress ? progress->GetValue() : 0),
                RectText(control->GetPos())};
    }
    const bool usable = control->IsVisible() && !detail::IsRectEmpty(control->GetPos());
    if (!usable)
        return DriverError("control " + name + " is not shown");
    if (op == "click" || op == "rclick" || op == "dblclick") {
        if (op == "dblclick" && name.find('/') != std::string::npos)
            return DriverError("a double click takes no path");
        RunAfterDriverAnswer([hwnd, name, op] {
            if (!::IsWindow(hwnd))
                return;
            CTestDriver later(hwnd);
            CControlUI* c = FindDriverControl(later, name);
            if (!c)
                return;
            if (name.find('/') != std::string::npos && op == "click")
                later.ClickAt(DriverCenter(c));
            else if (name.find('/') != std::string::npos)
                later.RightClickAt(DriverCenter(c));
            else if (op == "click")
                later.Click(name);
            else if (op == "rclick")
                later.RightClick(name);
            else
                later.DoubleClick(name);
        });
        return {"ok"};
    }
    if (op == "type" && req.size() == 4) {
        if (IsSecretControl(control))
            return DriverError("a password is not typed");
        const std::string text = req[3];
        RunAfterDriverAnswer([hwnd, name, text] {
            if (::IsWindow(hwnd))
                CTestDriver(hwnd).Type(name, text);
        });
        return {"ok"};
    }
    // paste window control (format data)...: the clipboard holds the data, then Ctrl+V in the control
    if (op == "paste" && req.size() >= 5 && req.size() % 2 == 1) {
        auto* mime = new QMimeData;
        for (size_t i = 3; i + 1 < req.size(); i += 2) {
            const QString format = QString::fromStdString(req[i]);
            const QByteArray data = QByteArray::fromStdString(req[i + 1]);
            QImage image;
            // a picture as a program that copies one offers it
            if (format.startsWith("image/") && image.loadFromData(data))
                mime->setImageData(image);
            else
                mime->setData(format, data);
        }
        QGuiApplication::clipboard()->setMimeData(mime);
        RunAfterDriverAnswer([hwnd, name] {
            if (!::IsWindow(hwnd))
                return;
            CTestDriver later(hwnd);
            if (CControlUI* c = later.Find(name))
                later.GetManager()->SetFocus(c);
            later.SendKey('V', Qt::ControlModifier);
        });
        return {"ok"};
    }
    return DriverError("unknown request " + op);
}

class DriverConnection : public QObject {
public:
    DriverConnection(QObject* owner, int fd, int* count)
        : QObject(owner), m_fd(fd), m_count(count), m_notifier(fd, QSocketNotifier::Read) {
        ++*m_count;
        QObject::connect(&m_notifier, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    }
    ~DriverConnection() override {
        ::close(m_fd);
        --*m_count;
    }

private:
    void OnReadable() {
        char chunk[65536];
        ssize_t n;
        do
            n = recv(m_fd, chunk, sizeof chunk, 0);
        while (n < 0 && errno == EINTR);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            return End();
        if (n > 0)
            m_in.append(chunk, size_t(n));
        while (m_in.size() >= 4) {
            const uint32_t length = vtdriver::DriverFrameLength(m_in.data());
            if (length > vtdriver::kMaxDriverFrame)
                return End();
            if (m_in.size() - 4 < length)
                return;
            DriverFields request;
            const bool decoded = vtdriver::DecodeDriverBody(m_in.substr(4, length), &request);
            m_in.erase(0, 4 + size_t(length));
            DriverFields reply =
                !decoded || request.empty() ? DriverError("bad request") : AnswerDriverRequest(request);
            if (!Send(vtdriver::EncodeDriverFrame(reply)))
                return End();
        }
    }
    bool Send(const std::string& frame) {
        size_t sent = 0;
        while (sent < frame.size()) {
            ssize_t n = send(m_fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += size_t(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            pollfd p{m_fd, POLLOUT, 0};
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && poll(&p, 1, kDriverWriteTimeoutMs) > 0)
                continue;
            return false;
        }
        return true;
    }
    void End() {
        m_notifier.setEnabled(false);
        deleteLater();
    }

    int m_fd;
    int* m_count;
    QSocketNotifier m_notifier;
    std::string m_in;
};

class DriverListener : public QObject {
public:
    DriverListener(int fd) : QObject(qApp), m_fd(fd), m_notifier(fd, QSocketNotifier::Read) {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, this, [this] { OnAcceptable(); });
    }
    ~DriverListener() override {
        qDeleteAll(findChildren<DriverConnection*>(QString(), Qt::FindDirectChildrenOnly));
        ::close(m_fd);
    }

private:
    void OnAcceptable() {
        for (;;) {
            int fd = accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0)
                return;
            if (m_connections >= kDriverMaxConnections || !DriverPeerIsOwnUser(fd)) {
                ::close(fd);
                continue;
            }
            new DriverConnection(this, fd, &m_connections);
        }
    }

    int m_fd;
    QSocketNotifier m_notifier;
    int m_connections = 0;
};

}  // namespace

bool StartRemoteDriverFromEnvironment() {
    const char* value = std::getenv(vtdriver::kDriverSocketVariable);
    if (!value || !qApp || !vtdriver::IsDriverName(value))
        return false;
    const std::string name = vtdriver::DriverAddress(unsigned(geteuid()), value);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (name.size() + 1 > sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path + 1, name.data(), name.size());
    const auto len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    new DriverListener(fd);
    return true;
}

}  // namespace DuiLib
