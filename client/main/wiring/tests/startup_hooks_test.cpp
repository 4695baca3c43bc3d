// The program's wiring against the scripted service: after it every hook the windows call has the
// program's implementation; the signed-in account's go at sign-out, and all of them go before the
// core does.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AutoUpdate/UpgradeWnd.h"
#include "Common/ConfigMgr.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "ContactsLogic/SelectUserOptions.h"
#include "Logic/HostFacades.h"
#include "Logic/NimbrelPCClient.h"
#include "MainWnd/BrowserWnd.h"
#include "MainWnd/LoginInfo.h"
#include "MainWnd/MainWnd.h"
#include "Services/AccountService.h"
#include "Services/OrgService.h"
#include "Org/OrgMgrWnd.h"
#include "Wiring/ProgramWindows.h"
#include "Wiring/StartupParts.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "dui/WindowApi.h"
#include "service/ScriptedService.h"
#include "testing/EventLoop.h"
#include "testing/FileDialogs.h"
#include "testing/TempEnv.h"
#include "utilix_ui/FileDialog.h"
#include "win/TopWindows.h"

namespace {

struct Hook {
    const char* setter;
    std::function<bool()> isSet;
};

// The process-wide hooks the wiring keeps, for the browser engine's pages, which no window makes:
// every other window is handed its services when it is made.
const std::vector<Hook>& Hooks() {
    static const std::vector<Hook> hooks = {
        {"SetLoginInfoSource", [] { return GetLoginInfoSource() != nullptr; }},
    };
    return hooks;
}

// The public headers of the window folders (the client's and the projection module's), with their
// text; none without VT_SOURCE_DIR.
std::vector<std::pair<std::string, std::string>> WindowHeaders() {
    namespace fs = std::filesystem;
    const char* root = getenv("VT_SOURCE_DIR");
    std::vector<std::pair<std::string, std::string>> headers;
    if (!root)
        return headers;
    for (const char* folder :
         {"client/AuxWindows", "client/MainWnd", "client/Login", "client/AutoUpdate", "client/Face",
          "client/LiveClass", "client/WindowParts", "client/Trees", "mirrana/ProjectWnd"}) {
        const fs::path dir = fs::path(root) / folder;
        if (!fs::exists(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string path = entry.path().generic_string();
            if (entry.path().extension() != ".h" || path.find("/include/") == std::string::npos ||
                path.find("/tests/") != std::string::npos)
                continue;
            std::ifstream in(entry.path());
            headers.emplace_back(
                path, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        }
    }
    return headers;
}

// The hook setters the window folders declare: process-wide hooks a window calls, and every free
// function that sets something.
std::set<std::string> DeclaredHookSetters() {
    const std::regex setter(
        R"(\bvoid\s+(Set\w*(Host|Services|Factory|Provider|Handler|Sender|Downloader|Source|Opener|Openers))\s*\()");
    const std::regex freeSetter(R"(\nvoid\s+(Set\w+)\s*\()");
    std::set<std::string> found;
    for (const auto& header : WindowHeaders()) {
        const std::string& text = header.second;
        for (const std::regex* r : {&setter, &freeSetter})
            for (std::sregex_iterator m(text.begin(), text.end(), *r), end; m != end; ++m)
                found.insert((*m)[1].str());
    }
    return found;
}

// A window that exists once is kept by whoever makes it: no window header hands out "the" window.
// Start-up's steps up to the client core, as the program takes them.
bool StartCore(CStartupParts& parts, const stStartupState& state) {
    parts.CreateNotifier();
    parts.CreateConfigMgr();
    if (!parts.CreateDataMgr() || !parts.CreateClient())
        return false;
    parts.InitClient(state);
    return true;
}

TEST(ProgramWiring, NoWindowHeaderDeclaresAWindowSingleton) {
    const auto headers = WindowHeaders();
    ASSERT_FALSE(headers.empty()) << "VT_SOURCE_DIR names the source tree";
    const std::regex singleton(R"(\bstatic\s+[\w:]+\s*[*&]\s*(GetInstance|Instance|Current)\s*\(\s*\))");
    for (const auto& [path, text] : headers)
        EXPECT_FALSE(std::regex_search(text, singleton)) << path;
}

TEST(ProgramWiring, TheHookTableCoversEverySetterTheWindowsDeclare) {
    std::set<std::string> declared = DeclaredHookSetters();
    ASSERT_FALSE(declared.empty()) << "VT_SOURCE_DIR names the source tree";
    // handed to one object by whoever makes it (a tree helper, a menu), not process-wide
    declared.erase("SetServices");
    // each main window's page slots, filled by the window and the program's upgrade slot
    declared.erase("SetSlotHandler");
    // each chat input's own: its page hands the pasted and dropped files to the chat page
    declared.erase("SetFilesHandler");
    // each main window's own test stand-in: without it the window reads the display's idle time
    declared.erase("SetInputIdleSource");
    // each main window's page host's own: its organisation page fills the settings record
    declared.erase("SetCallSettingsSource");
    std::set<std::string> covered;
    for (const Hook& hook : Hooks())
        covered.insert(hook.setter);
    EXPECT_EQ(declared, covered);
}

TEST(ProgramWiring, EveryWindowHookIsServedFromTheWiringUntilTheCoreGoes) {
    vt::test::TempEnv env;
    vt::svc::ScriptedService svc;
    ASSERT_TRUE(svc.Start());
    svc.AddAccount({"13800000001", "secret", "u1001"});
    stStartupState state = DefaultStartupState();
    state.loadServers = {{"127.0.0.1", svc.lookupPort()}};
    auto expectHooks = [](const char* when, bool signedIn, bool core) {
        for (const Hook& hook : Hooks())
            EXPECT_EQ(hook.isSet(), core) << hook.setter << " " << when << (signedIn ? " signed in" : "");
    };
    {
        CStartupParts parts(state);
        expectHooks("before the wiring", false, false);
        parts.CreateNotifier();
        parts.CreateConfigMgr();
        ASSERT_TRUE(parts.CreateDataMgr());
        ASSERT_TRUE(parts.CreateClient());
        parts.InitClient(state);
        expectHooks("once the core exists", false, true);
        // the window factory comes with the services, before any window opens
        EXPECT_NE(dynamic_cast<CProgramWindows*>(parts.Services()->windows), nullptr);

        std::string host;
        uint16_t port = 0;
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return parts.Core()->GetLoadServer()->GetLoginServer(host, port); }));
        IAccountService& account = *parts.Services()->account;
        account.LoginWithAccount("13800000001", "secret", 1);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return account.IsOnline(); }, std::chrono::seconds(30)));
        parts.OnSignedIn(nullptr);
        expectHooks("signed in", true, true);
        EXPECT_EQ(parts.Services()->account->OwnJid().rfind("u1001@z", 0), 0u);
        EXPECT_TRUE(account.IsOnline());
        EXPECT_EQ(GetLoginInfoSource()->Jid().rfind("u1001@z", 0), 0u);

        // The account button's window: made by the account module of the signed-in account, raised
        // by a second click, closed by the sign-out.
        auto accountWindows = [] {
            int n = 0;
            for (const TopWindowInfo& w : ListTopWindowInfos())
                n += w.title == "我的账户";
            return n;
        };
        DuiLib::CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../../../tallyra/");
        parts.Services()->windows->OpenAccount(nullptr);
        parts.Services()->windows->OpenAccount(nullptr);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return accountWindows() >= 1; }));
        EXPECT_EQ(accountWindows(), 1);
        // the exit's module step closes it too
        parts.Services()->windows->CloseModuleWindows(nullptr);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return accountWindows() == 0; }));
        parts.Services()->windows->OpenAccount(nullptr);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return accountWindows() == 1; }));

        account.Logout();
        parts.OnSignedOut();
        expectHooks("signed out", false, true);
        EXPECT_TRUE(vt::test::PumpUntil([&] { return accountWindows() == 0; }));
        parts.Services()->windows->OpenAccount(nullptr);  // no account signed in: nothing
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !account.IsOnline(); }));

        parts.OnSignedIn(nullptr);
        parts.DeleteClient();
        expectHooks("after the core", true, false);
        EXPECT_EQ(parts.Services(), nullptr);
        parts.DeleteDataMgr();
    }
    SetConfigMgr(nullptr);
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

// A sign-out followed by a sign-in as another account: the second account's session, cache, values
// and store are its own, and nothing of the first account's is left to it.
TEST(ProgramWiring, ASignInAfterASignOutStartsWithNothingOfTheAccountBefore) {
    vt::test::TempEnv env;
    vt::svc::ScriptedService svc;
    ASSERT_TRUE(svc.Start());
    svc.AddAccount({"13800000001", "secret", "u1001"});
    svc.AddAccount({"13800000002", "other", "u1002"});
    stStartupState state = DefaultStartupState();
    state.loadServers = {{"127.0.0.1", svc.lookupPort()}};
    {
        CStartupParts parts(state);
        ASSERT_TRUE(StartCore(parts, state));
        std::string host;
        uint16_t port = 0;
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return parts.Core()->GetLoadServer()->GetLoginServer(host, port); }));
        const ClientServices& services = *parts.Services();
        IAccountService& account = *services.account;
        CNimbrelPCClient& core = *parts.Core();
        auto signIn = [&](const char* user, const char* password) {
            account.LoginWithAccount(user, password, 1);
            ASSERT_TRUE(vt::test::PumpUntil([&] { return account.IsOnline(); }, std::chrono::seconds(30)));
            parts.OnSignedIn(nullptr);
        };

        signIn("13800000001", "secret");
        EXPECT_EQ(CDataMgr::GetInstance()->GetAccountUserName(), "u1001");
        auto member = std::make_shared<stMemberSummary>();
        member->profileid = 6001;
        member->jid = "6001@z";
        member->name = "钱老师";
        services.org->AddMember(member);
        core.AccountValues().SetOwnProfile("1001", true);
        core.AccountValues().SetAdminOrg("41");
        core.AccountValues().SetPhoneAccount({"org", "31"});
        core.AddPendingSend("a-sending");
        core.AddIqRequestor("a-iq", reinterpret_cast<HWND>(0x1));
        const std::filesystem::path avatar = env.path("a-avatar.png");
        std::ofstream(avatar) << "png";
        core.SetAvatarPath("http://files/a.png", avatar.string(), false);
        ASSERT_EQ(core.GetUserAvatarPath("http://files/a.png"), avatar.string());
        const int64_t serverTime = core.AccountValues().GetServerTime64();

        account.Logout();
        parts.OnSignedOut();
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !account.IsOnline(); }));
        // gone with the first account's session
        EXPECT_EQ(services.org->FindMember("6001"), nullptr);
        EXPECT_EQ(core.AccountValues().OwnProfileId(), "");
        EXPECT_FALSE(core.AccountValues().OwnMemberTypeFour());
        EXPECT_EQ(core.AccountValues().GetAdminOrg(), "");
        EXPECT_EQ(core.AccountValues().GetPhoneAccount().id, "");
        EXPECT_EQ(core.AccountValues().GetServerTime64(), serverTime);  // the service's, not the account's
        EXPECT_TRUE(core.GetPendingSends().empty());
        EXPECT_EQ(core.TakeIqRequestor("a-iq"), nullptr);
        EXPECT_EQ(core.GetUserAvatarPath("http://files/a.png"), "");

        signIn("13800000002", "other");
        EXPECT_EQ(services.account->OwnJid().rfind("u1002@z", 0), 0u);
        EXPECT_EQ(GetLoginInfoSource()->Jid().rfind("u1002@z", 0), 0u);
        EXPECT_EQ(CDataMgr::GetInstance()->GetAccountUserName(), "u1002");
        EXPECT_EQ(services.org->FindMember("6001"), nullptr);
        EXPECT_EQ(services.org->MemberName("6001"), IOrgService::kDefaultDisplayName);
        EXPECT_EQ(core.AccountValues().GetPhoneAccount().id, "");

        account.Logout();
        parts.OnSignedOut();
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !account.IsOnline(); }));
        parts.DeleteClient();
        parts.DeleteDataMgr();
    }
    SetConfigMgr(nullptr);
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

// The "+" menu's school row opens the live-class home page as the settings hold it ("-edu", then
// the configuration's, which the service may set) in the browser window; an address that is no
// web page opens nothing. The moments and meeting rows open no page (the moments row its window).
TEST(ProgramWiring, TheSchoolRowOpensTheLiveClassHomePageOfTheSettings) {
    vt::test::TempEnv env;
    vt::svc::ScriptedService svc;
    ASSERT_TRUE(svc.Start());
    stStartupState state = DefaultStartupState();
    state.loadServers = {{"127.0.0.1", svc.lookupPort()}};
    state.eduHome = "http://127.0.0.1:9/Tavlo/static/pc/index.html#/home";
    {
        CStartupParts parts(state);
        ASSERT_TRUE(StartCore(parts, state));
        auto* openers = dynamic_cast<CProgramWindows*>(parts.Services()->windows);
        ASSERT_NE(openers, nullptr);
        std::vector<std::string> opened;
        openers->SetPageOpener([&](const std::string& url) { opened.push_back(url); });

        const std::string served = "https://127.0.0.1:10/Tavlo/static/pc/index.html#/home";
        const struct {
            const char* stored;  // the configuration's page; nullptr: none stored
            std::string opens;   // "": nothing opens
        } cases[] = {{nullptr, state.eduHome},
                     {served.c_str(), served},
                     {"file:///etc/passwd", ""},
                     {"javascript:alert(1)", ""},
                     {"http://", ""}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.stored ? c.stored : "none stored");
            if (c.stored) {
                ASSERT_TRUE(GetConfigMgr()->WriteString("Homepage", c.stored, "Tavlo"));
            }
            opened.clear();
            openers->OpenSchoolCreation(nullptr);
            EXPECT_EQ(opened,
                      c.opens.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opens});
        }
        opened.clear();
        openers->OpenMoments(nullptr);
        openers->StartMeeting(nullptr);
        EXPECT_TRUE(opened.empty());
        // the moments row opens the whole feed's window
        DuiLib::CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../../");
        openers->OpenMoments(nullptr);
        HWND moments = openers->Moments().Find(std::string());
        EXPECT_NE(moments, nullptr);
        if (moments)
            DestroyWindow(moments);

        parts.DeleteClient();
        parts.DeleteDataMgr();
    }
    SetConfigMgr(nullptr);
}

// The program's window factory over a client that is made and not signed in.
void WithProgramParts(const std::function<void(CStartupParts&)>& body) {
    vt::test::TempEnv env;
    DuiLib::CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../../");
    stStartupState state = DefaultStartupState();
    {
        CStartupParts parts(state);
        parts.CreateNotifier();
        parts.CreateConfigMgr();
        ASSERT_TRUE(parts.CreateDataMgr());
        ASSERT_TRUE(parts.CreateClient());
        body(parts);
        parts.DeleteClient();
        parts.DeleteDataMgr();
    }
    SetConfigMgr(nullptr);
}

void WithProgramWindows(const std::function<void(ClientWindows&)>& body) {
    WithProgramParts([&](CStartupParts& parts) { body(*parts.Services()->windows); });
}

// Polls for the contact selector: once it shows, read looks at it and the selector is cancelled.
void CancelSelectorOnceShown(QTimer& poll, std::function<void(DuiLib::CTestDriver&)> read) {
    QObject::connect(&poll, &QTimer::timeout, [&poll, read = std::move(read)] {
        HWND selector = FindWindow(kSelectUserWndClass, nullptr);
        if (!selector || !IsWindowVisible(selector))
            return;
        poll.stop();
        DuiLib::CTestDriver d(selector);
        read(d);
        d.Click("CancelBtn");
    });
    poll.start(10);
}

// The document window's forward commands (the "more" menu's row and the tool bar's button) ask the
// host for their targets: the contact selector with the forwarding preset opens, modal, and
// answers; a host without the wiring opens nothing.
TEST(ProgramWiring, TheDocumentsForwardOpensTheContactSelector) {
    CINmClientImpl unwired;
    auto targets = std::make_shared<ForwardTargets>();
    EXPECT_EQ(unwired.SelectForwardTargets(nullptr, targets), 0);
    WithProgramParts([&](CStartupParts& parts) {
        INmClient& host = parts.Core()->DocumentHost();
        std::vector<std::string> seen;
        QTimer poll;
        CancelSelectorOnceShown(poll, [&](DuiLib::CTestDriver& d) {
            for (const char* tab : {"Session", "Organization", "Friend", "MucRoom"})
                if (d.IsVisible(tab))
                    seen.push_back(tab);
        });
        EXPECT_EQ(host.SelectForwardTargets(nullptr, targets), 2);
        EXPECT_EQ(seen, (std::vector<std::string>{"Session", "Organization", "Friend", "MucRoom"}));
        EXPECT_TRUE(targets->empty());
        EXPECT_EQ(FindWindow(kSelectUserWndClass, nullptr), nullptr);
    });
}

// The upgrade window opens through the window factory like the other windows.
TEST(ProgramWiring, TheUpgradeWindowOpensThroughTheWindowFactory) {
    WithProgramWindows([](ClientWindows& windows) {
        stUpgradeInfo offer;
        offer.targetVersion = "9.1.0.0";
        offer.upgradeMode = "3";  // neither asked nor required: the window only shows
        windows.ShowUpgrade(offer, nullptr);
        HWND upgrade = FindWindow(kUpgradeWndClass, nullptr);
        ASSERT_NE(upgrade, nullptr);
        EXPECT_TRUE(IsWindowVisible(upgrade));
        DestroyWindow(upgrade);
    });
}

// The organisation manager opens through the window factory, once: a second opening brings the
// open one forward.
TEST(ProgramWiring, TheOrganisationManagerOpensThroughTheWindowFactoryOnce) {
    WithProgramWindows([](ClientWindows& windows) {
        windows.ShowOrgMgrWnd(nullptr);
        HWND manager = FindWindow(kOrgMgrWndClass, nullptr);
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(IsWindowVisible(manager));
        windows.ShowOrgMgrWnd(nullptr);
        EXPECT_EQ(FindWindow(kOrgMgrWndClass, nullptr), manager);
        DestroyWindow(manager);
        EXPECT_EQ(FindWindow(kOrgMgrWndClass, nullptr), nullptr);
    });
}

// The moment receivers' selector through the window factory: titled, with the caller's
// preselection shown.
TEST(ProgramWiring, TheMomentReceiversSelectorShowsTheCallersPreselection) {
    WithProgramWindows([](ClientWindows& windows) {
        auto chosen = std::make_shared<stSelection>(stSelection{{1, "2002@z"}});
        auto trees = std::make_shared<stChosenMap>(stChosenMap{{"2002@z", "9"}});
        std::string title;
        int shown = -1;
        QTimer poll;
        CancelSelectorOnceShown(poll, [&](DuiLib::CTestDriver& d) {
            title = d.GetText("Title");
            auto* list = static_cast<DuiLib::CListUI*>(d.Find("selectedList"));
            shown = list ? list->GetCount() : -1;
        });
        int result = -1;
        windows.ShowSelectReceiversForMoment(nullptr, chosen, trees, [&](int r) { result = r; });
        EXPECT_EQ(result, 2);
        EXPECT_EQ(title, "请选择接收人");
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(FindWindow(kSelectUserWndClass, nullptr), nullptr);
    });
}

// The contact selector opens through the window factory, modal, and answers its caller: nothing
// made for no record; cancelled with the forwarding preset's tabs, its preselection emptied.
TEST(ProgramWiring, TheContactSelectorOpensThroughTheWindowFactoryAndAnswersItsCaller) {
    WithProgramWindows([](ClientWindows& windows) {
        int result = -1;
        windows.ShowSelectUserWnd(nullptr, nullptr, [&](int r) { result = r; });
        EXPECT_EQ(result, 0);

        auto chosen = std::make_shared<stSelection>(stSelection{{1, "2002@z"}});
        std::vector<std::string> seen;
        QTimer poll;
        CancelSelectorOnceShown(poll, [&](DuiLib::CTestDriver& d) {
            for (const char* tab : {"Session", "Organization", "Friend", "MucRoom", "MobileContact"})
                if (d.IsVisible(tab))
                    seen.push_back(tab);
            auto* list = static_cast<DuiLib::CListUI*>(d.Find("selectedList"));
            if (list && list->GetCount() == 1)
                seen.push_back(list->GetItemAt(0)->GetUserData());
        });
        windows.ShowSelectUserToForward(nullptr, chosen, [&](int r) { result = r; });
        EXPECT_EQ(result, 2);
        EXPECT_EQ(seen, (std::vector<std::string>{"Session", "Organization", "Friend", "MucRoom", "2002@z"}));
        EXPECT_TRUE(chosen->empty());
        EXPECT_EQ(FindWindow(kSelectUserWndClass, nullptr), nullptr);
    });
}

}  // namespace

// Once start-up has set the program's resources, the dialogs Qt makes itself (the file and folder
// choosers) speak Chinese as the client's own windows do, until the parts go.
TEST(ProgramWiring, QtsOwnDialogsSpeakChineseOnceTheResourcesAreSet) {
    vt::test::TempEnv env;
    stStartupState state = DefaultStartupState();
    auto lookIn = [] {
        QString text;
        vt::test::WhenFileDialogShown([&](QFileDialog* d) {
            if (auto* label = d->findChild<QLabel*>("lookInLabel"))
                text = label->text();
            d->reject();
        });
        std::string path;
        BrowseForFolderUtil(path, nullptr, "文件保存位置");
        return text.toStdString();
    };
    {
        CStartupParts parts(state);
        parts.SetResourcePath();
        EXPECT_EQ(lookIn(), "查找范围：");
    }
    EXPECT_EQ(lookIn(), "Look in:");
}
