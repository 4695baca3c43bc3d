/*
 * Drives the user interface of another program through a local socket. Each command becomes a list
 * of strings that Request encodes, Exchange sends and answers with one frame, and the wait methods
 * repeat such queries until a condition holds. Connect has to succeed first; m_fd is -1 without a
 * connection, and m_error keeps the reason of a failure. A broken exchange closes the connection,
 * while a refused command leaves it open.
 */
#include "testing/RemoteDriver.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "dui/DriverWire.h"
#include "testing/Wait.h"

namespace vt::test {

namespace {

// Limits each wait for more bytes, not the answer as a whole.
constexpr int kRemoteAnswerTimeoutMs = 15000;

// Reads four numbers parted by blanks: "10 20 110 50" is 100 wide and 30 high.
DriverRect ParseRemoteRect(const std::string& text) {
    DriverRect r;
    std::istringstream in(text);
    in >> r.left >> r.top >> r.right >> r.bottom;
    return r;
}

// Waits for the socket to be ready; false after the time-out.
bool AwaitRemoteSocket(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    int n;
    do
        n = poll(&p, 1, timeoutMs);
    while (n < 0 && errno == EINTR);
    // A hang-up counts as ready too; the recv that follows then reports it.
    return n > 0;
}

}  // namespace

RemoteDriver::RemoteDriver(std::string name) : m_name(std::move(name)) {}

RemoteDriver::~RemoteDriver() { Disconnect(); }

std::string RemoteDriver::EnvironmentEntry() const {
    return std::string(vtdriver::kDriverSocketVariable) + "=" + m_name;
}

void RemoteDriver::Disconnect() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// Tries until the program listens, so it can be called right after the program was started. An
// earlier connection is closed first.
bool RemoteDriver::Connect(std::chrono::milliseconds timeout) {
    Disconnect();
    if (!vtdriver::IsDriverName(m_name)) {
        m_error = "bad driver name";
        return false;
    }
    const std::string address = vtdriver::DriverAddress(unsigned(geteuid()), m_name);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The zero byte left in front puts the name in Linux's abstract namespace, where no file is
    // created. The address must fit in the rest of sun_path.
    std::memcpy(addr.sun_path + 1, address.data(), address.size());
    // Abstract names have no end mark, so the length must be exact: an address of 20 bytes gives 2
    // + 1 + 20 = 23.
    const auto len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + address.size());
    const bool connected = WaitUntil(
        [&] {
            // Every try takes a new socket, as one whose connect failed is not dependable for
            // another try.
            int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return false;
            // Abstract names have no file permissions, so the peer's user id is compared with
            // ours. A listener of another user is treated as no listener.
            ucred cred{};
            socklen_t credLen = sizeof cred;
            if (connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
                getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &credLen) == 0 && cred.uid == geteuid()) {
                m_fd = fd;
                return true;
            }
            ::close(fd);
            return false;
        },
        timeout);
    if (!connected)
        m_error = "the program does not listen";
    return connected;
}

// Sends one frame and reads one: four bytes of length, then the body. False means the stream can
// no longer be relied on, and Request closes it.
bool RemoteDriver::Exchange(const std::string& frame, std::string* body) {
    size_t sent = 0;
    while (sent < frame.size()) {
        ssize_t n = send(m_fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    std::string in;
    // First the length alone is wanted, then the whole frame: a body of 10 bytes raises this to
    // 14. A length of 0 leaves it at 4 and ends the loop.
    size_t want = 4;
    while (in.size() < want) {
        if (!AwaitRemoteSocket(m_fd, POLLIN, kRemoteAnswerTimeoutMs))
            return false;
        char chunk[65536];
        ssize_t n = recv(m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        in.append(chunk, size_t(n));
        if (want == 4 && in.size() >= 4) {
            const uint32_t length = vtdriver::DriverFrameLength(in.data());
            // Refused before the body is collected, so a wrong length cannot make the buffer grow
            // without bound.
            if (length > vtdriver::kMaxDriverFrame)
                return false;
            want = 4 + size_t(length);
        }
    }
    *body = in.substr(4, want - 4);
    // Bytes beyond the frame are a failure, since nothing is kept for the next call and one
    // request has one answer.
    return in.size() == want;
}

// The first field of an answer is "ok" or something else; after "ok" the rest goes to the caller,
// otherwise the second field becomes the error text. The caller's answer is left untouched on
// failure.
bool RemoteDriver::Request(const std::vector<std::string>& request, std::vector<std::string>* answer) {
    std::string body;
    std::vector<std::string> fields;
    if (m_fd < 0 || !Exchange(vtdriver::EncodeDriverFrame(request), &body) ||
        !vtdriver::DecodeDriverBody(body, &fields) || fields.empty()) {
        m_error = "no answer to " + (request.empty() ? std::string() : request[0]);
        // Without this, an answer that comes late would be taken for the answer to the next
        // request.
        Disconnect();
        return false;
    }
    if (fields[0] != "ok") {
        m_error = fields.size() > 1 ? fields[1] : std::string("error");
        return false;
    }
    if (answer)
        answer->assign(fields.begin() + 1, fields.end());
    return true;
}

std::vector<DriverWindow> RemoteDriver::Windows() {
    std::vector<std::string> a;
    std::vector<DriverWindow> out;
    if (!Request({"windows"}, &a))
        return out;
    // Each window takes five fields, and an incomplete group at the end is ignored: 12 fields give
    // two windows. The "#" marks the first field as an id.
    for (size_t i = 0; i + 4 < a.size(); i += 5)
        out.push_back(
            DriverWindow{"#" + a[i], a[i + 1], a[i + 2], a[i + 3] == "1", ParseRemoteRect(a[i + 4])});
    return out;
}

std::optional<DriverWindow> RemoteDriver::WaitWindow(const std::string& spec,
                                                     std::chrono::milliseconds timeout) {
    std::optional<DriverWindow> found;
    WaitUntil(
        [&] {
            // The spec must equal the class name or the caption in full; the first visible match
            // wins.
            for (const DriverWindow& w : Windows())
                if (w.visible && (w.className == spec || w.caption == spec)) {
                    found = w;
                    return true;
                }
            // Ends the wait early once the connection is lost, as no window can be found any more.
            return m_fd < 0;
        },
        timeout);
    if (!found)
        m_error = "no window " + spec;
    return found;
}

bool RemoteDriver::WaitWindowGone(const std::string& spec, std::chrono::milliseconds timeout) {
    return WaitUntil(
        [&] {
            for (const DriverWindow& w : Windows())
                if (w.visible && (w.className == spec || w.caption == spec))
                    return false;
            // Windows also comes back empty when the connection is lost; that must not pass for a
            // closed window.
            return m_fd >= 0;
        },
        timeout);
}

std::optional<std::string> RemoteDriver::Text(const std::string& window, const std::string& control) {
    std::vector<std::string> a;
    // An empty text is a valid result; only a failed request or an answer without fields gives
    // nullopt.
    if (!Request({"text", window, control}, &a) || a.empty())
        return std::nullopt;
    return a[0];
}

std::vector<std::string> RemoteDriver::Names(const std::string& window, const std::string& container) {
    std::vector<std::string> a;
    // A failed request gives an empty list, with the reason in m_error.
    Request({"names", window, container}, &a);
    return a;
}

std::optional<DriverControlState> RemoteDriver::State(const std::string& window, const std::string& control) {
    std::vector<std::string> a;
    if (!Request({"state", window, control}, &a) || a.size() != 5)
        return std::nullopt;
    DriverControlState s;
    // Flags travel as "1" for true; any other text is false.
    s.visible = a[0] == "1";
    s.enabled = a[1] == "1";
    s.selected = a[2] == "1";
    s.value = std::atoi(a[3].c_str());
    s.rect = ParseRemoteRect(a[4]);
    return s;
}

bool RemoteDriver::WaitText(const std::string& window, const std::string& control,
                            const std::function<bool(const std::string&)>& pred,
                            std::chrono::milliseconds timeout) {
    // Kept for the error message, which shows the last text that could be read.
    std::string last;
    const bool ok = WaitUntil(
        [&] {
            std::optional<std::string> t = Text(window, control);
            if (t)
                last = *t;
            // A lost connection also ends the wait, so m_fd is looked at again below to turn that
            // into a failure.
            return (t && pred(*t)) || m_fd < 0;
        },
        timeout);
    if (!ok || m_fd < 0)
        m_error = "text of " + window + "/" + control + " stayed \"" + last + "\"";
    return ok && m_fd >= 0;
}

bool RemoteDriver::WaitControl(const std::string& window, const std::string& control,
                               std::chrono::milliseconds timeout) {
    const bool ok = WaitUntil(
        [&] {
            std::optional<DriverControlState> s = State(window, control);
            // Being visible is not enough: a control not laid out yet can have no area, such as
            // left and right both 10.
            return (s && s->visible && s->rect.right > s->rect.left && s->rect.bottom > s->rect.top) ||
                   m_fd < 0;
        },
        timeout);
    if (!ok || m_fd < 0)
        m_error = "control " + window + "/" + control + " not shown";
    return ok && m_fd >= 0;
}

// True means that the program answered "ok"; effects that show later need one of the wait methods.
bool RemoteDriver::Click(const std::string& window, const std::string& control) {
    return Request({"click", window, control});
}
bool RemoteDriver::RightClick(const std::string& window, const std::string& control) {
    return Request({"rclick", window, control});
}
bool RemoteDriver::DoubleClick(const std::string& window, const std::string& control) {
    return Request({"dblclick", window, control});
}
bool RemoteDriver::ClickAt(const std::string& window, int x, int y) {
    return Request({"clickat", window, std::to_string(x), std::to_string(y)});
}
bool RemoteDriver::Type(const std::string& window, const std::string& control, const std::string& text) {
    return Request({"type", window, control, text});
}
bool RemoteDriver::Key(const std::string& window, unsigned vk, int qtModifiers) {
    return Request({"key", window, std::to_string(vk), std::to_string(qtModifiers)});
}
bool RemoteDriver::Paste(const std::string& window, const std::string& control,
                         const std::vector<std::pair<std::string, std::string>>& formats) {
    // Formats and data follow in turn, so two formats make a request of 3 + 4 = 7 fields.
    std::vector<std::string> request{"paste", window, control};
    for (const auto& [format, data] : formats) {
        request.push_back(format);
        request.push_back(data);
    }
    return Request(request);
}
bool RemoteDriver::Post(const std::string& window, unsigned msg, long long wParam, long long lParam) {
    return Request({"post", window, std::to_string(msg), std::to_string(wParam), std::to_string(lParam)});
}
bool RemoteDriver::SetCursor(int x, int y) {
    return Request({"cursor", std::to_string(x), std::to_string(y)});
}

std::optional<std::pair<DriverRect, DriverRect>> RemoteDriver::Screen() {
    std::vector<std::string> a;
    if (!Request({"screen"}, &a) || a.size() != 2)
        return std::nullopt;
    return std::make_pair(ParseRemoteRect(a[0]), ParseRemoteRect(a[1]));
}

std::string RemoteDriver::Grab(const std::string& window) {
    std::vector<std::string> a;
    if (!Request({"grab", window}, &a) || a.empty())
        return {};
    return a[0];
}

bool RemoteDriver::SaveGrab(const std::string& window, const std::string& path) {
    const std::string png = Grab(window);
    // Leaves an existing file as it is when there is no picture.
    if (png.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png.data(), std::streamsize(png.size()));
    return bool(out);
}

}  // namespace vt::test
