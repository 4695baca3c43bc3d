// The meeting window over a client started as the program starts it: the real meeting core Kernova,
// the engine stand-in's colour-bar cameras, the program's window factory and its message boxes,
// against the scripted messaging and meeting services (testing/meetingclient). Boxes and the
// contact selector are answered from the event loop.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ContactsLogic/SelectUserOptions.h"
#include "Records/MeetingEvents.h"
#include "Meeting/MeetingWnd.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "meetingclient/MeetingClient.h"

using namespace DuiLib;
using namespace meetingclient;
using namespace std::chrono_literals;

namespace {

constexpr char kBoxClass[] = "VeltisCOMMONREMWND";

// The stand-in's meeting: the user hosts, two members join with their cameras on, ten colour-bar
// frames a second.
constexpr char kScript[] =
    "meeting 42 Weekly\n"
    "self 1 host,camera Own\n"
    "member 2 camera,jid=1002@z/pc_win Bob\n"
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
        client->ResetAnswers("m42", MemberInfo("1002@z", 1, 0) + MemberInfo("1003@z", 1, 0));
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
        return CNotifyUI::GetInstance() ? CNotifyUI::GetInstance()->GetMeetingWnd() : nullptr;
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

}  // namespace
