// Binding a mobile number to the signed-in account over the client's HTTP/JSON web service: ask
// for an SMS code, confirm it, bind the number. Each request posts a JSON body from a thread of its
// own and reports to a one-shot result object, which it owns: exactly one of the object's
// operations is called once, on the request's thread, and the object is then destroyed.
//
// The requests of one object run one at a time: a request waits about 100 ms for the one before it
// and is refused (false; its work and result object freed, nothing reported) when that one still
// runs. The destructor waits for a request still running (at most its 3 s time-out). A request owns
// copies of everything it uses. Used from one thread.
#pragma once

#include <memory>
#include <string>

#include "Common/Runnable.h"
#include "Common/Thread.h"

class CAccountBindTelephone {
public:
    class OnGetCodeResult {
    public:
        virtual ~OnGetCodeResult() = default;
        virtual void OnError(int curlCode) = 0;
        virtual void OnSuccess(const std::string& mobile) = 0;
        virtual void OnFailed(const std::string& status, const std::string& info) = 0;
    };
    class OnConfirmtCodeResult {
    public:
        virtual ~OnConfirmtCodeResult() = default;
        virtual void OnError(int curlCode) = 0;
        virtual void OnSuccess(bool codeCorrect) = 0;
        virtual void OnFailed(const std::string& status, const std::string& info) = 0;
    };
    class OnBindResult {
    public:
        virtual ~OnBindResult() = default;
        virtual void OnError(int curlCode) = 0;
        // loginCode is a credential: it goes to the next sign-in only, never to a log line.
        virtual void OnSuccess(const std::string& profileId, const std::string& openId,
                               const std::string& mobile, const std::string& loginCode) = 0;
        virtual void OnFailed(const std::string& status, const std::string& info) = 0;
    };

    // The reply status of success.
    static constexpr char kSuccessStatus[] = "10000200";

    // webBase: the service's base address, ending with "/".
    explicit CAccountBindTelephone(std::string webBase);
    ~CAccountBindTelephone();
    CAccountBindTelephone(const CAccountBindTelephone&) = delete;
    CAccountBindTelephone& operator=(const CAccountBindTelephone&) = delete;

    bool GetCode(const std::string& mobile, std::unique_ptr<OnGetCodeResult> result);
    bool ConfirmCode(const std::string& mobile, const std::string& code,
                     std::unique_ptr<OnConfirmtCodeResult> result);
    bool Bind(const std::string& profileId, const std::string& mobile, std::unique_ptr<OnBindResult> result);

private:
    bool Start(std::unique_ptr<Runnable> work);

    std::string m_webBase;
    std::unique_ptr<Runnable> m_work;  // the request running or the last one run; outlives its Run
    Thread m_thread;                   // declared last: ends before the work it runs is freed
};
