// Small windows other subsystems reuse: the self-closing question, the arrow tooltip, and the
// feedback window (the window with a separate drop shadow is WindowParts/WindowWithShadow.h). UI
// thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "WindowParts/VTGuiFrame.h"

// A modal question with a count-down that answers itself (result 1) when the count reaches zero;
// cancel gives 2, confirm 1. Its owner keeps the object and may show it again.
class CAutoEndDialog : public CVTGuiFrame {
public:
    CAutoEndDialog(std::string format, unsigned totalMs, unsigned stepMs, int showCancel,
                   std::string caption);
    void SetRemaining(unsigned ms);
    unsigned Count() const;

protected:
    void InitControls() override;
    void OnNotifyTimer(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;

private:
    void WriteContent();
    std::string m_caption;
    std::string m_format;
    int m_showCancel;
    unsigned m_remaining;
    unsigned m_step;
};

// A speech-bubble hint: the arrow in the top 7 pixels, the text window over the body; it closes
// when it loses the focus. (x, y) in the parent's client coordinates is where the arrow points.
HWND ShowArrowTooltip(HWND parent, int x, int y, const std::string& text);

// The feedback window: the user's opinion of the product goes to the organisation service.
class CFeedbackWnd : public DuiLib::WindowImplBase {
public:
    // send: where the typed text goes (the organisation manager's feedback request).
    using Sender = std::function<void(const std::string&)>;
    explicit CFeedbackWnd(Sender send);
    // Makes the window over parent (caption "意见反馈", 470 × 300); the object, made with new,
    // deletes itself when the window ends.
    HWND CreateOver(HWND parent);
    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;

protected:
    void OnFinalMessage(HWND hWnd) override;

private:
    void ShowPlaceholder();
    Sender m_send;
    DuiLib::CControlUI* m_content = nullptr;
};
