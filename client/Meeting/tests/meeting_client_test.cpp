// The meeting window over a client started as the program starts it: the real meeting core Kernova,
// the engine stand-in's colour-bar cameras, the program's window factory and its message boxes,
// against the scripted messaging and meeting services (testing/meetingclient). Boxes and the
// contact selector are answered from the event loop.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ContactsLogic/SelectUserOptions.h"
#include "Records/MeetingEvents.h"
#include "Meeting/MeetingInvitationWnd.h"
#include "Meeting/MeetingWnd.h"
#include "Meeting/ScreenShareWnds.h"
#include "Common/MsgPayloads.h"
#include "win/MessagePayload.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "kernova/IMeetingManager.h"
#include "meetingclient/MeetingClient.h"
#include "plenova/MediaMgr.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "plenova/VScreenShare.h"

using namespace DuiLib;
using namespace meetingclient;
using namespace std::chrono_literals;

namespace {

constexpr char kBoxClass[] = "VeltisCOMMONREMWND";

HWND ShareBar() { return FindWindow(CScreenShareCtrlWnd::kClassName, nullptr); }

// The stand-in's meeting: Bob hosts until the user's own start asks for the role, two members join
// with their cameras on, ten colour-bar frames a second.
constexpr char kScript[] =
    "meeting 42 Weekly\n"
    "self 1 camera Own\n"
    "member 2 host,camera,jid=1002@z/pc_win Bob\n"
    "member 3 camera,jid=1003@z/pc_win Carol\n"
    "frames 10\n";

// Runs body (once) when a visible window of the class shows, inside whatever loop shows it; the poll
// goes with its owner.
void WhenShown(QObject* owner, const char* cls, std::function<void(HWND)> body) {
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, [poll, cls, body] {
        HWND h = FindWindow(cls, nullptr);
        if (!h || !IsWindowVisible(h))
            return;
        poll->stop();
        poll->deleteLater();
        body(h);
    });
    poll->start(10);
}

// Colourful pixels of a picture: a colour-bar camera has many, a blank or dark tile none.
int ColourfulPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) {
            const QColor c = image.pixelColor(x, y);
            if (c.saturation() > 120 && c.value() > 120)
                ++n;
        }
    return n;
}

class MeetingClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        client = new MeetingClient(kScript);
        client->SignIn();
    }
    static void TearDownTestSuite() {
        delete client;
        client = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(client->parts && client->Account().IsOnline()) << "the client did not sign in";
        client->ResetAnswers("m42", MemberInfo("1002@z", false, 0) + MemberInfo("1003@z", false, 0));
    }
    void TearDown() override {
        // a case that left its window open leaves the meeting as the user would
        if (HWND open = OpenHandle()) {
            AnswerBoxes("confirmBtn");
            ::PostMessage(open, WM_CLOSE, 0, 0);
            CTestDriver::WaitFor([] { return OpenHandle() == nullptr; }, 10s);
        }
        CTestDriver::Pump(20ms);
        m_polls.reset();
    }

    static HWND OpenHandle() {
        const ClientServices* services = client && client->parts ? client->parts->Services() : nullptr;
        return services && services->notify ? services->notify->GetMeetingWnd() : nullptr;
    }
    bool WaitPage(CTestDriver& d, int page, std::chrono::milliseconds timeout = 20s) {
        return CTestDriver::WaitFor(
            [&] {
                auto* tab = static_cast<CTabLayoutUI*>(d.Find("MainTabLayout"));
                return tab && tab->GetCurSel() == page;
            },
            timeout);
    }
    // Answers every message box that shows from now on with the button named, keeping its text.
    void AnswerBoxes(const std::string& button) {
        m_button = button;
        if (!m_boxPoll) {
            m_boxPoll = true;
            AnswerNextBox();
        }
    }
    void AnswerNextBox() {
        WhenShown(m_polls.get(), kBoxClass, [this](HWND box) {
            CTestDriver d(box);
            boxes.push_back(d.GetText("text"));
            d.Click(m_button);
            AnswerNextBox();
        });
    }
    // Starts a meeting through the program's factory: the selector in meeting mode gets the number
    // typed and chosen, then confirmed.
    void StartThroughSelector(const std::string& number) {
        WhenShown(m_polls.get(), kSelectUserWndClass, [number](HWND selector) {
            CTestDriver d(selector);
            ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsEnabled("SearchEdit"); }));
            ASSERT_TRUE(d.Type("SearchEdit", number));
            ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsVisible("SearchMobileResult"); }));
            auto* row = d.Find("SearchMobileListElement");
            ASSERT_NE(row, nullptr);
            static_cast<COptionUI*>(d.GetManager()->FindSubControlByName(row, "select"))->Selected(true);
            ASSERT_TRUE(d.Click("ConfirmBtn"));
        });
        client->Windows().StartMeeting(nullptr);
    }

    // The host's meeting m42 started through the selector: a driver on its meeting page, or null.
    std::unique_ptr<CTestDriver> StartedMeeting() {
        StartThroughSelector("13800000002");
        if (!CTestDriver::WaitFor([] { return OpenHandle() != nullptr; }, 10s))
            return nullptr;
        auto d = std::make_unique<CTestDriver>(OpenHandle());
        if (!WaitPage(*d, 1))
            return nullptr;
        return d;
    }
    static int MainPage(CTestDriver& d) {
        return static_cast<CTabLayoutUI*>(d.Find("MainTabLayout"))->GetCurSel();
    }
    // The user picks the sharing list's entry (0 the screen, 1 a document) in the control centre.
    static void PickShareEntry(CTestDriver& d, int entry) {
        d.Find("MeetingControlCenter")->SetVisible(true);
        static_cast<CListUI*>(d.Find("ScreendocList"))->SelectItem(entry);
    }
    // A file the user chose in the document chooser, handed on as the chooser hands it.
    static bool ChooseLocalFile(const std::string& path) {
        return PostPayloadMessage<MSG_DOCUMENT_CHOSEN>(
            OpenHandle(), std::make_unique<stChosenDocument>(stChosenDocument{path, "", ""}), 0);
    }
    // Closes the open window as the user would, every question confirmed.
    bool CloseOpenWindow() {
        HWND open = OpenHandle();
        if (!open)
            return true;
        AnswerBoxes("confirmBtn");
        ::PostMessage(open, WM_CLOSE, 0, 0);
        return CTestDriver::WaitFor([] { return OpenHandle() == nullptr; }, 10s);
    }
    // The start page's text once the start (retryPage 1) or the enter (2) failed and its retry page
    // shows, or "" on a time-out.
    std::string FailedStartTip(int retryPage = 1) {
        if (!CTestDriver::WaitFor([] { return OpenHandle() != nullptr; }, 10s))
            return "";
        CTestDriver d(OpenHandle());
        auto* tab = static_cast<CTabLayoutUI*>(d.Find("StartMeetingBtnTab"));
        if (!CTestDriver::WaitFor([&] { return !OpenHandle() || (tab && tab->GetCurSel() == retryPage); },
                                  10s) ||
            !OpenHandle())
            return "";
        return d.GetText("StartProcessTip");
    }
    // An error answer of the enter's presence: the service holds the account in the meeting elsewhere,
    // with that inner XML; the leave's answers stay results.
    static Responder PresentElsewhere(const std::string& inner) {
        return [inner](const MeetingRequest& r) {
            if (r.childText("p-m-status") != "0")
                return std::vector<std::string>{ScriptedMeetingService::Result(r, "")};
            return std::vector<std::string>{ScriptedMeetingService::Error(
                r, "<meeting xmlns='meeting.solvar' action='change-status'>" + inner +
                       "</meeting><error xmlns='error.solvar' code='0190204'/>")};
        };
    }
    // An error answer of the create: the service holds the account in a meeting, with that inner XML.
    static Responder HeldInAMeeting(const std::string& inner) {
        return [inner](const MeetingRequest& r) {
            return std::vector<std::string>{ScriptedMeetingService::Error(
                r, "<meeting xmlns='meeting.solvar' action='create'>" + inner +
                       "</meeting><error xmlns='error.solvar' code='0190204'/>")};
        };
    }
    // Holds the next create unanswered; Release answers it (success, or an error).
    struct HeldCreate {
        std::mutex mutex;
        std::vector<MeetingRequest> held;
        bool Wait() {
            return CTestDriver::WaitFor(
                [this] {
                    std::lock_guard lock(mutex);
                    return !held.empty();
                },
                10s);
        }
        void Release(MeetingClient& c, bool fail) {
            std::lock_guard lock(mutex);
            for (const MeetingRequest& r : held)
                c.meetings.Push(
                    fail ? ScriptedMeetingService::Error(r, "<error xmlns='error.solvar' code='0190100'/>")
                         : ScriptedMeetingService::Result(
                               r,
                               "<meeting xmlns='meeting.solvar' action='create'><meet-id>m42</meet-id>"
                               "<public-url>http://meet/m42</public-url><meet-pswd>pw</meet-pswd>"
                               "<host-pswd>hpw</host-pswd></meeting>"));
            held.clear();
        }
    };
    void HoldCreates(HeldCreate& hold) {
        client->SetAnswer("create", [&hold](const MeetingRequest& r) {
            std::lock_guard lock(hold.mutex);
            hold.held.push_back(r);
            return std::vector<std::string>{};
        });
    }

    static MeetingClient* client;
    std::vector<std::string> boxes;
    std::string m_button = "confirmBtn";
    bool m_boxPoll = false;
    std::unique_ptr<QObject> m_polls = std::make_unique<QObject>();
};

MeetingClient* MeetingClientTest::client = nullptr;

// The host starts a meeting: the window opens on the start page, the core creates and enters it,
// the stand-in's colour-bar cameras paint in the strip and the member list shows the members; the
// host's close asks and ends the meeting for everybody.
TEST_F(MeetingClientTest, TheHostStartsAMeetingSeesTheCamerasAndMembersAndClosesIt) {
    StartThroughSelector("13800000002");
    ASSERT_TRUE(CTestDriver::WaitFor([] { return OpenHandle() != nullptr; }, 10s));
    auto driver = std::make_unique<CTestDriver>(OpenHandle());
    CTestDriver& d = *driver;
    ASSERT_TRUE(WaitPage(d, 1)) << d.GetText("StartProcessTip");
    ASSERT_EQ(client->RequestsOf("create").size(), 1u);
    EXPECT_EQ(client->Windows().OpenMeetingId(), "m42");
    // the two members' cameras paint their colour bars
    for (const char* member : {"1002@z/pc_win", "1003@z/pc_win"})
        EXPECT_TRUE(CTestDriver::WaitFor([&] { return ColourfulPixels(d.GrabControl(member)) > 100; }, 10s))
            << member;
    // the members as the service lists them
    auto* members = static_cast<CListUI*>(d.Find("AddedMemberList"));
    ASSERT_NE(members, nullptr);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return members->GetCount() == 3; }, 10s)) << members->GetCount();
    EXPECT_EQ(d.GetText("AddedOpt"), "已接入（3人）");
    d.SaveDocGrab("meeting_real_core_started");

    // the host closes: the question, then the meeting is closed at the service
    AnswerBoxes("confirmBtn");
    ASSERT_TRUE(d.Click("closebtn"));
    driver.reset();
    ASSERT_TRUE(CTestDriver::WaitFor([] { return OpenHandle() == nullptr; }, 10s));
    EXPECT_EQ(boxes, (std::vector<std::string>{"确定结束视频会议并关闭窗口？"}));
    ASSERT_TRUE(CTestDriver::WaitFor([] { return !client->RequestsOf("close").empty(); }, 10s));
    EXPECT_EQ(client->RequestsOf("close").back().childText("meet-id"), "m42");
}

// A member enters a running meeting: the core asks for the meeting's access, enters and loads the
// members; leaving asks the member's question and tells the service the member left.
TEST_F(MeetingClientTest, AMemberEntersARunningMeetingAndExits) {
    client->ResetAnswers("m77", MemberInfo("1002@z", true, 0) + MemberInfo(client->OwnBareJid(), false, 0));
    client->Windows().EnterMeeting("m77", 0);
    ASSERT_TRUE(CTestDriver::WaitFor([] { return OpenHandle() != nullptr; }, 10s));
    auto driver = std::make_unique<CTestDriver>(OpenHandle());
    ASSERT_TRUE(WaitPage(*driver, 1)) << driver->GetText("StartProcessTip");
    EXPECT_EQ(client->Windows().OpenMeetingId(), "m77");
    ASSERT_FALSE(client->RequestsOf("query-meeting-info").empty());
    EXPECT_TRUE(CTestDriver::WaitFor(
        [&] { return ColourfulPixels(driver->GrabControl("1002@z/pc_win")) > 100; }, 10s));
    driver->SaveDocGrab("meeting_real_core_entered");
    const size_t statuses = client->RequestsOf("change-status").size();
    AnswerBoxes("confirmBtn");
    ASSERT_TRUE(driver->Click("closebtn"));
    driver.reset();
    ASSERT_TRUE(CTestDriver::WaitFor([] { return OpenHandle() == nullptr; }, 10s));
    EXPECT_EQ(boxes, (std::vector<std::string>{"确定退出视频会议并关闭窗口？"}));
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return client->RequestsOf("change-status").size() > statuses; }, 10s));
    const MeetingRequest left = client->RequestsOf("change-status").back();
    EXPECT_EQ(left.childText("meet-id"), "m77");
    EXPECT_EQ(left.childText("p-m-status"), "1");
    EXPECT_TRUE(client->RequestsOf("close").empty() ||
                client->RequestsOf("close").back().childText("meet-id") != "m77");
}

// An invitation to another meeting during a meeting: accepting answers the call, closes the open
// window (it leaves its meeting) and enters the invited meeting once, in a new window.
TEST_F(MeetingClientTest, AnInvitationAcceptedDuringAMeetingLeavesItAndEntersTheOtherOnce) {
    client->ResetAnswers("m77", MemberInfo("1002@z", true, 0) + MemberInfo(client->OwnBareJid(), false, 0));
    client->Windows().EnterMeeting("m77", 0);
    ASSERT_TRUE(CTestDriver::WaitFor([] { return OpenHandle() != nullptr; }, 10s));
    HWND first = OpenHandle();
    {
        CTestDriver d(first);
        ASSERT_TRUE(WaitPage(d, 1)) << d.GetText("StartProcessTip");
    }
    // an enter tells the service the account is present
    auto entered = [](const std::string& id) {
        int n = 0;
        for (const MeetingRequest& r : client->RequestsOf("change-status"))
            n += r.childText("meet-id") == id && r.childText("p-m-status") == "0";
        return n;
    };
    const size_t statuses = client->RequestsOf("change-status").size();
    client->Windows().ShowMeetingInvitationWnd("m78", "", "1003@z/pc_win", 0);
    HWND popup = nullptr;
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        popup = FindWindow(CMeetingInvitationWnd::kClassName, nullptr);
        return popup && IsWindowVisible(popup);
    }));
    {
        CTestDriver invitation(popup);
        invitation.SaveDocGrab("meeting_real_core_invitation");
        ASSERT_TRUE(invitation.Click("acceptBtn"));
    }
    ASSERT_TRUE(CTestDriver::WaitFor([] { return client->Windows().OpenMeetingId() == "m78"; }, 10s));
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_TRUE(CTestDriver::WaitFor(
        [] { return FindWindow(CMeetingInvitationWnd::kClassName, nullptr) == nullptr; }));
    // the first meeting was left before the other was entered
    ASSERT_GT(client->RequestsOf("change-status").size(), statuses);
    const MeetingRequest left = client->RequestsOf("change-status").at(statuses);
    EXPECT_EQ(left.childText("meet-id"), "m77");
    EXPECT_EQ(left.childText("p-m-status"), "1");
    {
        CTestDriver d(OpenHandle());
        ASSERT_TRUE(WaitPage(d, 1)) << d.GetText("StartProcessTip");
    }
    CTestDriver::Pump(100ms);
    EXPECT_EQ(entered("m78"), 1);
    EXPECT_TRUE(boxes.empty());
}

// Screens shared by the host and by another member: the own share asks first and shows its bar
// centred at the top of the screen, whose stop asks and ends the share; another member's share,
// played by the stand-in, selects page 4, names the sharer and paints its frames.
TEST_F(MeetingClientTest, TheOwnShareShowsItsBarAndAnotherMembersShareIsShownOnPage4) {
    auto d = StartedMeeting();
    ASSERT_NE(d, nullptr);
    AnswerBoxes("confirmBtn");
    PickShareEntry(*d, 0);
    EXPECT_EQ(boxes, std::vector<std::string>{"您的屏幕将被共享给其他成员，是否确认共享？"});
    ASSERT_TRUE(CTestDriver::WaitFor([] { return ShareBar() != nullptr; }, 10s));
    HWND bar = ShareBar();
    RECT rc{};
    ::GetWindowRect(bar, &rc);
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_EQ(rc.left, (screenWidth - 250) / 2);
    EXPECT_EQ(rc.right - rc.left, 250);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.bottom, 30);
    if (screenWidth == 1920)
        EXPECT_EQ(rc.left, 835);
    {
        CTestDriver bd(bar);
        bd.SaveDocGrab("meeting_real_core_share_bar");
        boxes.clear();
        ASSERT_TRUE(bd.Click("stopBtn"));
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"正在屏幕共享，确认关闭？"});
    ASSERT_TRUE(CTestDriver::WaitFor([] { return ShareBar() == nullptr; }, 10s));
    EXPECT_FALSE(PlenovaControl::instance().findCall("VScreenShare::Stop").isEmpty());

    // Carol shares
    PlenovaControl::instance().runOnEngineThread([] { getScreenShareInstance()->playRemoteShare(3, true); });
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return MainPage(*d) == 4; }, 10s));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !d->GetText("LabelText4").empty(); }));
    EXPECT_NE(d->GetText("LabelText4").find("Carol"), std::string::npos) << d->GetText("LabelText4");
    // the next frames of her screen, as the engine announces them
    EXPECT_TRUE(CTestDriver::WaitFor(
        [&] {
            PlenovaControl::instance().runOnEngineThread([] {
                emit getScreenShareInstance()->s_notifyFameData(3, QRect(0, 0, 1920, 1080),
                                                                QSize(1920, 1080));
            });
            CTestDriver::Pump(50ms);
            return ColourfulPixels(d->GrabControl("ScreenShare_DisplayUI")) > 200;
        },
        10s));
    d->SaveDocGrab("meeting_real_core_member_share");
    PlenovaControl::instance().runOnEngineThread([] { getScreenShareInstance()->playRemoteShare(3, false); });
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return MainPage(*d) == 1; }, 10s));
}

// The host plays a media file it chose: the media page with the file's length and its frames,
// paused through the player's option and resumed, stopped back to the meeting page.
TEST_F(MeetingClientTest, AChosenMediaFilePlaysPausesAndStops) {
    auto d = StartedMeeting();
    ASSERT_NE(d, nullptr);
    const std::string clip = client->env.path("talk.mp4").string();
    std::ofstream(clip) << "clip";
    ASSERT_TRUE(ChooseLocalFile(clip));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return MainPage(*d) == 3; }, 10s));
    EXPECT_EQ(d->GetText("Media_totalTime"), "00:01:00");
    EXPECT_NE(PlenovaControl::instance().findCall("MediaMgr::startPlay(" + QString::fromStdString(clip)), "");
    // its frames, as the engine announces them
    EXPECT_TRUE(CTestDriver::WaitFor(
        [&] {
            PlenovaControl::instance().runOnEngineThread(
                [] { emit getMediaMgrInstance()->s_memberMediaData(1, 0); });
            CTestDriver::Pump(50ms);
            return ColourfulPixels(d->GrabControl("MediaPlayerUI")) > 200;
        },
        10s));
    d->SaveDocGrab("meeting_real_core_media");
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d->IsVisible("PauseMediaPlayOpt"); }));
    ASSERT_TRUE(d->Click("PauseMediaPlayOpt"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d->IsVisible("RegainPlayBtn"); }, 10s));
    // the player resumes from the paused picture
    EXPECT_TRUE(d->Find("RegainPlayBtn")->IsMouseEnabled());
    ASSERT_TRUE(d->Click("RegainPlayBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !d->IsVisible("RegainPlayBtn"); }, 10s));
    EXPECT_NE(PlenovaControl::instance().findCall("MediaMgr::pausePlay(0"), "");
    ASSERT_TRUE(d->Click("StopMediaPlayerBtn"));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return MainPage(*d) == 1; }, 10s));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// The host demonstrates a local document: the stand-in converts it, the document page paints the
// first page and the thumbnails; stopping asks once.
TEST_F(MeetingClientTest, AChosenLocalDocumentIsConvertedAndShownWithThumbnails) {
    auto d = StartedMeeting();
    ASSERT_NE(d, nullptr);
    const std::string deck = client->env.path("deck.pdf").string();
    std::ofstream(deck) << "%PDF-1.4";
    ASSERT_TRUE(ChooseLocalFile(deck));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return MainPage(*d) == 2; }, 20s));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return ColourfulPixels(d->GrabControl("DocPage")) > 1000; }, 10s));
    d->SaveDocGrab("meeting_real_core_document_page");
    ASSERT_TRUE(d->Click("ShowThumbnailBtn"));
    auto* thumbnails = static_cast<CContainerUI*>(d->Find("DocumentThumbnailLayout"));
    ASSERT_NE(thumbnails, nullptr);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return thumbnails->GetCount() > 0; }, 10s));
    d->SaveDocGrab("meeting_real_core_document_thumbnails");
    AnswerBoxes("confirmBtn");
    ASSERT_TRUE(d->Click("StopDocDemoBtn"));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return MainPage(*d) == 1; }, 10s));
    EXPECT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
}

// The start's failures as the real core reports them, each with the text the window shows: a box
// that closes the window, or the retry page's tip, whose retry starts the meeting once the cause is
// gone.
TEST_F(MeetingClientTest, StartFailuresThroughTheCoreShowTheirTexts) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* box;  // the box that closes the window, or null
        const char* tip;  // else the retry page's text
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"26 tv", [] { client->SetAnswer("create", HeldInAMeeting("<resource>tv</resource>")); },
         "已在TV端参加会议", nullptr, nullptr},
        {"26 iOS", [] { client->SetAnswer("create", HeldInAMeeting("<resource>iOS</resource>")); },
         "已在手机端参加会议", nullptr, nullptr},
        {"26 other", [] { client->SetAnswer("create", HeldInAMeeting("<resource>web</resource>")); },
         "已在其他端参加会议", nullptr, nullptr},
        {"27", [] { client->SetAnswer("create", HeldInAMeeting("<phonecall enable='1'/>")); },
         "您已经电话参加会议", nullptr, nullptr},
        // the engine's access token names an ended meeting
        {"6", [] { client->SetTokenReply("{\"RspCode\":18}"); }, nullptr, "会议已结束，请尝试再次创建！",
         [] { client->SetTokenReply("{\"RspCode\":0,\"NBMTStr\":\"tok-1\"}"); }},
        // the engine refuses the login
        {"7", [] { PlenovaControl::instance().setAnswer("CLoginMgr::login", 5); }, nullptr,
         "启动会议失败，请尝试再次创建！",
         [] { PlenovaControl::instance().setAnswer("CLoginMgr::login", QVariant()); }},
        // the meeting core is signed out: nothing can be sent
        {"9", [] { client->parts->MeetingCore()->Logout(); }, nullptr, "网络链接超时，请尝试再次创建！",
         [] { client->Account().LoginMeetingCore(kName); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        client->ResetAnswers("m42", MemberInfo("1002@z", false, 0));
        boxes.clear();
        c.arrange();
        AnswerBoxes("confirmBtn");
        StartThroughSelector("13800000002");
        if (c.box) {
            EXPECT_TRUE(CTestDriver::WaitFor([&] { return !boxes.empty() && OpenHandle() == nullptr; }, 10s));
            EXPECT_EQ(boxes, (std::vector<std::string>{c.box}));
        } else {
            EXPECT_EQ(FailedStartTip(), c.tip);
            if (HWND open = OpenHandle()) {
                CTestDriver d(open);
                if (c.what == std::string("6"))
                    d.SaveDocGrab("meeting_real_core_start_failed");
                c.undo();
                EXPECT_TRUE(d.Click("RestartMeetingBtn"));
                EXPECT_TRUE(WaitPage(d, 1, 10s)) << d.GetText("StartProcessTip");
            }
        }
        EXPECT_TRUE(CloseOpenWindow());
    }
}

// The enter's failures as the real core reports them: the boxes that close the window, the retry
// page's tips, whose retry enters once the cause is gone.
TEST_F(MeetingClientTest, EnterFailuresThroughTheCoreShowTheirTexts) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* box;  // the box that closes the window, or null
        const char* tip;  // else the retry page's text
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"6", [] { client->SetTokenReply("{\"RspCode\":18}"); }, "会议已结束", nullptr, nullptr},
        {"26 tv", [] { client->SetAnswer("change-status", PresentElsewhere("<resource>tv</resource>")); },
         "已在TV端参加会议", nullptr, nullptr},
        {"26 android",
         [] { client->SetAnswer("change-status", PresentElsewhere("<resource>android</resource>")); },
         "已在手机端参加会议", nullptr, nullptr},
        {"27", [] { client->SetAnswer("change-status", PresentElsewhere("<phonecall enable='1'/>")); },
         "您已经电话参加会议", nullptr, nullptr},
        {"7", [] { PlenovaControl::instance().setAnswer("CLoginMgr::login", 5); }, nullptr,
         "启动会议失败，请尝试再次进入！",
         [] { PlenovaControl::instance().setAnswer("CLoginMgr::login", QVariant()); }},
        {"9", [] { client->parts->MeetingCore()->Logout(); }, nullptr, "网络链接超时，请尝试再次进入！",
         [] { client->Account().LoginMeetingCore(kName); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        client->ResetAnswers("m77",
                             MemberInfo("1002@z", true, 0) + MemberInfo(client->OwnBareJid(), false, 0));
        boxes.clear();
        c.arrange();
        AnswerBoxes("confirmBtn");
        client->Windows().EnterMeeting("m77", 0);
        if (c.box) {
            EXPECT_TRUE(CTestDriver::WaitFor([&] { return !boxes.empty() && OpenHandle() == nullptr; }, 10s));
            EXPECT_EQ(boxes, (std::vector<std::string>{c.box}));
        } else {
            EXPECT_EQ(FailedStartTip(2), c.tip);
            if (HWND open = OpenHandle()) {
                CTestDriver d(open);
                c.undo();
                EXPECT_TRUE(d.Click("ReenterMeetingBtn"));
                EXPECT_TRUE(WaitPage(d, 1, 10s)) << d.GetText("StartProcessTip");
            }
        }
        EXPECT_TRUE(CloseOpenWindow());
    }
}

// A start while the core still runs another is refused with 21; closing the window while the start
// waits for the service cancels it: the created meeting is closed and the window goes without a box
// beyond its question.
TEST_F(MeetingClientTest, AStartWhileOneRunsIsRefusedAndClosingWhileItWaitsCancelsIt) {
    HeldCreate hold;
    HoldCreates(hold);
    struct StartResult : IMeetingManager::OnStartResult {
        void onSuccess(const std::string&) override { ++reports; }
        void onFailure(int, const std::string&) override { ++reports; }
        std::atomic<int> reports{0};
    } first;
    client->Services().meetings->MeetingManager()->startMeeting({}, "Other", {}, &first, 0, true, "");
    ASSERT_TRUE(hold.Wait());
    AnswerBoxes("confirmBtn");
    StartThroughSelector("13800000002");
    EXPECT_EQ(FailedStartTip(), "任务正在运行，请尝试再次创建！");
    EXPECT_TRUE(CloseOpenWindow());
    hold.Release(*client, true);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return first.reports.load() == 1; }, 10s));

    // the window's own start waits; the user closes: one question, the start is cancelled
    boxes.clear();
    StartThroughSelector("13800000002");
    ASSERT_TRUE(hold.Wait());
    ASSERT_NE(OpenHandle(), nullptr);
    const size_t closes = client->RequestsOf("close").size();
    ASSERT_TRUE(CTestDriver(OpenHandle()).Click("closebtn"));
    ASSERT_EQ(boxes.size(), 1u);
    hold.Release(*client, false);
    ASSERT_TRUE(CTestDriver::WaitFor([] { return OpenHandle() == nullptr; }, 10s));
    EXPECT_EQ(boxes, (std::vector<std::string>{"确定结束视频会议并关闭窗口？"}));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return client->RequestsOf("close").size() == closes + 1; }, 10s));
    EXPECT_EQ(client->RequestsOf("close").back().childText("meet-id"), "m42");
}

}  // namespace
