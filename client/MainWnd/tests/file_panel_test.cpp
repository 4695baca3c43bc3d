// The transfer panel of a chat page in the real main window, its services faked: files to a
// contact online on a computer go peer to peer to the resource chosen (the offline offer only up
// to 50 MB), to a contact elsewhere through the file server (50 MB at most), to a person who is no
// contact once his presence arrives; a row is stopped at the full JID it went to, switched to the
// file server keyed by its path; closing the panel asks, then stops every row as its own button
// (the panel's picture when VT_SCREENSHOT_DIR is set: client/MainWnd/doc/chat-file-panel.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "Bodies/Bodies.h"
#include "ChatUI/ChatUI.h"
#include "Codec/BodyXml.h"
#include "Conversations/ConversationModel.h"
#include "MainWnd/ChatSlot.h"
#include "MainWnd/FileTransUI.h"
#include "Common/WindowColumn.h"
#include "signedin/SignedInMainWnd.h"
#include "dui/PopupWnd.h"
#include "dui/ProgressUI.h"
#include "dui/TestDriver.h"
#include "testing/FakeServices.h"
#include "utilix/SysUtil.h"

namespace {

using DuiLib::CContainerUI;
using DuiLib::CControlUI;

constexpr char kPanelPeer[] = "2002@z";
constexpr int64_t kPanel50M = 52428800;

class FilePanelTest : public mainwndtest::SignedInMainWndTest {
protected:
    FilePanelTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", "1001") {}

    void SetUp() override {
        SignedInMainWndTest::SetUp();
        if (HasFatalFailure())
            return;
        g_bOnline = true;
        wnd->ChatPages()->UpdateChatLayout(kPanelPeer, "Peer", ConversationKind::Chat);
        page = wnd->ChatPages()->FindChatPage(kPanelPeer);
        ASSERT_NE(page, nullptr);
        model = std::make_shared<CConversationModel>();
        model->SetPage(kPanelPeer, ConversationKind::Chat);
        ClientServices services = bundle;
        services.chat = &chat;
        services.org = &org;
        services.presence = &presence;
        panel = std::make_unique<CFileTransUI>(
            [this](const std::string& jid) { return jid == kPanelPeer ? page : nullptr; }, model,
            *wnd->ChatPages()->GetChatUI(), wnd, *wnd->GetPaintManager(), hwnd, services);
        panel->SetMessageBox([this](const std::string& text, const std::string&, uint32_t) {
            boxes.push_back(text);
            return answer;
        });
        org.contacts.insert("2002");
    }
    // A sparse file of that size.
    std::string File(const std::string& name, int64_t size) {
        const std::filesystem::path path = env.path(name);
        std::ofstream(path).close();
        std::filesystem::resize_file(path, static_cast<uintmax_t>(size));
        return path.string();
    }
    CControlUI* Sub(CControlUI* in, const char* name) {
        auto* box = in ? static_cast<CContainerUI*>(in->GetInterface("Container")) : nullptr;
        return box ? box->FindSubControl(name) : nullptr;
    }
    // A file from the peer: an offer (content type 64) or an offline file (3).
    static CMessageStruct Incoming(const std::string& id, int contentType, const std::string& name) {
        CFileBody body;
        body.fileName = name;
        body.fileSize = 100;
        CMessageStruct m;
        m.conversation = CJid(kPanelPeer);
        m.sender = CJid(std::string(kPanelPeer) + "/pc_win");
        m.stanzaId = id;
        m.contentType = static_cast<ContentType>(contentType);
        m.content = BodyXml(body);
        return m;
    }
    CContainerUI* Rows() { return dynamic_cast<CContainerUI*>(Sub(page, "vecFileTrans")); }
    CControlUI* Row(const std::string& key) {
        for (int i = 0; i < Rows()->GetCount(); ++i)
            if (Rows()->GetItemAt(i)->GetUserData() == key)
                return Rows()->GetItemAt(i);
        return nullptr;
    }
    bool Click(CControlUI* button) {
        DuiLib::TNotifyUI msg;
        msg.sType = "click";
        msg.pSender = button;
        return button && panel->OnClick(msg);
    }

    FakeChatService chat;
    FakeOrgService org;
    FakePresenceService presence;
    std::shared_ptr<CConversationModel> model;
    std::unique_ptr<CFileTransUI> panel;
    CControlUI* page = nullptr;
    std::vector<std::string> boxes;
    int answer = 1;
};

TEST_F(FilePanelTest, AFileToAContactOnAComputerGoesPeerToPeerAndStopsWhereItWent) {
    presence.Set("2002", {{"pc_win", 5}, {"mac", 0}, {"android", 0}});
    const std::string at50 = File("at50.bin", kPanel50M);
    const std::string above = File("above.bin", kPanel50M + 1);
    chat.peerAnswer = "sid-1";
    panel->SendFile(page, at50);
    chat.peerAnswer = "sid-2";
    panel->SendFile(page, above);
    ASSERT_EQ(chat.peerFiles.size(), 2u);
    EXPECT_EQ(chat.peerFiles[0], std::make_pair(at50, std::string("2002@z/mac")));
    EXPECT_TRUE(chat.files.empty()) << "nothing through the file server";
    ASSERT_EQ(Rows()->GetCount(), 2);
    EXPECT_EQ(Sub(Row("sid-1"), "sendername")->GetText(), "在线文件");
    EXPECT_TRUE(Sub(Row("sid-1"), "FileTrans_btnSendOffline")->IsVisible());
    EXPECT_FALSE(Sub(Row("sid-2"), "FileTrans_btnSendOffline")->IsVisible()) << "above 50 MB";
    EXPECT_TRUE(Sub(page, "sidePanel")->IsVisible());

    // stopped at the resource it went to
    EXPECT_TRUE(Click(Sub(Row("sid-2"), "FileTrans_btnCancelSend")));
    ASSERT_EQ(chat.peerCancels.size(), 1u);
    EXPECT_EQ(chat.peerCancels[0], std::make_tuple(std::string("2002@z/mac"), std::string("sid-2"), false));
    EXPECT_EQ(Row("sid-2"), nullptr);

    // sent offline instead: the row stays, keyed by its path
    EXPECT_TRUE(Click(Sub(Row("sid-1"), "FileTrans_btnSendOffline")));
    ASSERT_EQ(chat.peerCancels.size(), 2u);
    EXPECT_EQ(chat.peerCancels[1], std::make_tuple(std::string("2002@z/mac"), std::string("sid-1"), true));
    ASSERT_EQ(chat.files.size(), 1u);
    EXPECT_EQ(std::get<0>(chat.files[0]), at50);
    ASSERT_EQ(Rows()->GetCount(), 1);
    EXPECT_EQ(Rows()->GetItemAt(0)->GetUserData(), at50);
    EXPECT_EQ(Sub(Rows()->GetItemAt(0), "sendername")->GetText(), "离线文件");
    EXPECT_TRUE(boxes.empty());

    // without the service's stream proxy the file goes through the file server
    chat.peerFilesFlow = false;
    const std::string small = File("small.txt", 10);
    panel->SendFile(page, small);
    EXPECT_EQ(chat.peerFiles.size(), 2u);
    ASSERT_EQ(chat.files.size(), 2u);
    EXPECT_EQ(std::get<0>(chat.files[1]), small);
    EXPECT_NE(Row(small), nullptr);
}

TEST_F(FilePanelTest, OfflineFilesGoUpTo50MBAndAFileToAStrangerWaitsForHisPresence) {
    presence.Set("2002", {{"pc_win", 5}, {"android", 0}});
    panel->SendFile(page, File("at50.bin", kPanel50M));
    panel->SendFile(page, File("above.bin", kPanel50M + 1));
    EXPECT_EQ(chat.files.size(), 1u);
    EXPECT_TRUE(chat.peerFiles.empty());
    EXPECT_EQ(boxes, std::vector<std::string>{"发送离线文件不能超过50M。"});
    EXPECT_EQ(Rows()->GetCount(), 1);

    // no contact: nothing goes before his presence is known, which is asked once
    org.contacts.clear();
    const std::string a = File("a.txt", 10), b = File("b.txt", 20);
    panel->SendFile(page, a);
    panel->SendFile(page, b);
    EXPECT_EQ(Rows()->GetCount(), 1);
    EXPECT_EQ(presence.Probes(), (std::vector<std::vector<std::string>>{{"2002"}}));
    presence.Set("2002", {{"pc_win", 0}});
    chat.peerAnswer = "sid-a";
    panel->SendPendingFiles("3003");
    EXPECT_TRUE(chat.peerFiles.empty()) << "another's presence";
    panel->SendPendingFiles("2002");
    ASSERT_EQ(chat.peerFiles.size(), 2u);
    EXPECT_EQ(chat.peerFiles[1], std::make_pair(b, std::string("2002@z/pc_win")));
    EXPECT_EQ(Rows()->GetCount(), 3);
    panel->SendPendingFiles("2002");
    EXPECT_EQ(chat.peerFiles.size(), 2u) << "sent once";
}

TEST_F(FilePanelTest, ClosingThePanelAsksThenStopsEachRowInOrder) {
    const int skinMinWidth = wnd->GetPaintManager()->GetMinInfo().cx;
    // an offer waiting, a file coming in, a file going up
    panel->HandleFileTransMsg(Incoming("offer1", 64, "offer.pdf"), page);
    panel->HandleFileTransMsg(Incoming("coming2", 3, "offer.pdf"), page);
    panel->MarkReceiving(page->GetName() + "/pc_win", "coming2");  // its stream opened
    ASSERT_EQ(static_cast<DuiLib::CTabLayoutUI*>(Sub(Row("coming2"), "toolTab")->GetInterface("TabLayout"))
                  ->GetCurSel(),
              3);
    presence.Set("2002", {});
    const std::string up = File("up.txt", 10);
    panel->SendFile(page, up);
    ASSERT_EQ(Rows()->GetCount(), 3);
    // the window is as wide at least as the skin's least width and the panel's
    EXPECT_EQ(wnd->GetPaintManager()->GetMinInfo().cx,
              skinMinWidth + Sub(page, "sidePanel")->GetFixedWidth());
    if (const char* dir = getenv("VT_SCREENSHOT_DIR"); dir && *dir) {
        DuiLib::CTestDriver driver(hwnd);
        driver.Find("sidePanel");
        DuiLib::CTestDriver::Pump(std::chrono::milliseconds(100));
        EXPECT_TRUE(driver.SaveControlGrab("sidePanel", std::string(dir) + "/chat-file-panel.png"));
    }

    CControlUI* close = Sub(page, "closeFileTrans");
    ASSERT_NE(close, nullptr);
    answer = 0;
    EXPECT_TRUE(Click(close));
    EXPECT_EQ(boxes, std::vector<std::string>{"有文件未处理，确定要全部取消吗？"});
    EXPECT_EQ(Rows()->GetCount(), 3) << "kept when the user says no";
    EXPECT_TRUE(chat.declined.empty());

    answer = 1;
    EXPECT_TRUE(Click(close));
    EXPECT_EQ(Rows()->GetCount(), 0);
    EXPECT_EQ(chat.declined, std::vector<std::string>{"offer1"});
    EXPECT_EQ(chat.cancelled, std::vector<std::string>{"coming2"});
    EXPECT_EQ(chat.offlineCancels, std::vector<std::string>{up});
    EXPECT_FALSE(Sub(page, "sidePanel")->IsVisible());
    EXPECT_EQ(wnd->GetPaintManager()->GetMinInfo().cx, skinMinWidth);

    // with no row it asks nothing
    boxes.clear();
    EXPECT_TRUE(Click(close));
    EXPECT_TRUE(boxes.empty());
}

// The window's least width follows the chat page shown: the skin's and its side panel's while the
// panel shows, the skin's alone on a page without one.
TEST_F(FilePanelTest, TheLeastWidthFollowsTheSidePanelOfThePageShown) {
    const int skinMinWidth = wnd->GetPaintManager()->GetMinInfo().cx;
    auto minWidth = [&] { return wnd->GetPaintManager()->GetMinInfo().cx; };
    const int wide = skinMinWidth + Sub(page, "sidePanel")->GetFixedWidth();
    wnd->ChatPages()->GetFileTransUI()->HandleFileTransMsg(Incoming("offer1", 64, "offer.pdf"), page);
    ASSERT_TRUE(Sub(page, "sidePanel")->IsVisible());
    EXPECT_EQ(minWidth(), wide);
    const std::string other = "2003@z";
    wnd->ChatPages()->UpdateChatLayout(other, "Other", ConversationKind::Chat);
    CControlUI* otherPage = wnd->ChatPages()->FindChatPage(other);
    ASSERT_NE(otherPage, nullptr);
    EXPECT_FALSE(Sub(otherPage, "sidePanel")->IsVisible());
    EXPECT_EQ(minWidth(), skinMinWidth);
    wnd->ChatPages()->UpdateChatLayout(kPanelPeer, "Peer", ConversationKind::Chat);
    EXPECT_EQ(minWidth(), wide);
    // the other page's history panel
    wnd->ChatPages()->UpdateChatLayout(other, "Other", ConversationKind::Chat);
    auto* history = dynamic_cast<DuiLib::COptionUI*>(Sub(otherPage, "HistoricRecordsOpt"));
    ASSERT_NE(history, nullptr);
    history->Selected(true);
    ASSERT_TRUE(Sub(otherPage, "sidePanel")->IsVisible());
    EXPECT_EQ(minWidth(), skinMinWidth + Sub(otherPage, "sidePanel")->GetFixedWidth());
    history->Selected(false);
    EXPECT_EQ(minWidth(), skinMinWidth);
}

// Two windows side by side ("-place i/n"), each in its column: a row in the side panel grows a
// window no further than its column (the left one would cover the right one, the right one leave the
// screen), and the row's buttons are in the window.
TEST_F(FilePanelTest, TheSidePanelOfAWindowSideBySideFitsInItsColumn) {
    RECT before{};
    ASSERT_TRUE(GetWindowRect(hwnd, &before));
    const RECT work = DuiLib::CPopupWnd::WorkAreaAt(POINT{before.left, before.top});
    const int width = before.right - before.left;
    const int height = before.bottom - before.top;
    DuiLib::CTestDriver driver(hwnd);
    for (int column : {0, 1}) {
        SCOPED_TRACE(column);
        SetWindowColumn({column, 2});
        POINT at{};
        ASSERT_TRUE(PlaceInWindowColumn(GetWindowColumn(), work, before, &at));
        SetWindowPos(hwnd, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        DuiLib::CTestDriver::Pump(std::chrono::milliseconds(50));
        const std::string id = "offer" + std::to_string(column);
        wnd->ChatPages()->GetFileTransUI()->HandleFileTransMsg(Incoming(id, 64, "offer.pdf"), page);
        ASSERT_TRUE(Sub(page, "sidePanel")->IsVisible());
        DuiLib::CTestDriver::Pump(std::chrono::milliseconds(100));
        RECT after{};
        ASSERT_TRUE(GetWindowRect(hwnd, &after));
        EXPECT_LE(after.right, WindowColumnRight(GetWindowColumn(), work))
            << "the window grew past its column";
        EXPECT_EQ(after.left, at.x);
        // the offer's buttons are inside the window's client area
        const int clientWidth = after.right - after.left;
        CControlUI* row = Row(id);
        ASSERT_NE(row, nullptr);
        driver.Find("sidePanel");  // laid out
        for (const char* name : {"FileTrans_btnSave", "FileTrans_btnSaveAs", "FileTrans_btnDecline"}) {
            SCOPED_TRACE(name);
            CControlUI* button = Sub(row, name);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->IsVisible());
            const RECT rc = button->GetPos();
            EXPECT_GT(rc.right, rc.left);
            EXPECT_GE(rc.left, 0);
            EXPECT_LE(rc.right, clientWidth);
        }
        EXPECT_LE(Sub(page, "sidePanel")->GetPos().right, clientWidth);
        // back to the window's own width for the other column
        while (Rows()->GetCount() > 0) {
            DuiLib::TNotifyUI decline;
            decline.sType = "click";
            decline.pSender = Sub(Rows()->GetItemAt(0), "FileTrans_btnDecline");
            ASSERT_TRUE(wnd->ChatPages()->GetFileTransUI()->OnClick(decline));
        }
        SetWindowPos(hwnd, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowColumn({});
}

// Downloads from a conversation's bubbles are kept by the conversation until they end or are
// cancelled; a conversation that goes cancels what is left. Progress and the end reach a file
// element of the history pages as they reach the chat's bubble.
TEST_F(FilePanelTest, BubbleDownloadsAreKeptByTheirConversationAndHistoryPagesShowProgress) {
    auto* list = static_cast<CContainerUI*>(Sub(page, "richeditOutputMsg")->GetInterface("Container"));
    CFileBody body;
    body.fileName = "plan.txt";
    body.fileSize = 2048;
    body.fileUrl = "http://127.0.0.1:1/download?fileId=1";
    auto bubble = [&](const std::string& id) {
        CMessageStruct m;
        m.conversation = CJid(kPanelPeer);
        m.sender = CJid(std::string(kPanelPeer) + "/pc_win");
        m.stanzaId = id;
        m.msgType = ConversationKind::Chat;
        m.sequence = static_cast<int64_t>(list->GetCount()) + 1;
        m.contentType = ContentType::File;
        m.state = MessageState::NotDownloaded;
        m.content = BodyXml(body);
        wnd->ChatPages()->GetChatUI()->CreateChatItem(list, m, false, false, std::string(), -1);
        return list->FindSubControl(id);
    };
    CControlUI* first = bubble("f1");
    CControlUI* second = bubble("f2");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(panel->HasActiveDownloads(kPanelPeer));
    EXPECT_TRUE(Click(Sub(first, "FileTrans_btnBubbleSave")));
    EXPECT_TRUE(Click(Sub(second, "FileTrans_btnBubbleSave")));
    ASSERT_EQ(chat.downloads.size(), 2u);
    EXPECT_TRUE(panel->HasActiveDownloads(kPanelPeer));
    // the first ends, the second is cancelled in its bubble: none left
    panel->HandleRecvFileFinish(kPanelPeer, "f1", nullptr);
    EXPECT_TRUE(panel->HasActiveDownloads(kPanelPeer));
    EXPECT_TRUE(Click(Sub(second, "FileTrans_btnBubbleCancle")));
    EXPECT_FALSE(panel->HasActiveDownloads(kPanelPeer));
    // one more, and the conversation goes
    EXPECT_TRUE(Click(Sub(first, "FileTrans_btnBubbleSave")));
    chat.cancelled.clear();
    panel->CancelDownloads(kPanelPeer);
    EXPECT_EQ(chat.cancelled, std::vector<std::string>{"f1"});
    EXPECT_FALSE(panel->HasActiveDownloads(kPanelPeer));
    panel->CancelDownloads(kPanelPeer);
    EXPECT_EQ(chat.cancelled.size(), 1u);

    // a file element of the history's file pages, its download running, the history panel shown
    Sub(page, "sidePanel")->SetVisible(true);
    static_cast<DuiLib::CTabLayoutUI*>(Sub(page, "tabHistoryAndFile")->GetInterface("TabLayout"))
        ->SelectItem(0);
    static_cast<DuiLib::CTabLayoutUI*>(Sub(page, "HistoryRecordTab")->GetInterface("TabLayout"))
        ->SelectItem(1);
    auto* filePages =
        static_cast<DuiLib::CTabLayoutUI*>(Sub(page, "FileRecordPages")->GetInterface("TabLayout"));
    DuiLib::CDialogBuilder builder;
    CControlUI* record = builder.Create(
        "<VerticalLayout><VerticalLayout name=\"h9\"><HorizontalLayout name=\"FileTrans_ProgressLayout\">"
        "<Progress name=\"progress\" min=\"0\" max=\"100\"/><Label name=\"tipsorspeed\"/>"
        "</HorizontalLayout><Label name=\"chat_filetrans_prompt\"/>"
        "<TabLayout name=\"filetrans_btnTab\"><Control/><Control/><Control/><Control/></TabLayout>"
        "</VerticalLayout></VerticalLayout>",
        nullptr, nullptr, wnd->GetPaintManager(), filePages);
    ASSERT_NE(record, nullptr);
    filePages->SelectItem(0);
    record = Sub(record, "h9");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(panel->IsTransferShown(kPanelPeer, "h9"));
    stFileTransProgress progress;
    progress.key = kPanelPeer;
    progress.path = "h9";
    progress.total = 1000;
    progress.done = 500;
    progress.tick = 5000;
    panel->HandleProgress(progress);
    EXPECT_EQ(dynamic_cast<DuiLib::CProgressUI*>(Sub(record, "progress"))->GetValue(), 50);
    CMessageStruct done;
    done.conversation = CJid(kPanelPeer);
    done.stanzaId = "h9";
    done.contentType = ContentType::File;
    done.state = MessageState::Read;
    panel->HandleRecvFileFinish(kPanelPeer, "h9", &done);
    EXPECT_FALSE(Sub(record, "FileTrans_ProgressLayout")->IsVisible());
    EXPECT_FALSE(panel->IsTransferShown(kPanelPeer, "h9"));
}

// The sender takes back the last offered file while the user's Save As dialog for it is open: the
// dialog closes with the row, and nothing is downloaded.
TEST_F(FilePanelTest, RemovingTheLastRowClosesAnOpenSaveAsDialog) {
    panel->HandleFileTransMsg(Incoming("coming1", 3, "report.pdf"), page);
    ASSERT_EQ(Rows()->GetCount(), 1);
    QString seen;
    bool removed = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && std::chrono::steady_clock::now() < until)
            return;
        if (!modal)
            return watch.stop();
        if (removed) {
            modal->close();  // still open: the fault; end the dialog so the case ends
            return watch.stop();
        }
        seen = modal->windowTitle();
        removed = true;
        panel->HandleRecvFileFinish(kPanelPeer, "coming1", nullptr);
    });
    watch.start(50);
    EXPECT_TRUE(Click(Sub(Row("coming1"), "FileTrans_btnSaveAs")));
    watch.stop();
    EXPECT_TRUE(seen == QString::fromUtf8("另存为") || seen.compare("Save As", Qt::CaseInsensitive) == 0)
        << seen.toStdString();
    EXPECT_EQ(Rows()->GetCount(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(chat.downloads.empty());
}

}  // namespace
