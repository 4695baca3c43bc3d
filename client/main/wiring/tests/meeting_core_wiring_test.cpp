// The program's wiring loads and starts the meeting core Kernova at the account's sign-in to it,
// over the signed-in connection, and stops it once; that sign-in makes the listener set once; a
// meeting notice of the service travels the connection, the core and the listeners to the windows;
// the logout reaches the core. Against the scripted service, the real Kernova and its engine
// stand-in.
#include <gtest/gtest.h>

#include <QtGlobal>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "Common/ConfigMgr.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "LogFile/LogFile.h"
#include "Logic/CoreMeetingService.h"
#include "Logic/NimbrelPCClient.h"
#include "Records/MeetingEvents.h"
#include "Services/AccountService.h"
#include "Wiring/KernovaMeetingCore.h"
#include "Wiring/StartupParts.h"
#include "service/ScriptedService.h"
#include "testing/EventLoop.h"
#include "testing/ScriptedMeetingService.h"
#include "testing/TempEnv.h"
#include "win/MessagePayload.h"

namespace {

using namespace std::chrono_literals;

std::mutex g_warningsMutex;
std::vector<std::string> g_warnings;

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    std::lock_guard lock(g_warningsMutex);
    g_warnings.push_back(text.toStdString());
}

// Runs the tasks it gets; keeps the meeting events' codes and meeting ids.
class EventWnd : public IWindowProc {
public:
    EventWnd() { hwnd = RegisterWindowHandle(&context, this); }
    ~EventWnd() override { DestroyWindowHandle(hwnd); }
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        if (msg == MSG_TASK) {
            ++tasks;
            CNotifyUI::RunTaskMessage(w);
        } else if (msg == MSG_MEETING_EVENT) {
            auto event = TakeMessagePayload<MSG_MEETING_EVENT>(w);
            std::string seen = std::to_string(l) + ":" + (event ? event->meetingId : std::string("-"));
            if (event && event->records)
                for (const CVT::MeetingRecord& record : *event->records)
                    seen += " " + record.idMeeting;
            events.push_back(seen);
        }
        return 0;
    }
    QObject context;
    HWND hwnd = nullptr;
    int tasks = 0;
    std::vector<std::string> events;
};

}  // namespace

TEST(MeetingCoreWiring, KernovaStartsAndStopsOnceAndGetsTheMeetingStanzasAndTheLogout) {
    QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    vt::test::TempEnv env;
    vt::svc::ScriptedService svc;
    ASSERT_TRUE(svc.Start());
    svc.AddAccount({"13800000001", "secret", "u1001"});
    // the meeting service behind the messaging service: the record list of the account
    vt::test::ScriptedMeetingService meetingService;
    meetingService.On(
        vt::test::ScriptedMeetingService::Match("meeting", "syn"), [](const vt::test::MeetingRequest& r) {
            return std::vector<std::string>{vt::test::ScriptedMeetingService::Result(
                r,
                "<meeting xmlns='meeting.solvar' action='syn' "
                "data-id='001'><lastAnchor>A1</lastAnchor><meet-list>"
                "<meet-info><meet-id>m1</meet-id><start-time>2026-01-01 10:00:00</start-time></meet-info>"
                "<meet-info><meet-id>m2</meet-id><start-time>2026-01-02 10:00:00</start-time></meet-info>"
                "</meet-list></meeting>")};
        });
    svc.SetMeetingService(&meetingService);
    stStartupState state = DefaultStartupState();
    state.loadServers = {{"127.0.0.1", svc.lookupPort()}};
    stMeetingSettings settings;
    settings.configFolder = env.path("appdata/Veltis").string();
    {
        CStartupParts parts(state);
        parts.CreateNotifier();
        parts.CreateConfigMgr();
        ASSERT_TRUE(parts.CreateDataMgr());
        ASSERT_TRUE(parts.CreateClient());
        parts.InitClient(state);
        // the client core holds the meeting core from its start
        ASSERT_NE(parts.MeetingCore(), nullptr);
        EXPECT_EQ(parts.Core()->MeetingCore(), parts.MeetingCore());
        EXPECT_FALSE(parts.MeetingCore()->Started());
        parts.InitMeetingCore(settings);
        EXPECT_TRUE(parts.MeetingCore()->Started());

        std::string host;
        uint16_t port = 0;
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return parts.Core()->GetLoadServer()->GetLoginServer(host, port); }));
        IAccountService& account = *parts.Services()->account;
        account.LoginWithAccount("13800000001", "secret", 1);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return account.IsOnline(); }, 30s));
        const std::string jid = account.OwnJid();

        EventWnd mainWnd;
        EventWnd meetingWnd;
        parts.Services()->notify->SetMainWnd(mainWnd.hwnd);
        parts.Services()->notify->SetMeetingWnd(meetingWnd.hwnd);

        // the connection's sign-in loads nothing; the account's sign-in to the core loads it
        EXPECT_FALSE(parts.MeetingCore()->Loaded());
        auto* meetings = dynamic_cast<CCoreMeetingService*>(parts.Services()->meetings);
        ASSERT_NE(meetings, nullptr);
        // the sign-in reaches the core with the JID, the name and the connection's token
        account.LoginMeetingCore("张三");
        EXPECT_TRUE(parts.MeetingCore()->Loaded());
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(settings.configFolder) / "u1001"));
        const std::string log = vt::test::ReadFile(CLogFile::GetInstance()->GetPath());
        EXPECT_NE(log.find(jid + " --- 张三 --- ******"), std::string::npos);
        CMeetingListeners* listeners = meetings->GetInstance();
        ASSERT_NE(listeners, nullptr);
        account.LoginMeetingCore("张三");
        EXPECT_EQ(meetings->GetInstance(), listeners);
        EXPECT_NE(meetings->MeetingManager(), nullptr);

        // the service closes a meeting: the core hears it from the connection, the close reaches
        // the main window as a task and the meeting window as one close record
        ASSERT_TRUE(
            svc.Push(jid, "<iq type='set' from='meeting.z' to='" + jid +
                              "' id='close1'><meeting xmlns='meeting.solvar' action='close'><meet-id>m9"
                              "</meet-id><operator>u2@z</operator></meeting></iq>"));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !meetingWnd.events.empty(); }, 10s));
        vt::test::PumpFor(0ms);
        EXPECT_EQ(meetingWnd.events, std::vector<std::string>{"1:m9"});
        EXPECT_EQ(mainWnd.tasks, 1);

        // the service tells of a changed record list: the core asks the meeting service for it, and
        // the list reaches the main window
        ASSERT_TRUE(
            svc.Push(jid, "<iq type='set' from='meeting.z' to='" + jid +
                              "' id='list1'><meeting xmlns='meeting.solvar' action='meetlistupdate'/></iq>"));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !mainWnd.events.empty(); }, 10s));
        EXPECT_EQ(mainWnd.events, std::vector<std::string>{"5: m1 m2"});
        bool asked = false;
        for (const vt::test::MeetingRequest& request : meetingService.Requests())
            asked = asked || (request.action == "syn" && request.from == jid && request.to == "meeting.z");
        EXPECT_TRUE(asked);

        // the account's logout reaches the core
        account.Logout();
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !account.IsOnline(); }));
        EXPECT_NE(vt::test::ReadFile(CLogFile::GetInstance()->GetPath()).find("logout completely"),
                  std::string::npos);

        parts.Services()->notify->SetMainWnd(nullptr);
        parts.Services()->notify->SetMeetingWnd(nullptr);
        parts.UninitMeetingCore();
        EXPECT_FALSE(parts.MeetingCore()->Started());
        parts.UninitMeetingCore();  // once only
        parts.DeleteClient();
        EXPECT_EQ(parts.MeetingCore(), nullptr);
        parts.DeleteDataMgr();
    }
    svc.SetMeetingService(nullptr);
    SetConfigMgr(nullptr);
    qInstallMessageHandler(previous);
    std::lock_guard lock(g_warningsMutex);
    for (const std::string& warning : g_warnings)
        EXPECT_EQ(warning.find("Timers cannot be stopped"), std::string::npos) << warning;
}
