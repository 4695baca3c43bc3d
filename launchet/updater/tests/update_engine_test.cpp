#include <pthread.h>
#include <sys/stat.h>

#include <filesystem>
#include <mutex>

#include <gtest/gtest.h>
#include <zlib.h>

#include "../../core/tests/TraceCapture.h"
#include "core/Base64.h"
#include "testing/Zf7z.h"
#include "testing/TempEnv.h"
#include "testing/UpdateServer.h"
#include "updater/FingerFile.h"
#include "updater/UpdateThread.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterText.h"
#include "base/Processes.h"
#include "win/Process.h"

namespace fs = std::filesystem;
using namespace launchet;

namespace {

struct RecordingUi : CUpdateHandle {
    std::mutex m;
    std::vector<int> codes, positions;
    std::vector<std::string> statuses;
    std::string message;
    std::string threadName;  // of the thread that reported the first status
    void finished(int c) override {
        std::lock_guard<std::mutex> g(m);
        codes.push_back(c);
    }
    void progress(int p) override {
        std::lock_guard<std::mutex> g(m);
        positions.push_back(p);
    }
    void show(int) override {}
    void status(const std::string& t) override {
        std::lock_guard<std::mutex> g(m);
        if (statuses.empty()) {
            char name[16] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            threadName = name;
        }
        statuses.push_back(t);
    }
    void serverMessage(const std::string& t) override {
        std::lock_guard<std::mutex> g(m);
        message = t;
    }
};

std::string Md5Of(const fs::path& dir, const std::string& content) {
    vt::test::WriteFile(dir / "md5probe", content);
    std::string hex;
    FileMD5Hex((dir / "md5probe").string(), hex);
    fs::remove(dir / "md5probe");
    return hex;
}

class UpdateEngineTest : public vt::test::TempEnvTest {
public:
    void SetUp() override {
        app = env.path("install/");
        fs::remove_all(app);
        fs::create_directories(app);
        UpdaterEnv().appDir = app.string();
        UpdaterEnv().oemId = "Tavlo";
        SelectLanguage("en_US");
        LoadRoleTexts("MEETING=@:Live;zh_CN:直播", "en_US");
        Context() = UpdaterContext();
        Context().programPath = (app / "launchet").string();
        Context().params.SetPrefix("tavlo:");
        SetNoUpdateFiles("");
        vt::test::WriteFile(app / "a.dll", versionA);
        vt::test::WriteFile(app / "old.dll", "old");
        WriteLocal("1.0.0.0", "/usr/bin/touch %APPDIR%started");
    }
    std::string FileJob(const std::string& name, const std::string& content, const std::string& zip,
                        const std::string& svr) {
        return "dlfl;" + name + ";" + std::to_string(content.size()) + ";0;" + zip + ";" + svr + ";;MD5;" +
               Md5Of(env.path(""), content);
    }
    void WriteLocal(const std::string& ver, const std::string& startCmd, const std::string& extra = "") {
        vt::test::WriteFile(app / "UpdateInfo.ini", "[VER]\nVer=" + ver + "\n[MAIN]\nJob_1=" +
                                                        FileJob("a.dll", versionA, "", "a.dll") +
                                                        "\nStartCmd=" + startCmd + "\n" + extra);
    }
    // The server side of version 2.0.0.0.
    void Publish(const std::string& extraJobs = "",
                 const std::string& startCmd = "/usr/bin/touch %APPDIR%started") {
        server.SetFile("/a.dll.7z", vt::test::MakeZF7Z(versionB));
        server.SetFile("/b.dll", versionBNew);
        server.SetFile("/UpdateInfo.ini.2.0.0.0",
                       "[VER]\nVer=2.0.0.0\n[MAIN]\nJob_1=" + FileJob("a.dll", versionB, "ZF7Z", "a.dll.7z") +
                           "\nJob_2=sub;MOD\nJob_3=rmfl;old.dll\n" + extraJobs + "StartCmd=" + startCmd +
                           "\n[MOD]\nSectionType=module\nJob_1=" +
                           FileJob("dir/b.dll", versionBNew, "", "b.dll") + "\n");
    }
    int RunEngine(const std::string& spVer, uint32_t timeout = 60000) {
        Context().params.SetValue("-SPVER", spVer);
        Context().params.SetValue("-UPURL", server.hostPort() + ";" + server.hostPort());
        CUpdateThread engine;
        engine.SetUi(&ui);
        engine.SetTransferTimeout(timeout);
        engine.Start();
        engine.Join();
        EXPECT_EQ(ui.codes.size(), 1u);
        return engine.Result();
    }
    fs::path app;
    vt::test::UpdateServer server;
    RecordingUi ui;
    const std::string versionA = std::string(50000, 'A');
    const std::string versionB = std::string(70000, 'B') + "tail";
    const std::string versionBNew = std::string(30000, 'n');
};

}  // namespace

TEST_F(UpdateEngineTest, InstallationGoesFromVersionAToB) {
    Publish();
    EXPECT_EQ(RunEngine("live-2.0.0.0-x;other"), 0);
    EXPECT_EQ(vt::test::ReadFile(app / "a.dll"), versionB);
    EXPECT_EQ(vt::test::ReadFile(app / "dir/b.dll"), versionBNew);
    EXPECT_FALSE(fs::exists(app / "old.dll"));
    EXPECT_TRUE(fs::exists(app / "started"));
    EXPECT_NE(vt::test::ReadFile(app / "UpdateInfo.ini").find("Ver=2.0.0.0"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(app / "UpdateVer"));
    // The product gets the parameters in "meetinfo".
    std::string meetinfo = vt::test::ReadFile(app / "meetinfo");
    EXPECT_EQ(meetinfo.rfind("tavlo:", 0), 0u);
    ASSERT_FALSE(ui.positions.empty());
    EXPECT_EQ(ui.positions.back(), 90);
    EXPECT_EQ(ui.statuses.front(), "Querying Live Information...");
    EXPECT_EQ(ui.threadName, "CUpdateThread");
}

// An installation that keeps a repair copy of the updater gets the new updater copied over it;
// one without such a copy gets none.
TEST_F(UpdateEngineTest, TheRepairCopyOfTheUpdaterIsRenewed) {
    for (bool hasCopy : {true, false}) {
        SCOPED_TRACE(hasCopy);
        SetUp();
        ui.codes.clear();
        vt::test::WriteFile(app / "launchet", "the updater of 2.0.0.0");
        if (hasCopy)
            vt::test::WriteFile(app / "NimbrelPrepair", "the updater of 0.9");
        Publish("UpdateExe=launchet\n");
        EXPECT_EQ(RunEngine("2.0.0.0"), 0);
        EXPECT_EQ(fs::exists(app / "NimbrelPrepair"), hasCopy);
        if (hasCopy) {
            EXPECT_EQ(vt::test::ReadFile(app / "NimbrelPrepair"), "the updater of 2.0.0.0");
        }
    }
}

TEST_F(UpdateEngineTest, CurrentInstallationIsNotTouched) {
    Publish();
    EXPECT_EQ(RunEngine("1.0.0.0"), 0);
    EXPECT_EQ(server.requests().size(), 0u);
    EXPECT_TRUE(fs::exists(app / "old.dll"));
    EXPECT_TRUE(fs::exists(app / "started"));
}

TEST_F(UpdateEngineTest, FailuresGiveTheirResultCodes) {
    struct Case {
        const char* name;
        std::function<void(UpdateEngineTest&)> arrange;
        int code;
        bool replaced = false;
        bool endsByTimeOut = false;  // only these get a short transfer time-out
    } cases[] = {
        {"start command fails", [](UpdateEngineTest& t) { t.Publish("", "/bin/false"); }, URC_START_MEET_ERR,
         true},
        {"no start command", [](UpdateEngineTest& t) { t.Publish("", ""); }, URC_START_MEET_ERR, true},
        {"payload size differs",
         [](UpdateEngineTest& t) {
             t.Publish();
             t.server.SetFile("/b.dll", t.versionBNew + "x");
         },
         URC_DOWNLOAD_ERR},
        {"payload content differs",
         [](UpdateEngineTest& t) {
             t.Publish();
             t.server.SetFile("/b.dll", std::string(t.versionBNew.size(), 'm'));
         },
         URC_DOWNLOAD_ERR},
        {"corrupt container",
         [](UpdateEngineTest& t) {
             t.Publish();
             t.server.SetFile("/a.dll.7z", "PK-not-a-container-at-all");
         },
         URC_DOWNLOAD_ERR},
        {"stalled payload",
         [](UpdateEngineTest& t) {
             t.Publish();
             t.server.SetStall("/b.dll");
         },
         URC_DOWNLOAD_ERR, false, true},
        {"name leading out of the folder", [](UpdateEngineTest& t) { t.Publish("Job_4=rmfl;../../etc/x\n"); },
         URC_LOCAL_UPDATE_ERR},
        {"setup command fails",
         [](UpdateEngineTest& t) {
             t.WriteLocal("1.0.0.0", "/usr/bin/touch %APPDIR%started", "CheckCmd=/bin/false\n");
             t.Publish("SetupCmd=/bin/sh -c \"exit 3\"\n");
         },
         URC_LOCAL_UPDATE_ERR},
        {"description missing on the server",
         [](UpdateEngineTest& t) { t.server.SetMissing("/UpdateInfo.ini.2.0.0.0"); }, URC_DOWNLOAD_ERR, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fs::remove(app / "started");
        ui.codes.clear();
        c.arrange(*this);
        EXPECT_EQ(RunEngine("2.0.0.0", c.endsByTimeOut ? 1500 : 60000), c.code);
        // The installed description changes only after a successful update.
        EXPECT_EQ(vt::test::ReadFile(app / "UpdateInfo.ini").find("Ver=1.0.0.0") == std::string::npos,
                  c.replaced);
        EXPECT_FALSE(fs::exists(app / "started"));
        server.SetFile("/b.dll", versionBNew);
        server.ClearStall();
    }
}

// A command of the downloaded description runs only a program that description installs in the
// application folder; any other is refused before it starts and fails the update.
TEST_F(UpdateEngineTest, ASetupCommandRunsOnlyAProgramTheDescriptionInstalls) {
    struct Case {
        std::string setup;
        int code;
        bool runs;
    } cases[] = {
        {"%APPDIR%dir/b.dll -x", 0, true},
        {"%APPDIR%a.dll", 0, true},
        {"/usr/bin/touch %APPDIR%setup-ran", URC_LOCAL_UPDATE_ERR, false},
        {"/bin/sh -c \"touch %APPDIR%setup-ran\"", URC_LOCAL_UPDATE_ERR, false},
        {"%APPDIR%../install/dir/b.dll", URC_LOCAL_UPDATE_ERR, false},
        {"%APPDIR%old.dll", URC_LOCAL_UPDATE_ERR, false},
        {"%APPDIR%dir/B.dll", URC_LOCAL_UPDATE_ERR, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        SetUp();
        ui.codes.clear();
        WriteLocal("1.0.0.0", "/bin/true", "CheckCmd=/bin/false\n");
        Publish("SetupCmd=" + c.setup + "\n", "/bin/true");
        std::vector<std::string> started;
        // what the installation holds is no program: the run of one is a run of /bin/true
        SetProgramStarter([&](const std::string& program, const std::vector<std::string>& args, bool,
                              HANDLE* process) -> DWORD {
            started.push_back(program);
            const bool installed = program.rfind(app.string(), 0) == 0;
            return StartProcess(installed ? "/bin/true" : program,
                                installed ? std::vector<std::string>{} : args, StartOptions{}, process,
                                nullptr)
                       ? ERROR_SUCCESS
                       : GetLastError();
        });
        EXPECT_EQ(RunEngine("2.0.0.0"), c.code);
        SetProgramStarter(nullptr);
        EXPECT_FALSE(fs::exists(app / "setup-ran"));
        const std::string program = (app / c.setup.substr(8, c.setup.find(' ') - 8)).string();
        EXPECT_EQ(std::count(started.begin(), started.end(), program), c.runs ? 1 : 0);
        for (const std::string& p : started)
            EXPECT_TRUE(p == "/bin/false" || p == "/bin/true" || (c.runs && p == program)) << p;
    }
}

TEST_F(UpdateEngineTest, WebServerAnswersDecideTheRun) {
    struct Case {
        const char* meetinfo;
        const char* clientVer;
        int code;
        const char* message;
    } cases[] = {
        {"erro:2 meeting over", "", URC_SVR_MEET_STOPPED, "meeting over"},
        {"ERRO:x failed", "", URC_SVR_ERR, "x failed"},
        {"", "", URC_SVR_ERR, ""},  // no domain in the answer
        {nullptr, "-SPVER=2.0.0.0\n", URC_MEETINFO_ERR, ""},
        {nullptr, "-ERR=busy\n", URC_SVR_ERR, "busy"},
    };
    std::string domainAnswer = "tavlo:" + Base64EncodeString("-DOMAIN=d1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meetinfo ? c.meetinfo : c.clientVer);
        RecordingUi local;
        server.SetReply("/servlet/getClientAccKey", c.meetinfo ? c.meetinfo : domainAnswer);
        server.SetReply("/servlet/QueryClientVer", c.clientVer);
        Context().params = CCmdLineAnalyse();
        Context().params.SetPrefix("tavlo:");
        Context().params.SetValue("-WEBSVR", server.hostPort());
        Context().params.SetValue("-MEET", "77;secret");
        CUpdateThread engine;
        engine.SetUi(&local);
        engine.Start();
        engine.Join();
        EXPECT_EQ(engine.Result(), c.code);
        EXPECT_EQ(local.message, c.message);
    }
    // The client-version request carried the domain from the first answer.
    bool sawDomain = false;
    for (auto& r : server.requests())
        if (r.path == "/servlet/QueryClientVer")
            sawDomain = sawDomain || r.body.find("-DOMAIN=d1\n") != std::string::npos;
    EXPECT_TRUE(sawDomain);
}

TEST_F(UpdateEngineTest, NewerUpdaterTakesOver) {
    Publish("UpdateExe=newupdater\n");
    std::string script = "#!/bin/sh\nexit 0\n";
    server.SetFile("/newupdater", script);
    // The update executable is part of the file list.
    server.SetFile("/UpdateInfo.ini.2.0.0.0", "[VER]\nVer=2.0.0.0\n[MAIN]\nUpdateExe=newupdater\nJob_1=" +
                                                  FileJob("newupdater", script, "", "newupdater") +
                                                  "\nStartCmd=/bin/true\n");
    int r = RunEngine("2.0.0.0");
    EXPECT_GT(r, 14);
    EXPECT_TRUE(fs::exists(app / "UpdateVer/newupdater"));
    EXPECT_NE(vt::test::ReadFile(app / "UpdateInfo.ini").find("Ver=1.0.0.0"), std::string::npos);
}

// A failed run reports to the log server that "-LOGCFG" names (host, an unused field, port); the
// product has no log server of its own, so without "-LOGCFG" the report goes nowhere and the
// result is not held up by it.
TEST_F(UpdateEngineTest, TheErrorReportGoesOnlyToTheNamedLogServer) {
    launchet::test::TraceCapture trace(env.path("trace"));
    ASSERT_TRUE(trace.started());
    server.SetReply("/logsvr/reporterr", "ok");
    const auto reports = [&] {
        std::vector<vt::test::UpdateServer::Request> out;
        for (auto& r : server.requests())
            if (r.path.rfind("/logsvr/reporterr", 0) == 0)
                out.push_back(r);
        return out;
    };
    Publish();
    server.SetFile("/b.dll", versionBNew + "x");
    Context().params.SetValue("-LOGCFG", "x;127.0.0.1:unused:" + server.hostPort().substr(10));
    EXPECT_EQ(RunEngine("2.0.0.0"), URC_DOWNLOAD_ERR);
    const auto sent = reports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    std::string text(65536, '\0');
    uLongf size = text.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(&text[0]), &size,
                         reinterpret_cast<const Bytef*>(sent[0].body.data()), sent[0].body.size()),
              Z_OK);
    text.resize(size);
    EXPECT_EQ(text.rfind("--------------------\nversion:1.0.0.0;client:", 0), 0u) << text;
    EXPECT_NE(text.find("module:update;"), std::string::npos);

    SetUp();
    Publish();
    server.SetFile("/b.dll", versionBNew + "x");
    ui.codes.clear();
    EXPECT_EQ(RunEngine("2.0.0.0"), URC_DOWNLOAD_ERR);
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_NE(trace.StopAndRead().find("LOGSvr ip param err!"), std::string::npos);
}
