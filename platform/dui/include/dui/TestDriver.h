// Drives a toolkit window from a test: finds controls by name, clicks, types and scrolls with real
// Qt input events, reads control state, records notifications and the window's messages, waits
// for them and grabs images. UI thread only; the window must outlive the driver.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "dui/UIDefine.h"

namespace DuiLib {

class CControlUI;
class CPaintManagerUI;

class VTDUI_API CTestDriver {
public:
    struct Notice {
        std::string type;
        std::string sender;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    struct Message {
        UINT msg = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    // hwnd: a window made by CWindowWnd (with a paint manager for the control operations).
    explicit CTestDriver(HWND hwnd);
    ~CTestDriver();
    CTestDriver(const CTestDriver&) = delete;
    CTestDriver& operator=(const CTestDriver&) = delete;

    CPaintManagerUI* GetManager() const;
    // Lays the window out and returns the control, or null; of several of the name (pages kept
    // aside), the first one shown, else the first.
    CControlUI* Find(const std::string& name) const;
    POINT CenterOf(const std::string& name) const;

    // False when the control is missing or has no visible area.
    bool Click(const std::string& name);
    bool DoubleClick(const std::string& name);
    bool RightClick(const std::string& name);
    bool MoveTo(const std::string& name);
    bool ClickAt(POINT pt);
    bool RightClickAt(POINT pt);
    // Presses the left button at the first point, moves through the others with it held and
    // releases it at the last; false for no point.
    bool DragAlong(const std::vector<POINT>& path);
    // Wheel steps over the control: positive up, negative down (120 per step).
    bool Wheel(const std::string& name, int steps);
    // Focuses the control and types the text (into its hosted widget when it has one).
    bool Type(const std::string& name, const std::string& text);
    // A key to the window (or the focused hosted widget), with Qt modifiers.
    bool SendKey(UINT vk, int qtModifiers = 0);

    std::string GetText(const std::string& name) const;
    bool IsVisible(const std::string& name) const;
    bool IsEnabled(const std::string& name) const;
    bool IsSelected(const std::string& name) const;
    int GetValue(const std::string& name) const;
    RECT GetPos(const std::string& name) const;

    // Everything recorded since the driver was made (or Clear).
    const std::vector<Notice>& Notices() const;
    const std::vector<Message>& Messages() const;
    void Clear();
    // Processes events until a notice of the type (from the named sender, when given) was
    // recorded, or the time-out passes.
    bool WaitForNotify(const std::string& type, const std::string& sender = {},
                       std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool WaitForMessage(UINT msg, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    static bool WaitFor(const std::function<bool()>& pred,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5));
    static void Pump(std::chrono::milliseconds duration);

    QImage Grab() const;
    QImage GrabControl(const std::string& name) const;
    bool SaveGrab(const std::string& path) const;
    // The doc pictures: after the pending paints, a grab as <VT_SCREENSHOT_DIR>/<name>.png when that
    // variable is set; true when none was asked for or it was saved.
    bool SaveDocGrab(const std::string& name) const;
    bool SaveControlGrab(const std::string& name, const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace DuiLib
