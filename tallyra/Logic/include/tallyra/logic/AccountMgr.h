// The account module's only XMPP party: builds every account, order, goods, bill, invoice and
// payment request, sends it through the host's XMPP client and handles the answers and the
// service's payment notices. Requests are sent on the caller's thread (UI, task queue, or the XMPP
// thread for follow-ups); answers arrive on the XMPP receiving thread; order and invoice lists and
// details are worked on the host's worker pool. A request that gets no answer within the answer
// time-out is reported like a failed one, so no window waits for ever.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gloox/iqhandler.h>

#include "tallyra/IAccountClient.h"
#include "tallyra/InvoiceRecords.h"
#include "tallyra/OrderRecords.h"

namespace gloox {
class IQ;
class StanzaExtension;
}  // namespace gloox

namespace Tallyra {

class CAccountOrder;
class CEPay;

// Request contexts: the number an answer comes back with.
enum AccountContext {
    kCtxGoods = 0,
    kCtxBills = 1,
    kCtxOrderList = 2,
    kCtxOrderDetail = 3,
    kCtxCreateOrder = 4,
    kCtxCancelOrder = 5,
    kCtxMyPhoneRecords = 6,
    kCtxPhoneRecordDetails = 7,
    kCtxCallPay = 8,
    kCtxVoiceBillCount = 9,
    kCtxSmsBillCount = 10,
    kCtxSetAccount = 11,
    kCtxAccountConfig = 12,
    kCtxOrderCount = 13,
    kCtxConsumeAccount = 14,
    kCtxInvoiceMap = 15,
    kCtxEditInvoiceMap = 16,
    kCtxCreateInvoice = 17,
    kCtxInvoiceList = 18,
    kCtxInvoiceDetail = 19,
    kCtxCancelInvoice = 20,
    kCtxInvoicableOrders = 21,
};

class CAccountMgr : public gloox::IqHandler {
public:
    static constexpr std::chrono::milliseconds kAnswerTimeout{30000};

    // Takes the facade (deleted with the manager). Registers the payload prototypes and the
    // module's IQ handler with the host's XMPP client.
    explicit CAccountMgr(IAccountClient* client, std::chrono::milliseconds answerTimeout = kAnswerTimeout);
    ~CAccountMgr() override;
    CAccountMgr(const CAccountMgr&) = delete;
    CAccountMgr& operator=(const CAccountMgr&) = delete;

    IAccountClient* GetClient() const { return m_client.get(); }

    // gloox::IqHandler, on the XMPP receiving thread.
    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

    // Requests. A window receives the answer of its request (registered with the host).
    void QueryOrderList(const std::string& anchor, bool refresh);
    void QueryInvoicableOrders(HWND window, int page);
    void QueryOrderDetail(const std::string& orderId);
    void CreateOrder(const stOrderDetail& order, HWND window);
    void CallPay(HWND window, const stPayInfo& payment);
    void CancelOrder(const std::string& orderId);
    void QueryOrderCount(int kind);  // 0 unpaid, 1 paid and not invoiced
    void QueryGoods(int startIndex);
    void QueryProduct(HWND window, const std::string& productId);
    void ViewProduct(const char* productId);
    void QueryBillCount(const std::string& kind, const std::string& accountType,
                        const std::string& accountId);
    void QueryVoiceBills(const std::string& accountType, const std::string& accountId,
                         const std::string& end);
    void QuerySmsBills(const std::string& accountType, const std::string& accountId, const std::string& end);
    void QueryAccounts(const IdNameList& organisations);
    void SetAccountConfig(const std::string& key, const std::string& value);
    void QueryAccountConfig();
    void QueryConsumeAccount();
    void QueryMyPhoneRecords(const std::string& ownPhone, const std::string& end);
    void QueryPhoneRecordDetails(const std::string& first, const std::string& second, const std::string& end);
    void QueryInvoiceMap(HWND window);
    void EditInvoiceMap(HWND window, const stInvoiceBasicInfo& info);
    void CreateInvoice(HWND window, const CreateInvoiceStruct& request);
    void QueryInvoiceList(const std::string& anchor, bool refresh);
    void QueryInvoiceDetail(const std::string& invoiceId);
    void CancelInvoice(const std::string& invoiceId);

    std::string GetUserName();

    // The worker jobs of the list and detail answers (the argument is the answer's payload clone).
    static int OnOrderList(CommonData* argument);
    static int OnOrderDetail(CommonData* argument);
    static int OnInvoiceList(CommonData* argument);
    static int OnInvoiceDetail(CommonData* argument);

private:
    struct Pending {
        int context;
        bool hasWindow;
        std::chrono::steady_clock::time_point deadline;
    };

    // Sends the IQ carrying ext (which it takes) with the context, for the window when not null.
    void Send(const std::string& to, bool set, gloox::StanzaExtension* ext, int context,
              HWND window = nullptr, int payType = 0);
    // Whether the answer was still awaited (it is no longer afterwards).
    bool TakePending(const std::string& id);
    void QueryBills(const std::string& type, const std::string& fields, const std::string& accountType,
                    const std::string& accountId, const std::string& end);
    void WatchAnswers();
    // Tells the window that waits for the request (or else the account window) that it failed.
    void Fail(const std::string& id, int context, bool hasWindow, const std::string& description);
    void HandleResult(const gloox::IQ& iq, int context);
    void OnCreateOrder(const gloox::IQ& iq, const CAccountOrder& order);
    void OnCallPay(const gloox::IQ& iq, const CEPay& pay);
    static bool HasWindow(int context);

    std::unique_ptr<IAccountClient> m_client;
    std::chrono::milliseconds m_answerTimeout;
    std::mutex m_lock;  // m_payTypes
    std::map<std::string, int> m_payTypes;
    std::mutex m_pendingLock;  // m_pending, m_stop
    std::condition_variable m_pendingChanged;
    std::map<std::string, Pending> m_pending;
    bool m_stop = false;
    std::thread m_watch;
};

}  // namespace Tallyra
