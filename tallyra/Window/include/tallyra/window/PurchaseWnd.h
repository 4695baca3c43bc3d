// The purchase window ("购买详情"): sells one product, or pays an existing unpaid order for it. It
// shows the goods with a running promotion and the per-user limit, takes a count and a payment
// method, has the service create the order and pay it (a QR image in the payment hint, or the
// payment page in the browser), and shows the order on its result page once it is paid or the user
// says so. Kept in the module's registries by product (no order yet) and by order id.
#pragma once

#include <memory>
#include <string>

#include "dui/WindowImplBase.h"
#include "tallyra/GoodsRecords.h"
#include "tallyra/window/AccountWindows.h"

namespace Tallyra {

class CPurchaseDetailsWnd : public DuiLib::WindowImplBase {
public:
    // An existing order: its id, count, fee text and payment method (0 none, 1-3); a new purchase
    // has none of them.
    struct Order {
        std::string id;
        int amount = 0;
        std::string fee;
        int method = 0;
    };
    CPurchaseDetailsWnd(std::string productId, Order order, AccountServicePtr service,
                        AccountWindowsPtr windows);

    static constexpr const char* kCaption = "购买详情";
    enum : UINT_PTR { kPromotionTimer = 0 };

    const std::string& OrderId() const { return m_orderId; }
    HWND Hint() const { return m_hint; }

protected:
    void OnFinalMessage(HWND hwnd) override;
    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    DuiLib::CControlUI* CreateControl(const std::string&) override { return nullptr; }
    std::string GetSkinFolder() override { return "skin"; }  // where its state pictures are

private:
    void FixCount();
    void ShowGoods(std::unique_ptr<stGoodsDetail> goods);
    void EndPromotion();
    void UpdateTotal(int count);
    int Count();
    void SetCount(int count);
    int ChosenMethod();
    void Pay();
    void TakeOrder(const std::string& orderId);
    void ShowResult(const stOrderDetail& order);

    std::string m_productId;
    std::string m_orderId;
    int m_amount;
    std::u16string m_fee;
    int m_method;
    AccountServicePtr m_service;
    AccountWindowsPtr m_windows;
    std::unique_ptr<stGoodsDetail> m_goods;
    bool m_promotionRuns = false;
    bool m_settingCount = false;
    HWND m_hint = nullptr;     // the last payment hint
    HWND m_refusal = nullptr;  // the hint of goods that cannot be bought
};

// Creates, shows, raises and centres a purchase window; its handle, or null.
HWND OpenPurchaseWindow(CPurchaseDetailsWnd* wnd);

}  // namespace Tallyra
