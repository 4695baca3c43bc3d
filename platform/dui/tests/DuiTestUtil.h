// A skinned test window built from skin text, recording what reaches it, and the text drawn in a grab.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QImage>

#include "dui/UIlib.h"

namespace duitest {

// The pixels of a grab inside a control's rectangle darker than a grey of 100: text drawn there.
inline int DarkPixels(const QImage& grab, const RECT& rc) {
    const QImage rgb = grab.convertToFormat(QImage::Format_RGB32);
    int dark = 0;
    for (int y = std::max<LONG>(0, rc.top); y < std::min<LONG>(rgb.height(), rc.bottom); ++y)
        for (int x = std::max<LONG>(0, rc.left); x < std::min<LONG>(rgb.width(), rc.right); ++x)
            dark += qGray(rgb.pixel(x, y)) < 100;
    return dark;
}

class TestWnd : public DuiLib::WindowImplBase {
public:
    explicit TestWnd(std::string skin, std::string className = "DuiTestWnd")
        : WindowImplBase(className, std::move(skin), true) {}

    std::vector<std::string> clicks;
    std::vector<std::string> events;  // "create", "init", "close", "final"
    std::function<LRESULT(UINT, WPARAM, LPARAM, BOOL&)> custom;
    std::function<void(DuiLib::TNotifyUI&)> onNotify;
    bool vetoClose = false;
    bool deleteOnFinal = false;
    bool* finalFlag = nullptr;

    void InitWindow() override { events.push_back("init"); }
    void Notify(DuiLib::TNotifyUI& msg) override {
        if (onNotify)
            onNotify(msg);
        WindowImplBase::Notify(msg);
    }
    void OnClick(DuiLib::TNotifyUI& msg) override {
        clicks.push_back(msg.pSender->GetName());
        WindowImplBase::OnClick(msg);
    }
    LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL& handled) override {
        events.push_back("close");
        handled = vetoClose ? TRUE : FALSE;
        return 0;
    }
    LRESULT HandleCustomMessage(UINT m, WPARAM w, LPARAM l, BOOL& handled) override {
        if (custom)
            return custom(m, w, l, handled);
        handled = FALSE;
        return 0;
    }
    void OnFinalMessage(HWND h) override {
        WindowImplBase::OnFinalMessage(h);
        if (finalFlag)
            *finalFlag = true;
        if (deleteOnFinal)
            delete this;
        else
            events.push_back("final");
    }
};

}  // namespace duitest
