// The core's side of the phone binding: the request's result objects turn each outcome into a task
// for the window that asked.
#include <utility>

#include "Common/NotifyUI.h"
#include "Logic/AccountBindTelephone.h"
#include "Logic/CoreServices.h"

namespace {

// What every result object holds: where the outcome goes. Runs on the request's thread.
class CPostedOutcome {
public:
    // notify may be null: Post then drops the outcome and done never runs.
    CPostedOutcome(std::shared_ptr<CNotifyUI> notify, HWND wnd, PhoneBindDone done)
        : m_notify(std::move(notify)), m_wnd(wnd), m_done(std::move(done)) {}

    // The task carries its own copies of done and reply, because this object may be gone by the
    // time the window runs it.
    void Post(const stPhoneBindReply& reply) {
        // a window gone by now never runs it: the refused post frees the task
        if (m_notify)
            m_notify->PostTask([done = m_done, reply] { done(reply); }, m_wnd);
    }
    // A failed transfer brings only the curl code, and status and info keep their defaults. Failed
    // is the reverse: the service answered, but with a refusal.
    void Error(int curlCode) {
        stPhoneBindReply reply;
        reply.outcome = PhoneBindOutcome::NetworkError;
        reply.curlCode = curlCode;
        Post(reply);
    }
    void Failed(const std::string& status, const std::string& info) {
        stPhoneBindReply reply;
        reply.outcome = PhoneBindOutcome::Failed;
        reply.status = status;
        reply.info = info;
        Post(reply);
    }

private:
    std::shared_ptr<CNotifyUI> m_notify;
    HWND m_wnd;
    PhoneBindDone m_done;
};

class CGetCodeResult : public CAccountBindTelephone::OnGetCodeResult, CPostedOutcome {
public:
    using CPostedOutcome::CPostedOutcome;
    void OnError(int curlCode) override { Error(curlCode); }
    void OnFailed(const std::string& status, const std::string& info) override { Failed(status, info); }
    // Success sets no outcome: the reply keeps the default of stPhoneBindReply, so that default
    // has to mean success.
    void OnSuccess(const std::string& mobile) override {
        stPhoneBindReply reply;
        reply.mobile = mobile;
        Post(reply);
    }
};

class CConfirmCodeResult : public CAccountBindTelephone::OnConfirmtCodeResult, CPostedOutcome {
public:
    using CPostedOutcome::CPostedOutcome;
    void OnError(int curlCode) override { Error(curlCode); }
    void OnFailed(const std::string& status, const std::string& info) override { Failed(status, info); }
    // A wrong code arrives here too, with codeCorrect false: the request itself worked, so the
    // window has to test this flag as well as the outcome.
    void OnSuccess(bool codeCorrect) override {
        stPhoneBindReply reply;
        reply.codeCorrect = codeCorrect;
        Post(reply);
    }
};

class CBindResult : public CAccountBindTelephone::OnBindResult, CPostedOutcome {
public:
    using CPostedOutcome::CPostedOutcome;
    void OnError(int curlCode) override { Error(curlCode); }
    void OnFailed(const std::string& status, const std::string& info) override { Failed(status, info); }
    // The only one of the three results that fills profileId, openId and loginCode.
    void OnSuccess(const std::string& profileId, const std::string& openId, const std::string& mobile,
                   const std::string& loginCode) override {
        stPhoneBindReply reply;
        reply.profileId = profileId;
        reply.openId = openId;
        reply.mobile = mobile;
        reply.loginCode = loginCode;
        Post(reply);
    }
};

}  // namespace

// notify is kept as a function and called at each request, so a CNotifyUI that appears after this
// constructor is still found.
CCorePhoneBindingService::CCorePhoneBindingService(const std::string& webBase,
                                                   std::function<std::shared_ptr<CNotifyUI>()> notify)
    : m_notify(std::move(notify)), m_requests(std::make_unique<CAccountBindTelephone>(webBase)) {}

// Defined here, where CAccountBindTelephone is a complete type: the compiler needs that to delete
// the object behind m_requests.
CCorePhoneBindingService::~CCorePhoneBindingService() = default;

bool CCorePhoneBindingService::GetCode(HWND wnd, const std::string& mobile, PhoneBindDone done) {
    // The result object takes over done and holds the CNotifyUI by shared_ptr, so both last as
    // long as the request keeps the result.
    return m_requests->GetCode(mobile, std::make_unique<CGetCodeResult>(m_notify(), wnd, std::move(done)));
}

bool CCorePhoneBindingService::ConfirmCode(HWND wnd, const std::string& mobile, const std::string& code,
                                           PhoneBindDone done) {
    return m_requests->ConfirmCode(mobile, code,
                                   std::make_unique<CConfirmCodeResult>(m_notify(), wnd, std::move(done)));
}

bool CCorePhoneBindingService::Bind(HWND wnd, const std::string& profileId, const std::string& mobile,
                                    PhoneBindDone done) {
    return m_requests->Bind(profileId, mobile,
                            std::make_unique<CBindResult>(m_notify(), wnd, std::move(done)));
}
