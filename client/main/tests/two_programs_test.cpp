// Two veltis programs against the demo service, each driven from this test through the toolkit's
// cross-process test driver.
#include <gtest/gtest.h>

#include <signal.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "Common/AppFolders.h"
#include "Common/ConfigMgr.h"
#include "Common/MsgDefine.h"
#include "LoginLogic/LoginSettings.h"
#include "testing/RemoteDriver.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "win/Process.h"
#include "win/Sync.h"
#include "win/WinUser.h"

namespace {

using namespace std::chrono_literals;
using vt::test::RemoteDriver;

std::string TwoProgramsBinDir() { return getenv("VT_BIN_DIR") ? getenv("VT_BIN_DIR") : "."; }

struct TwoProgramsAccount {
    std::string login, password, name, node;
};
const TwoProgramsAccount kTwoProgramsAccounts[] = {{"13800000001", "veltis1", "Alice", "1001"},
                                                   {"13800000002", "veltis2", "Bob", "1002"}};
const std::string kMainWindow = "VeltisMAINWND";

// The demo service as run.sh starts it: a state folder, so a restart listens on the same ports.
// While holdFile() exists its file server keeps the uploads waiting. It names no stream proxy, so
// the files between the two go through the file server (the peer-to-peer way has tests of its own).
class DemoServiceProcess {
public:
    explicit DemoServiceProcess(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    ~DemoServiceProcess() { Stop(); }
    bool Start() {
        const std::filesystem::path ports = m_folder / "ports.txt";
        std::filesystem::remove(ports);
        if (!StartProcess(TwoProgramsBinDir() + "/veltis-demo-service",
                          {"--ports-file", ports.string(), "--state", (m_folder / "state").string(),
                           "--hold-uploads", holdFile().string(), "--offline-files"},
                          {}, &m_process, &m_pid))
            return false;
        if (!vt::test::WaitUntil([&] { return Lookup(ports) != 0; }, 20s))
            return false;
        m_lookup = Lookup(ports);
        return true;
    }
    void Stop() {
        if (!m_process)
            return;
        kill(pid_t(m_pid), SIGTERM);
        // a service still ending would hold the ports the next start listens on again
        if (WaitForSingleObject(m_process, 20000) != WAIT_OBJECT_0) {
            kill(pid_t(m_pid), SIGKILL);
            WaitForSingleObject(m_process, 20000);
        }
        CloseHandle(m_process);
        m_process = nullptr;
    }
    int lookup() const { return m_lookup; }
    std::filesystem::path holdFile() const { return m_folder / "hold-uploads"; }

private:
    static int Lookup(const std::filesystem::path& ports) {
        std::ifstream in(ports);
        std::string word;
        int port = 0;
        while (in >> word)
            if (word == "lookup" && in >> port)
                return port;
        return 0;
    }
    std::filesystem::path m_folder;
    HANDLE m_process = nullptr;
    DWORD m_pid = 0;
    int m_lookup = 0;
};

class DrivenProgram {
public:
    // run: the how-manieth start of this client on its folders (a driver name of its own each)
    DrivenProgram(const vt::test::TempEnv& env, int index, int run = 1)
        : m_driver("two-programs-" + std::to_string(getpid()) + "-" + std::to_string(index) + "-" +
                   std::to_string(run)),
          m_home(env.path("client" + std::to_string(index + 1))) {}
    ~DrivenProgram() { Stop(); }
    // Remembers the account with auto-login, so no password is ever typed.
    // leaveSeconds: the idle time after which the program shows "away"; 0: never away (the display's
    // idle time runs from the last input of the whole test run, which a long run takes past any default).
    bool Start(const TwoProgramsAccount& account, int lookupPort, int place, uint32_t leaveSeconds = 0) {
        const std::vector<std::string> folders = {"APPDATA=" + (m_home / "data").string(),
                                                  "XDG_DATA_HOME=" + (m_home / "data").string(),
                                                  "XDG_CONFIG_HOME=" + (m_home / "config").string(),
                                                  "XDG_CACHE_HOME=" + (m_home / "cache").string()};
        for (const std::string& entry : folders) {
            const size_t eq = entry.find('=');
            std::filesystem::create_directories(entry.substr(eq + 1));
            setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);  // TempEnv restores it
        }
        {
            CConfigMgr config(GetConfigIniPath());
            SaveSignIn(config, account.login, account.password, true, true);
            if (leaveSeconds)
                config.WriteUInt(account.node, leaveSeconds, "TimeForLeaveState");
            else
                config.WriteInt(account.node, 0, "AutoSwitchState");
        }
        StartOptions options;
        options.environment = folders;
        options.environment.push_back(m_driver.EnvironmentEntry());
        if (!StartProcess(TwoProgramsBinDir() + "/veltis",
                          {"-s", "127.0.0.1:" + std::to_string(lookupPort), "-superpc", "-place",
                           std::to_string(place) + "/2"},
                          options, &m_process, nullptr))
            return false;
        return m_driver.Connect(30s);
    }
    void Stop() {
        m_driver.Disconnect();
        if (!m_process)
            return;
        TerminateProcess(m_process, 1);
        WaitForSingleObject(m_process, 60000);
        CloseHandle(m_process);
        m_process = nullptr;
    }
    RemoteDriver& driver() { return m_driver; }

private:
    RemoteDriver m_driver;
    std::filesystem::path m_home;
    HANDLE m_process = nullptr;
};

// One run of the demo service and both programs on the test's folders (run: the how-manieth),
// each program signed in with the other's conversation in its list.
class TwoProgramsRun {
public:
    TwoProgramsRun(const vt::test::TempEnv& env, int run)
        : service(env.path("service")), alice(env, 0, run), bob(env, 1, run) {}
    ::testing::AssertionResult Start() {
        if (!service.Start())
            return ::testing::AssertionFailure() << "the demo service did not start";
        if (!alice.Start(kTwoProgramsAccounts[0], service.lookup(), 1))
            return ::testing::AssertionFailure() << alice.driver().LastError();
        if (!bob.Start(kTwoProgramsAccounts[1], service.lookup(), 2))
            return ::testing::AssertionFailure() << bob.driver().LastError();
        for (auto [driver, other] :
             {std::pair{&alice.driver(), "1002@z"}, std::pair{&bob.driver(), "1001@z"}})
            if (!driver->WaitWindow(kMainWindow, 60s) || !driver->WaitControl(kMainWindow, other, 30s))
                return ::testing::AssertionFailure() << driver->LastError();
        return ::testing::AssertionSuccess();
    }
    DemoServiceProcess service;
    DrivenProgram alice, bob;
};

// Saves a grab of the window as <VT_SCREENSHOT_DIR>/<name>.png when that folder is given.
void SaveTwoProgramsPicture(RemoteDriver& driver, const std::string& window, const std::string& name) {
    if (const char* dir = getenv("VT_SCREENSHOT_DIR"); dir && *dir)
        EXPECT_TRUE(driver.SaveGrab(window, std::string(dir) + "/" + name + ".png")) << driver.LastError();
}

// Whether the control shows, laid out, within the time: typing and clicks need it so.
bool TwoProgramsShown(RemoteDriver& driver, const std::string& window, const std::string& control,
                      std::chrono::milliseconds timeout) {
    return vt::test::WaitUntil(
        [&] {
            std::optional<vt::test::DriverControlState> s = driver.State(window, control);
            return s && s->visible && s->rect.right > s->rect.left && s->rect.bottom > s->rect.top;
        },
        timeout);
}

// Types a text into the open conversation and sends it once the input holds it (the program types
// after its answer, and a page still being laid out takes no keys).
bool SendTwoProgramsText(RemoteDriver& driver, const std::string& window, const std::string& text) {
    return TwoProgramsShown(driver, window, "richeditInputMsg", 20s) &&
           driver.Type(window, "richeditInputMsg", text) &&
           driver.WaitText(
               window, "richeditInputMsg", [&](const std::string& t) { return t == text; }, 20s) &&
           TwoProgramsShown(driver, window, "btnSend", 20s) && driver.Click(window, "btnSend");
}

size_t TwoProgramsRows(RemoteDriver& driver, const std::string& window) {
    size_t rows = 0;
    for (const std::string& name : driver.Names(window, "richeditOutputMsg"))
        rows += name == "chatcontent";
    return rows;
}

// The id of the newest message row of the open conversation (rows are named by their ids).
std::string TwoProgramsNewestRow(RemoteDriver& driver, const std::string& window) {
    std::string newest;
    for (const std::string& name : driver.Names(window, "richeditOutputMsg"))
        if (name.size() == 32 && name.find_first_not_of("0123456789ABCDEF") == std::string::npos)
            newest = name;
    return newest;
}

// The ids of the open conversation's message rows.
std::vector<std::string> TwoProgramsRowIds(RemoteDriver& driver, const std::string& window) {
    std::vector<std::string> ids;
    for (const std::string& name : driver.Names(window, "richeditOutputMsg"))
        if (name.size() == 32 && name.find_first_not_of("0123456789ABCDEF") == std::string::npos)
            ids.push_back(name);
    return ids;
}

// The clipboard's form of a local file.
std::string TwoProgramsUriList(const std::filesystem::path& file) {
    return QUrl::fromLocalFile(QString::fromStdString(file.string())).toEncoded().toStdString() + "\r\n";
}

// The id of the open conversation's file row of that name, "" when it has none.
std::string TwoProgramsFileRow(RemoteDriver& driver, const std::string& window, const std::string& fileName) {
    for (const std::string& id : TwoProgramsRowIds(driver, window)) {
        std::optional<std::string> name = driver.Text(window, id + "/fileinfo");
        if (name && *name == fileName)
            return id;
    }
    return std::string();
}

// Whether the open conversation's file-transfer panel shows (it lists files not yet through).
bool TwoProgramsTransferPanelShown(RemoteDriver& driver, const std::string& window) {
    std::optional<vt::test::DriverControlState> panel = driver.State(window, "panelFileTrans");
    return panel && panel->visible;
}

std::string TwoProgramsWindowList(RemoteDriver& driver) {
    std::string list;
    for (const vt::test::DriverWindow& w : driver.Windows())
        list += w.className + (w.visible ? " " : "(hidden) ");
    return list;
}

// Opens the menu of an own message row with its recall entry in reach. A message the service has
// not confirmed yet has a menu without it (cut off at the bottom): the menu is closed and opened
// again, as a user would.
bool TwoProgramsOpenRecallMenu(RemoteDriver& driver, const std::string& window, const std::string& row) {
    const std::string menu = "VeltisTEXTRBWND";
    return vt::test::WaitUntil(
        [&] {
            if (driver.WaitWindow(menu, 0s)) {
                driver.Post(menu, WM_CLOSE, 0, 0);
                driver.WaitWindowGone(menu, 5s);
            }
            if (!driver.RightClick(window, row + "/chatcontent"))
                return false;
            std::optional<vt::test::DriverWindow> shown = driver.WaitWindow(menu, 10s);
            std::optional<vt::test::DriverControlState> recall =
                shown ? driver.State(menu, "textRBMU_RecallMsg") : std::nullopt;
            return recall && recall->visible && recall->rect.bottom <= shown->rect.bottom - shown->rect.top;
        },
        30s);
}

// The picture of a session's avatar in the list.
QImage TwoProgramsAvatar(RemoteDriver& driver, const std::string& window, const std::string& session) {
    std::optional<vt::test::DriverControlState> state = driver.State(window, session + "/userAvatar");
    const std::string png = driver.Grab(window);
    QImage all;
    if (!state || !state->visible ||
        !all.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"))
        return {};
    const vt::test::DriverRect& r = state->rect;
    return all.copy(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top))
        .convertToFormat(QImage::Format_RGB32);
}

// A person's avatar is drawn on a coloured ground; the one of a person not known yet is grey. The
// avatar is round, so its corners show the list behind it: a fifth of the square in colour is enough.
bool TwoProgramsColouredAvatar(const QImage& avatar) {
    if (avatar.isNull())
        return false;
    int coloured = 0;
    for (int y = 0; y < avatar.height(); ++y)
        for (int x = 0; x < avatar.width(); ++x)
            coloured += QColor(avatar.pixel(x, y)).hsvSaturation() > 60;
    return coloured * 5 > avatar.width() * avatar.height();
}

// Two grabs of a round avatar show the same picture: the list behind it (a selected row is
// tinted) and the anti-aliased rim are left out.
bool TwoProgramsSameAvatar(const QImage& one, const QImage& other) {
    if (one.isNull() || one.size() != other.size())
        return false;
    const double cx = one.width() / 2.0, cy = one.height() / 2.0;
    const double inner = 0.8 * std::min(cx, cy);
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy < inner * inner && one.pixel(x, y) != other.pixel(x, y))
                return false;
        }
    return true;
}

// Two programs signed in as the demo accounts chat both ways, send a picture and a file by pasting,
// pin their conversation, keep a text sent while the service is down and deliver it once when it is
// back, delete a file that could not go up, ask before a sign-out while a file is in transfer, open
// the tray menu inside the work area, and sign out and in again.
TEST(TwoPrograms, ChatPasteRestartMenusAndSignInAgain) {
    vt::test::TempEnv env;
    DemoServiceProcess service(env.path("service"));
    ASSERT_TRUE(service.Start());
    DrivenProgram alice(env, 0), bob(env, 1);
    ASSERT_TRUE(alice.Start(kTwoProgramsAccounts[0], service.lookup(), 1)) << alice.driver().LastError();
    ASSERT_TRUE(bob.Start(kTwoProgramsAccounts[1], service.lookup(), 2)) << bob.driver().LastError();
    RemoteDriver& a = alice.driver();
    RemoteDriver& b = bob.driver();
    // each program has one main window; its title becomes the user's name once the summary is in
    const std::string aw = kMainWindow, bw = kMainWindow;
    ASSERT_TRUE(a.WaitWindow(aw, 60s)) << a.LastError();
    ASSERT_TRUE(b.WaitWindow(bw, 60s)) << b.LastError();
    EXPECT_TRUE(a.WaitWindow(kTwoProgramsAccounts[0].name, 30s)) << a.LastError();
    EXPECT_TRUE(b.WaitWindow(kTwoProgramsAccounts[1].name, 30s)) << b.LastError();
    const std::string toBob = "1002@z", toAlice = "1001@z";

    // names of the first sign-in, then a text each way
    ASSERT_TRUE(a.WaitText(
        aw, toBob + "/userName", [](const std::string& t) { return t == "Bob"; }, 30s))
        << a.LastError();
    QImage bobAvatar;
    EXPECT_TRUE(vt::test::WaitUntil(
        [&] { return TwoProgramsColouredAvatar(bobAvatar = TwoProgramsAvatar(a, aw, toBob)); }, 30s));
    ASSERT_TRUE(a.Click(aw, toBob)) << a.LastError();
    ASSERT_TRUE(SendTwoProgramsText(a, aw, "hello Bob, from Alice")) << a.LastError();
    ASSERT_TRUE(b.WaitText(
        bw, toAlice + "/message", [](const std::string& t) { return t == "hello Bob, from Alice"; }, 30s))
        << b.LastError();
    ASSERT_TRUE(b.WaitText(
        bw, toAlice + "/userName", [](const std::string& t) { return t == "Alice"; }, 30s))
        << b.LastError();
    ASSERT_TRUE(b.Click(bw, toAlice)) << b.LastError();
    EXPECT_TRUE(b.WaitText(
        bw, "chatDialogTitle", [](const std::string& t) { return t == "Alice"; }, 20s))
        << b.LastError();
    ASSERT_TRUE(SendTwoProgramsText(b, bw, "hello Alice")) << b.LastError();
    ASSERT_TRUE(a.WaitText(
        aw, toBob + "/message", [](const std::string& t) { return t == "hello Alice"; }, 30s))
        << a.LastError();

    // Alice recalls a text she just sent from its menu: Bob's conversation shows the recall
    ASSERT_TRUE(SendTwoProgramsText(a, aw, "this one goes back")) << a.LastError();
    ASSERT_TRUE(b.WaitText(
        bw, toAlice + "/message", [](const std::string& t) { return t == "this one goes back"; }, 30s))
        << b.LastError();
    const std::string recalled = TwoProgramsNewestRow(a, aw);
    ASSERT_FALSE(recalled.empty());
    ASSERT_TRUE(TwoProgramsOpenRecallMenu(a, aw, recalled)) << a.LastError();
    ASSERT_TRUE(a.Click("VeltisTEXTRBWND", "textRBMU_RecallMsg")) << a.LastError();
    EXPECT_TRUE(a.WaitWindowGone("VeltisTEXTRBWND", 10s)) << "the recall menu stays open";
    std::string recallShown;
    EXPECT_TRUE(b.WaitText(
        bw, toAlice + "/message",
        [&](const std::string& t) { return (recallShown = t).find("撤回") != std::string::npos; }, 30s))
        << b.LastError() << "; Alice's windows: " << TwoProgramsWindowList(a);
    EXPECT_FALSE(a.WaitWindow("VeltisCOMMONREMWND", 0s)) << "the recall was refused";

    // a pasted picture and a pasted file reach the peer
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor("#3aa7a0"));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    ASSERT_TRUE(a.Paste(aw, "richeditInputMsg", {{"image/png", png.toStdString()}})) << a.LastError();
    ASSERT_TRUE(a.Click(aw, "btnSend")) << a.LastError();
    ASSERT_TRUE(b.WaitText(
        bw, toAlice + "/message", [](const std::string& t) { return t == "[图片]"; }, 30s))
        << b.LastError();
    const std::filesystem::path file = env.path("notes for Bob.txt");
    vt::test::WriteFile(file, "a file for Bob\n");
    ASSERT_TRUE(a.Paste(
        aw, "richeditInputMsg",
        {{"text/uri-list",
          QUrl::fromLocalFile(QString::fromStdString(file.string())).toEncoded().toStdString() + "\r\n"}}))
        << a.LastError();
    ASSERT_TRUE(b.WaitText(
        bw, toAlice + "/message", [](const std::string& t) { return t == "[文件]"; }, 30s))
        << b.LastError();
    EXPECT_TRUE(vt::test::WaitUntil([&] { return TwoProgramsRows(b, bw) >= 4; }, 20s));
    SaveTwoProgramsPicture(a, aw, "two-programs-sent-picture-file");
    SaveTwoProgramsPicture(b, bw, "two-programs-received-picture-file");

    // the session menu pins the conversation, unpins it and pins it again: each time it offers the
    // other entry only
    const std::string sessionMenu = "VeltisSESSIONMOUSERBUTTONMENU";
    for (const char* entry : {"top", "down", "top"}) {
        ASSERT_TRUE(a.RightClick(aw, toBob)) << a.LastError();
        ASSERT_TRUE(a.WaitControl(sessionMenu, entry, 10s)) << entry << ": " << a.LastError();
        const std::string other = std::string(entry) == "top" ? "down" : "top";
        std::optional<vt::test::DriverControlState> hidden = a.State(sessionMenu, other);
        EXPECT_TRUE(hidden && !hidden->visible) << other;
        ASSERT_TRUE(a.Click(sessionMenu, entry)) << a.LastError();
        ASSERT_TRUE(a.WaitWindowGone(sessionMenu, 10s)) << entry;
    }

    // a file the file server holds up is in transfer: the sign-out asks first, and staying keeps
    // Alice signed in and the file going; it reaches Bob once the server lets it through
    ASSERT_TRUE(SendTwoProgramsText(a, aw, "a file follows")) << a.LastError();
    ASSERT_TRUE(b.WaitText(
        bw, toAlice + "/message", [](const std::string& t) { return t == "a file follows"; }, 30s))
        << b.LastError();
    vt::test::WriteFile(service.holdFile(), "");
    const std::string heldName = "held up.txt";
    vt::test::WriteFile(env.path(heldName), "a file that takes its time\n");
    ASSERT_TRUE(a.Paste(aw, "richeditInputMsg", {{"text/uri-list", TwoProgramsUriList(env.path(heldName))}}))
        << a.LastError();
    ASSERT_TRUE(vt::test::WaitUntil([&] { return TwoProgramsTransferPanelShown(a, aw); }, 20s))
        << a.LastError();
    ASSERT_TRUE(a.Post(aw, MSG_TRAY_CALLBACK, 1, WM_RBUTTONUP)) << a.LastError();
    ASSERT_TRUE(a.WaitWindow("VeltisTRAYMENU", 10s)) << a.LastError();
    ASSERT_TRUE(a.Click("VeltisTRAYMENU", "logout")) << a.LastError();
    const std::string question = "VeltisCOMMONREMWND";
    ASSERT_TRUE(a.WaitWindow(question, 10s)) << "no question; Alice's windows: " << TwoProgramsWindowList(a);
    std::optional<std::string> asked = a.Text(question, "text");
    EXPECT_TRUE(asked && asked->find("有文件正在传输") != std::string::npos) << asked.value_or("no text");
    ASSERT_TRUE(a.Click(question, "cancelBtn")) << a.LastError();
    ASSERT_TRUE(a.WaitWindowGone(question, 10s));
    EXPECT_FALSE(a.WaitWindow("VeltisLOGINWND", 0s)) << "signed out all the same";
    EXPECT_EQ(a.Text(aw, "userStatus").value_or(a.LastError()), "我在线上");
    EXPECT_TRUE(TwoProgramsTransferPanelShown(a, aw)) << "the file's transfer is gone";
    std::filesystem::remove(service.holdFile());
    ASSERT_TRUE(b.WaitText(
        bw, toAlice + "/message", [](const std::string& t) { return t == "[文件]"; }, 30s))
        << b.LastError();
    ASSERT_TRUE(vt::test::WaitUntil([&] { return !TwoProgramsTransferPanelShown(a, aw); }, 20s))
        << "the file's row stays after it went";

    // the service goes away: Alice shows it and keeps what she sends; back on the same ports, both
    // sign in again by themselves and Bob gets the kept text once
    const size_t bobRows = TwoProgramsRows(b, bw);
    const size_t bobIds = TwoProgramsRowIds(b, bw).size();
    service.Stop();
    ASSERT_TRUE(a.WaitText(
        aw, "userStatus", [](const std::string& t) { return t == "离线"; }, 30s))
        << a.LastError();
    SaveTwoProgramsPicture(a, aw, "two-programs-offline");

    // a file pasted meanwhile cannot go up: its row is marked failed, and the mark's menu deletes it
    const std::string unsentName = "not sent.txt";
    vt::test::WriteFile(env.path(unsentName), "this one stays here\n");
    ASSERT_TRUE(
        a.Paste(aw, "richeditInputMsg", {{"text/uri-list", TwoProgramsUriList(env.path(unsentName))}}))
        << a.LastError();
    std::string unsentRow;
    ASSERT_TRUE(vt::test::WaitUntil(
        [&] { return !(unsentRow = TwoProgramsFileRow(a, aw, unsentName)).empty(); }, 30s))
        << a.LastError();
    const std::string failMenu = "VeltisMENUSENDFAIL";
    // the mark opens its menu once the upload has given up
    ASSERT_TRUE(vt::test::WaitUntil(
        [&] { return a.Click(aw, unsentRow + "/chatSendStatus") && a.WaitWindow(failMenu, 2s); }, 30s))
        << a.LastError();
    ASSERT_TRUE(a.Click(failMenu, "delete")) << a.LastError();
    EXPECT_TRUE(a.WaitWindowGone(failMenu, 10s));
    EXPECT_TRUE(vt::test::WaitUntil([&] { return TwoProgramsFileRow(a, aw, unsentName).empty(); }, 20s))
        << "the deleted file stays on the page";
    ASSERT_TRUE(SendTwoProgramsText(a, aw, "sent while the service was away")) << a.LastError();
    ASSERT_TRUE(a.WaitText(
        aw, toBob + "/message", [](const std::string& t) { return t == "sent while the service was away"; },
        10s))
        << a.LastError();
    const int lookupBefore = service.lookup();
    ASSERT_TRUE(service.Start());
    ASSERT_EQ(service.lookup(), lookupBefore)
        << "the service came back elsewhere: the clients cannot find it";
    // a client that lost its connection signs in again every 3 s
    for (auto [driver, window] : {std::pair{&a, aw}, std::pair{&b, bw}})
        EXPECT_TRUE(driver->WaitText(
            window, "userStatus", [](const std::string& t) { return t == "我在线上"; }, 30s))
            << driver->LastError();
    ASSERT_TRUE(b.WaitText(
        bw, toAlice + "/message", [](const std::string& t) { return t == "sent while the service was away"; },
        60s))
        << b.LastError();
    EXPECT_TRUE(vt::test::WaitUntil([&] { return TwoProgramsRows(b, bw) == bobRows + 1; }, 20s))
        << TwoProgramsRows(b, bw) << " rows, " << bobRows << " before";
    // the deleted file never went
    EXPECT_EQ(TwoProgramsRowIds(b, bw).size(), bobIds + 1);

    // the tray menu opened at the screen's bottom-right corner lies inside the work area
    std::optional<std::pair<vt::test::DriverRect, vt::test::DriverRect>> screen = a.Screen();
    ASSERT_TRUE(screen) << a.LastError();
    const vt::test::DriverRect work = screen->second;
    ASSERT_TRUE(a.SetCursor(work.right - 2, work.bottom - 2)) << a.LastError();
    ASSERT_TRUE(a.Post(aw, MSG_TRAY_CALLBACK, 1, WM_RBUTTONUP)) << a.LastError();
    std::optional<vt::test::DriverWindow> tray = a.WaitWindow("VeltisTRAYMENU", 10s);
    ASSERT_TRUE(tray) << a.LastError();
    EXPECT_TRUE(work.Contains(tray->rect))
        << tray->rect.left << "," << tray->rect.top << " " << tray->rect.right << "," << tray->rect.bottom;

    // sign out from the tray menu and in again: the conversation is named again
    ASSERT_TRUE(a.Click("VeltisTRAYMENU", "logout")) << a.LastError();
    ASSERT_TRUE(a.WaitWindow("VeltisLOGINWND", 30s)) << a.LastError();
    ASSERT_TRUE(a.WaitControl("VeltisLOGINWND", "loginBtn", 10s)) << a.LastError();
    ASSERT_TRUE(a.Click("VeltisLOGINWND", "loginBtn")) << a.LastError();
    ASSERT_TRUE(a.WaitWindow(aw, 60s)) << a.LastError();
    EXPECT_TRUE(a.WaitText(
        aw, toBob + "/userName", [](const std::string& t) { return t == "Bob"; }, 30s))
        << a.LastError();
    EXPECT_TRUE(vt::test::WaitUntil(
        [&] { return TwoProgramsSameAvatar(TwoProgramsAvatar(a, aw, toBob), bobAvatar); }, 30s))
        << "the avatar after the second sign-in differs from the first";
    SaveTwoProgramsPicture(a, aw, "two-programs-signed-in-again");
    // the conversation comes back from the store up to the held file, without the deleted one
    ASSERT_TRUE(a.Click(aw, toBob)) << a.LastError();
    EXPECT_TRUE(vt::test::WaitUntil([&] { return !TwoProgramsFileRow(a, aw, heldName).empty(); }, 30s))
        << a.LastError();
    const std::vector<std::string> again = TwoProgramsRowIds(a, aw);
    EXPECT_EQ(std::find(again.begin(), again.end(), unsentRow), again.end()) << "the deleted file is back";
    EXPECT_EQ(TwoProgramsFileRow(a, aw, unsentName), "");
}

// A program left alone past its idle time ("TimeForLeaveState", a few seconds here) shows "away"
// and comes back on input; the screenshot hot-key settings open from the main window's title bar.
TEST(TwoPrograms, IdleAwayBackOnInputAndTheHotKeySettings) {
    vt::test::TempEnv env;
    DemoServiceProcess service(env.path("service"));
    ASSERT_TRUE(service.Start());
    DrivenProgram alice(env, 0);
    ASSERT_TRUE(alice.Start(kTwoProgramsAccounts[0], service.lookup(), 1, 3)) << alice.driver().LastError();
    RemoteDriver& a = alice.driver();
    const std::string aw = kMainWindow;
    ASSERT_TRUE(a.WaitWindow(aw, 60s)) << a.LastError();

    // the display has had no input since it started; the idle check runs every 3 s
    ASSERT_TRUE(a.WaitText(
        aw, "userStatus", [](const std::string& t) { return t == "离开"; }, 30s))
        << a.LastError();
    // the pointer moves (input the display counts) until the status is back
    int step = 0;
    EXPECT_TRUE(vt::test::WaitUntil(
        [&] {
            a.SetCursor(200 + ++step % 100, 200);
            std::optional<std::string> status = a.Text(aw, "userStatus");
            return status && *status == "我在线上";
        },
        20s))
        << a.LastError();

    ASSERT_TRUE(a.Click(aw, "btnScnShotSetting")) << a.LastError();
    ASSERT_TRUE(a.WaitWindow("VeltisSCNSHOTMENU", 10s)) << a.LastError();
    ASSERT_TRUE(a.Post("VeltisSCNSHOTMENU", WM_CLOSE, 0, 0)) << a.LastError();
    EXPECT_TRUE(a.WaitWindowGone("VeltisSCNSHOTMENU", 10s));
}

// The demo run twice on the same folders (the service's state, each client's settings and store):
// the second run shows every message of the first and numbers its new ones after them. In the first
// run a file goes each way and its receiver takes it from the row of the transfer panel; in the
// second both bubbles of each file show it received and sent.
TEST(TwoPrograms, ASecondRunKeepsTheHistory) {
    vt::test::TempEnv env;
    const std::string aw = kMainWindow, bw = kMainWindow;
    const std::string toBob = "1002@z", toAlice = "1001@z";
    std::vector<std::string> firstRun;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        TwoProgramsRun programs(env, run);
        ASSERT_TRUE(programs.Start());
        RemoteDriver& a = programs.alice.driver();
        RemoteDriver& b = programs.bob.driver();
        ASSERT_TRUE(b.Click(bw, toAlice)) << b.LastError();
        // the page shows the sample conversation's last line; the second run's holds the first
        // run's rows, in their order
        auto holds = [](const std::vector<std::string>& rows, const std::vector<std::string>& earlier) {
            auto at = rows.begin();
            for (const std::string& id : earlier)
                if ((at = std::find(at, rows.end(), id)) == rows.end())
                    return false;
            return true;
        };
        std::vector<std::string> before;
        EXPECT_TRUE(vt::test::WaitUntil(
            [&] {
                before = TwoProgramsRowIds(b, bw);
                return !before.empty() && holds(before, firstRun);
            },
            30s))
            << before.size() << " rows, " << firstRun.size() << " in the first run";
        ASSERT_TRUE(a.Click(aw, toBob)) << a.LastError();
        const std::string text = "run " + std::to_string(run) + " from Alice";
        ASSERT_TRUE(SendTwoProgramsText(a, aw, text)) << a.LastError();
        ASSERT_TRUE(b.WaitText(
            bw, toAlice + "/message", [&](const std::string& t) { return t == text; }, 30s))
            << b.LastError();
        // the newest row is the new text, after what the page held before
        std::vector<std::string> rows;
        EXPECT_TRUE(vt::test::WaitUntil(
            [&] {
                rows = TwoProgramsRowIds(b, bw);
                return rows.size() == before.size() + 1 && holds(rows, before) &&
                       std::find(before.begin(), before.end(), rows.back()) == before.end();
            },
            30s))
            << rows.size() << " rows, " << before.size() << " before";
        // a file each way: the receiver takes it from its row and gets its bubble; in the second
        // run the bubbles are there again, each in its state
        struct Side {
            RemoteDriver* sender;
            RemoteDriver* receiver;
            std::string name;
        } sides[] = {{&a, &b, "from Alice.txt"}, {&b, &a, "from Bob.txt"}};
        for (Side& side : sides) {
            SCOPED_TRACE(side.name);
            if (run == 1) {
                vt::test::WriteFile(env.path(side.name), "a file " + side.name + "\n");
                ASSERT_TRUE(side.sender->Paste(kMainWindow, "richeditInputMsg",
                                               {{"text/uri-list", TwoProgramsUriList(env.path(side.name))}}))
                    << side.sender->LastError();
                ASSERT_TRUE(vt::test::WaitUntil(
                    [&] {
                        std::optional<vt::test::DriverControlState> save =
                            side.receiver->State(kMainWindow, "FileTrans_btnSave");
                        return save && save->visible;
                    },
                    30s))
                    << "no row of the file: " << side.receiver->LastError();
                ASSERT_TRUE(side.receiver->Click(kMainWindow, "FileTrans_btnSave"))
                    << side.receiver->LastError();
            }
            for (const auto& check :
                 {std::pair{side.receiver, "已接收"}, std::pair{side.sender, "离线文件发送成功"}}) {
                const auto driver = check.first;
                const std::string prompt = check.second;
                std::string row;
                EXPECT_TRUE(vt::test::WaitUntil(
                    [&] {
                        row = TwoProgramsFileRow(*driver, kMainWindow, side.name);
                        std::optional<std::string> shown =
                            row.empty() ? std::nullopt
                                        : driver->Text(kMainWindow, row + "/chat_filetrans_prompt");
                        return shown && *shown == prompt;
                    },
                    30s))
                    << "no bubble saying " << prompt << " (" << row << ")";
            }
        }
        if (run == 1)
            SaveTwoProgramsPicture(b, bw, "two-programs-received-file");
        firstRun = TwoProgramsRowIds(b, bw);
    }
}

// Unread counts as the two demo accounts meet them: each new message raises the badge of a
// conversation not open, one read as it came stays read after a restart of everything, and what
// came while the reader was away is still unread then and counts on.
TEST(TwoPrograms, UnreadCountsHoldAcrossARestart) {
    vt::test::TempEnv env;
    const std::string aw = kMainWindow, bw = kMainWindow;
    const std::string toBob = "1002@z", toAlice = "1001@z";
    // Bob's badge of the conversation and the window's total, "" for a hidden one
    auto badges = [&](RemoteDriver& b) {
        std::string shown;
        for (const std::string& badge : {toAlice + "/unreadMsgNum", std::string("unreadBadge")}) {
            std::optional<vt::test::DriverControlState> s = b.State(bw, badge);
            shown += (s && s->visible ? b.Text(bw, badge).value_or("?") : std::string()) + "/";
        }
        return shown;
    };
    auto waitBadges = [&](RemoteDriver& b, const std::string& want) {
        std::string last;
        const bool ok = vt::test::WaitUntil([&] { return (last = badges(b)) == want; }, 30s);
        EXPECT_TRUE(ok) << "badges " << last << ", want " << want;
        return ok;
    };
    auto send = [&](RemoteDriver& a, RemoteDriver& b, const std::string& text) {
        ASSERT_TRUE(SendTwoProgramsText(a, aw, text)) << a.LastError();
        ASSERT_TRUE(b.WaitText(
            bw, toAlice + "/message", [&](const std::string& t) { return t == text; }, 30s))
            << b.LastError();
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        TwoProgramsRun programs(env, run);
        ASSERT_TRUE(programs.Start());
        RemoteDriver& a = programs.alice.driver();
        RemoteDriver& b = programs.bob.driver();
        ASSERT_TRUE(a.Click(aw, toBob)) << a.LastError();
        ASSERT_TRUE(a.WaitText(
            aw, "chatDialogTitle", [](const std::string& t) { return t == "Bob"; }, 30s))
            << a.LastError();
        if (run == 1) {
            // the sample conversation's last line is unread; each new one counts on
            ASSERT_TRUE(waitBadges(b, "1/1/"));
            send(a, b, "unread one");
            ASSERT_TRUE(waitBadges(b, "2/2/"));
            send(a, b, "unread two");
            ASSERT_TRUE(waitBadges(b, "3/3/"));
            // Bob reads them, and what comes while he looks
            ASSERT_TRUE(b.Click(bw, toAlice)) << b.LastError();
            ASSERT_TRUE(waitBadges(b, "//"));
            send(a, b, "read as it came");
            EXPECT_TRUE(waitBadges(b, "//"));
            // then he goes, and two texts come meanwhile
            programs.bob.Stop();
            for (const char* text : {"while Bob was away", "and another one"}) {
                ASSERT_TRUE(SendTwoProgramsText(a, aw, text)) << a.LastError();
                ASSERT_TRUE(a.WaitText(
                    aw, toBob + "/message", [&](const std::string& t) { return t == text; }, 30s))
                    << a.LastError();
            }
        } else {
            ASSERT_TRUE(b.WaitText(
                bw, toAlice + "/message", [](const std::string& t) { return t == "and another one"; }, 30s))
                << b.LastError();
            EXPECT_TRUE(waitBadges(b, "2/2/"));
            SaveTwoProgramsPicture(b, bw, "two-programs-unread-after-restart");
            send(a, b, "after the restart");
            EXPECT_TRUE(waitBadges(b, "3/3/"));
        }
    }
}

}  // namespace
