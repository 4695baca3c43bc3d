// The account requests of the registration, password and settings windows: SMS verification codes,
// their confirmation, registration, password reset and change (organisation payload, kinds 31-35),
// the service's request for a new password, and the cache of the default avatar pictures.
//
// Threads: each request runs on a short thread of its own. Without "keep connection" it opens the
// connection, sends and receives on that thread until the answer came (then it closes the
// connection there) or the wait ran out; such requests take the one connection in the order they
// were asked, each after the previous one (or the organisation's user-name lookup) closed it. With "keep
// connection", and for every request while the core is signed in on the manager's client, the
// request rides on the logged-in connection and its answer arrives on "Veltis_IM".
// ModifyPasswordRequest sends on the calling thread. The avatar refresh runs on "sendThread". The destructor
// joins every request thread.
//
// Passwords and codes live only in the request's own thread and its stanza; they never reach a
// log line.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gloox/loghandler.h>
#include <gloox/registration.h>
#include <gloox/registrationhandler.h>

#include "win/WinDef.h"

namespace gloox {
class Client;
}

class ICoreContext;

class CAccountMgr : public gloox::Registration, public gloox::RegistrationHandler, public gloox::LogHandler {
public:
    // client: the core's connection; null makes a connection of its own for the first request.
    CAccountMgr(std::shared_ptr<gloox::Client> client, ICoreContext* core);
    ~CAccountMgr() override;
    CAccountMgr(const CAccountMgr&) = delete;
    CAccountMgr& operator=(const CAccountMgr&) = delete;

    void GetVerifyCode(const std::string& mobile, bool keepConnection);
    void ConfirmVerifyCode(const std::string& mobile, const std::string& code, bool keepConnection);
    void AddProfile(const std::string& mobile, const std::string& code, const std::string& password);
    // Password reset after a confirmed code: on a connection of its own (before the sign-in).
    void ModifyPassword(const std::string& profileId, const std::string& newPassword);
    // On the connected client, on the calling thread; reset false sends the old password too.
    void ModifyPasswordRequest(const std::string& profileId, const std::string& oldPassword,
                               const std::string& newPassword, bool reset);

    // The cached default avatars of a keeper (0 users, 1 rooms) to hwnd, then their refresh.
    void QueryAsync(HWND hwnd, int keeper);
    void DefaultAvatorRequest(HWND hwnd, int keeper);

    // How long a request on a connection of its own waits for its answer (default 60 s).
    void SetAnswerWait(std::chrono::milliseconds wait) { m_answerWait = wait; }

    // gloox
    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;
    void handleRegistrationFields(const gloox::JID&, int, std::string) override {}
    void handleAlreadyRegistered(const gloox::JID&) override {}
    void handleRegistrationResult(const gloox::JID&, gloox::RegistrationResult) override {}
    void handleDataForm(const gloox::JID&, const gloox::DataForm&) override {}
    void handleOOB(const gloox::JID&, const gloox::OOB&) override {}
    void handleLog(gloox::LogLevel level, gloox::LogArea area, const std::string& message) override;

private:
    // Builds the request (which may hold a password) and sends it; returns its IQ id. keep: it
    // goes on a connection that stays open (the signed-in one).
    using Build = std::function<std::string(bool keep)>;
    // connect: on a connection of its own, unless the core is signed in on the manager's client.
    void Start(Build build, bool connect);
    bool RidesOnSignedIn() const;
    void ConnectAndSend(const std::function<std::string()>& build);
    void SendModifyProfile(const std::string& profileId, const std::string& oldPassword,
                           const std::string& newPassword, bool reset, bool keepConnection);
    // The requests on a connection of their own use it one at a time, in the order asked.
    void WaitForTurn(uint64_t ticket);
    void EndTurn();
    std::string SendRequest(const char* app, const char* oper, const std::string& user, int kind, int context,
                            bool set, const std::map<std::string, std::string>& cells, bool keepConnection);
    void CreateTempClient();
    void JoinFinished(bool all);

    std::shared_ptr<gloox::Client> m_client;
    ICoreContext* m_core;
    std::chrono::milliseconds m_answerWait{60000};
    std::atomic<bool> m_stop{false};

    std::mutex m_mutex;                            // the threads and the requests on the open connection
    std::map<std::string, bool> m_keepConnection;  // IQ id -> the connection stays open
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::list<Worker> m_workers;
    uint64_t m_nextTicket = 0;  // under m_mutex
    uint64_t m_serving = 0;     // under m_mutex
    std::condition_variable m_turn;
};
