// The order detail window ("订单详情"): one order with its state. An unpaid order counts down the
// time left to pay and offers to cancel and to pay; a paid one shows when and how it was paid;
// any other offers to buy the goods again. Kept in the module's registry by order id.
#pragma once

#include <string>

#include "dui/WindowImplBase.h"
#include "tallyra/window/AccountWindows.h"

namespace Tallyra {

class COrderDetailWnd : public DuiLib::WindowImplBase {
public:
    COrderDetailWnd(std::string orderId, AccountServicePtr service, AccountWindowsPtr windows);

    static constexpr const char* kCaption = "订单详情";
    enum : UINT_PTR { kCountDownTimer = 8213 };
    bool CountingDown() const { return m_countingDown; }

protected:
    void OnFinalMessage(HWND hwnd) override;
    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    DuiLib::CControlUI* CreateControl(const std::string&) override { return nullptr; }
    std::string GetSkinFolder() override { return "skin"; }  // where its state pictures are

private:
    void Show(const stOrderDetail& order);
    void ShowState(int payStatus);
    void StopCountDown();
    void Tick();

    std::string m_orderId;
    AccountServicePtr m_service;
    AccountWindowsPtr m_windows;
    DuiLib::CControlUI* m_countDown = nullptr;
    std::string m_productId;
    int m_amount = 0;
    bool m_countingDown = false;
};

}  // namespace Tallyra
