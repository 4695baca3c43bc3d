// A client signed in to the scripted messaging service, started with the program's own start-up
// parts: the client core, the meeting core Kernova over its connection with the engine stand-in
// behind it, and the program's window factory. The meeting stanzas reach a scripted meeting service
// whose answers each case sets by action; a loopback web server hands out the engine's access
// token. Kernova is one a process: a suite makes one client for all its cases.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Common/ConfigMgr.h"
#include "Common/NotifyUI.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/xmpp/LoadServer.h"
#include "Services/AccountService.h"
#include "Services/ClientServices.h"
#include "Services/ClientWindows.h"
#include "Wiring/KernovaMeetingCore.h"
#include "Wiring/StartupParts.h"
#include "dui/UIlib.h"
#include "main/Startup.h"
#include "main/StartupState.h"
#include "service/ScriptedService.h"
#include "testing/EventLoop.h"
#include "testing/HttpServer.h"
#include "testing/ScriptedMeetingService.h"
#include "testing/TempEnv.h"

namespace meetingclient {

using vt::test::MeetingRequest;
using vt::test::ScriptedMeetingService;
using Responder = ScriptedMeetingService::Responder;

inline constexpr char kUser[] = "13800000001";
inline constexpr char kPassword[] = "secret";
inline constexpr char kProfileId[] = "1001";
inline constexpr char kName[] = "张三";

// A member of the service's member list (its role 0 names the host), with its presence status.
inline std::string MemberInfo(const std::string& jid, bool host, int status) {
    return "<member-info flag='1'><jid>" + jid + "</jid><resource>pc_win</resource><role>" +
           (host ? "0" : "1") + "</role><p-m-status>" + std::to_string(status) +
           "</p-m-status></member-info>";
}

class MeetingClient {
public:
    // script: the engine stand-in's meeting, played at each of its logins.
    explicit MeetingClient(const std::string& script) {
        const char* bin = std::getenv("VT_BIN_DIR");
        // the program folder holds every skin, the shared boxes' among them
        DuiLib::CPaintManagerUI::SetResourcePath(std::string(bin ? bin : ".") + "/");
        std::filesystem::create_directories(env.path("appdata/Veltis"));
        std::ofstream(env.path("meeting.txt")) << script;
        setenv("PLENOVA_SCRIPT", env.path("meeting.txt").string().c_str(), 1);
        web.server().Post("/servlet/joinconference", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            res.set_content(m_tokenReply, "application/json");
        });
        web.Start();
        setenv("VT_MEETING_SDK_WEB", ("127.0.0.1:" + std::to_string(web.port())).c_str(), 1);
        // every meeting stanza goes through the answers the case set
        meetings.On(
            [](const MeetingRequest& r) {
                return r.to.rfind("meeting.", 0) == 0 || r.element == "systemConfig";
            },
            [this](const MeetingRequest& r) { return Answer(r); });
        svc.SetMeetingService(&meetings);
        state.loadServers = {{"127.0.0.1", 0}};
    }
    ~MeetingClient() {
        if (parts) {
            if (const ClientServices* services = parts->Services())
                if (services->windows)
                    services->windows->CloseMeetingInvitations();
            vt::test::PumpFor(std::chrono::milliseconds(0));
            parts->UninitMeetingCore();
            parts->DeleteClient();
            parts->DeleteDataMgr();
            parts.reset();
        }
        svc.SetMeetingService(nullptr);
        SetConfigMgr(nullptr);
        CLoadServer::ClearLoadServers();
        unsetenv("PLENOVA_SCRIPT");
        unsetenv("VT_MEETING_SDK_WEB");
    }

    // Starts the service and the program's parts, signs the account in and the meeting core with it.
    void SignIn() {
        ASSERT_TRUE(svc.Start());
        svc.AddAccount({kUser, kPassword, kProfileId});
        state = DefaultStartupState();
        state.loadServers = {{"127.0.0.1", svc.lookupPort()}};
        parts = std::make_unique<CStartupParts>(state);
        parts->CreateNotifier();
        parts->CreateConfigMgr();
        ASSERT_TRUE(parts->CreateDataMgr());
        ASSERT_TRUE(parts->CreateClient());
        parts->InitClient(state);
        stMeetingSettings settings;
        settings.configFolder = env.path("appdata/Veltis").string();
        parts->InitMeetingCore(settings);
        ASSERT_TRUE(parts->MeetingCore()->Started());
        std::string host;
        uint16_t port = 0;
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return parts->Core()->GetLoadServer()->GetLoginServer(host, port); }));
        IAccountService& account = Account();
        account.LoginWithAccount(kUser, kPassword, 1);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return account.IsOnline(); }, std::chrono::seconds(30)));
        account.LoginMeetingCore(kName);
    }

    const ClientServices& Services() const { return *parts->Services(); }
    ClientWindows& Windows() const { return *Services().windows; }
    IAccountService& Account() const { return *Services().account; }
    // The account's full and bare JID.
    std::string OwnJid() const { return Account().OwnJid(); }
    std::string OwnBareJid() const {
        const std::string jid = OwnJid();
        return jid.substr(0, jid.find('/'));
    }

    // The answer of an action (or of a payload element without one: "systemConfig"); an answer
    // of no stanzas leaves the request unanswered.
    void SetAnswer(const std::string& action, Responder respond) {
        std::lock_guard lock(m_mutex);
        m_answers[action] = std::move(respond);
    }
    // The answers every case starts with: the meeting meetingId created with the subject, the members
    // listed, "$time", and an empty result to every other meeting request.
    void ResetAnswers(const std::string& meetingId, const std::string& members) {
        std::lock_guard lock(m_mutex);
        m_answers.clear();
        m_meetingId = meetingId;
        m_members = members;
        m_tokenReply = "{\"RspCode\":0,\"NBMTStr\":\"tok-1\"}";
    }
    void SetTokenReply(const std::string& reply) {
        std::lock_guard lock(m_mutex);
        m_tokenReply = reply;
    }
    // The requests of an action since the suite started.
    std::vector<MeetingRequest> RequestsOf(const std::string& action) const {
        std::vector<MeetingRequest> out;
        for (const MeetingRequest& r : meetings.Requests())
            if (r.action == action || (r.action.empty() && r.element == action))
                out.push_back(r);
        return out;
    }
    // A stanza of the meeting service to the account (a notice, a call).
    void Push(const std::string& xml) { svc.Push(OwnJid(), xml); }

    vt::test::TempEnv env;
    vt::svc::ScriptedService svc;
    ScriptedMeetingService meetings;
    vt::test::HttpServer web;
    stStartupState state;
    std::unique_ptr<CStartupParts> parts;

private:
    static std::string AskedId(const MeetingRequest& r) {
        const gloox::Tag* item = r.payload ? r.payload->findChild("item") : nullptr;
        const gloox::Tag* id = item ? item->findChild("meet-id") : nullptr;
        return id ? id->cdata() : std::string();
    }
    std::vector<std::string> Answer(const MeetingRequest& r) {
        Responder respond;
        std::string meetingId, members;
        {
            std::lock_guard lock(m_mutex);
            auto found = m_answers.find(r.action.empty() ? r.element : r.action);
            if (found != m_answers.end())
                respond = found->second;
            meetingId = m_meetingId;
            members = m_members;
        }
        if (respond)
            return respond(r);
        if (r.element == "systemConfig")
            return {ScriptedMeetingService::Result(r,
                                                   "<systemConfig xmlns='systemConfig.solvar'><item "
                                                   "name='$time' value='1797300000'/></systemConfig>")};
        if (r.action == "create")
            return {ScriptedMeetingService::Result(
                r, "<meeting xmlns='meeting.solvar' action='create'><meet-id>" + meetingId +
                       "</meet-id><meet-subject>Weekly</meet-subject><public-url>http://meet/" + meetingId +
                       "</public-url><meet-pswd>pw</meet-pswd><host-pswd>hpw</host-pswd></meeting>")};
        if (r.action == "query-meeting-info")
            return {ScriptedMeetingService::Result(
                r, "<meeting xmlns='meeting.solvar' action='query-meeting-info'><item><meet-id>" +
                       AskedId(r) +
                       "</meet-id><meet-subject>Weekly</meet-subject>"
                       "<public-url>http://meet/" +
                       meetingId +
                       "</public-url><meet-pswd>pw</meet-pswd>"
                       "<host-pswd>hpw</host-pswd></item></meeting>")};
        if (r.action == "syn")
            return {ScriptedMeetingService::Result(
                r, "<meeting xmlns='meeting.solvar' action='syn' data-id='002'><meet-id>" +
                       r.childText("meet-id") + "</meet-id><lastAnchor>M1</lastAnchor><member-list>" +
                       members + "</member-list></meeting>")};
        if (r.element == "meeting")
            return {ScriptedMeetingService::Result(r, "")};
        return {};
    }

    std::mutex m_mutex;
    std::map<std::string, Responder> m_answers;
    std::string m_meetingId = "m42";
    std::string m_members;
    std::string m_tokenReply = "{\"RspCode\":0,\"NBMTStr\":\"tok-1\"}";
};

}  // namespace meetingclient
