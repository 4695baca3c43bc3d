// Presenting in the meeting window under Xvfb, over recording managers: the sharing list under the
// presenter gate, another member's share on page 4, the own share bar, the chosen document, the
// document panel as presenter and viewer with its page fetcher, the media page and the start
// window. The core's answers come from another thread.
#include <gtest/gtest.h>

#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "utilix/TextMeasure.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Common/AppFolders.h"
#include "Common/DownloadData.h"
#include "Common/FileTransProgress.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Meeting/DocChooseWnd.h"
#include "Meeting/MeetingWnd.h"
#include "Meeting/PresentingPanels.h"
#include "Meeting/ScreenShareBar.h"
#include "Meeting/StartDocumentDemoWnd.h"
#include "Meeting/VideoUI.h"
#include "Records/MeetingEvents.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "kernova/IMeetingManager.h"
#include "Logic/DownloadManger.h"
#include "PresentingFakes.h"
#include "testing/HttpServer.h"
#include "testing/TempEnv.h"

using namespace DuiLib;

namespace {

class EnteringMeetings : public IMeetingManager {
public:
    void enterMeeting(const std::string&, char, OnEnterMeetingResult* result) override {
        enters.push_back(result);
    }
    void enterMeeting(const std::string&, const std::string&, const std::string&, const std::string&, char,
                      OnEnterMeetingResult*) override {}
    void enterMeeting(const std::string&, OnEnterMeetingResult*) override {}
    bool isAtMeeting() override { return false; }
    void createMeeting(const std::string&, OnCreateMeetingResult*) override {}
    void createMeeting(const std::string&, const std::map<std::string, std::string>&,
                       OnCreateMeetingResult*) override {}
    void createMeeting(const std::string&, int, bool, const std::map<std::string, std::string>&,
                       OnCreateMeetingResult*) override {}
    void createMeeting(const std::string&, int, bool, const std::map<std::string, std::string>&,
                       const std::string&, OnCreateMeetingResult*) override {}
    void closeMeeting(const std::string&, CVT::OnResult*) override {}
    void startMeeting(const std::map<CVT::Account, int>&, const std::string&,
                      const std::map<std::string, std::string>&, OnStartResult*, int, bool,
                      const std::string&) override {}
    void cancelStartMeeting() override {}
    void cancelEnterMeeting() override {}
    void exitMeeting(CVT::OnResult*) override {}
    void exitMeeting(const std::string&, CVT::OnResult*) override {}
    std::string getMeetingID() override { return {}; }
    void cancelAutoEnd(CVT::OnResult*) override {}
    void setListener(IMeetingListener*) override {}
    void syncMeetingStatus(const std::string&, CVT::OnResult*) override {}
    void cancelTelephoneInvites(const std::string&, const std::map<std::string, int>&,
                                CVT::OnResult*) override {}
    void changePhoneStatus(const std::string&, const std::string&, const std::string&, bool,
                           CVT::OnResult*) override {}
    std::vector<OnEnterMeetingResult*> enters;
};

class Service : public PresentingService {
public:
    IMeetingManager* MeetingManager() override { return &meetings; }
    EnteringMeetings meetings;
};

template <class F>
void FromCore(F f) {
    std::thread(f).join();
}

std::string Png(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

ZImage Picture(const std::string& bytes) {
    ZImage image;
    image.setData(bytes.data(), static_cast<int>(bytes.size()));
    return image;
}

class PresentingTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        notify = std::make_shared<CNotifyUI>();
        services.notify = notify.get();
        account.ownJid = "1001@z/pc_win";
        services.account = &account;
        services.org = &org;
        services.meetings = &meetings;
        wnd = CMeetingWnd::EnterMeeting(kept, services, "m1", 0,
                                        [this](HWND, const std::string& text, const std::string&, uint32_t) {
                                            boxes.push_back(text);
                                            return answer;
                                        });
        ASSERT_NE(wnd, nullptr);
        d = std::make_unique<CTestDriver>(wnd->GetHWND());
        ASSERT_EQ(meetings.meetings.enters.size(), 1u);
        auto* result = meetings.meetings.enters[0];
        FromCore([result] { result->onSuccess("m1"); });
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return meetings.docPanel != nullptr; }));
        presenting = wnd->Presenting();
        presenting->SetDocumentWindows([this](HWND) { chooserOpened++; },
                                       [this](const std::string& remote, const std::string& local) {
                                           started.push_back(remote + "|" + local);
                                       });
    }
    void TearDown() override {
        d.reset();
        if (HWND bar = FindWindow(CScreenShareCtrlWnd::kClassName, nullptr))
            ::DestroyWindow(bar);
        if (HWND open = notify->GetMeetingWnd())
            ::DestroyWindow(open);
        CTestDriver::Pump(std::chrono::milliseconds(0));
    }
    int MainPage() { return static_cast<CTabLayoutUI*>(d->Find("MainTabLayout"))->GetCurSel(); }
    // the entry of the control centre's list, the centre open
    void SelectShareEntry(int entry) {
        d->Find("MeetingControlCenter")->SetVisible(true);
        auto* list = static_cast<CListUI*>(d->Find("ScreendocList"));
        list->SelectItem(entry);
    }
    std::shared_ptr<FakeDemo> Demo(const std::string& owner, int pages, int current = 0) {
        DocDemoInfo info;
        info.pageCount = pages;
        info.pageWidth = 800;
        info.pageHeight = 600;
        info.currentPage = current;
        return std::make_shared<FakeDemo>(meetings.calls, DocDemoID{owner, 3}, info);
    }
    // Answers every outstanding page request with a picture, from the core's thread.
    void AnswerPages(FakeDemo& demo) {
        for (auto& [page, result] : demo.TakeRequests()) {
            const std::string png = Png(80, 60, page % 2 ? QColor(40, 120, 200) : QColor(220, 140, 40));
            FromCore([result = result, png] { result->onSuccess(Picture(png)); });
        }
    }

    std::shared_ptr<CNotifyUI> notify;
    FakeAccountService account;
    FakeOrgService org;
    Service meetings;
    ClientServices services;
    CMeetingWnd::Keeper kept;
    CMeetingWnd* wnd = nullptr;
    CMeetingPresenting* presenting = nullptr;
    std::unique_ptr<CTestDriver> d;
    std::vector<std::string> boxes;
    std::vector<std::string> started;
    int chooserOpened = 0;
    int answer = 1;
};

}  // namespace

// The sharing list: the question before an own share, the refusals while a share or a document runs,
// the chooser opened only when nothing runs; the list's selection is reset each time.
TEST_F(PresentingTest, TheSharingListAsksAndRefusesUnderThePresenterGate) {
    answer = 0;
    SelectShareEntry(0);
    EXPECT_EQ(boxes, std::vector<std::string>{"您的屏幕将被共享给其他成员，是否确认共享？"});
    EXPECT_EQ(meetings.calls.Count("share start"), 0);
    EXPECT_EQ(static_cast<CListUI*>(d->Find("ScreendocList"))->GetCurSel(), -1);
    answer = 1;
    SelectShareEntry(0);
    EXPECT_EQ(meetings.calls.Count("share start"), 1);
    // a failed start shows the core's text
    auto* result = TakeAt(meetings.shares.starts, 0);
    FromCore([result] { result->onFailure(24, "获取演讲权限失败"); });
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return boxes.back() == "屏幕共享失败：获取演讲权限失败"; }));

    boxes.clear();
    meetings.shares.started = true;
    SelectShareEntry(0);
    SelectShareEntry(1);
    EXPECT_EQ(boxes, (std::vector<std::string>{"当前正在屏幕共享，请等待当前屏幕共享结束再尝试",
                                               "正在进行屏幕共享"}));
    meetings.shares.started = false;
    static_cast<CTabLayoutUI*>(d->Find("MainTabLayout"))->SelectItem(2);
    boxes.clear();
    SelectShareEntry(0);
    SelectShareEntry(1);
    EXPECT_EQ(boxes, (std::vector<std::string>{"正在进行文档演示", "正在进行文档演示"}));
    EXPECT_EQ(chooserOpened, 0);
    static_cast<CTabLayoutUI*>(d->Find("MainTabLayout"))->SelectItem(1);
    SelectShareEntry(1);
    EXPECT_EQ(chooserOpened, 1);
    EXPECT_EQ(meetings.calls.Count("share start"), 1);
}

// Another member's share: page 4, the sharer named once per sharing, each frame drawn; the stop goes
// back to the meeting page.
TEST_F(PresentingTest, AnotherMembersShareSelectsPage4AndNamesTheSharerOnce) {
    ASSERT_EQ(meetings.shareDisplay, &presenting->ShareDisplay());
    const std::string frame(64 * 48 * 4, '\x7f');
    meetings.shares.frame.setWidth(64);
    meetings.shares.frame.setHeight(48);
    meetings.shares.frame.setData(frame.data(), static_cast<int>(frame.size()));
    meetings.shareDisplay->ShowSharePage();
    EXPECT_EQ(MainPage(), 4);
    meetings.shareDisplay->OnShareFrame("1002@z/pc_win", {});
    EXPECT_EQ(d->GetText("LabelText4"), "1002");
    d->Find("LabelText4")->SetText("changed");
    meetings.shareDisplay->OnShareFrame("1002@z/pc_win", {});
    EXPECT_EQ(d->GetText("LabelText4"), "changed");  // once per sharing
    EXPECT_EQ(meetings.calls.Count("share frame"), 2);
    d->SaveDocGrab("meeting_share_page");
    // a document chosen meanwhile is dropped (its payload freed)
    ASSERT_TRUE(PostPayloadMessage<MSG_DOCUMENT_CHOSEN>(
        wnd->GetHWND(), std::make_unique<stChosenDocument>(stChosenDocument{"/tmp/a.pdf", "", ""}), 0));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !boxes.empty(); }));
    EXPECT_EQ(boxes, std::vector<std::string>{"正在进行屏幕共享"});
    EXPECT_TRUE(started.empty());
    meetings.shareDisplay->OnShareStopped();
    EXPECT_EQ(MainPage(), 1);
    meetings.shareDisplay->ShowSharePage();
    meetings.shareDisplay->OnShareFrame("1003@z/pc_win", {});
    EXPECT_EQ(d->GetText("LabelText4"), "1003");  // a new sharing names its sharer again
}

// A chosen document opens the start window: a local path, or a cloud file's address and name.
TEST_F(PresentingTest, AChosenDocumentOpensTheStartWindow) {
    ASSERT_TRUE(PostPayloadMessage<MSG_DOCUMENT_CHOSEN>(
        wnd->GetHWND(), std::make_unique<stChosenDocument>(stChosenDocument{"/tmp/a.pdf", "", ""}), 0));
    ASSERT_TRUE(PostPayloadMessage<MSG_DOCUMENT_CHOSEN>(
        wnd->GetHWND(), std::make_unique<stChosenDocument>(stChosenDocument{"", "http://f/1", "deck.pptx"}),
        1));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return started.size() == 2; }));
    EXPECT_EQ(started, (std::vector<std::string>{"|/tmp/a.pdf", "http://f/1|deck.pptx"}));
    EXPECT_TRUE(boxes.empty());
}

// The own share's bar: centred at the top of the screen, its stop button whole; the screen under it
// stays as it was, only framed (no window covers it, with or without a compositing manager); stop
// asks and stops only while sharing runs.
TEST_F(PresentingTest, TheShareBarSitsAtTheTopAndStopsOnlyARunningShare) {
    // a window of the user's under the share
    QWidget under;
    under.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    under.setAutoFillBackground(true);
    QPalette palette = under.palette();
    palette.setColor(QPalette::Window, QColor(0x33, 0x66, 0xCC));
    under.setPalette(palette);
    under.setGeometry(200, 200, 800, 500);
    under.show();
    CTestDriver::Pump(std::chrono::milliseconds(50));
    int asked = 0;
    int yes = 0;
    HWND askedOver = nullptr;
    CScreenShareBar kept;
    CScreenShareCtrlWnd* bar = kept.Show(&meetings.shares, [&](HWND owner, const std::string& text) {
        EXPECT_EQ(text, "正在屏幕共享，确认关闭？");
        askedOver = owner;
        ++asked;
        return yes;
    });
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(kept.Show(&meetings.shares, {}), nullptr);  // one bar
    QWidget* widget = bar->GetWidget();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int left = (screen.width() - 250) / 2;
    EXPECT_EQ(widget->geometry(), QRect(left, 0, 250, 30));
    if (screen.width() == 1920)
        EXPECT_EQ(left, 835);
    CTestDriver bd(bar->GetHWND());
    EXPECT_EQ(bd.GetText("TimeLabel"), "00:00:00");
    bd.SaveDocGrab("meeting_share_bar");
    // "结束共享" inside the bar, as wide as its text
    const RECT stop = bd.GetPos("stopBtn");
    EXPECT_LE(stop.right, 250 - 4);
    EXPECT_GE(stop.right - stop.left, GetTextLength(bd.GetManager()->GetPaintDC(), "结束共享") + 8);
    CTestDriver::Pump(std::chrono::milliseconds(100));
    const QImage screenShot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    auto near = [](QRgb p, int r, int g, int b) {
        return std::abs(qRed(p) - r) < 16 && std::abs(qGreen(p) - g) < 16 && std::abs(qBlue(p) - b) < 16;
    };
    EXPECT_TRUE(near(screenShot.pixel(600, 450), 0x33, 0x66, 0xCC)) << std::hex << screenShot.pixel(600, 450);
    EXPECT_TRUE(near(screenShot.pixel(1, screen.height() / 2), 0x22, 0xD0, 0xB4));
    EXPECT_TRUE(near(screenShot.pixel(screen.width() / 2, screen.height() - 2), 0x22, 0xD0, 0xB4));
    EXPECT_FALSE(near(screenShot.pixel(screen.width() / 2, screen.height() / 2), 0, 0, 0));
    meetings.shares.started = true;
    ASSERT_TRUE(bd.Click("stopBtn"));
    EXPECT_EQ(asked, 1);
    // over the frame around the screen, so the box opens in the screen's middle, not under the bar
    ASSERT_TRUE(::IsWindow(askedOver));
    EXPECT_NE(askedOver, bar->GetHWND());
    RECT frame{};
    ASSERT_TRUE(::GetWindowRect(askedOver, &frame));
    EXPECT_EQ(frame.right - frame.left, screen.width());
    EXPECT_TRUE(kept.Open());
    yes = 1;
    ASSERT_TRUE(bd.Click("stopBtn"));
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !kept.Open(); }));
    EXPECT_EQ(meetings.calls.Count("share stop"), 1);
    // closed by the meeting window after the share ended: nothing is stopped again
    kept.Show(&meetings.shares, {});
    kept.Close();
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !kept.Open(); }));
    EXPECT_EQ(meetings.calls.Count("share stop"), 1);
}

// The presenter's document: the page view and thumbnails fill in from the fetcher, pages move by
// key and stay in bounds, a drawn line is undone and redone with a new id, stopping asks first.
TEST_F(PresentingTest, ThePresenterTurnsPagesDrawsUndoesAndStops) {
    auto demo = Demo("1001@z/pc_win", 3);
    presenting->ShowDocDemoPage(demo);
    EXPECT_EQ(MainPage(), 2);
    EXPECT_TRUE(meetings.presenter);
    EXPECT_TRUE(d->IsVisible("DocDemoCtrlLayout"));
    EXPECT_EQ(presenting->DocPanel().ItemCount(), 3);
    ASSERT_EQ(meetings.attached.size(), 1u);
    // the shown page first, one request at a time
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return demo->Outstanding() == 1; }));
    for (int page = 0; page < 3; ++page)
        presenting->DocPanel().OnPageImported(*demo->getPage(page), "");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return demo->Outstanding() == 1; }));
        AnswerPages(*demo);
    }
    EXPECT_EQ(meetings.calls.Count("image "), 3);
    const std::vector<std::string> calls = meetings.calls.All();
    EXPECT_EQ(*std::find_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("image", 0) == 0; }),
              "image 0");  // the page shown first
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return static_cast<CTabLayoutUI*>(d->Find("DocumentOriginalLayout"))->GetCurSel() == 1; }));
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return wnd->GetPaintManager()->GetImage("DocDemo_1001@z/pc_win_3_2"); }));
    d->SaveDocGrab("meeting_doc_page");

    meetings.calls.Clear();
    d->SendKey(0x21);  // page up on page 0
    wnd->SendMessage(WM_KEYUP, 0x22, 0);
    wnd->SendMessage(WM_KEYUP, 0x22, 0);
    wnd->SendMessage(WM_KEYUP, 0x22, 0);  // past the last page: nothing
    EXPECT_EQ(presenting->DocPanel().PageShown(), 2);
    EXPECT_EQ(meetings.calls.Count("goto "), 2);

    // a line drawn on the page, undone and redone
    const RECT rc = d->GetPos("DocPage");
    ASSERT_TRUE(d->DragAlong(
        {{rc.left + 20, rc.top + 20}, {rc.left + 60, rc.top + 40}, {rc.left + 90, rc.top + 80}}));
    ASSERT_EQ(meetings.calls.Count("add 2 101"), 1);
    EXPECT_TRUE(d->IsEnabled("CtrlZBtn"));
    EXPECT_FALSE(d->IsEnabled("CtrlVBtn"));
    ASSERT_TRUE(d->Click("CtrlZBtn"));
    EXPECT_EQ(meetings.calls.Count("delete 2 101"), 1);
    EXPECT_FALSE(d->IsEnabled("CtrlZBtn"));
    EXPECT_TRUE(d->IsEnabled("CtrlVBtn"));
    ASSERT_TRUE(d->Click("CtrlVBtn"));
    EXPECT_EQ(meetings.calls.Count("add 2 102"), 1);
    ASSERT_TRUE(d->Click("CtrlZBtn"));
    EXPECT_EQ(meetings.calls.Count("delete 2 102"), 1);  // the board's new id
    // a page turn empties both stacks
    wnd->SendMessage(WM_KEYUP, 0x21, 0);
    EXPECT_FALSE(d->IsEnabled("CtrlZBtn"));
    EXPECT_FALSE(d->IsEnabled("CtrlVBtn"));

    // thumbnails to everybody
    static_cast<COptionUI*>(d->Find("ShowThumbnailBtn"))->Selected(true);
    EXPECT_EQ(meetings.calls.Count("thumbnails 1"), 1);
    EXPECT_EQ(d->GetText("ShowThumbnailBtn"), "返回");
    d->SaveDocGrab("meeting_doc_thumbnails");
    static_cast<COptionUI*>(d->Find("ShowThumbnailBtn"))->Selected(false);

    answer = 0;
    ASSERT_TRUE(d->Click("StopDocDemoBtn"));
    EXPECT_EQ(meetings.calls.Count("close demo"), 0);
    answer = 1;
    ASSERT_TRUE(d->Click("StopDocDemoBtn"));
    EXPECT_EQ(meetings.calls.Count("close demo"), 1);
    EXPECT_EQ(boxes.back(), "正在文档演示给其它成员，确定要停止文档演示吗？");
    meetings.docPanel->OnDocDemoClosed("");
    EXPECT_EQ(MainPage(), 1);
    EXPECT_FALSE(meetings.presenter);
    EXPECT_EQ(presenting->DocPanel().ItemCount(), 0);
    EXPECT_FALSE(wnd->GetPaintManager()->GetImage("DocDemo_1001@z/pc_win_3_2"));
}

// A viewer: no controls, no input; the page follows the presenter; a second demonstration is not
// shown over the first.
TEST_F(PresentingTest, AViewerFollowsThePresenterWithoutInput) {
    auto demo = Demo("1002@z/android", 4, 1);
    meetings.docPanel->OnDocDemoCreated(demo);
    EXPECT_EQ(MainPage(), 2);
    EXPECT_FALSE(meetings.presenter);
    EXPECT_FALSE(d->IsVisible("DocDemoCtrlLayout"));
    EXPECT_EQ(presenting->DocPanel().PageShown(), 1);
    meetings.calls.Clear();
    wnd->SendMessage(WM_KEYUP, 0x22, 0);
    EXPECT_EQ(presenting->DocPanel().PageShown(), 1);
    EXPECT_EQ(meetings.calls.Count("goto "), 0);
    meetings.docPanel->OnCurrentPageChanged(3, "1002@z/android");
    EXPECT_EQ(presenting->DocPanel().PageShown(), 3);
    meetings.docPanel->OnShowThumbnail(true, "");
    EXPECT_EQ(static_cast<CTabLayoutUI*>(d->Find("DocumentLayoutSwitch"))->GetCurSel(), 1);
    meetings.docPanel->OnShowThumbnail(false, "");
    meetings.docPanel->OnDocDemoCreated(Demo("1003@z/pc_win", 2));
    EXPECT_EQ(presenting->DocPanel().ItemCount(), 4);
    EXPECT_EQ(d->GetText("LabelText2"), "1002");
}

// Stopping the fetcher with a request outstanding, then starting again: the late answer shows
// nothing; the new demonstration's own request goes.
TEST_F(PresentingTest, AnAnswerFromBeforeAStopShowsNoStalePicture) {
    auto first = Demo("1001@z/pc_win", 2);
    presenting->ShowDocDemoPage(first);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return first->Outstanding() == 1; }));
    auto stale = first->TakeRequests();
    meetings.docPanel->OnDocDemoClosed("");
    auto second = Demo("1001@z/pc_win", 2);
    presenting->ShowDocDemoPage(second);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return second->Outstanding() == 1; }));
    const std::string png = Png(80, 60, Qt::red);
    FromCore([result = stale[0].second, png] { result->onSuccess(Picture(png)); });
    CTestDriver::Pump(std::chrono::milliseconds(200));
    EXPECT_FALSE(wnd->GetPaintManager()->GetImage("DocDemo_1001@z/pc_win_3_0"));
    EXPECT_EQ(static_cast<CTabLayoutUI*>(d->Find("DocumentOriginalLayout"))->GetCurSel(), 0);
    // a failed page shows its failure view and its refresh asks again
    auto current = second->TakeRequests();
    FromCore([result = current[0].second] { result->onFailure(1, "x"); });
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return static_cast<CTabLayoutUI*>(d->Find("DocumentOriginalLayout"))->GetCurSel() == 2; }));
    ASSERT_TRUE(d->Click("refresh_doc_page"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return second->Outstanding() == 1; }));
    // a picture whose declared size is out of bounds is refused before decoding
    const std::string huge = Png(1, 1, Qt::red);
    EXPECT_TRUE(CGetDocPageHandler::Decode(huge.data(), static_cast<int>(huge.size())).width() == 1);
    std::string forged = huge;
    forged[16] = '\x7f';  // width 0x7f000001
    EXPECT_TRUE(CGetDocPageHandler::Decode(forged.data(), static_cast<int>(forged.size())).isNull());
}

// The media page: opened, started, paused (resume only for the player), frames with an equal
// timestamp not redrawn, the step buttons' bounds, stopped.
TEST_F(PresentingTest, TheMediaPageFollowsThePlayback) {
    ASSERT_EQ(meetings.player, &presenting->MediaPanel());
    meetings.player->OnMediaOpened(3725'000, 0, 0);
    EXPECT_EQ(d->GetText("Media_totalTime"), "01:02:05");
    EXPECT_EQ(meetings.calls.Count("definition 1"), 1);
    meetings.player->OnMediaStarted("1002@z/pc_win");
    EXPECT_EQ(MainPage(), 3);
    const std::string pixels(32 * 24 * 4, '\x40');
    meetings.media.frame = {0, pixels, 32, 24, 1500};
    auto* video = static_cast<CVideoUI*>(d->Find("MediaPlayerUI"));
    // the picture keeps the page's height but the title line and the control bar along the bottom
    CControlUI* bar = d->Find("MediaPlayerCtrl");
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return bar->GetPos().bottom > bar->GetPos().top; }));
    const RECT page = video->GetParent()->GetPos();
    EXPECT_EQ(video->GetPos().top, page.top + 30);
    EXPECT_EQ(video->GetPos().bottom, bar->GetPos().top);
    EXPECT_EQ(bar->GetPos().bottom, page.bottom);
    meetings.player->OnMediaData("1002@z/pc_win");
    EXPECT_EQ(d->GetText("Media_CurTime"), "00:00:01");
    EXPECT_EQ(d->GetValue("Media_Progress"), 1500);
    d->Find("Media_CurTime")->SetText("x");
    meetings.player->OnMediaData("1002@z/pc_win");  // the same timestamp
    EXPECT_EQ(d->GetText("Media_CurTime"), "x");
    d->SaveDocGrab("meeting_media_page");

    meetings.player->OnMediaPaused("1002@z/pc_win", true);
    EXPECT_TRUE(d->IsVisible("RegainPlayBtn"));
    EXPECT_FALSE(d->Find("RegainPlayBtn")->IsMouseEnabled());  // not the player
    meetings.player->OnMediaPaused("1001@z/pc_win", true);
    EXPECT_TRUE(d->Find("RegainPlayBtn")->IsMouseEnabled());
    meetings.player->OnMediaPaused("1001@z/pc_win", false);
    EXPECT_FALSE(d->IsVisible("RegainPlayBtn"));

    meetings.calls.Clear();
    static_cast<CProgressUI*>(d->Find("Media_Progress"))->SetValue(3725'000 - 1);
    ASSERT_TRUE(d->Click("Media_NextBtn"));  // the last millisecond: nothing
    static_cast<CProgressUI*>(d->Find("Media_Progress"))->SetValue(4);
    ASSERT_TRUE(d->Click("Media_PrexBtn"));  // within the first 5: nothing
    EXPECT_EQ(meetings.calls.Count("position "), 0);
    ASSERT_TRUE(d->Click("Media_NextBtn"));
    EXPECT_EQ(meetings.calls.All(), std::vector<std::string>{"position 5"});
    ASSERT_TRUE(d->Click("StopMediaPlayerBtn"));
    EXPECT_EQ(meetings.calls.Count("stop play"), 1);
    meetings.player->OnMediaStopped("1002@z/pc_win", 0);
    EXPECT_EQ(MainPage(), 1);
    EXPECT_EQ(presenting->MediaPanel().Length(), 0);
}

// The start window: a local document is created and shown; a media file plays; a failure stays on
// the message page; closing while converting cancels.
TEST_F(PresentingTest, TheStartWindowStartsALocalDocumentOrMedia) {
    CStartDocumentDemoWnd* start =
        CStartDocumentDemoWnd::Open(services, presenting->StartTarget(), "", "/data/docs/deck.pptx");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->CurrentPage(), 0);
    ASSERT_EQ(meetings.docs.creates.size(), 1u);
    EXPECT_EQ(meetings.calls.All().back(), "create /data/docs/deck.pptx deck.pptx");
    auto* create = TakeAt(meetings.docs.creates, 0);
    auto demo = Demo("1001@z/pc_win", 2);
    FromCore([create, demo] { create->onSuccess(demo); });
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return MainPage() == 2; }));
    EXPECT_EQ(presenting->DocPanel().ItemCount(), 2);
    meetings.docPanel->OnDocDemoClosed("");

    start = CStartDocumentDemoWnd::Open(services, presenting->StartTarget(), "", "/data/TALK.MP4");
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(meetings.media.plays.size(), 1u);
    EXPECT_EQ(meetings.calls.All().back(), "play /data/TALK.MP4 320");  // with the skin's sound picture
    auto* play = TakeAt(meetings.media.plays, 0);
    FromCore([play] { play->onSuccess(61'000, ZSize{640, 360}); });
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return meetings.mediaOpened.size() == 1; }));
    EXPECT_EQ(meetings.mediaOpened[0], (std::array<long, 3>{61'000, 640, 360}));

    start = CStartDocumentDemoWnd::Open(services, presenting->StartTarget(), "", "/data/notes.docx");
    CTestDriver sd(start->GetHWND());
    auto* refused = TakeAt(meetings.docs.creates, 1);
    FromCore([refused] { refused->onFailure(21, "任务正在运行"); });
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return start->CurrentPage() == 2; }));
    EXPECT_EQ(start->Message(), "文档转换失败:任务正在运行");
    sd.SaveDocGrab("meeting_start_window_message");
    ASSERT_TRUE(sd.Click("confirmBtn"));

    // a creation the core cancels (its logout) while the window is open says so
    start = CStartDocumentDemoWnd::Open(services, presenting->StartTarget(), "", "/data/notes.docx");
    auto* ended = TakeAt(meetings.docs.creates, 2);
    FromCore([ended] { ended->onFailure(22, "任务被取消"); });
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return start->CurrentPage() == 2; }));
    EXPECT_EQ(start->Message(), "文档转换失败:任务被取消");
    start->Close(1);

    start = CStartDocumentDemoWnd::Open(services, presenting->StartTarget(), "", "/data/notes.docx");
    CTestDriver cd(start->GetHWND());
    ASSERT_TRUE(cd.Click("closebtn"));
    EXPECT_EQ(meetings.calls.Count("cancel demo"), 1);
    // the answer of the cancelled creation finds no window and is dropped
    auto* cancelled = TakeAt(meetings.docs.creates, 3);
    CTestDriver::Pump(std::chrono::milliseconds(50));
    FromCore([cancelled] { cancelled->onFailure(22, "任务被取消"); });
    CTestDriver::Pump(std::chrono::milliseconds(50));
}

// A cloud file: downloaded under its last name component with its progress, then started; closing on
// the download page only detaches from the download; a name of "." or ".." is refused.
TEST_F(PresentingTest, TheStartWindowDownloadsACloudFileFirst) {
    FakeFileService files;
    services.files = &files;
    CStartDocumentDemoWnd* start =
        CStartDocumentDemoWnd::Open(services, presenting->StartTarget(), "http://cloud/f/7", "../x");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->CurrentPage(), 1);
    ASSERT_EQ(files.added.size(), 1u);
    EXPECT_EQ(files.added[0].first.fileName, "x");
    EXPECT_EQ(files.added[0].first.url, "http://cloud/f/7");
    EXPECT_TRUE(files.added[0].first.progress);
    stFileTransProgress report;
    report.done = 30;
    report.total = 120;
    PostPayloadMessage<MSG_TRANS_PROGRESS>(start->GetHWND(), std::make_unique<stFileTransProgress>(report));
    CTestDriver sd(start->GetHWND());
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return sd.GetValue("DownloadProgress") == 25; }));
    report.total = 0;  // no division by 0
    PostPayloadMessage<MSG_TRANS_PROGRESS>(start->GetHWND(), std::make_unique<stFileTransProgress>(report));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return sd.GetValue("DownloadProgress") == 0; }));
    sd.SaveDocGrab("meeting_start_window_download");
    stDownloadData done = files.added[0].first;
    done.result = 0;
    done.localPath = "/tmp/dl/x";
    PostPayloadMessage<MSG_DOWNLOAD_COMPLETED>(start->GetHWND(), std::make_unique<stDownloadData>(done));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return meetings.docs.creates.size() == 1; }));
    EXPECT_EQ(meetings.calls.All().back(), "create /tmp/dl/x x");
    EXPECT_EQ(start->CurrentPage(), 0);
    ASSERT_TRUE(sd.Click("closebtn"));
    EXPECT_EQ(meetings.calls.Count("cancel demo"), 1);

    start = CStartDocumentDemoWnd::Open(services, presenting->StartTarget(), "http://cloud/f/8", "a.pdf");
    CTestDriver cd(start->GetHWND());
    ASSERT_TRUE(cd.Click("closebtn"));
    ASSERT_EQ(files.removed.size(), 1u);
    EXPECT_EQ(files.removed[0].first.url, "http://cloud/f/8");
    EXPECT_EQ(meetings.calls.Count("cancel demo"), 1);  // the download goes on, nothing cancelled

    start = CStartDocumentDemoWnd::Open(services, presenting->StartTarget(), "http://cloud/f/9", "..");
    EXPECT_EQ(start->CurrentPage(), 2);
    EXPECT_EQ(start->Message(), "文件下载失败");
    EXPECT_EQ(files.added.size(), 2u);
    start->Close(1);
}

// A cloud file over the client's download manager and a loopback HTTP file service: its progress
// reaches the bar, and the file, saved under its last name component in the receiving folder,
// starts the demonstration.
TEST_F(PresentingTest, ACloudFileComesOverHttpWithItsProgressThenStarts) {
    vt::test::TempEnv env;
    const std::string body(3 << 20, 'd');
    vt::test::HttpServer http;
    http.server().Get("/cloud/f/7", [&body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/pdf");
    });
    http.Start();
    CDownloadManger downloads(1);
    // the file service's downloads are the manager's
    struct HttpFiles : FakeFileService {
        explicit HttpFiles(CDownloadManger& m) : manager(m) {}
        void AddDownload(const stDownloadData& record, const std::string& key) override {
            FakeFileService::AddDownload(record, key);
            manager.AddDownload(record, key);
        }
        void RemoveDownloadListener(const stDownloadData& record, const std::string& key) override {
            manager.RemoveListener(record, key);
        }
        CDownloadManger& manager;
    } files(downloads);
    services.files = &files;

    CStartDocumentDemoWnd* start = CStartDocumentDemoWnd::Open(
        services, presenting->StartTarget(), http.base() + "/cloud/f/7", "../../report.pdf");
    ASSERT_NE(start, nullptr);
    CTestDriver sd(start->GetHWND());
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return meetings.docs.creates.size() == 1; }));
    EXPECT_EQ(start->CurrentPage(), 0);
    EXPECT_EQ(sd.GetValue("DownloadProgress"), 100);
    const std::string saved = GetFileRecvDir() + "/report.pdf";
    EXPECT_EQ(meetings.calls.All().back(), "create " + saved + " report.pdf");
    EXPECT_EQ(vt::test::ReadFile(saved), body);
    ASSERT_TRUE(sd.Click("closebtn"));
    EXPECT_EQ(meetings.calls.Count("cancel demo"), 1);
}

// The chooser: an existing file of a supported kind goes to the meeting window (upper-case
// extension too); a missing file and an unsupported kind are refused; a cloud file goes by its
// address, a received one by its local copy, which must exist.
TEST_F(PresentingTest, TheChooserHandsOnlyExistingSupportedFiles) {
    const std::string dir = ::testing::TempDir();
    const std::string deck = dir + "/Deck.PPTX";
    const std::string song = dir + "/song.wav";
    for (const std::string& path : {deck, song})
        std::ofstream(path) << "x";
    std::vector<std::string> chooserBoxes;
    std::string local;
    stChosenDocument cloud;
    bool onComputer = false;
    CMeetingDocChooseWnd::stPickers pickers;
    pickers.local = [&](HWND) { return local; };
    pickers.cloud = [&](HWND, stChosenDocument& file, bool& computer) {
        file = cloud;
        computer = onComputer;
        return true;
    };
    pickers.box = [&](const std::string& text) { chooserBoxes.push_back(text); };
    auto open = [&] {
        CMeetingDocChooseWnd* chooser = CMeetingDocChooseWnd::Open(wnd->GetHWND(), pickers);
        EXPECT_NE(chooser, nullptr);
        return std::make_unique<CTestDriver>(chooser->GetHWND());
    };
    auto cd = open();
    local = dir + "/missing.pdf";
    ASSERT_TRUE(cd->Click("fromLocalBtn"));
    local = song;
    ASSERT_TRUE(cd->Click("fromLocalBtn"));
    EXPECT_EQ(chooserBoxes, (std::vector<std::string>{"文件不存在", "不支持该文件类型"}));
    local = deck;
    ASSERT_TRUE(cd->Click("fromLocalBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return started.size() == 1; }));
    EXPECT_EQ(started[0], "|" + deck);

    cd = open();
    cloud = {"/gone/copy.docx", "", "copy.docx"};
    onComputer = true;
    ASSERT_TRUE(cd->Click("fromCloudBtn"));
    EXPECT_EQ(chooserBoxes.back(), "文件不存在");
    cloud = {"", "http://cloud/f/3", "plan.xlsx"};
    onComputer = false;
    ASSERT_TRUE(cd->Click("fromCloudBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return started.size() == 2; }));
    EXPECT_EQ(started[1], "http://cloud/f/3|plan.xlsx");
    std::remove(deck.c_str());
    std::remove(song.c_str());
}
