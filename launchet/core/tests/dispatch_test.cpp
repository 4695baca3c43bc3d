// The launcher's dispatch: every command kind, what each target receives, the plug-in entry with
// the module handle, and the failures with their log lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TraceCapture.h"
#include "core/Base64.h"
#include "core/Dispatch.h"
#include "core/UrlCommand.h"
#include "testing/TempEnv.h"

namespace fs = std::filesystem;
using namespace launchet;
using launchet::test::TraceCapture;

namespace {

const std::string kShippedMap = "MAIN:Confera.dll;MEET:Confera.dll;PSTN:Dialvane.dll;MEETMGR:Moderon.dll;";

std::string Url(const std::string& body, const std::string& prefix = "NBLV.Tavlo:") {
    return EncodeCmdLine(prefix, body);
}

// What one dispatch did.
struct Outcome {
    int result = 0;
    std::string target;  // "confera", "moderon", "web", "update" or "" (none)
    std::string text;    // the text the target received
};

class DispatchTest : public vt::test::TempEnvTest {
protected:
    // A fresh application folder each time: a loaded plug-in stays loaded under its path.
    void SetUp() override {
        app_ = env.path("app" + std::to_string(++folders_)).string() + "/";
        fs::create_directories(app_);
        strings_.LoadFile(LAUNCHET_STRINGS_FILE);
        InstallPlugin("libconfera.so");
        InstallPlugin("libmoderon.so");
        unsetenv("INITRECORDER_RESULT");
    }

    void InstallPlugin(const std::string& name, const char* from = INITRECORDER_PLUGIN) {
        fs::copy_file(from, app_ + name, fs::copy_options::overwrite_existing);
    }

    Outcome Run(const std::string& commandLine, bool fromUpdateDir = false, DWORD openError = 0) {
        CLauncherModule module(app_ + "launchet", strings_);
        Outcome out;
        AgentContext ctx;
        ctx.module = &module;
        ctx.appDir = app_;
        ctx.runningFromUpdateDir = fromUpdateDir;
        ctx.runUpdater = [&](const std::string& param) {
            out.target = "update";
            out.text = param;
            return 7;
        };
        ctx.openUrl = [&](const std::string& address) {
            out.target = "web";
            out.text = address;
            return openError;
        };
        fs::remove(app_ + "initrecorder.txt");
        out.result = DispatchCommandLine(ctx, commandLine);
        if (fs::exists(app_ + "initrecorder.txt")) {
            auto rec = Record();
            out.target = fs::path(rec["library"]).filename() == "libconfera.so" ? "confera" : "moderon";
            out.text = rec["command"];
        }
        return out;
    }

    std::map<std::string, std::string> Record() {
        std::map<std::string, std::string> rec;
        std::istringstream in(vt::test::ReadFile(app_ + "initrecorder.txt"));
        for (std::string line; std::getline(in, line);) {
            size_t eq = line.find('=');
            rec[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return rec;
    }

    int folders_ = 0;
    std::string app_;
    CProductStrings strings_;
};

}  // namespace

TEST_F(DispatchTest, CommandKinds) {
    const std::string meet = Url("-MEETTYPE=MEET\n-MEET=100\n");
    const std::string main = Url("-MEETTYPE=MAIN\n");
    struct Case {
        std::string commandLine;
        std::string target;
        std::string text;
        int result;
    } cases[] = {
        // no usable "-do": the management client with the whole command line
        {"", "moderon", "", 0},
        {"-do=cfg -x=1", "moderon", "-do=cfg -x=1", 0},
        {"-do=stop", "moderon", "-do=stop", 0},
        {"-do=other -param=" + meet, "moderon", "-do=other -param=" + meet, 0},
        {"-fromDesktop", "moderon", "-fromDesktop", 0},  // the shipped web entry table is ";"
        {"-entrance", "moderon", "-entrance", 0},
        // "-do" tested by substrings, "start" first
        {"-do=start -param=" + meet, "confera", meet, 0},
        {"-do=restart -param=" + main, "confera", main, 0},
        {"-do=update -param=" + meet, "update", meet, 7},
        {"-do=update", "update", "", 7},
        {"-do=cfgupdate -param=x", "update", "x", 7},
        // the whole command line as a URL command
        {meet, "confera", meet, 0},
        {Url("-MEETTYPE=MEETMGR\n"), "moderon", Url("-MEETTYPE=MEETMGR\n"), 0},
        {Url("-MEETTYPE=MEET\n", "nblv.tavlo:"), "confera", Url("-MEETTYPE=MEET\n", "nblv.tavlo:"), 0},
        {Url("-MEETTYPE=MEET\n", "NBLV:"), "confera", Url("-MEETTYPE=MEET\n", "NBLV:"), 0},
        {Url("-MEETTYPE=MEET\n", " Nblv .x:"), "confera", Url("-MEETTYPE=MEET\n", " Nblv .x:"), 0},
        // types string 1011 does not list, or whose plug-in is not there, go to the updater
        {Url("-MEETTYPE=XYZ\n"), "update", Url("-MEETTYPE=XYZ\n"), 7},
        {Url("-MEETTYPE=meet\n"), "update", Url("-MEETTYPE=meet\n"), 7},
        {Url("-MEET=100\n"), "update", Url("-MEET=100\n"), 7},
        {Url("-MEETTYPE=PSTN\n"), "update", Url("-MEETTYPE=PSTN\n"), 7},
        // another protocol: not a URL command as the whole line, refused as "-param"
        {Url("-MEETTYPE=MEET\n", "other.Tavlo:"), "moderon", Url("-MEETTYPE=MEET\n", "other.Tavlo:"), 0},
        {"-do=start -param=" + Url("-MEETTYPE=MEET\n", "other.Tavlo:"), "", "", -1},
    };
    for (const auto& c : cases) {
        Outcome o = Run(c.commandLine);
        EXPECT_EQ(o.target, c.target) << c.commandLine;
        EXPECT_EQ(o.text, c.text) << c.commandLine;
        EXPECT_EQ(o.result, c.result) << c.commandLine;
    }
}

TEST_F(DispatchTest, UpdateFolderAlwaysUpdates) {
    const std::string meet = Url("-MEETTYPE=MEET\n");
    Outcome o = Run(meet, true);
    EXPECT_EQ(o.target, "update");
    EXPECT_EQ(o.text, meet);
    o = Run("-do=start -param=" + meet, true);
    EXPECT_EQ(o.target, "update");
    EXPECT_EQ(o.text, meet);
}

TEST_F(DispatchTest, WebEntries) {
    const std::string kHome = "http://live.tavlo.example/ClientEntrance";
    struct Case {
        std::string table, host, commandLine, target, text;
    } cases[] = {
        {"-fromDesktop=defweb;", "live.tavlo.example", "-fromDesktop", "web", kHome},
        {"-fromDesktop=defweb;", "live.tavlo.example", "-entrance=1", "web", kHome},
        {"-fromDesktop=defweb;", "live.tavlo.example", "-fromStartMenu", "moderon", "-fromStartMenu"},
        {"-fromDesktop=https://x.example/home;", "h", "-fromDesktop", "web", "https://x.example/home"},
        {"-fromStartMenu=defweb;", "http://h.example//", "-fromStartMenu", "web",
         "http://h.example/ClientEntrance"},
        {"-fromStartMenu=http://m.example;", "h", "-fromStartMenu -do=update", "web", "http://m.example"},
        {"-fromDesktop=defweb;", "h", Url("-MEETTYPE=MEET\n"), "confera", Url("-MEETTYPE=MEET\n")},
    };
    for (const auto& c : cases) {
        strings_.Set(IDS_WEB_ENTRY, c.table);
        strings_.Set(IDS_WEB_HOST, c.host);
        Outcome o = Run(c.commandLine);
        EXPECT_EQ(o.target, c.target) << c.table << " " << c.commandLine;
        EXPECT_EQ(o.text, c.text) << c.table << " " << c.commandLine;
        EXPECT_EQ(o.result, 0);
    }
}

TEST_F(DispatchTest, DefaultWebHomePage) {
    struct Case {
        std::string host, address;
    } cases[] = {
        {"live.tavlo.example", "http://live.tavlo.example/ClientEntrance"},
        {"live.tavlo.example///", "http://live.tavlo.example/ClientEntrance"},
        {"http://a.example/", "http://a.example/ClientEntrance"},
        {"https://a.example", "https://a.example/ClientEntrance"},
        {"", "http:///ClientEntrance"},
    };
    for (const auto& c : cases) {
        strings_.Set(IDS_WEB_HOST, c.host);
        EXPECT_EQ(BuildDefaultWebHomePage(strings_), c.address);
    }
}

TEST_F(DispatchTest, PluginReceivesModuleHandleAndCommand) {
    std::string body = "-MEETTYPE=MEET\n-MEET=100;pw;NIMBREL\n-NAME=张三 😀\n";
    std::string command = Url(body);
    setenv("INITRECORDER_RESULT", "300", 1);
    TraceCapture capture(env.path("app"));
    Outcome o = Run(command);
    EXPECT_EQ(o.result, 300);                             // Init's result when it returns
    EXPECT_FALSE(CTraceManager::Instance().IsRunning());  // stopped before Init

    auto rec = Record();
    EXPECT_EQ(rec["valid"], "1");
    EXPECT_EQ(rec["path"], app_ + "launchet");
    EXPECT_EQ(rec["folder"], app_);
    EXPECT_EQ(rec["library"], app_ + "libconfera.so");
    EXPECT_EQ(rec["command"], command);
    for (unsigned id = 1000; id <= 1015; ++id)
        EXPECT_EQ(rec[std::to_string(id)], strings_.LoadString(id)) << id;
    EXPECT_EQ(rec["1011"], kShippedMap);
    EXPECT_EQ(rec["1000"], "@:Tavlo|zh_CN:塔沃直播");

    std::string log = capture.StopAndRead();
    EXPECT_NE(log.find("[INF][AgentMain:"), std::string::npos);
    EXPECT_NE(log.find("] LoadLibrary: dllName:Confera.dll!\n"), std::string::npos);

    // The whole command line for the management client, also Unicode.
    o = Run("-do=cfg -名字=张三");
    EXPECT_EQ(o.target, "moderon");
    EXPECT_EQ(o.text, "-do=cfg -名字=张三");
}

TEST_F(DispatchTest, PluginNameMapping) {
    struct Case {
        std::string dll, file;
    } cases[] = {
        {"Confera.dll", "libconfera.so"},
        {"Moderon.DLL", "libmoderon.so"},
        {"Dialvane", "libdialvane.so"},
        {"", ""},
        {".dll", ""},
        {"../x.dll", ""},
        {"a\\b.dll", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluginFileName(c.dll), c.file) << c.dll;
    EXPECT_EQ(MeetTypeToDll(strings_, "MEETMGR"), "Moderon.dll");
    EXPECT_EQ(MeetTypeToDll(strings_, "PSTN"), "Dialvane.dll");
    EXPECT_EQ(MeetTypeToDll(strings_, "pstn"), "");
    EXPECT_EQ(MeetTypeToDll(strings_, ""), "");
}

TEST_F(DispatchTest, FailuresAreLoggedAndGiveMinusOne) {
    struct Case {
        std::string commandLine;
        std::function<void()> prepare;
        std::vector<std::string> lines;  // in this order in the log
        DWORD openError = 0;
    } cases[] = {
        {"-do=start -param=NBLV.Tavlo",
         nullptr,
         {"[ERR][DownLoad:", "] unknow cmd prefix!\n", "[ERR][AgentMain:", "] DecodeCmdLine failed!\n"}},
        {"-do=start -param=NBLV.Tavlo:", nullptr, {"] unknow decode cmdstr!\n", "] DecodeCmdLine failed!\n"}},
        {"-do=start -param=NBLV.Tavlo:" + Base64EncodeString("MEETTYPE=MEET"),
         nullptr,
         {"] unknow decode cmdstr!\n"}},
        {"NBLV.Tavlo:@@@@", nullptr, {"] unknow decode cmdstr!\n", "] DecodeCmdLine failed!\n"}},
        {"-do=start -param=" + Url("-MEETTYPE=MEET\n", "x.y:"),
         nullptr,
         {"[WAR][AgentMain:", "] urlProtocol mismatch! (x.y:,NBLV.Tavlo)\n"}},
        {Url("-MEETTYPE=MEET\n"),
         [this] { vt::test::WriteFile(app_ + "libconfera.so", "not a library"); },
         {"] LoadLibrary: dllName:Confera.dll!\n",
          "[WAR][AgentMain:", "] LoadLibrary failed! (err:126, file:Confera.dll)\n",
          "[ERR][AgentMain:", "] load Confera.dll failed!\n"}},
        {Url("-MEETTYPE=MEET\n"),
         [this] { InstallPlugin("libconfera.so", NOINIT_PLUGIN); },
         {"] GetProcAddress for Init failed! (err:127)\n", "] load Confera.dll failed!\n"}},
        {"-do=cfg",
         [this] { fs::remove(app_ + "libmoderon.so"); },
         {"] LoadLibrary: dllName:Moderon.dll!\n", "] LoadLibrary failed! (err:126, file:Moderon.dll)\n"}},
        {"",
         [this] { strings_.Set(IDS_PLUGIN_MAP, ""); },
         {"] Get resouce(1011) failed! (err:1814)\n", "] LoadLibrary failed! (err:126, file:)\n"}},
        {"-fromDesktop",
         [this] { strings_.Set(IDS_WEB_ENTRY, "-fromDesktop=defweb;"); },
         {"] goto WebHomePage: http://live.tavlo.example/ClientEntrance!\n",
          "[INF][AgentMain:", "] goto WebHomePage failed! (err:2)\n"},
         ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.prepare)
            c.prepare();
        TraceCapture capture(env.path("app"));
        Outcome o = Run(c.commandLine, false, c.openError);
        EXPECT_EQ(o.result, -1) << c.commandLine;
        EXPECT_NE(o.target, "confera") << c.commandLine;
        EXPECT_NE(o.target, "moderon") << c.commandLine;
        std::string log = capture.StopAndRead();
        size_t pos = 0;
        for (const auto& fragment : c.lines) {
            size_t at = log.find(fragment, pos);
            EXPECT_NE(at, std::string::npos) << c.commandLine << ": " << fragment << "\n" << log;
            if (at != std::string::npos)
                pos = at + fragment.size();
        }
    }
}
