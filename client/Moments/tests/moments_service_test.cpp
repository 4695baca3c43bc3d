// The moments window over a real client core signed in to the scripted service with its moments
// service, a loopback HTTP server as the file server (a slow and a failing download), and the
// main window's moments part as the program registers it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "Common/AppFolders.h"
#include "Common/MsgPayloads.h"
#include "Logic/OrgCache.h"
#include "Moments/MomentsPage.h"
#include "Moments/MomentsWnd.h"
#include "MomentsLogic/MomentUploads.h"
#include "MomentsTestWindows.h"
#include "signedin/SignedInMainWnd.h"
#include "testing/FakeServices.h"
#include "testing/HttpServer.h"
#include "testing/TempEnv.h"

using namespace DuiLib;

namespace momentsservicetest {

// Runs the moments window on real sockets: AddDeps registers the HTTP routes, starts the server
// and fills the scripted directory with moments whose links point at it. The tests then open the
// feed, wait until an expected state shows, and read the result from the window, the recording
// fakes or the directory. HTTP handlers run on the server's threads, so what they share with a
// test sits behind holdMutex or uploadMutex, and directory data is touched inside svc.Locked. A
// stalled slow download has to be let go before the server can stop.
constexpr char kOwnId[] = "5001";
constexpr char kOwn[] = "5001@z";
constexpr char kPeer[] = "6001@z";
// 196608 bytes, which is twelve chunks of 16 KiB. It has to stay larger than the 64 KiB at which
// the server pauses, or the download would finish without a visible halfway state.
const std::string kSlowFile(192 * 1024, 'f');

// Encodes in memory, so no picture file is needed on disk. The buffer must be open for writing
// before save, and the std::string keeps the zero bytes a PNG contains because it carries its own
// length.
std::string Png(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Joins the signed-in main window with a file server, recording windows and a recording desktop.
// Members outlive the server's threads because TearDown stops the server before any of them is
// destroyed.
class MomentsServiceTest : public mainwndtest::SignedInMainWndTest {
protected:
    MomentsServiceTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", kOwnId) {}

    // The order matters: routes first, then Start, and only then the port and base address, which
    // go into the client's settings and into the links of the moments below.
    void AddDeps(stClientDeps&) override {
        const std::string picture = Png(320, 180, QColor(80, 160, 220));
        files.server().Get("/pic.png", [picture](const httplib::Request&, httplib::Response& res) {
            res.set_content(picture, "image/png");
        });
        files.server().Get("/slow.pdf", [this](const httplib::Request&, httplib::Response& res) {
            // The provider is called again with a growing offset until the whole size is written.
            // It reads from the constant, so no copy of the body has to live as long as the
            // transfer.
            res.set_content_provider(
                kSlowFile.size(), "application/octet-stream",
                [this](size_t offset, size_t length, httplib::DataSink& sink) {
                    // The chunks at offsets 0, 16, 32 and 48 KiB leave at once; the one at 65536
                    // waits until hold is cleared. The 20 second limit lets the handler go on even
                    // if a test fails before clearing it.
                    if (offset >= 64 * 1024) {
                        std::unique_lock lock(holdMutex);
                        holdGoOn.wait_for(lock, std::chrono::seconds(20), [this] { return !hold; });
                    }
                    // Small chunks give the client several progress steps. The length passed in is
                    // what remains, so the last write never runs past the end, and a false result
                    // from the sink ends the transfer.
                    return sink.write(kSlowFile.data() + offset, std::min<size_t>(length, 16 * 1024));
                });
        });
        files.server().Get("/gone.doc",
                           [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // An empty object names no stored copy, so the client goes on to the real upload, which is
        // the request the publishing test counts.
        files.server().Get("/preupload", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        files.server().Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.get_file_value("file").filename;
            {
                // Recorded before the name is judged, so a refused upload is counted too. The
                // inner block releases the lock before the answer is written.
                std::lock_guard lock(uploadMutex);
                uploads.push_back(req.get_param_value("category") + " " + req.get_param_value("type") + " " +
                                  name + (req.has_param("needIcon") ? " icon" : ""));
            }
            // Any file name containing "bad" fails with a 500 and no address, which lets one test
            // send a good and a failing picture side by side.
            if (name.find("bad") != std::string::npos) {
                res.status = 500;
                return;
            }
            res.set_content("{\"url\":\"" + files.base() + "/up/" + name + "\"}", "application/json");
        });
        files.Start();
        svc.SetFileServer(vt::svc::ServerAddr{"127.0.0.1", files.port()});
        const std::string base = files.base();
        // Builds one attachment: type 1 is a picture, type 2 a file. For the second file it gives
        // <s type='2' fileName='旧文件.doc' fileSize='4096'> followed by its link and the closing
        // tag.
        auto section = [](int type, const std::string& name, size_t size, const std::string& url) {
            return "<s type='" + std::to_string(type) + "' fileName='" + name + "' fileSize='" +
                   std::to_string(size) + "'>" + url + "</s>";
        };
        // Every moment gets the same time, so a test can't rely on it for the order; the feed is
        // expected to show 100003 first and 100001 last.
        auto moment = [](const std::string& id, const std::string& publisher, const std::string& sections) {
            vt::svc::DirectoryData::Moment m;
            m.id = id;
            m.publisher = publisher;
            m.time = "20260105091500";
            m.sections = "<sections>" + sections + "</sections>";
            return m;
        };
        // The second moment carries one picture and three files: a slow one, a missing one, and
        // one whose name climbs two folders up. That last one is served the picture's bytes, since
        // only the place it is stored in matters.
        std::vector<vt::svc::DirectoryData::Moment> moments = {
            moment("100001", kOwn, "<s type='0'>大家好，这是第一条动态。</s>"),
            moment("100002", kPeer,
                   "<s type='0'>分享一张图和两份文件。</s>" + section(1, "pic.png", 2048, base + "/pic.png") +
                       section(2, "季度报告.pdf", kSlowFile.size(), base + "/slow.pdf") +
                       section(2, "旧文件.doc", 4096, base + "/gone.doc") +
                       section(2, "../../逃出.txt", 5, base + "/pic.png")),
            moment("100003", kPeer,
                   "<s type='0'>这个网站不错。</s><s "
                   "type='3'><title>演示网站</title><abstract>一个演示分享的网页。"
                   "</abstract><iconUrl/><url>https://example.com/</url><fromUrl/><from/></s>"),
        };
        moments[1].likes = {{kOwn, 10}};
        // Both messages concern the user's own moment 100001 and come from the peer: type 2 is a
        // like, type 1 a comment.
        vt::svc::DirectoryData::MomentMessage like;
        like.msgId = 11;
        like.type = 2;
        like.owner = kOwn;
        like.from = kPeer;
        like.publisher = kOwn;
        like.momentId = "100001";
        like.time = "20260105102500";
        like.content = moments[0].sections;
        // Starts as a copy of the like and so shares its owner, sender, moment and time. Its
        // nextId of 11 links it to the like as the next older message.
        vt::svc::DirectoryData::MomentMessage comment = like;
        comment.msgId = 12;
        comment.nextId = 11;
        comment.type = 1;
        comment.detail = "写得好！";
        comment.content = moments[0].sections;
        comment.id = "c1";
        // The service may read the directory from its own thread, so moments, messages and counts
        // are put in under one lock. The 2 in the unread pair is what the badge later shows.
        svc.Locked([&] {
            auto& data = svc.Directory().moments;
            data.moments = moments;
            data.messages = {like, comment};
            data.unread[kOwn] = {2, 0};
        });
    }
    ClientWindows& Windows() override { return recording; }
    // With both members already known, names such as 钱工 appear without a profile having to arrive
    // first. The documents fake records the received files that the window reports.
    void AddServices(CCoreServices& services) override {
        services.SetDocuments(&documents);
        for (auto [id, name] : {std::pair<int64_t, const char*>{5001, "林老师"}, {6001, "钱工"}}) {
            auto member = std::make_shared<stMemberSummary>();
            member->profileid = id;
            member->jid = std::to_string(id) + "@z";
            member->name = name;
            services.Bundle().org->AddMember(member);
        }
    }
    // The hold is lifted first, because a handler still waiting on it would keep the server from
    // stopping. Windows close and their messages drain before the base takes the client down; the
    // server stops last, so transfers have a peer until then.
    void TearDown() override {
        {
            std::lock_guard lock(holdMutex);
            hold = false;
        }
        holdGoOn.notify_all();
        for (const std::string& key : {std::string(), std::string(kPeer)})
            if (HWND h = recording.moments.Find(key))
                DestroyWindow(h);
        CTestDriver::Pump(std::chrono::milliseconds(20));
        SignedInMainWndTest::TearDown();
        files.Stop();
    }

    // The empty key stands for the whole feed. Attaching the desktop makes opened files land in
    // its list. The checks here don't stop the caller, so a null result has to be asserted there.
    CMomentsWnd* OpenFeed() {
        recording.ShowMoments(std::string());
        CMomentsWnd* wnd = recording.moments.Window(std::string());
        EXPECT_NE(wnd, nullptr);
        if (wnd)
            desktop.Attach(wnd);
        return wnd;
    }
    // Each item holds controls with the same names, so the search starts at the item; a search
    // over the window could return another row's control.
    CControlUI* Sub(CMomentsWnd* wnd, CControlUI* parent, const std::string& name) {
        return wnd->GetPaintManager()->FindSubControlByName(parent, name);
    }

    vt::test::HttpServer files;
    std::mutex uploadMutex;
    std::vector<std::string> uploads;  // "<category> <type> <name>[ icon]"
    std::mutex holdMutex;
    std::condition_variable holdGoOn;
    // Starts true, so the slow download pauses even when it begins before the test is ready to
    // look. Read and written under holdMutex.
    bool hold = true;
    momentstest::RecordingWindows recording{&bundle};
    FakeDocumentsService documents;
    momentstest::RecordingDesktop desktop;
    // Refers into desktop and therefore has to be declared after it.
    std::vector<std::string>& opened = desktop.opened;
};

TEST_F(MomentsServiceTest, TheFeedAndTheMessagesOfTheService) {
    CMomentsWnd* wnd = OpenFeed();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->MomentItemCount() == 3; }, std::chrono::seconds(10)));
    EXPECT_EQ(wnd->FirstMomentId(), "100003");
    EXPECT_EQ(wnd->LastMomentId(), "100001");
    CControlUI* pictures = wnd->FindMomentItem("100002");
    EXPECT_EQ(Sub(wnd, pictures, "PublisherName")->GetText(), "钱工");
    EXPECT_EQ(Sub(wnd, pictures, "LikeOpt")->GetText(), "1");
    // Only the user's own moment offers deletion: 100001 was published by 5001@z, 100002 by the
    // peer.
    EXPECT_TRUE(Sub(wnd, wnd->FindMomentItem("100001"), "delBtn")->IsVisible());
    EXPECT_FALSE(Sub(wnd, pictures, "delBtn")->IsVisible());
    // the picture arrives from the file server
    CControlUI* cell = static_cast<CContainerUI*>(Sub(wnd, pictures, "momentPics"))->GetItemAt(0);
    // A picture cell becomes enabled when its file has arrived, so this is the sign to wait for;
    // afterwards its background names a local file and no control is left waiting.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return cell->IsEnabled(); }, std::chrono::seconds(10)));
    EXPECT_NE(cell->GetBkImage().find("file='"), std::string::npos);
    EXPECT_EQ(wnd->WaitingPictures(), 0u);
    CTestDriver driver(wnd->GetHWND());
    EXPECT_TRUE(driver.SaveDocGrab("moments-feed"));
    // the unread badge, then the message tab
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver.Find("newMessage")->IsVisible(); },
                                     std::chrono::seconds(10)));
    EXPECT_EQ(driver.Find("newMessage")->GetText(), "2");
    ASSERT_TRUE(driver.Click("optMessage"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->FindMessageItem("12") && wnd->FindMessageItem("11"); },
                                     std::chrono::seconds(10)));
    // Opening the message tab takes the badge away although two messages had been unread.
    EXPECT_FALSE(driver.Find("newMessage")->IsVisible());
    EXPECT_EQ(Sub(wnd, wnd->FindMessageItem("12"), "richeditMessageContent")->GetText(), "写得好！");
    EXPECT_TRUE(Sub(wnd, wnd->FindMessageItem("11"), "thumbIcon")->IsVisible());
    EXPECT_TRUE(driver.SaveDocGrab("moments-messages"));
}

TEST_F(MomentsServiceTest, FilesFromTheFileServer) {
    CMomentsWnd* wnd = OpenFeed();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->FindMomentItem("100002") != nullptr; },
                                     std::chrono::seconds(10)));
    CControlUI* item = wnd->FindMomentItem("100002");
    auto* list = static_cast<CContainerUI*>(Sub(wnd, item, "momentFileList"));
    // Three and not four: the picture section goes into momentPics, so index 0 is the slow file, 1
    // the missing one and 2 the one with a path in its name.
    ASSERT_EQ(list->GetCount(), 3);
    CControlUI* slow = list->GetItemAt(0);
    CControlUI* gone = list->GetItemAt(1);
    CTestDriver driver(wnd->GetHWND());
    // the slow one shows its progress while the server holds it
    TNotifyUI click;
    // The click goes straight to the window with its sender set, because every file row has a
    // control named OpenFile and a click by name could not choose the row.
    click.sType = DUI_MSGTYPE_CLICK;
    click.pSender = Sub(wnd, slow, "OpenFile");
    wnd->OnClick(click);
    auto* progress = static_cast<CProgressUI*>(Sub(wnd, slow, "progress"));
    // The server pauses after 65536 of 196608 bytes, about a third, so the bar is sure to stand
    // above zero and below its end while the picture is taken.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return progress->GetValue() > 0; }, std::chrono::seconds(10)));
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Sub(wnd, slow, "FileTool"))->GetCurSel(), 1);
    CContainerUI* feed = wnd->MomentsList();
    // Moves the row to 260 below the list's top edge. With the list scrolled to 0, its top at 60
    // and the row at 700, the new position is 0 + 700 - 60 - 260 = 380.
    feed->SetScrollPos(SIZE{0, feed->GetScrollPos().cy + slow->GetPos().top - feed->GetPos().top - 260},
                       false);
    EXPECT_TRUE(driver.SaveDocGrab("moments-file-progress"));
    {
        // The flag changes under the lock so that the waiting handler can't miss it between
        // testing the predicate and going to sleep.
        std::lock_guard lock(holdMutex);
        hold = false;
    }
    holdGoOn.notify_all();
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !opened.empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(std::filesystem::path(opened[0]).filename().string(), "季度报告.pdf");
    // The full size shows that the part before the pause and the part after it were joined in one
    // file.
    EXPECT_EQ(std::filesystem::file_size(opened[0]), kSlowFile.size());
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Sub(wnd, slow, "FileTool"))->GetCurSel(), 0);
    // listed with the document manager's received files under the moment
    ASSERT_EQ(documents.chatFiles.size(), 1u);
    EXPECT_EQ(documents.chatFiles[0].momentId, "100002");
    EXPECT_EQ(documents.chatFiles[0].peer, kPeer);
    // the failing one says so and stays on its transfer view
    click.pSender = Sub(wnd, gone, "OpenFile");
    wnd->OnClick(click);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return Sub(wnd, gone, "tip")->GetText() == "下载失败"; },
                                     std::chrono::seconds(10)));
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Sub(wnd, gone, "FileTool"))->GetCurSel(), 1);
    // a name from the service with a path in it stays in the received-files folder
    click.pSender = Sub(wnd, list->GetItemAt(2), "OpenFile");
    wnd->OnClick(click);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return opened.size() == 2; }, std::chrono::seconds(10)));
    // Of "../../逃出.txt" only the last part is kept, so the file's parent is the received-files
    // folder itself and not one above it.
    EXPECT_EQ(std::filesystem::path(opened[1]).filename().string(), "逃出.txt");
    EXPECT_EQ(std::filesystem::path(opened[1]).parent_path(), std::filesystem::path(GetFileRecvDir()));
}

// The main window's part: a publication's success opens the whole feed, the files a document
// window hands over open it to publish them.
TEST_F(MomentsServiceTest, TheMainWindowOpensTheFeed) {
    auto* page = dynamic_cast<CMomentsPage*>(wnd->Pages()->Slot(MainWndSlot::Moments));
    ASSERT_NE(page, nullptr);
    std::vector<std::string> prompts;
    // Records the text and answers 1 in place of a message box, so the test runs on without a
    // user.
    page->SetPrompt([&](HWND, const std::string& text, const std::string&, uint32_t) {
        prompts.push_back(text);
        return 1;
    });
    // A first parameter of 0 reports a failure: the user is told and no feed opens. The same
    // message with 1 opens it.
    PostMessage(hwnd, MSG_MOMENT_PUBLISH_RESULT, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !prompts.empty(); }));
    EXPECT_EQ(prompts[0], "转发失败");
    EXPECT_EQ(recording.moments.Find(std::string()), nullptr);
    PostMessage(hwnd, MSG_MOMENT_PUBLISH_RESULT, 1, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return recording.moments.Find(std::string()) != nullptr; }));
    HWND feed = recording.moments.Find(std::string());
    // Closed again so that the next step has to open a feed of its own and can't pass on the one
    // already there.
    DestroyWindow(feed);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(feed); }));
    // Even an empty list of files opens the feed and leaves one publish request with it.
    PostPayloadMessage<MSG_MODULE_SHARED_FILES>(
        hwnd, std::make_unique<std::vector<std::shared_ptr<CFileDetail>>>());
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        CMomentsWnd* opened = recording.moments.Window(std::string());
        return opened && opened->PublishRequests().size() == 1;
    }));
}

// Publishing from the composer: the picture goes up to the file server as a moment's attachment,
// a failing one is shown and left out, and the moment lands in the service's feed.
TEST_F(MomentsServiceTest, APublishedPictureGoesUpAndTheMomentReachesTheFeed) {
    CMomentsWnd* wnd = OpenFeed();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->MomentItemCount() == 3; }, std::chrono::seconds(10)));
    std::vector<std::string> prompts;
    wnd->SetPrompt([&](HWND, const std::string& text, const std::string&, uint32_t) {
        prompts.push_back(text);
        return 1;
    });
    const std::string good = (std::filesystem::path(GetImageDir()) / "good.png").string();
    const std::string bad = (std::filesystem::path(GetImageDir()) / "bad.png").string();
    std::filesystem::create_directories(GetImageDir());
    for (const std::string& p : {good, bad})
        vt::test::WriteFile(p, Png(64, 64, QColor(200, 120, 60)));
    // The picker returns pairs of shown name and local path; the path later finds the uploaded
    // address again.
    wnd->SetFilePicker([&](bool) {
        return std::vector<std::pair<std::string, std::string>>{{"good.png", good}, {"bad.png", bad}};
    });
    CTestDriver driver(wnd->GetHWND());
    ASSERT_TRUE(driver.Click("optCreate"));
    ASSERT_TRUE(driver.Click("pic"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !prompts.empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(prompts, std::vector<std::string>{"上传文件bad.png失败"});
    EXPECT_EQ(wnd->PictureCells(), 1);
    // The failure's prompt may come while the good picture is still on its way. Sending waits for
    // its address, since the moment's sections must carry the link.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !wnd->Uploads().List(0).UrlOf(good).empty(); },
                                     std::chrono::seconds(10)));
    {
        std::lock_guard lock(uploadMutex);
        // Two entries, as the refused upload is recorded as well. Their order isn't fixed, so the
        // good one is searched for.
        ASSERT_EQ(uploads.size(), 2u);
        EXPECT_NE(std::find(uploads.begin(), uploads.end(), "pub workline good.png icon"), uploads.end());
    }
    ASSERT_TRUE(driver.Click("sendBtn"));
    // the service's answer ends the publication and the feed shows the new moment
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->MomentItemCount() == 4; }, std::chrono::seconds(10)));
    EXPECT_EQ(wnd->PictureCells(), 0);
    std::string sections, publisher;
    // Read under the service's lock; the newly published moment is the last in the directory's
    // list.
    svc.Locked([&] {
        const auto& moments = svc.Directory().moments.moments;
        sections = moments.back().sections;
        publisher = moments.back().publisher;
    });
    EXPECT_EQ(publisher, kOwn);
    EXPECT_NE(sections.find(files.base() + "/up/good.png"), std::string::npos) << sections;
    EXPECT_EQ(sections.find("bad.png"), std::string::npos);
}

}  // namespace momentsservicetest
