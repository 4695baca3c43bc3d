// The test's half of the cross-process test driver: talks to a program started with
// EnvironmentEntry() in its environment, which answers on its UI thread (windows by class name or
// caption, controls by name). Every call is bounded; a failed one leaves its reason in LastError().
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vt::test {

struct DriverRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(const DriverRect& r) const {
        return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
    }
};

struct DriverWindow {
    std::string handle;  // "#<number>" selects this very window
    std::string className;
    std::string caption;
    bool visible = false;
    DriverRect rect;  // screen coordinates
};

struct DriverControlState {
    bool visible = false, enabled = false, selected = false;
    int value = 0;
    DriverRect rect;  // in the window
};

class RemoteDriver {
public:
    // name: letters, digits, '-' and '_'; unique per program of the test.
    explicit RemoteDriver(std::string name);
    ~RemoteDriver();
    RemoteDriver(const RemoteDriver&) = delete;
    RemoteDriver& operator=(const RemoteDriver&) = delete;

    // "VARIABLE=name", for the program's environment.
    std::string EnvironmentEntry() const;
    // Waits until the program listens and connects.
    bool Connect(std::chrono::milliseconds timeout);
    void Disconnect();

    // One request and its answer (without the leading "ok"); false on an error answer.
    bool Request(const std::vector<std::string>& request, std::vector<std::string>* answer = nullptr);
    const std::string& LastError() const { return m_error; }

    std::vector<DriverWindow> Windows();
    // A shown window whose class name or caption is spec, once there is one.
    std::optional<DriverWindow> WaitWindow(const std::string& spec, std::chrono::milliseconds timeout);
    // True once no shown window has that class name or caption.
    bool WaitWindowGone(const std::string& spec, std::chrono::milliseconds timeout);

    // A control is named by its name, or by a path "row/child" (names repeat across list rows).
    std::optional<std::string> Text(const std::string& window, const std::string& control);
    std::optional<DriverControlState> State(const std::string& window, const std::string& control);
    // The names of the controls inside a container, depth first.
    std::vector<std::string> Names(const std::string& window, const std::string& container);
    bool WaitText(const std::string& window, const std::string& control,
                  const std::function<bool(const std::string&)>& pred, std::chrono::milliseconds timeout);
    bool WaitControl(const std::string& window, const std::string& control,
                     std::chrono::milliseconds timeout);

    // Input runs on the program's UI thread after the answer, in the order asked.
    bool Click(const std::string& window, const std::string& control);
    bool RightClick(const std::string& window, const std::string& control);
    bool DoubleClick(const std::string& window, const std::string& control);
    bool ClickAt(const std::string& window, int x, int y);
    bool Type(const std::string& window, const std::string& control, const std::string& text);
    // Windows virtual-key code and Qt modifiers.
    bool Key(const std::string& window, unsigned vk, int qtModifiers = 0);
    // Puts (format, data) pairs on the clipboard and pastes them into the control.
    bool Paste(const std::string& window, const std::string& control,
               const std::vector<std::pair<std::string, std::string>>& formats);
    bool Post(const std::string& window, unsigned msg, long long wParam, long long lParam);
    bool SetCursor(int x, int y);

    // The primary screen and its work area.
    std::optional<std::pair<DriverRect, DriverRect>> Screen();
    // The window as PNG bytes, or empty.
    std::string Grab(const std::string& window);
    bool SaveGrab(const std::string& window, const std::string& path);

private:
    bool Exchange(const std::string& frame, std::string* body);

    std::string m_name;
    int m_fd = -1;
    std::string m_error;
};

}  // namespace vt::test
