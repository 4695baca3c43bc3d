// The outgoing-call window ("拨打电话") of a call the call-back service took: the callee's avatar,
// name and number, the waiting page and the ringing page. It closes by itself when no ring came for
// the period (15 s), each ring (MSG_CALL_RINGING) giving the call another period; "EndCallBtn"
// asks the service to cancel and the answer (MSG_CALL_CANCEL_RESULT) closes it, after the service's
// error text when the cancel failed; "reDialBtn" calls the number again. The call id arrives as
// MSG_CALL_ID. A callee without a name (a dialled number) is looked up: when the number is a
// user's, the user's profile names the callee and gives the picture. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Records/CallRecords.h"
#include "dui/UIlib.h"

class CNotifyUI;
class ICallService;
class IOrgService;

class CCallingUpWnd : public DuiLib::WindowImplBase {
public:
    static constexpr UINT_PTR kTimer = 0x2015;
    static constexpr UINT kPeriodMs = 15000;
    static constexpr char kClassName[] = "VeltisCALLINGUPWND";
    // A box over the window: text and caption.
    using Box = std::function<void(HWND, const std::string&, const std::string&)>;

    // notify: where the window registers for the broadcast avatars (null: nowhere).
    CCallingUpWnd(std::shared_ptr<stCallingViewInfo> view, ICallService* calls, UINT periodMs = kPeriodMs,
                  IOrgService* org = nullptr, CNotifyUI* notify = nullptr);

    void SetBox(Box box) { m_box = std::move(box); }
    const std::string& CallId() const { return m_callId; }

protected:
    std::string GetSkinFile() override { return "skin\\callingUPWnd.xml"; }
    const char* GetWindowClassName() const override { return kClassName; }
    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    void SelectPage(int page);
    void ShowView();

    std::shared_ptr<stCallingViewInfo> m_view;
    ICallService* m_calls;
    IOrgService* m_org;
    CNotifyUI* m_notify;
    UINT m_periodMs;
    std::string m_calleeId;  // the callee's profile id once the profile came
    std::string m_callId;
    Box m_box;
};
