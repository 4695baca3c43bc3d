// Files from the peer in the real main window over a client core signed in to the scripted
// service, their file server on loopback: an offline file waits in its row of the transfer panel
// (also when its page is built again) until it is received, saved as, or declined; a received
// file shows its bubble; a declined one is received later from its bubble; received and sent
// files go to the document manager's lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "Codec/BodyXml.h"
#include "Bodies/Bodies.h"
#include "ChatUI/OutputLayout.h"
#include "Bodies/ServerMessage.h"
#include "Conversations/ConversationModel.h"
#include "MainWnd/ChatSlot.h"
#include "signedin/SignedInMainWnd.h"
#include "dui/TestDriver.h"
#include "service/Pushes.h"
#include "testing/FakeServices.h"
#include "testing/HttpServer.h"

namespace {

using DuiLib::CContainerUI;
using DuiLib::CControlUI;
using DuiLib::CTestDriver;

constexpr char kPeer[] = "2002@z";

class ReceivedFilesTest : public mainwndtest::SignedInMainWndTest {
protected:
    ReceivedFilesTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", "1001") {}

    void AddDeps(stClientDeps&) override {
        files.server().Get(R"(/f/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            auto it = m_files.find(req.matches[1].str());
            if (it == m_files.end())
                res.status = 404;
            else
                res.set_content(it->second, "application/octet-stream");
        });
        files.server().Get("/preupload", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"status\":200,\"fastUpload\":false,\"cursor\":0}", "application/json");
        });
        files.server().Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.get_file_value("file").filename;
            res.set_content("{\"status\":200,\"url\":\"" + files.base() + "/f/" + name + "\"}",
                            "application/json");
        });
        files.Start();
        svc.SetFileServer(vt::svc::ServerAddr{"127.0.0.1", files.port()});
    }
    void AddServices(CCoreServices& s) override { s.SetDocuments(&documents); }
    void SetUp() override {
        SignedInMainWndTest::SetUp();
        if (HasFatalFailure())
            return;
        std::filesystem::create_directories(saveFolder());
        config->SetSaveFileDir(saveFolder().string());
    }
    std::filesystem::path saveFolder() { return env.path("received"); }

    // The peer's file as the service delivers it: an offline file message, numbered.
    void ReceiveFile(const std::string& id, const std::string& name, const std::string& content,
                     int64_t sequence) {
        {
            std::lock_guard lock(m_mutex);
            m_files[name] = content;
        }
        CFileBody body;
        body.fileName = name;
        body.fileSize = static_cast<int>(content.size());
        body.fileUrl = files.base() + "/f/" + name;
        const std::string me = core->GetClientJid();
        std::string xml =
            vt::svc::ServiceChatPush(std::string(kPeer) + "/pc_win", me, BodyXml(body), sequence, id);
        const std::string text = "<body type='1'>";
        ASSERT_NE(xml.find(text), std::string::npos);
        xml.replace(xml.find(text), text.size(), "<body type='3'>");
        ASSERT_TRUE(svc.Push(CJid(me).bare(), xml));
    }
    CControlUI* OpenPage() {
        wnd->ChatPages()->UpdateChatLayout(kPeer, "Peer", ConversationKind::Chat);
        return wnd->ChatPages()->FindChatPage(kPeer);
    }
    static CControlUI* Sub(CControlUI* in, const std::string& name) {
        auto* box = in ? static_cast<CContainerUI*>(in->GetInterface("Container")) : nullptr;
        return box ? box->FindSubControl(name) : nullptr;
    }
    static int TabPage(CControlUI* in, const std::string& name) {
        auto* tab = dynamic_cast<DuiLib::CTabLayoutUI*>(Sub(in, name));
        return tab && tab->IsVisible() ? tab->GetCurSel() : -1;
    }
    // The page's transfer rows, and its message list.
    static CContainerUI* Rows(CControlUI* page) {
        return dynamic_cast<CContainerUI*>(Sub(page, "vecFileTrans"));
    }
    static COutputLayout* List(CControlUI* page) {
        return dynamic_cast<COutputLayout*>(Sub(page, "richeditOutputMsg"));
    }
    // The row of the message, waiting for the user: offered to receive, save as or decline.
    ::testing::AssertionResult WaitsInItsRow(CControlUI* page, const std::string& id,
                                             const std::string& label) {
        CContainerUI* rows = Rows(page);
        if (!vt::test::PumpUntil([&] { return rows && rows->GetCount() == 1; }))
            return ::testing::AssertionFailure() << "no row";
        CControlUI* row = rows->GetItemAt(0);
        const stFileTransRow* file = wnd->ChatPages()->GetFileTransUI()->Rows().Find(kPeer, id);
        if (row->GetUserData() != id || !file || file->fileName != label ||
            Sub(row, "sendername")->GetText() != "离线文件" || TabPage(row, "toolTab") != 2)
            return ::testing::AssertionFailure()
                   << "row " << row->GetUserData() << " tab " << TabPage(row, "toolTab");
        if (!Sub(page, "panelFileTrans")->IsVisible())
            return ::testing::AssertionFailure() << "the panel is hidden";
        if (List(page)->FindSubControl(id))
            return ::testing::AssertionFailure() << "a bubble besides the row";
        return ::testing::AssertionSuccess();
    }

    vt::test::HttpServer files;
    FakeDocumentsService documents;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
};

TEST_F(ReceivedFilesTest, AnOfflineFileWaitsInItsRowUntilReceivedThenShowsItsBubbleAndIsListed) {
    svc.AddAccount({"peer2002", "pw2002", "2002"});  // the service numbers what goes to a known user
    CControlUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ReceiveFile("file1", "report.txt", "the report", 1);
    ASSERT_TRUE(WaitsInItsRow(page, "file1", "report.txt"));
    // the page built again (a restart, the session removed): the file waits in its row again
    wnd->ChatPages()->RemoveSessionItemHelper(kPeer);
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitsInItsRow(page, "file1", "report.txt"));

    ASSERT_TRUE(CTestDriver(hwnd).Click("FileTrans_btnSave"));
    CControlUI* bubble = nullptr;
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        bubble = List(page)->FindSubControl("file1");
        return bubble && Rows(page)->GetCount() == 0 &&
               Sub(bubble, "chat_filetrans_prompt")->GetText() == "已接收";
    })) << (bubble ? Sub(bubble, "chat_filetrans_prompt")->GetText() : std::string("no bubble"));
    EXPECT_EQ(Sub(bubble, "fileinfo")->GetText(), "report.txt");
    EXPECT_EQ(TabPage(bubble, "filetrans_btnTab"), 1);
    EXPECT_FALSE(Sub(page, "panelFileTrans")->IsVisible());
    const std::filesystem::path saved = saveFolder() / "report.txt";
    EXPECT_EQ(vt::test::ReadFile(saved), "the report");
    EXPECT_EQ(core->Store().Messages().FindMessage(kPeer, 1)->state, MessageState::Read);
    ASSERT_EQ(documents.chatFiles.size(), 1u);
    EXPECT_TRUE(documents.chatFiles[0].received);
    EXPECT_EQ(documents.chatFiles[0].name, "report.txt");
    EXPECT_EQ(documents.chatFiles[0].peer, kPeer);
    EXPECT_EQ(documents.chatFiles[0].localPath, saved.string());
    EXPECT_EQ(documents.chatFiles[0].sequence, 1);

    // a file sent back is listed once the service numbered it
    const std::filesystem::path plan = env.path("plan.txt");
    vt::test::WriteFile(plan, "the plan");
    wnd->ChatPages()->SendFilesToPage(kPeer, {plan.string()});
    ASSERT_TRUE(vt::test::PumpUntil([&] { return documents.chatFiles.size() == 2; }));
    const stChatFile& sent = documents.chatFiles[1];
    EXPECT_FALSE(sent.received);
    EXPECT_EQ(sent.name, "plan.txt");
    EXPECT_EQ(sent.peer, kPeer);
    EXPECT_EQ(sent.localPath, plan.string());
    EXPECT_EQ(sent.remotePath, files.base() + "/f/plan.txt");
    EXPECT_GT(sent.sequence, 0);
}

TEST_F(ReceivedFilesTest, ADeclinedFileShowsItsBubbleWhichReceivesItLater) {
    CControlUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    vt::test::WriteFile(saveFolder() / "notes.txt", "a file of that name is here");
    ReceiveFile("file2", "notes.txt", "the notes", 1);
    ASSERT_TRUE(WaitsInItsRow(page, "file2", "notes.txt"));
    ASSERT_TRUE(CTestDriver(hwnd).Click("FileTrans_btnDecline"));
    CControlUI* bubble = nullptr;
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        bubble = List(page)->FindSubControl("file2");
        return bubble && Rows(page)->GetCount() == 0;
    }));
    EXPECT_EQ(Sub(bubble, "chat_filetrans_prompt")->GetText(), "接收失败，您取消了接收");
    EXPECT_EQ(TabPage(bubble, "filetrans_btnTab"), 2);
    EXPECT_TRUE(documents.chatFiles.empty());

    // received from the bubble after all: beside the file of the same name
    ASSERT_TRUE(CTestDriver(hwnd).Click("FileTrans_btnBubbleSave"));
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        return Sub(bubble, "chat_filetrans_prompt")->GetText() == "已接收";
    })) << Sub(bubble, "chat_filetrans_prompt")->GetText();
    EXPECT_EQ(TabPage(bubble, "filetrans_btnTab"), 1);
    EXPECT_FALSE(Sub(bubble, "FileTrans_ProgressLayout")->IsVisible());
    const stChatItemDetail* saved = wnd->ChatPages()->GetChatUI()->Details().Find(bubble->GetName());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->filePath, (saveFolder() / "notes(1).txt").string());
    EXPECT_EQ(vt::test::ReadFile(saveFolder() / "notes(1).txt"), "the notes");
    ASSERT_EQ(documents.chatFiles.size(), 1u);
    EXPECT_EQ(documents.chatFiles[0].localPath, (saveFolder() / "notes(1).txt").string());
}

// An online offer the core hands the window more than once makes one row and counts once among
// the peer's waiting offers; a message of the peer read on the page shows they were seen.
TEST_F(ReceivedFilesTest, AnOnlineOfferMakesOneRowAndCountsOnce) {
    CControlUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CFileBody body;
    body.fileName = "slides.pdf";
    body.fileSize = 2048;
    CMessageStruct offer;
    offer.conversation = CJid(kPeer);
    offer.sender = CJid(std::string(kPeer) + "/pc_win");
    offer.recipient = CJid(core->GetClientJid());
    offer.stanzaId = "offer1";
    offer.sequence = 1;
    offer.msgType = ConversationKind::Chat;
    offer.contentType = ContentType::PeerFile;
    offer.state = MessageState::Unhandled;
    offer.content = BodyXml(body);
    offer.datetime = 1700000000;
    for (int copy = 0; copy < 2; ++copy)
        wnd->ChatPages()->HandleRecvMessage(CServerMessage(new CMessageStruct(offer)));
    ASSERT_EQ(Rows(page)->GetCount(), 1);
    CControlUI* row = Rows(page)->GetItemAt(0);
    EXPECT_EQ(row->GetUserData(), "offer1");
    EXPECT_EQ(Sub(row, "sendername")->GetText(), "在线文件");
    EXPECT_EQ(TabPage(row, "toolTab"), 2);
    EXPECT_EQ(wnd->ChatPages()->Conversations().PendingFileOffers(kPeer), 1);

    CMessageStruct text = offer;
    text.stanzaId = "text2";
    text.sequence = 2;
    text.contentType = ContentType::Text;
    text.content = "<body/>";
    wnd->ChatPages()->HandleRecvMessage(CServerMessage(new CMessageStruct(text)));
    EXPECT_EQ(wnd->ChatPages()->Conversations().PendingFileOffers(kPeer), -1);
    EXPECT_EQ(Rows(page)->GetCount(), 1) << "the offer still waits";
}

}  // namespace
