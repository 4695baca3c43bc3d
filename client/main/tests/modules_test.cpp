// The program's modules come up on first use after a cold start, and one that cannot be loaded is
// told to the user while the rest of the client goes on. The program is driven through the
// toolkit's cross-process test driver against the scripted service.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/AppFolders.h"
#include "Common/ConfigMgr.h"
#include "Common/MsgDefine.h"
#include "LoginLogic/LoginSettings.h"
#include "service/ScriptedService.h"
#include "testing/HttpServer.h"
#include "testing/RemoteDriver.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "win/Process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vt::test::RemoteDriver;

const std::string kLoginWindow = "VeltisLOGINWND";
const std::string kMainWindow = "VeltisMAINWND";
const std::string kBrowserWindow = "VeltisBrowserWnd";
const std::string kMessageBox = "VeltisCOMMONREMWND";
// The rows of the main menu and of the "+" menu, as the menus post them.
constexpr long long kMainMenuDocuments = 0, kMainMenuProjection = 3, kPlusMenuMeeting = 4,
                    kPlusMenuCreateSchool = 6;

fs::path BinDir() { return getenv("VT_BIN_DIR") ? getenv("VT_BIN_DIR") : "."; }

// A program folder like the built one without the file `missing`: the program is a copy (its own
// folder is where it finds its libraries and skins), everything else a link to the built file.
fs::path ProgramFolderWithout(const fs::path& folder, const std::string& missing) {
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(BinDir())) {
        const std::string name = entry.path().filename().string();
        if (name == missing)
            continue;
        if (name == "veltis")
            fs::copy_file(entry.path(), folder / name);
        else
            fs::create_symlink(fs::canonical(entry.path()), folder / name);
    }
    return folder;
}

class ModulesProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(svc_.Start());
        svc_.AddAccount({"13800000001", "secret", "u1001"});
        {
            CConfigMgr config(GetConfigIniPath());
            SaveSignIn(config, "13800000001", "secret", true, true);
        }
        web_.server().Get("/school.html", [this](const httplib::Request&, httplib::Response& res) {
            ++schoolPages_;
            res.set_content("<html><head><title>school</title></head><body>school</body></html>",
                            "text/html");
        });
        web_.Start();
    }
    void TearDown() override {
        driver_.Disconnect();
        if (process_) {
            TerminateProcess(process_, 1);
            WaitForSingleObject(process_, 60000);
            CloseHandle(process_);
        }
    }
    // Starts the program of the folder and waits for its main window, signed in by itself; or, with
    // signIn false, for its login window with the account and password filled in.
    ::testing::AssertionResult StartIn(const fs::path& folder, bool signIn = true) {
        if (!signIn) {
            CConfigMgr config(GetConfigIniPath());
            SaveSignIn(config, "13800000001", "secret", true, false);
        }
        StartOptions options;
        options.environment.push_back(driver_.EnvironmentEntry());
        std::vector<std::string> args{"-s", "127.0.0.1:" + std::to_string(svc_.lookupPort()), "-edu",
                                      web_.base() + "/school.html"};
        args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
        if (!StartProcess((folder / "veltis").string(), args, options, &process_, &pid_))
            return ::testing::AssertionFailure() << "the program did not start";
        if (!driver_.Connect(30s))
            return ::testing::AssertionFailure() << driver_.LastError();
        if (signIn ? !driver_.WaitWindow(kMainWindow, 90s)
                   : !driver_.WaitControl(kLoginWindow, "loginBtn", 90s))
            return ::testing::AssertionFailure() << driver_.LastError();
        return ::testing::AssertionSuccess();
    }
    // The login window's sign-in, up to the main window.
    ::testing::AssertionResult SignIn() {
        if (!driver_.Click(kLoginWindow, "loginBtn") || !driver_.WaitWindow(kMainWindow, 90s))
            return ::testing::AssertionFailure() << driver_.LastError();
        return ::testing::AssertionSuccess();
    }
    // Whether the program has a library of that file name mapped.
    bool Mapped(const std::string& file) const {
        std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
        std::string line;
        while (std::getline(maps, line))
            if (line.size() > file.size() &&
                line.compare(line.size() - file.size() - 1, std::string::npos, "/" + file) == 0)
                return true;
        return false;
    }
    bool Running() const {
        DWORD code = 0;
        return process_ && GetExitCodeProcess(process_, &code) && code == STILL_ACTIVE;
    }
    // A row of one of the main window's menus chosen.
    bool Choose(unsigned menu, long long row) { return driver_.Post(kMainWindow, menu, row, 0); }
    // The class names of the shown windows that were not shown before.
    std::vector<std::string> NewWindows(const std::vector<vt::test::DriverWindow>& before) {
        std::vector<std::string> names;
        for (const vt::test::DriverWindow& w : driver_.Windows()) {
            bool old = false;
            for (const vt::test::DriverWindow& b : before)
                old = old || b.handle == w.handle;
            if (!old && w.visible)
                names.push_back(w.className);
        }
        return names;
    }
    // Chooses the row and waits for a window of that class.
    bool Opens(unsigned menu, long long row, const std::string& window) {
        return Choose(menu, row) && driver_.WaitWindow(window, 60s).has_value();
    }

    std::vector<std::string> extraArgs_;  // after the service's and the school page's
    vt::test::TempEnv env_;
    vt::svc::ScriptedService svc_;
    vt::test::HttpServer web_;
    std::atomic<int> schoolPages_{0};
    RemoteDriver driver_{"modules-" + std::to_string(getpid())};
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
};

// The libraries of the meeting stack: the meeting core and what it brings.
const char* const kMeetingStack[] = {"libkernova.so", "libbridgeon.so", "libplenova.so", "libpagelens.so"};

// The login window maps none of the modules; the sign-in brings the meeting core up. The documents,
// the projection's box search, a web page in the browser window and the meeting's member selector
// each come up from the main window's menus of a program that has just started.
TEST_F(ModulesProgram, EachModuleComesUpOnFirstUseAfterAColdStart) {
    ASSERT_TRUE(StartIn(BinDir(), false));
    for (const char* library : kMeetingStack)
        EXPECT_FALSE(Mapped(library)) << library << " at the login window";
    struct Case {
        const char* what;
        unsigned menu;
        long long row;
        std::string window;
        std::string library;  // mapped once the window is up
        bool signedIn;        // mapped by the signed-in program before
    } cases[] = {
        {"documents", MSG_MENU_MAIN, kMainMenuDocuments, "NimbrelFolvaneWnd", "libfolvane.so", false},
        {"projection", MSG_MENU_MAIN, kMainMenuProjection, "VeltisSCREENPROJECT", "libmirrana.so", false},
        {"browser", MSG_MENU_PLUS, kPlusMenuCreateSchool, kBrowserWindow, "libvtbrowser_engine.so", false},
        {"meeting", MSG_MENU_PLUS, kPlusMenuMeeting, "VeltisSELECTUSERWND", "libkernova.so", true},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Mapped(c.library)) << c.library << " at the login window";
    ASSERT_TRUE(SignIn());
    for (const Case& c : cases)
        EXPECT_EQ(Mapped(c.library), c.signedIn) << c.library;
    EXPECT_TRUE(Mapped("libbridgeon.so"));
    for (const Case& c : cases) {
        const std::vector<vt::test::DriverWindow> before = driver_.Windows();
        EXPECT_TRUE(Opens(c.menu, c.row, c.window))
            << c.what << ": " << driver_.LastError()
            << "; new windows: " << ::testing::PrintToString(NewWindows(before));
        EXPECT_TRUE(Mapped(c.library)) << c.library;
    }
    EXPECT_TRUE(vt::test::WaitUntil([&] { return schoolPages_ > 0; }, 60s))
        << "the web engine fetched no page";
    EXPECT_FALSE(driver_.WaitWindow(kMessageBox, 0s)) << "no module failed";
    EXPECT_TRUE(Running());
}

// The demo's projection box, a program of its own on 127.0.0.1, and the program pointed at it.
class ModulesProgramWithBox : public ModulesProgram {
protected:
    void SetUp() override {
        ModulesProgram::SetUp();
        const fs::path ports = env_.path("box-ports");
        StartOptions options;
        ASSERT_TRUE(StartProcess((BinDir() / "veltis-demo-box").string(),
                                 {"--ports-file", ports.string(), "--code", "4711"}, options, &box_,
                                 nullptr));
        std::string search, transfer;
        ASSERT_TRUE(vt::test::WaitUntil(
            [&] {
                std::ifstream in(ports);
                std::string key, value;
                while (in >> key >> value)
                    (key == "search" ? search : key == "transfer" ? transfer : key) = value;
                return !search.empty() && !transfer.empty();
            },
            30s))
            << "the demo box gave no ports";
        extraArgs_ = {"-box", "127.0.0.1:" + search + ":" + transfer};
    }
    void TearDown() override {
        ModulesProgram::TearDown();
        if (box_) {
            TerminateProcess(box_, 1);
            WaitForSingleObject(box_, 30000);
            CloseHandle(box_);
        }
    }
    HANDLE box_ = nullptr;
};

// Signed in, the meeting core and its engine are loaded; the projection then comes up beside them,
// finds the demo box, connects to it and shares the screen, and the program lives on. Each of the
// two stacks registers a capture-settings record for its threads' queued calls.
TEST_F(ModulesProgramWithBox, ASignedInProgramConnectsToTheBoxAndShares) {
    ASSERT_TRUE(StartIn(BinDir()));
    for (const char* library : kMeetingStack)
        EXPECT_TRUE(Mapped(library)) << library;
    const std::string projection = "VeltisSCREENPROJECT";
    ASSERT_TRUE(Opens(MSG_MENU_MAIN, kMainMenuProjection, projection)) << driver_.LastError();
    ASSERT_TRUE(driver_.WaitControl(projection, "127.0.0.1", 60s)) << driver_.LastError();
    ASSERT_TRUE(driver_.Click(projection, "127.0.0.1")) << driver_.LastError();
    ASSERT_TRUE(driver_.WaitControl(projection, "start_share_btn", 60s)) << driver_.LastError();
    ASSERT_TRUE(driver_.WaitText(
        projection, "connect_box_lbl", [](const std::string& t) { return t.find("已连接") == 0; }, 60s))
        << driver_.LastError();
    ASSERT_TRUE(driver_.Click(projection, "start_share_btn")) << driver_.LastError();
    ASSERT_TRUE(vt::test::WaitUntil(
        [&] {
            const std::optional<vt::test::DriverControlState> stop =
                driver_.State(projection, "stop_share_btn");
            return !Running() || (stop && stop->visible);
        },
        60s))
        << driver_.LastError();
    // The box asks for frames every 100 ms; the capture thread encodes them with its settings. A
    // crash would come within these seconds.
    EXPECT_FALSE(vt::test::WaitUntil([&] { return !Running(); }, 3s)) << "the program ended";
    EXPECT_TRUE(driver_.State(projection, "stop_share_btn").has_value()) << driver_.LastError();
}

// A program folder without one module's library: the row that needs it tells the user, who
// confirms, and a row of another module still opens its window.
class ModulesProgramWithout : public ModulesProgram {
protected:
    struct Row {
        unsigned menu;
        long long row;
        std::string window;
    };
    // needing: the menu and row that use the missing module; none: the sign-in uses it.
    void Check(const std::string& missing, std::optional<std::pair<unsigned, long long>> needing,
               const Row& other) {
        ASSERT_TRUE(StartIn(ProgramFolderWithout(env_.path("program"), missing)));
        if (needing) {
            ASSERT_TRUE(Choose(needing->first, needing->second)) << driver_.LastError();
        }
        ASSERT_TRUE(driver_.WaitText(
            kMessageBox, "text", [](const std::string& t) { return t == "组件加载失败，请重新安装程序。"; },
            60s))
            << driver_.LastError();
        ASSERT_TRUE(driver_.Click(kMessageBox, "confirmBtn")) << driver_.LastError();
        EXPECT_TRUE(driver_.WaitWindowGone(kMessageBox, 30s)) << driver_.LastError();
        EXPECT_TRUE(Opens(other.menu, other.row, other.window)) << driver_.LastError();
        EXPECT_FALSE(Mapped(missing));
        EXPECT_TRUE(Running());
    }
};

TEST_F(ModulesProgramWithout, TheWebEngine) {
    Check("libvtbrowser_engine.so", std::pair<unsigned, long long>{MSG_MENU_PLUS, kPlusMenuCreateSchool},
          {MSG_MENU_MAIN, kMainMenuDocuments, "NimbrelFolvaneWnd"});
    EXPECT_EQ(schoolPages_, 0);
}

TEST_F(ModulesProgramWithout, TheDocuments) {
    Check("libfolvane.so", std::pair<unsigned, long long>{MSG_MENU_MAIN, kMainMenuDocuments},
          {MSG_MENU_PLUS, kPlusMenuCreateSchool, kBrowserWindow});
    EXPECT_FALSE(driver_.WaitWindow("NimbrelFolvaneWnd", 0s));
    EXPECT_TRUE(vt::test::WaitUntil([&] { return schoolPages_ > 0; }, 60s));
}

// Without the meeting core the sign-in tells the user once; the documents still open, and the
// meeting's member selector too, without a second message.
TEST_F(ModulesProgramWithout, TheMeetingCore) {
    Check("libkernova.so", std::nullopt, {MSG_MENU_MAIN, kMainMenuDocuments, "NimbrelFolvaneWnd"});
    EXPECT_TRUE(Opens(MSG_MENU_PLUS, kPlusMenuMeeting, "VeltisSELECTUSERWND")) << driver_.LastError();
    EXPECT_FALSE(driver_.WaitWindow(kMessageBox, 0s)) << "told twice";
    for (const char* library : kMeetingStack)
        EXPECT_FALSE(Mapped(library)) << library;
    EXPECT_TRUE(Running());
}

}  // namespace
