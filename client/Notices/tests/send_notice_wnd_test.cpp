// The send-notice window over the fakes of the services, under Xvfb: a department room's preset,
// the refusals before anything is sent, the receivers from the selector, the send with its time-out
// and the confirmation that closes the window and goes on to the main window.
#include <gtest/gtest.h>

#include <QTimer>
#include <QToolTip>

#include "Common/NotifyUI.h"
#include "Notices/SendNoticeWnd.h"
#include "NoticesLogic/NoticeText.h"
#include "Services/ClientWindows.h"
#include "dui/TestDriver.h"
#include "testing/EventLoop.h"
#include "testing/FakeServices.h"
#include "testing/FakeWindows.h"

using namespace DuiLib;

namespace {

// Stands in for the main window: counts the confirmations it is handed.
class SinkWnd : public CWindowWnd {
public:
    const char* GetWindowClassName() const override { return "VeltisTESTSINK"; }
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // Takes the payload over from the message and counts the notices in it, not the messages:
        // one list of two notices would add 2.
        if (msg == MSG_RELNOTICE_SENT)
            if (auto list = TakeMessagePayload<MSG_RELNOTICE_SENT>(wParam))
                confirmed += static_cast<int>(list->size());
        return CWindowWnd::HandleMessage(msg, wParam, lParam);
    }
    int confirmed = 0;
};

// The selector: chooses what the test set and confirms.
class ChoosingWindows : public CFakeClientWindows {
public:
    // Calls done before returning, so a click on the selector's button comes back with the choice
    // already taken over and the tests need no wait. The parameter is copied first, which keeps
    // the options and the filter as the window set them.
    void ShowSelectUserWnd(HWND, std::shared_ptr<stSelectUserParam> param,
                           std::function<void(int)> done) override {
        asked = *param;
        *param->selection = choice;
        *param->chosenNames = names;
        param->chosen = people;
        done(result);
    }
    stSelection choice;
    stChosenMap names;
    int people = 0;
    // The result handed to done: 6 confirms the choice. The test for a cancelled selector sets 2,
    // and the window then has to keep what it had.
    int result = 6;
    stSelectUserParam asked;
};

class SendNoticeWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set anew for each test because the path is static and the time-out test points it
        // elsewhere for the message box.
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        notify = std::make_shared<CNotifyUI>();
        sink.Create(nullptr, "sink", 0, 0);
        // The sink takes the main window's place in the notifier, so a confirmation forwarded to
        // the main window ends up in its counter.
        notify->SetMainWnd(sink.GetHWND());
        fakes.account.online = true;
        auto room = std::make_shared<stMUCRoomInfo>();
        room->jid = "ab123cd@conference.z";
        room->name = "研发部";
        // The preset's summary takes its number of people from here: 12, under the room's name.
        room->membercount = 12;
        fakes.org.rooms[room->jid] = room;
        auto bob = std::make_shared<stMemberSummary>();
        bob->profileid = 6001;
        bob->jid = "6001@z";
        bob->name = "Bob";
        fakes.org.members["6001"] = bob;
    }
    void TearDown() override {
        // The confirmed send closes the window by itself, so it is closed here only if it still
        // exists. The pump lets the closing finish before the object is destroyed.
        if (wnd && IsWindow(wnd->GetHWND()))
            wnd->Close(1);
        CTestDriver::Pump(std::chrono::milliseconds(10));
        wnd.reset();
        sink.Close();
    }
    // Closing an earlier window first is the caller's part, since the assignment to wnd destroys
    // its object. An EXPECT is used for the creation because a fatal assertion needs a function
    // that returns void.
    CSendNoticeWnd* Open(const std::string& room) {
        ClientServices services = fakes.Bundle();
        services.windows = &windows;
        services.notify = notify.get();
        wnd = std::make_unique<CSendNoticeWnd>(services, std::vector<std::string>{"7001"}, room);
        EXPECT_TRUE(wnd->Create(nullptr, "新建通知", UI_WNDSTYLE_DIALOG, WS_EX_APPWINDOW));
        wnd->CenterWindow();
        wnd->ShowWindow(true);
        CTestDriver::Pump(std::chrono::milliseconds(20));
        return wnd.get();
    }
    CControlUI* Find(const char* name) { return wnd->GetPaintManager()->FindControl(name); }

    FakeServices fakes;
    ChoosingWindows windows;
    std::shared_ptr<CNotifyUI> notify;
    SinkWnd sink;
    // Declared last and so destroyed first: the window holds plain pointers to windows and notify,
    // which have to outlive it.
    std::unique_ptr<CSendNoticeWnd> wnd;
};

}  // namespace

TEST_F(SendNoticeWndTest, ADepartmentRoomPresetsItsDepartmentAndAShortOneNone) {
    Open("ab123cd@conference.z");
    // The room name "ab123cd" gives department 123, and a department is entered with the value 3.
    // The name "ab" is too short to hold one, so the second window starts without receivers.
    EXPECT_EQ(wnd->Receivers(), (std::map<std::string, int>{{"123", 3}}));
    EXPECT_EQ(Find("textRecievers")->GetText(), ReceiversSummary(12, {"研发部"}));
    wnd->Close(1);
    CTestDriver::Pump(std::chrono::milliseconds(10));
    Open("ab@conference.z");
    EXPECT_TRUE(wnd->Receivers().empty());
}

TEST_F(SendNoticeWndTest, NothingIsSentWithoutReceiversTitleOrBody) {
    Open("");
    CTestDriver d(wnd->GetHWND());
    // Each step supplies what the step before was refused for, which also fixes the order of the
    // checks: receivers, then title, then body. Nothing is undone between steps, so the last one
    // has a receiver and a title and lacks only the body.
    const struct {
        const char* tip;
        std::function<void()> fill;
    } steps[] = {
        {"请选择接收人", [] {}},
        {"请先输入标题",
         [&] {
             windows.choice = {{1, "6001@z"}};
             windows.people = 1;
             d.Click("btnSelectRecvers");
         }},
        {"请先输入内容", [&] { Find("editTitle")->SetText("Trip"); }},
    };
    for (const auto& s : steps) {
        s.fill();
        d.Click("btnSendNotice");
        ASSERT_TRUE(CTestDriver::WaitFor([] { return QToolTip::isVisible(); }));
        EXPECT_EQ(QToolTip::text().toStdString(), s.tip);
        QToolTip::hideText();
    }
    // the hints come back, grey, when an edit is left empty
    Find("editTitle")->SetText("");
    // The focus events are sent by hand, as setting the text does not move the focus. Losing it
    // with an empty edit puts the grey hint in as the edit's text; gaining it removes the hint and
    // restores the dark colour.
    wnd->GetPaintManager()->SendNotify(Find("editTitle"), "killfocus");
    EXPECT_EQ(Find("editTitle")->GetText(), "限制15字以内");
    EXPECT_EQ(static_cast<CEditUI*>(Find("editTitle"))->GetTextColor(), 0xFFBBBBBBu);
    wnd->GetPaintManager()->SendNotify(Find("editTitle"), "setfocus");
    EXPECT_EQ(Find("editTitle")->GetText(), "");
    EXPECT_EQ(static_cast<CEditUI*>(Find("editTitle"))->GetTextColor(), 0xFF333333u);
    // a title or body that is still its hint counts as empty
    Find("editTitle")->SetText("限制15字以内");
    Find("richEditContent")->SetText("Friday");
    d.Click("btnSendNotice");
    ASSERT_TRUE(CTestDriver::WaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text().toStdString(), "请先输入标题");
    EXPECT_TRUE(fakes.notices.sends.empty());
    EXPECT_TRUE(d.SaveDocGrab("send-notice-window"));
}

TEST_F(SendNoticeWndTest, TheChoiceGivesReceiversAndSummaryAndCancellingKeepsThem) {
    Open("");
    CTestDriver d(wnd->GetHWND());
    // The first value of a pair tells a department, 0, from a person, 1. Departments become
    // receivers with the value 3, while 6001@z loses its domain and is entered as 6001 with 0.
    windows.choice = {{0, "123"}, {0, "55"}, {1, "6001@z"}};
    windows.names = {{"123", "研发部"}, {"55", "市场部"}};
    windows.people = 20;
    d.Click("btnSelectRecvers");
    EXPECT_EQ(windows.asked.optionBits, 0x16);
    EXPECT_EQ(windows.asked.maxPeople, -1);
    EXPECT_EQ(windows.asked.filterNames, std::vector<std::string>{"7001"});
    EXPECT_EQ(wnd->Receivers(), (std::map<std::string, int>{{"123", 3}, {"55", 3}, {"6001", 0}}));
    // The selector supplies the names of the departments only; Bob's comes from the member stored
    // in SetUp. The 20 is the number of people the selector reported, not the three entries
    // chosen.
    const std::string summary = ReceiversSummary(20, {"研发部", "市场部", "Bob"});
    EXPECT_EQ(Find("textRecievers")->GetText(), summary);
    // the next opening preselects them; a cancelled selector changes nothing
    windows.result = 2;
    d.Click("btnSelectRecvers");
    EXPECT_EQ(*windows.asked.selection, (stSelection{{0, "123"}, {0, "55"}, {1, "6001@z"}}));
    EXPECT_EQ(windows.asked.chosenNames->at("55"), "市场部");
    EXPECT_EQ(Find("textRecievers")->GetText(), summary);
}

TEST_F(SendNoticeWndTest, ASendWaitsForItsConfirmationOrTimesOut) {
    Open("ab123cd@conference.z");
    CTestDriver d(wnd->GetHWND());
    wnd->SetSendTimeout(100);
    Find("editTitle")->SetText("周五开会");
    Find("richEditContent")->SetText("八点，三楼");
    d.Click("btnSendNotice");
    ASSERT_EQ(fakes.notices.sends.size(), 1u);
    EXPECT_EQ(fakes.notices.sends[0].subject, "周五开会");
    EXPECT_EQ(fakes.notices.sends[0].details, "八点，三楼");
    EXPECT_EQ(fakes.notices.sends[0].receivers, (std::map<std::string, int>{{"123", 3}}));
    EXPECT_FALSE(d.IsEnabled("btnSendNotice"));

    // no confirmation: the box (the shared boxes' skin lies beside the program), then sending again
    if (const char* bin = std::getenv("VT_BIN_DIR"))
        CPaintManagerUI::SetResourcePath(bin);
    std::string boxText;
    // Lives on the heap and ends itself at the first visible box. It is stopped before the box is
    // driven, so no further tick handles the same box, and deleted later because its own signal is
    // still being handled.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &boxText] {
        HWND box = FindWindow("VeltisCOMMONREMWND", nullptr);
        if (!box || !IsWindowVisible(box))
            return;
        poll->stop();
        poll->deleteLater();
        CTestDriver b(box);
        boxText = b.GetText("text");
        b.Click("confirmBtn");
    });
    poll->start(10);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsEnabled("btnSendNotice"); }));
    EXPECT_EQ(boxText, "发送超时，请检查网络");

    // the confirmation closes the window and reaches the main window once
    d.Click("btnSendNotice");
    auto n = std::make_shared<stReliableNotice>();
    n->id = "N1";
    ASSERT_TRUE(notify->PostCopiesToEnabledWnds<MSG_RELNOTICE_SENT>(ReliableNoticeList{n}) >= 1);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(wnd->GetHWND()); }));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return sink.confirmed >= 1; }));
    // The wait above ends with the first confirmation; a second copy would arrive during this pump
    // and raise the count to 2.
    CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(sink.confirmed, 1) << "the disabled main window's copy is the one the window forwards";
}
