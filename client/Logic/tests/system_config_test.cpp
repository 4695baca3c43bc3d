// The system configuration and the terminal report after a connect, the server time for a window,
// and the service's log command (level and upload).
#include <filesystem>
#include <fstream>

#include "Logic/AccountValues.h"
#include "testing/CoreFixture.h"
#include "Common/AppFolders.h"
#include "LogFile/LogLevel.h"
#include "Logic/HostFacades.h"
#include "Logic/SysConfigMgr.h"
#include "ManagerWnd.h"
#include "testing/HttpServer.h"

using namespace coretest;
using namespace vt::svc;

namespace {

class SystemConfigTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        CSysConfigMgr::ResetValues();
    }
    // Signs in with a core made (once the service is set up) to hand the test the web-authorised
    // hosts.
    void Online() {
        if (!core) {
            stClientDeps deps = Deps();
            deps.webAuthHosts = [this](const std::string& text) {
                std::lock_guard lock(hostsMutex);
                hosts = text;
            };
            ASSERT_NO_FATAL_FAILURE(MakeCoreWith(std::move(deps)));
        }
        CoreTest::Online();
    }
    std::string Hosts() {
        std::lock_guard lock(hostsMutex);
        return hosts;
    }
    // The IQ results the client sent for the service's request id.
    std::shared_ptr<const gloox::Tag> ResultFor(const std::string& id) {
        std::shared_ptr<const gloox::Tag> found;
        svc.WaitFor(
            [&] {
                for (const Received& r : svc.AllReceived())
                    if (r.tag && r.name == "iq" && r.tag->findAttribute("id") == id)
                        found = r.tag;
                return found != nullptr;
            },
            std::chrono::seconds(10));
        return found;
    }
    void PushLog(const std::string& id, const std::string& inner, const std::string& from = "log.z") {
        const std::string own = std::string(kOwn) + "/pc_win";
        svc.Push(own, "<iq type='set' id='" + id + "' from='" + from + "' to='" + own +
                          "'><log xmlns='log.solvar'>" + inner + "</log></iq>");
    }
    std::mutex hostsMutex;
    std::string hosts;
    ManagerWnd asker;
};

TEST_F(SystemConfigTest, AConnectSendsTheReportAndAppliesTheConfiguration) {
    svc.Locked([&] {
        svc.Directory().config = {{"$time", "20260102030405999"},
                                  {"atmax-count", "3"},
                                  {"conferenceMaxMember", "300"},
                                  {"webauthhosts", "a.example, b.example"},
                                  {"pctavlohome", "http://tavlo/home"}};
    });
    Online();
    // "webauthhosts" is the last value applied
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Hosts() == "a.example, b.example"; }));
    EXPECT_EQ(CSysConfigMgr::GetAtMaxCount(), 3);
    EXPECT_EQ(CSysConfigMgr::GetConferenceMaxMember(), 300);
    EXPECT_EQ(core->AccountValues().GetServerTime64(), 20260102030405999);
    std::string home;
    config->ReadString("Homepage", home, "Tavlo");
    EXPECT_EQ(home, "http://tavlo/home");
    std::vector<std::string> reports;
    svc.Locked([&] { reports = svc.Directory().reports; });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("<terminal>pc</terminal>"), std::string::npos);
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(SystemConfigTest, TheServerTimeReachesTheAskingWindow) {
    Online();
    auto mgr = core->Managers().GetSysConfigMgr();
    ASSERT_TRUE(mgr);
    // no time known to the service: the window still hears back, without a text
    mgr->QuerySystemConfig(asker.hwnd);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_SYSTEM_CONFIG_VALUES) == 1; }));
    EXPECT_EQ(asker.texts[MSG_SYSTEM_CONFIG_VALUES], "(none)");
    EXPECT_EQ(CSysConfigMgr::GetAtMaxCount(), 10);
    EXPECT_EQ(CSysConfigMgr::GetConferenceMaxMember(), 100);

    svc.Locked([&] { svc.Directory().config = {{"$time", "20261231235958123"}}; });
    mgr->QuerySystemConfig(asker.hwnd);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_SYSTEM_CONFIG_VALUES) == 2; }));
    EXPECT_EQ(asker.texts[MSG_SYSTEM_CONFIG_VALUES], "20261231235958");
}

TEST_F(SystemConfigTest, TheLogCommandSetsAndKeepsTheLevel) {
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO);
    Online();
    PushLog("l1", "<level>debug</level>");
    ASSERT_TRUE(ResultFor("l1"));
    EXPECT_EQ(vtlog::GetLogLevel(), 20);
    int32_t stored = 0;
    config->ReadInt(kUser, stored, "LogLevel");
    EXPECT_EQ(stored, 20);
    // the next connect applies the stored level again
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO);
    core->Logout();
    RecordingWnd::Seen last{};
    ASSERT_TRUE(WaitForDisconnect(1, &last));
    Online();
    EXPECT_EQ(vtlog::GetLogLevel(), 20);
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO);
}

TEST_F(SystemConfigTest, ALogCommandFromAnotherAddressChangesNothing) {
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO);
    Online();
    std::filesystem::create_directories(GetLogDir());
    std::ofstream(GetLogDir() + "/Veltis.log") << "a log line\n";
    for (const char* from : {"u1002@z/pc_win", "log.z.other", "x@log.z"})
        PushLog(std::string("p-") + from, "<level>debug</level><upload kind='run-log'/>", from);
    // the log service's own command after them: handled in order, so the others were handled first
    PushLog("l1", "");
    ASSERT_TRUE(ResultFor("l1"));
    for (const char* from : {"u1002@z/pc_win", "log.z.other", "x@log.z"})
        for (const Received& r : svc.AllReceived())
            EXPECT_FALSE(r.tag && r.name == "iq" && r.tag->findAttribute("id") == std::string("p-") + from &&
                         r.tag->findAttribute("type") == "result")
                << from;
    EXPECT_EQ(vtlog::GetLogLevel(), vtlog::LOG_LEVEL_INFO);
}

TEST_F(SystemConfigTest, TheLogCommandUploadsTheLogs) {
    vt::test::HttpServer files;
    std::string uploaded;
    files.server().Get("/preupload", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{}", "application/json");
    });
    files.server().Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
        uploaded = req.get_file_value("file").filename;
        res.set_content("{\"url\":\"http://files/logs.zip\"}", "application/json");
    });
    files.Start();
    svc.SetFileServer(ServerAddr{"127.0.0.1", files.port()});
    Online();
    // no log in the range: the failure code comes back
    PushLog("u1", "<upload kind='run-log' start='1' end='2'/>");
    std::shared_ptr<const gloox::Tag> none = ResultFor("u1");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->findChild("log")->findChild("error")->cdata(), "0200301");

    std::filesystem::create_directories(GetLogDir());
    std::ofstream(GetLogDir() + "/Veltis.log") << "a log line\n";
    PushLog("u2", "<upload kind='run-log'/>");
    std::shared_ptr<const gloox::Tag> done = ResultFor("u2");
    ASSERT_TRUE(done);
    ASSERT_TRUE(done->findChild("log"));
    ASSERT_TRUE(done->findChild("log")->findChild("url"));
    EXPECT_EQ(done->findChild("log")->findChild("url")->cdata(), "http://files/logs.zip");
    EXPECT_EQ(uploaded.rfind("winL", 0), 0u) << uploaded;
}

}  // namespace
