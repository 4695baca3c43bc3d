// The details window of a moment over the service fakes: one window per moment, the moment and its
// refreshes, likes, comments and replies with their results, the forward, pictures and files.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QImage>

#include "Bodies/NormalBody.h"
#include "Common/MsgPayloads.h"
#include "Face/FaceCtrl.h"
#include "Face/FaceSelDlg.h"
#include "Face/RichEditEx.h"
#include "FaceLogic/FaceList.h"
#include "Moments/MomentsDetailsWnd.h"
#include "MomentsPixels.h"
#include "MomentsTestWindows.h"
#include "dui/TestDriver.h"
#include "testing/FakeServices.h"
#include "testing/TempEnv.h"

using namespace DuiLib;
namespace fs = std::filesystem;

namespace {

// The user's id without a resource. SetUp gives the account this id with "/pc" appended, while
// comments, likes and the forward's receivers are compared with the bare form.
constexpr char kDetailsOwn[] = "5001@z";
constexpr char kZhang[] = "6001@z";

using momentstest::PixelsNear;

// Each test opens the window through `windows.moments`, posts it the messages a service would
// answer with, and reads the controls or the lists the fakes recorded. `windows` keeps the address
// of `bundle` and SetUp stores `&windows` in `bundle`, so both have to live as long as a window
// does.
class DetailsTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        fakes.account.ownJid = std::string(kDetailsOwn) + "/pc";
        fakes.account.online = true;
        fakes.org.names["6001"] = "张三";
        fakes.org.names["5001"] = "林老师";
        bundle = fakes.Bundle();
        // These replace what Bundle() filled in: `moments` records request lines and supplies
        // parsed contents by the moment's text, and `windows` records refreshes and picture menus.
        bundle.moments = &moments;
        bundle.documents = &fakes.documents;
        bundle.windows = &windows;
    }
    void TearDown() override {
        // ShowDetails hands back the open window of "m1", so it serves as the lookup here. The
        // handle is tested for null and for a live window before it is destroyed, because the
        // forward test ends with its window already closed.
        if (HWND h = windows.moments.ShowDetails("m1", 0); h && IsWindow(h))
            DestroyWindow(h);
        // Lets messages still queued run while the fakes they may reach exist; the members are
        // destroyed after this returns.
        CTestDriver::Pump(std::chrono::milliseconds(20));
    }
    CMomentsDetailsWnd* Open(int page = 0) {
        HWND h = windows.moments.ShowDetails("m1", page);
        EXPECT_NE(h, nullptr);
        CMomentsDetailsWnd* wnd = windows.moments.Details("m1");
        // Stands in for the message box: the text is recorded and `answer` is returned at once, so
        // no test waits for a person. Must be set before anything that can prompt. The lambda
        // holds `this`, so the window must not outlive the fixture.
        wnd->SetPrompt([this](HWND, const std::string& text, const std::string&, uint32_t) {
            prompts.push_back(text);
            return answer;
        });
        desktop.Attach(wnd);
        driver = std::make_unique<CTestDriver>(h);
        Settle(wnd);
        return wnd;
    }
    // Posts a task to the window's own queue and waits until it has run. Posted messages are
    // handled in order, so everything a test posted to this window earlier has been handled by
    // then. A change that comes from a timer is not covered; tests wait for those with WaitFor.
    void Settle(CMomentsDetailsWnd* wnd) {
        bool done = false;
        auto task = std::make_unique<INotify::Task>([&done] { done = true; });
        PostPayloadMessage<MSG_TASK>(wnd->GetHWND(), std::move(task));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return done; }));
    }
    // A direct comment leaves `parent` and `to` empty; a reply names the comment it stands under
    // and the person it answers. The time is fixed so that runs do not differ.
    stMomentComment C(const std::string& id, const std::string& from, const std::string& text,
                      const std::string& parent = "", const std::string& to = "") {
        stMomentComment c;
        c.commentId = id;
        c.momentId = "m1";
        c.commentJid = from;
        c.content = text;
        c.parentCommentId = parent;
        c.toJid = to;
        c.createTime = 1767600000;
        return c;
    }
    // Likers get the ids 7000, 7001 and so on, so the own user is never among them unless a test
    // puts it there. A negative `commentCount` means the length of the list; a larger one than the
    // list, such as 15 with ten comments, tells the window that more can be fetched.
    stMoment M(int likers, std::vector<stMomentComment> comments, int commentCount = -1) {
        auto list = std::make_shared<MomentCommentList>(std::move(comments));
        auto likes = std::make_shared<stMomentLike>();
        for (int i = 0; i < likers; ++i)
            likes->likes.push_back({1, std::to_string(7000 + i) + "@z", i});
        stMoment m(list, likes);
        m.momentId = "m1";
        m.publisherJid = kZhang;
        m.content = "moment text";
        m.createTime = 1767600000;
        m.likeCount = likers;
        m.commentCount = commentCount < 0 ? static_cast<int>(list->size()) : commentCount;
        return m;
    }
    // The window gets its own copy as the message's payload, so a test can change or reuse `m`
    // afterwards. On return the record has been shown.
    void Post(CMomentsDetailsWnd* wnd, const stMoment& m) {
        PostPayloadMessage<MSG_MOMENT_DETAIL>(wnd->GetHWND(), std::make_unique<stMoment>(m));
        Settle(wnd);
    }
    // Whole lines are compared, so "detail w m1" does not count "detail serviceOnly w m1".
    size_t CountAsked(const std::string& line) {
        return static_cast<size_t>(std::count(moments.requests.begin(), moments.requests.end(), line));
    }
    // Comment items are named by their comment id, so "c10" finds that comment's item. Parts
    // repeated in each item are then looked up below it with FindSubControlByName.
    CControlUI* Control(CMomentsDetailsWnd* wnd, const std::string& name) {
        return wnd->GetPaintManager()->FindControl(name);
    }

    FakeServices fakes;
    momentstest::ContentMoments moments;
    ClientServices bundle;
    momentstest::RecordingWindows windows{&bundle};
    momentstest::RecordingDesktop desktop;
    std::unique_ptr<CTestDriver> driver;
    std::vector<std::string> prompts;
    // What the replaced prompt returns: 1 agrees, 0 declines. Only the deletion of a comment
    // depends on it here.
    int answer = 1;
};

TEST_F(DetailsTest, OneWindowPerMomentAndLaterDetailsRefreshOnlyLikesAndComments) {
    CMomentsDetailsWnd* wnd = Open();
    // The second call asks for page 1: the same window comes back, switched to the forward tab,
    // and the moment is not requested a second time.
    EXPECT_EQ(windows.moments.ShowDetails("m1", 1), wnd->GetHWND());
    Settle(wnd);
    EXPECT_EQ(CountAsked("detail w m1"), 1u);
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Control(wnd, "TransferCommentTab"))->GetCurSel(), 1);
    EXPECT_NE(windows.moments.ShowDetails("m2", 0), wnd->GetHWND());
    // The repeated call finds the window just opened for "m2" and closes it, since TearDown only
    // looks after "m1".
    DestroyWindow(windows.moments.ShowDetails("m2", 0));

    Post(wnd, M(12, {C("c1", kZhang, "第一"), C("c2", kDetailsOwn, "回复你", "c1", kZhang)}));
    EXPECT_EQ(Control(wnd, "nickname")->GetText(), "张三");
    EXPECT_EQ(Control(wnd, "Content")->GetText(), "moment text");
    // twelve likers and the skin's item: two rows
    EXPECT_EQ(wnd->LikeItems(), 13);
    EXPECT_EQ(Control(wnd, "likeAvatar")->GetFixedHeight(), 72);
    EXPECT_EQ(wnd->CommentItems(), 2);
    EXPECT_EQ(Control(wnd, "CommemtReplyOpt")->GetText(), "2");
    EXPECT_EQ(Control(wnd, "likeOpt")->GetText(), "12");
    // the counts stand beside the marks of what they count: a speech bubble, grey while the
    // forward page is chosen, and a heart, grey while the user does not like the moment
    CTestDriver::Pump(std::chrono::milliseconds(50));
    const QColor dark(0x55, 0x55, 0x55), red(0xE0, 0x50, 0x50), grey(0x88, 0x88, 0x88);
    EXPECT_GT(PixelsNear(driver->GrabControl("CommemtReplyOpt"), dark, 30), 20);
    // The likers are 7000 to 7011 without the own user, so the heart must be grey with no red
    // pixel at all.
    EXPECT_GT(PixelsNear(driver->GrabControl("likeOpt"), grey, 24), 20);
    EXPECT_EQ(PixelsNear(driver->GrabControl("likeOpt"), red, 24), 0);

    // the header stays; likes and comments follow the new record
    stMoment again = M(1, {C("c9", kZhang, "新的")});
    // Changed only to show that a later record leaves the header alone: the old text is still
    // expected below.
    again.content = "changed";
    // The single liker becomes the own user, which is what selects the option; no click is
    // involved.
    again.likes->likes[0].jid = kDetailsOwn;
    Post(wnd, again);
    EXPECT_EQ(Control(wnd, "Content")->GetText(), "moment text");
    EXPECT_EQ(wnd->CommentItems(), 1);
    EXPECT_TRUE(static_cast<COptionUI*>(Control(wnd, "likeOpt"))->IsSelected());
    CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_GT(PixelsNear(driver->GrabControl("likeOpt"), red, 24), 40);  // a red heart
    // the only like goes: only the skin's item is left and the row is hidden
    stMoment unliked = M(0, {});
    Post(wnd, unliked);
    EXPECT_EQ(wnd->LikeItems(), 1);
    EXPECT_FALSE(Control(wnd, "likeAvatar")->IsVisible());
    // With no likes left the option shows its word instead of "0".
    EXPECT_EQ(Control(wnd, "likeOpt")->GetText(), "赞");
}

TEST_F(DetailsTest, RepliesCommentsAndTheirResults) {
    CMomentsDetailsWnd* wnd = Open();
    std::vector<stMomentComment> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(C("c" + std::to_string(i), kZhang, "评论" + std::to_string(i)));
    Post(wnd, M(0, ten, 15));
    // Ten of 15 comments are in the list, so the area for fetching more must show.
    EXPECT_TRUE(Control(wnd, "QueryMoreCommentArea")->IsVisible());

    // a reply sends only the text after the prompt, to the commenter, under the comment
    ASSERT_TRUE(driver->Click("ConmemtReplyBtn"));
    ASSERT_TRUE(driver->Type("replyContentEdit", "好的"));
    // The edit is filled with a prompt naming the commenter, and typing goes behind it. The name
    // comes from the organisation fake's entry for 6001.
    EXPECT_EQ(Control(wnd, "replyContentEdit")->GetText(), "回复张三: 好的");
    ASSERT_TRUE(driver->Click("sendBtn"));
    ASSERT_EQ(moments.comments.size(), 1u);
    EXPECT_EQ(moments.comments[0].content, "好的");
    EXPECT_EQ(moments.comments[0].parentCommentId, "c0");
    EXPECT_EQ(moments.comments[0].toJid, kZhang);
    // the prompt alone is refused
    ASSERT_TRUE(driver->Click("ConmemtReplyBtn"));
    ASSERT_TRUE(driver->Click("sendBtn"));
    EXPECT_EQ(prompts, (std::vector<std::string>{"输入不能为空"}));
    EXPECT_EQ(moments.comments.size(), 1u);

    // an own comment: the moment again from the service, then the comments after the tenth
    PostPayloadMessage<MSG_MOMENT_COMMENT_RESULT>(wnd->GetHWND(), std::make_unique<std::string>(), 1);
    Settle(wnd);
    EXPECT_EQ(CountAsked("detail serviceOnly w m1"), 1u);
    EXPECT_EQ(Control(wnd, "moment_commentResult")->IsVisible(), true);
    EXPECT_GE(windows.refreshes, 1);
    // The same ten comments with the count raised to 16: the window then asks for what follows
    // "c9", the last comment it holds.
    Post(wnd, M(0, ten, 16));
    EXPECT_EQ(CountAsked("comments w m1 c9"), 1u);
    auto next = std::make_unique<std::vector<stMomentComment>>();
    next->push_back(C("c10", kDetailsOwn, "我的"));
    PostPayloadMessage<MSG_MOMENT_COMMENTS>(wnd->GetHWND(), std::move(next));
    Settle(wnd);
    // The fetched page is appended to the ten comments shown and does not replace them.
    EXPECT_EQ(wnd->CommentItems(), 11);

    // a moment that is gone
    prompts.clear();
    // The three failures are handled in the order posted. A comment and a like refused with this
    // code get the same text about the deleted moment, while a failed comment deletion has its
    // own.
    PostPayloadMessage<MSG_MOMENT_COMMENT_RESULT>(wnd->GetHWND(), std::make_unique<std::string>("0000409"),
                                                  0);
    PostPayloadMessage<MSG_MOMENT_LIKE_RESULT>(wnd->GetHWND(), std::make_unique<std::string>("0000409"), 0);
    PostPayloadMessage<MSG_MOMENT_COMMENT_DELETED>(wnd->GetHWND(), std::make_unique<std::string>("1"), 0);
    Settle(wnd);
    EXPECT_EQ(prompts, (std::vector<std::string>{"该内容已被删除，无法操作。", "该内容已被删除，无法操作。",
                                                 "删除失败"}));
    // deleting an own comment asks first
    prompts.clear();
    answer = 0;
    TNotifyUI click;
    click.sType = DUI_MSGTYPE_CLICK;
    // The search starts at the item of "c10", because the name alone does not tell which comment's
    // button is meant. The button's user data holds the comment id that the request must carry.
    click.pSender = wnd->GetPaintManager()->FindSubControlByName(Control(wnd, "c10"), "delReplyBtn");
    ASSERT_EQ(click.pSender->GetUserData(), "c10");
    wnd->OnClick(click);
    EXPECT_EQ(prompts, (std::vector<std::string>{"确定要删除该条评论吗？"}));
    EXPECT_EQ(CountAsked("deleteComment w m1 c10"), 0u);
    answer = 1;
    // The same click again, now agreed to: exactly one request goes out, so the declined attempt
    // left nothing behind.
    wnd->OnClick(click);
    EXPECT_EQ(CountAsked("deleteComment w m1 c10"), 1u);
}

TEST_F(DetailsTest, LikesOnlineAndOffline) {
    CMomentsDetailsWnd* wnd = Open();
    Post(wnd, M(2, {}));
    ASSERT_TRUE(driver->Click("likeOpt"));
    EXPECT_EQ(CountAsked("like w m1"), 1u);
    // The count rises from 2 to 3 on the click itself; no result has been posted to the window.
    EXPECT_EQ(Control(wnd, "likeOpt")->GetText(), "3");
    fakes.account.online = false;
    ASSERT_TRUE(driver->Click("likeOpt"));
    Settle(wnd);
    // Offline, the click must not take the like back: the option is selected again, the count
    // stays 3 and no "unlike" is requested.
    EXPECT_TRUE(static_cast<COptionUI*>(Control(wnd, "likeOpt"))->IsSelected());
    EXPECT_EQ(Control(wnd, "likeOpt")->GetText(), "3");
    EXPECT_EQ(CountAsked("unlike w m1"), 0u);
}

TEST_F(DetailsTest, ForwardWithThePlaceholderAndTheWindowClosesAfterSuccess) {
    CMomentsDetailsWnd* wnd = Open(1);
    Post(wnd, M(0, {}));
    auto dept = std::make_shared<stDepartment>();
    dept->deptid = 11;
    dept->orgid = 1;
    fakes.org.rootDepts = {dept};
    ASSERT_TRUE(driver->Click("TransmitBtn"));
    ASSERT_EQ(moments.published.size(), 1u);
    EXPECT_EQ(moments.published[0].transferId, "m1");
    EXPECT_EQ(moments.published[0].transferJid, kZhang);
    // The forward's edit was not touched. Its placeholder must not be sent as the user's words, so
    // the text is empty.
    EXPECT_EQ(moments.published[0].transferDetail, "");
    ASSERT_EQ(moments.published[0].receivers.size(), 2u);
    // The test chooses no receivers, yet two are sent, and the second is the user's bare id.
    EXPECT_EQ(moments.published[0].receivers[1].id, kDetailsOwn);
    // a failure keeps the window
    HWND h = wnd->GetHWND();
    PostMessage(h, MSG_MOMENT_PUBLISH_RESULT, 0, 0);
    Settle(wnd);
    EXPECT_EQ(driver->GetText("tip"), "转发失败");
    // The failure notice goes away by itself, so this waits for it before checking that the window
    // has stayed.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !Control(wnd, "moment_transmitResult")->IsVisible(); }));
    EXPECT_TRUE(IsWindow(h));
    PostMessage(h, MSG_MOMENT_PUBLISH_RESULT, 1, 0);
    // Success closes the window without a further click, but not necessarily at once, hence the
    // longer wait.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }, std::chrono::seconds(4)));
}

TEST_F(DetailsTest, PicturesAndFiles) {
    CMomentsDetailsWnd* wnd = Open();
    const fs::path local = env.path("recv/plan.doc");
    vt::test::WriteFile(local, "plan");
    // Only plan.doc has a local copy. The other two files have to be downloaded, which the later
    // steps rely on.
    fakes.files.paths["http://f/plan"] = local.string();
    stMomentContent content;
    content.text = "附件";
    // List 1 holds the pictures and list 2 the other files. The window gets this content because
    // the moment's text below is the key "with files".
    content.Files(1) = {{"a.png", 10, "http://p/a"}};
    content.Files(2) = {
        {"plan.doc", 4, "http://f/plan"}, {"b.pdf", 5, "http://f/b"}, {"c.txt", 6, "http://f/c"}};
    moments.contents["with files"] = content;
    stMoment m = M(0, {});
    m.content = "with files";
    Post(wnd, m);
    CControlUI* grid = Control(wnd, "pics");
    EXPECT_EQ(grid->GetFixedHeight(), 250);
    EXPECT_EQ(static_cast<CContainerUI*>(grid)->GetItemAt(0)->GetFixedWidth(), 250);
    EXPECT_EQ(Control(wnd, "files")->GetFixedHeight(), 182);
    // Showing the moment fetches the picture alone; files wait for a click. The later indexes 1
    // and 2 of `added` count on this.
    ASSERT_EQ(fakes.files.added.size(), 1u);  // the picture
    EXPECT_FALSE(fakes.files.added[0].first.progress);

    // a save-as of a local copy copies it: "OpenFile" still finds the downloaded file
    desktop.savePath = env.path("saved/plan.doc").string();
    // The folder has to exist for the copy to succeed; the "nowhere" case below shows the failure
    // when it does not.
    fs::create_directories(env.path("saved"));
    ASSERT_TRUE(driver->Click("SaveAsFile"));
    EXPECT_TRUE(fs::exists(desktop.savePath));
    EXPECT_TRUE(fs::exists(local));
    ASSERT_TRUE(driver->Click("OpenFile"));
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{local.string()}));
    EXPECT_TRUE(prompts.empty());
    // again onto the file now there: beside it with "(1)"; a folder that cannot take it is told
    ASSERT_TRUE(driver->Click("SaveAsFile"));
    EXPECT_TRUE(fs::exists(env.path("saved/plan(1).doc")));
    EXPECT_TRUE(prompts.empty());
    desktop.savePath = env.path("nowhere/plan.doc").string();
    ASSERT_TRUE(driver->Click("SaveAsFile"));
    EXPECT_EQ(prompts, std::vector<std::string>{"保存文件失败"});
    prompts.clear();

    // a save-as download is not opened when it ends
    auto* files = static_cast<CContainerUI*>(Control(wnd, "files"));
    // b.pdf, which has no local copy, so its save-as must start a download aimed directly at the
    // chosen path.
    CControlUI* second = files->GetItemAt(1);
    TNotifyUI click;
    click.sType = DUI_MSGTYPE_CLICK;
    click.pSender = wnd->GetPaintManager()->FindSubControlByName(second, "SaveAsFile");
    desktop.savePath = env.path("saved/b.pdf").string();
    wnd->OnClick(click);
    ASSERT_EQ(fakes.files.added.size(), 2u);
    EXPECT_EQ(fakes.files.added[1].first.target, desktop.savePath);
    // The download's end is played by hand: the recorded request is sent back with a path and
    // result 0. The file is written first so that the path names a real file when the window
    // handles the message.
    auto done = std::make_unique<stDownloadData>(fakes.files.added[1].first);
    vt::test::WriteFile(desktop.savePath, "b");
    done->localPath = desktop.savePath;
    done->result = 0;
    PostPayloadMessage<MSG_DOWNLOAD_COMPLETED>(wnd->GetHWND(), std::move(done));
    Settle(wnd);
    // Still just the plan.doc opened earlier.
    EXPECT_EQ(desktop.opened.size(), 1u);
    // The button now carries the saved path, so a later open would use that file.
    EXPECT_EQ(wnd->GetPaintManager()->FindSubControlByName(second, "OpenFile")->GetUserData(),
              desktop.savePath);
    // The finished download is recorded as a file received from the publisher. Saving the local
    // plan.doc twice added no record, so this is the only one.
    ASSERT_EQ(fakes.documents.chatFiles.size(), 1u);
    EXPECT_TRUE(fakes.documents.chatFiles[0].received);
    EXPECT_EQ(fakes.documents.chatFiles[0].peer, kZhang);
    // an open download is opened
    click.pSender = wnd->GetPaintManager()->FindSubControlByName(files->GetItemAt(2), "OpenFile");
    wnd->OnClick(click);
    ASSERT_EQ(fakes.files.added.size(), 3u);
    done = std::make_unique<stDownloadData>(fakes.files.added[2].first);
    vt::test::WriteFile(env.path("recv/c.txt"), "c");
    done->localPath = env.path("recv/c.txt").string();
    done->result = 0;
    PostPayloadMessage<MSG_DOWNLOAD_COMPLETED>(wnd->GetHWND(), std::move(done));
    Settle(wnd);
    EXPECT_EQ(desktop.opened.back(), env.path("recv/c.txt").string());
}

// Makes pictures of both pages for the documentation. Only the saving is checked, so a change in
// looks does not fail here.
TEST_F(DetailsTest, Pictures) {
    CMomentsDetailsWnd* wnd = Open();
    fakes.org.names["7000"] = "王五";
    // avatars drawn here: one colour a person
    for (int id : {5001, 6001, 7000, 7001, 7002, 7003, 7004, 7005, 7006, 7007, 7008, 7009, 7010, 7011}) {
        const std::string file = env.path("avatars/" + std::to_string(id) + ".png").string();
        fs::create_directories(env.path("avatars"));
        QImage image(40, 40, QImage::Format_RGB32);
        // The hue follows from the id, so each run draws the same colours and neighbouring ids lie
        // 47 degrees apart: 7000 gives 320, and 7001 gives 367, which wraps to 7.
        image.fill(QColor::fromHsv(id * 47 % 360, 110, 210));
        image.save(QString::fromStdString(file));
        // The organisation fake supplies the avatar as a skin image string, not as a bare path.
        fakes.org.avatars[std::to_string(id)] = "file='" + file + "'";
    }
    stMomentContent content;
    content.text = "今天的公开课讲义已经上传，欢迎大家下载。";
    content.Files(2) = {{"讲义.pdf", 204800, "http://f/1"}};
    moments.contents["lesson"] = content;
    stMoment m = M(12, {C("c1", kZhang, "谢谢老师"), C("c2", kDetailsOwn, "不客气", "c1", kZhang),
                        C("c3", "7001@z", "收到")});
    m.content = "lesson";
    Post(wnd, m);
    // Gives the window time to paint before it is grabbed; Settle only guarantees that posted
    // messages were handled.
    CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(driver->SaveDocGrab("moments-details"));
    ASSERT_TRUE(driver->Click("transmitOpt"));
    Settle(wnd);
    CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(driver->SaveDocGrab("moments-details-forward"));
}

// The reply input's face chooser and pasted face codes; the picture menu of a shown picture (none of
// a loading one) and its copy.
TEST_F(DetailsTest, FacesPastedTextAndThePictureMenu) {
    // The face list is global, so a test that ran earlier in this process may have filled it.
    // Otherwise VT_BIN_DIR must name the folder to load from.
    if (g_faceList.faces.empty()) {
        const char* bin = std::getenv("VT_BIN_DIR");
        ASSERT_TRUE(bin && g_faceList.LoadFaceList("Face/FaceConfig.xml", std::string(bin) + "/"));
    }
    // Index 3 is used below, so at least four faces are needed.
    ASSERT_GE(g_faceList.faces.size(), 4u);
    const fs::path picture = env.path("pics/a.png");
    fs::create_directories(picture.parent_path());
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(QColor(40, 160, 140));
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    // a.png is found locally and shown; b.png gets no path and stays loading throughout the test.
    fakes.files.paths["http://p/a"] = picture.string();
    CMomentsDetailsWnd* wnd = Open();
    stMomentContent content;
    content.text = "图";
    content.Files(1) = {{"a.png", 10, "http://p/a"}, {"b.png", 10, "http://p/b"}};
    moments.contents["pictures"] = content;
    stMoment m = M(0, {});
    m.content = "pictures";
    Post(wnd, m);
    CTestDriver::Pump(std::chrono::milliseconds(50));

    auto* grid = static_cast<CContainerUI*>(Control(wnd, "pics"));
    ASSERT_EQ(grid->GetCount(), 2);
    const auto rightClick = [&](int i) {
        const RECT rc = grid->GetItemAt(i)->GetPos();
        ASSERT_TRUE(driver->RightClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}));
        Settle(wnd);
    };
    rightClick(1);  // still loading
    EXPECT_TRUE(windows.pictureMenus.empty());
    rightClick(0);
    ASSERT_EQ(windows.pictureMenus.size(), 1u);
    const std::string text = windows.pictureMenus[0];
    // rfind with position 0 matches only at the start, so the menu's text must begin with the
    // picture's path. The rest belongs to the image string and is not a part of the path.
    EXPECT_EQ(text.rfind(picture.string() + "' source", 0), 0u) << text;
    // Emptied first, so that the 120 by 90 image found afterwards can only come from this copy.
    QApplication::clipboard()->clear();
    // The whole menu text goes back, not the path alone; the window has to pick the path out of
    // it.
    PostPayloadMessage<MSG_MENU_COPY_PICTURE>(wnd->GetHWND(), std::make_unique<std::string>(text));
    Settle(wnd);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(120, 90));

    auto* input = dynamic_cast<CRichEditEx*>(Control(wnd, "replyContentEdit"));
    ASSERT_NE(input, nullptr);
    // Flattens what the edit would send into "kind:text|" pieces, so one comparison covers the
    // number, order and kind of the sections.
    const auto sections = [&] {
        stMsgToSend msg;
        input->GetMsgToSend(msg);
        std::string out;
        for (const auto& s : msg.sections)
            out += std::to_string(s->kind) + ":" + s->text + "|";
        return out;
    };
    const auto& face = g_faceList.faces[3];
    ASSERT_TRUE(driver->Click("reply_emoji"));
    CFaceSelDlg* chooser = wnd->FaceChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(IsWindowVisible(chooser->GetHWND()));
    // Clears the edit so that the face is the only thing in it when the sections are compared.
    input->SetText("");
    TNotifyUI click;
    click.sType = "click";
    click.pSender = chooser->GetFaceCtrl();
    // The index of the chosen face in the list, which must match `face` above.
    click.lParam = 3;
    chooser->Notify(click);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return sections().find("[") != std::string::npos; }));
    EXPECT_EQ(sections(), "0:[" + face->name + "]|");

    // pasted: the doubled slashes of a text with a face code are undone; another edit's paste is not this
    // one's
    const auto paste = [&](const std::string& pasted, UINT_PTR from) {
        momentstest::SendPaste(wnd->GetHWND(), pasted, from);
    };
    // The cast to ITextServices comes first because a base's address can differ from the object's
    // own, and the paste is matched by that base address.
    const auto self = reinterpret_cast<UINT_PTR>(static_cast<ITextServices*>(input));
    const std::string code = "/s[\"" + std::to_string(face->id) + "\"]";
    input->SetText("");
    input->SetFocus();
    paste("a//b " + code, self);
    // "a//b" comes out as "a/b" and the code becomes the face's bracketed name, all in one text
    // section.
    EXPECT_EQ(sections(), "0:a/b [" + face->name + "]|");
    input->SetText("");
    // An address one off belongs to no edit here, so the paste must be ignored and the input stay
    // empty.
    paste("x " + code, self + 1);
    EXPECT_EQ(input->GetText(), "");
    CTestDriver::Pump(std::chrono::milliseconds(50));
}

}  // namespace
