// The composer page of the moments window over the service fakes: its limits, pictures and files
// with their uploads (held, failing, cancelled), who may see the moment, the publication and its
// result, and closing the window with attachments or uploads.
#include <gtest/gtest.h>

#include <filesystem>

#include <QColor>
#include <QImage>

#include "Common/MsgPayloads.h"
#include "Moments/MomentsWnd.h"
#include "MomentsLogic/MomentUploads.h"
#include "MomentsTestWindows.h"
#include "dui/TestDriver.h"
#include "testing/FakeServices.h"
#include "testing/TempEnv.h"
#include "win/Folders.h"

using namespace DuiLib;
namespace fs = std::filesystem;

namespace {

// The own account without a resource. SetUp signs in as 5001@z/pc, while the receiver list of a
// publication is expected to carry just the part before the slash.
constexpr char kComposerOwn[] = "5001@z";

// Opens the real moments window over the fakes. The test scripts what a user would answer (pick,
// answer) and reads back what the window asked (picked, prompts) and sent (moments.published).
// Uploads run beside the test, so their progress is awaited with WaitFor, while messages posted to
// the window are awaited with Settle.
class ComposerTest : public vt::test::TempEnvTest {
protected:
    // The windows member already holds the address of bundle when this runs, so bundle has to be
    // filled here, before Open() shows the first window that uses the services.
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        fakes.account.ownJid = std::string(kComposerOwn) + "/pc";
        fakes.account.online = true;
        bundle = fakes.Bundle();
        bundle.moments = &moments;
        bundle.documents = &fakes.documents;
        bundle.windows = &windows;
        // Two root departments of different organisations: 11 of organisation 1 and 21 of
        // organisation 2. A moment for everybody goes to both and to the own account, which makes
        // three receivers.
        for (auto [dept, org] : {std::pair{11, 1}, std::pair{21, 2}}) {
            auto d = std::make_shared<stDepartment>();
            d->deptid = dept;
            d->orgid = org;
            fakes.org.rootDepts.push_back(d);
        }
    }
    void TearDown() override {
        // Held uploads are released first, so that none is left waiting when the window goes.
        // DestroyWindow skips the close button's question, and the short pump runs what is still
        // queued while the fakes exist.
        fakes.files.HoldUploads(false);
        if (HWND h = windows.moments.Find(std::string()))
            DestroyWindow(h);
        CTestDriver::Pump(std::chrono::milliseconds(20));
    }

    // The whole feed's window on its composer page.
    CMomentsWnd* Open() {
        HWND h = windows.moments.Show(std::string());
        EXPECT_NE(h, nullptr);
        CMomentsWnd* wnd = windows.moments.Window(std::string());
        // Replaces the message box, so no test blocks on a dialog. The callbacks capture the
        // fixture, which is why TearDown destroys the window before the fixture's members go.
        wnd->SetPrompt([this](HWND, const std::string& text, const std::string&, uint32_t) {
            prompts.push_back(text);
            return answer;
        });
        // A pick is good for one opening of the picker: it is copied out and cleared, so the next
        // opening returns nothing unless the test queues paths again.
        wnd->SetFilePicker([this](bool pictures) {
            picked.push_back(pictures);
            auto answerNow = pick;
            pick.clear();
            return answerNow;
        });
        driver = std::make_unique<CTestDriver>(h);
        EXPECT_TRUE(driver->Click("optCreate"));
        return wnd;
    }
    // Returns once the window has worked through what was posted to it before, because the task
    // queues up behind those messages. It does not wait for uploads or timers. A failed ASSERT
    // here leaves this helper only, and the test goes on.
    void Settle(CMomentsWnd* wnd) {
        bool done = false;
        auto task = std::make_unique<INotify::Task>([&done] { done = true; });
        PostPayloadMessage<MSG_TASK>(wnd->GetHWND(), std::move(task));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return done; }));
    }
    // Writes a real picture, whose format follows from the suffix. The hue is taken from the hash
    // of the relative name, so one name keeps its colour within a run, though two names may share
    // one.
    std::string Picture(const std::string& rel, int w = 64, int h = 48) {
        const fs::path p = env.path(rel);
        fs::create_directories(p.parent_path());
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(static_cast<int>(std::hash<std::string>()(rel) % 360), 120, 200));
        image.save(QString::fromStdString(p.string()));
        return p.string();
    }
    // Writes one byte and then stretches the file to the wanted size, which makes even 100 MB
    // cheap. The rest reads as zeros, so the result is no decodable picture, whatever its suffix
    // says.
    std::string File(const std::string& rel, uintmax_t size) {
        const fs::path p = env.path(rel);
        fs::create_directories(p.parent_path());
        vt::test::WriteFile(p, "x");
        fs::resize_file(p, size);
        return p.string();
    }
    // Queues the paths for the picker and clicks the button that opens it. On return the window
    // has accepted or refused the pick, but the uploads may still be running or not yet begun.
    void PickPictures(CMomentsWnd* wnd, const std::vector<std::string>& paths) {
        for (const std::string& p : paths)
            pick.emplace_back(fs::path(p).filename().string(), p);
        ASSERT_TRUE(driver->Click("pic"));
        Settle(wnd);
    }
    void PickFiles(CMomentsWnd* wnd, const std::vector<std::string>& paths) {
        for (const std::string& p : paths)
            pick.emplace_back(fs::path(p).filename().string(), p);
        // The message stands in for the choice in the file menu: wParam 0 leads to the file picker
        // fed from pick, wParam 1 to the documents service, as the cloud file test uses it.
        PostMessage(wnd->GetHWND(), MSG_MENU_SEND_FILE, 0, 0);
        Settle(wnd);
    }
    void Type(CMomentsWnd* wnd, const std::string& text) {
        driver->Type("richEditContent", "");  // the focus takes the placeholder away
        // SetText replaces the whole text, so a second call does not append. TextAndContentLimits
        // goes from 501 characters down to 500 this way.
        auto* edit = wnd->GetPaintManager()->FindControl("richEditContent");
        edit->SetText(text);
        Settle(wnd);
    }
    // The controls of the cells repeat their names, so a search through the whole window could not
    // tell them apart. The search starts at item i of the strip instead, and i must be an existing
    // cell.
    CControlUI* Cell(CMomentsWnd* wnd, int i, const std::string& name) {
        auto* strip = static_cast<CContainerUI*>(wnd->GetPaintManager()->FindControl("choiceSendPic"));
        return wnd->GetPaintManager()->FindSubControlByName(strip->GetItemAt(i), name);
    }
    ::testing::AssertionResult Published(size_t n) {
        // n is the total since the test began, not the number of new ones. The comparison is
        // exact, so one publication too many fails as well, and the prompts are printed because a
        // refusal usually shows up there.
        if (CTestDriver::WaitFor([&] { return moments.published.size() == n; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << moments.published.size() << " published; prompts " << ::testing::PrintToString(prompts);
    }
    void ClearPrompts() { prompts.clear(); }

    FakeServices fakes;
    FakeMomentsService moments;
    ClientServices bundle;
    // Bundle and windows point at each other. Declared after bundle, this member is destroyed
    // before it, so the services outlive the moments windows.
    momentstest::RecordingWindows windows{&bundle};
    std::unique_ptr<CTestDriver> driver;
    // Pairs of file name and full path, in the order in which the picker returns them.
    std::vector<std::pair<std::string, std::string>> pick;
    std::vector<bool> picked;
    std::vector<std::string> prompts;
    // The result of the next message boxes: 1 agrees, 0 declines.
    int answer = 1;
};

TEST_F(ComposerTest, TextAndContentLimits) {
    CMomentsWnd* wnd = Open();
    std::string text;
    // The limit counts characters, not bytes. This character takes 3 bytes in UTF-8, so 501 of
    // them are 1503 bytes, and the first 1500 bytes below are exactly 500 characters, which is
    // accepted.
    for (int i = 0; i < 501; ++i)
        text += "字";
    Type(wnd, text);
    ASSERT_TRUE(driver->Click("sendBtn"));
    EXPECT_EQ(prompts, (std::vector<std::string>{"输入字符长度应小于500"}));
    // the counter stays as it was above the limit
    Type(wnd, text.substr(0, 3 * 500));
    // The counter shows what may still be typed: 500 characters leave 0, and after a successful
    // publication it is back at 500.
    EXPECT_EQ(driver->GetText("canSendNum"), "0");
    ASSERT_TRUE(driver->Click("sendBtn"));
    ASSERT_TRUE(Published(1));
    EXPECT_EQ(moments.published[0].text.size(), 3u * 500);
    EXPECT_EQ(prompts.size(), 1u);

    // a shared link alone is no content
    PostMessage(wnd->GetHWND(), MSG_MOMENT_PUBLISH_RESULT, 1, 0);
    Settle(wnd);
    EXPECT_EQ(driver->GetText("canSendNum"), "500");
    auto share = std::make_unique<stMomentsPublishRequest>();
    // The values go by position: title, abstract, icon address, then the link itself as the
    // fourth, followed by the two source fields.
    share->share =
        std::make_shared<stMomentRichText>(stMomentRichText{"标题", "摘要", "", "http://x", "", "", ""});
    PostPayloadMessage<MSG_SHARE_TO_MOMENTS>(wnd->GetHWND(), std::move(share));
    Settle(wnd);
    // While a link is attached, neither pictures nor files can be added.
    EXPECT_FALSE(driver->IsEnabled("pic"));
    EXPECT_FALSE(driver->IsEnabled("file"));
    ClearPrompts();
    ASSERT_TRUE(driver->Click("sendBtn"));
    EXPECT_EQ(prompts, (std::vector<std::string>{"请先创建发布内容"}));
    // with a text the link goes along, also after a success
    for (int round = 0; round < 2; ++round) {
        // A success leads back to the feed, so each round opens the composer again. The second
        // round shows that the link survives a success, unlike the text. The text-only moment
        // above was the first, hence the totals 2 and 3.
        ASSERT_TRUE(driver->Click("optCreate"));
        Type(wnd, "看看");
        ASSERT_TRUE(driver->Click("sendBtn"));
        ASSERT_TRUE(Published(2 + round));
        ASSERT_TRUE(moments.published.back().richText);
        EXPECT_EQ(moments.published.back().richText->url, "http://x");
        EXPECT_EQ(moments.published.back().richText->title, "标题");
        // The test itself plays the service's answer: wParam 1 reports success, 0 a failure.
        PostMessage(wnd->GetHWND(), MSG_MOMENT_PUBLISH_RESULT, 1, 0);
        Settle(wnd);
    }
}

TEST_F(ComposerTest, PictureAndFileLimits) {
    CMomentsWnd* wnd = Open();
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(Picture("p/" + std::to_string(i) + ".png"));
    PickPictures(wnd, ten);
    // Two limits have their own texts: more than 9 in one pick, and more than 9 together with the
    // cells already there, as with 5 + 5 below. Either way the whole pick is refused, not just the
    // surplus.
    EXPECT_EQ(prompts, (std::vector<std::string>{"最多可选择9张图片"}));
    EXPECT_EQ(wnd->PictureCells(), 0);
    PickPictures(wnd, {ten.begin(), ten.begin() + 5});
    EXPECT_EQ(wnd->PictureCells(), 5);
    EXPECT_EQ(wnd->GetPaintManager()->FindControl("choiceSendPic")->GetFixedHeight(), 154);
    ASSERT_EQ(picked.size(), 2u);
    PickPictures(wnd, {ten.begin() + 5, ten.end()});
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(prompts.back(), "最多可发布9张图片");
    EXPECT_EQ(wnd->PictureCells(), 5);

    ClearPrompts();
    std::vector<std::string> six;
    for (int i = 0; i < 6; ++i)
        six.push_back(File("f/" + std::to_string(i) + ".doc", 100));
    PickFiles(wnd, six);
    // Files have one text for both cases: 6 at once, and 3 + 3 further down. A refused pick leaves
    // the rows as they were.
    EXPECT_EQ(prompts, (std::vector<std::string>{"最多可发布5个文件"}));
    PickFiles(wnd, {six.begin(), six.begin() + 3});
    EXPECT_EQ(wnd->FileRows(), 3);
    PickFiles(wnd, {six.begin() + 3, six.end()});
    EXPECT_EQ(prompts.back(), "最多可发布5个文件");
    EXPECT_EQ(wnd->FileRows(), 3);
    EXPECT_EQ(wnd->GetPaintManager()->FindControl("choiceSendFile")->GetFixedHeight(), 3 * 49);

    // exactly 100 MB is accepted, one byte more is skipped alone
    ClearPrompts();
    // 104857600 is 100 * 1024 * 1024. With 3 rows present the two files reach 5, which the count
    // allows, so size alone decides: one is added and the rows become 4.
    PickFiles(wnd, {File("big/ok.bin", 104857600), File("big/over.bin", 104857601)});
    EXPECT_EQ(prompts, (std::vector<std::string>{"发布文件大小不能超过100M。"}));
    EXPECT_EQ(wnd->FileRows(), 4);
}

TEST_F(ComposerTest, LargePicturesOtherThanGifGoUpReencodedUnderTheirOwnNames) {
    CMomentsWnd* wnd = Open();
    // The gif is large but has to go up from its own path. The two pngs share a file name in
    // different folders, so their copies must not overwrite each other. The small picture needs no
    // copy.
    const std::string gif = File("a/anim.gif", 900000);
    const std::string png = File("a/IMG_1.png", 512001);
    const std::string other = File("b/IMG_1.png", 600000);
    const std::string small = Picture("a/small.png");
    PickPictures(wnd, {gif, png, other, small});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return fakes.files.UploadCount() == 4; }));
    std::set<std::string> up;
    for (const auto& [path, picture] : fakes.files.uploads) {
        // The second value of a recorded upload tells pictures (true) from other files (false).
        EXPECT_TRUE(picture);
        up.insert(path);
    }
    EXPECT_TRUE(up.count(gif));
    EXPECT_TRUE(up.count(small));
    EXPECT_FALSE(up.count(png));
    // A copy is recognised by lying in the private temporary folder under a name that starts with
    // that of the chosen picture, here IMG_1_.
    std::vector<std::string> copies;
    for (const std::string& p : up)
        if (fs::path(p).parent_path() == fs::path(GetPrivateTempFolder()) &&
            fs::path(p).filename().string().rfind("IMG_1_", 0) == 0)
            copies.push_back(p);
    ASSERT_EQ(copies.size(), 2u);

    // the copies go once the moment is published, the chosen pictures stay
    Type(wnd, "照片");
    ASSERT_TRUE(driver->Click("sendBtn"));
    ASSERT_TRUE(Published(1));
    for (const std::string& copy : copies)
        EXPECT_TRUE(fs::exists(copy)) << "kept until the service answered";
    PostMessage(wnd->GetHWND(), MSG_MOMENT_PUBLISH_RESULT, 1, 0);
    Settle(wnd);
    for (const std::string& copy : copies)
        EXPECT_FALSE(fs::exists(copy)) << copy;
    for (const std::string& chosen : {gif, png, other, small})
        EXPECT_TRUE(fs::exists(chosen)) << chosen;

    // a removed cell's copy goes with it, a closed window's with the window
    ASSERT_TRUE(driver->Click("optCreate"));
    PickPictures(wnd, {png, other});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return fakes.files.UploadCount() == 6; }));
    // The record of uploads keeps growing: entries 0 to 3 belong to the first moment, 4 and 5 to
    // this one.
    const auto uploaded = [&](size_t i) { return fakes.files.uploads[i].first; };
    const std::string removed = uploaded(4), left = uploaded(5);
    ASSERT_TRUE(fs::exists(removed) && fs::exists(left));
    // Uploads need not start in the order of the cells, so the first cell is asked for its own
    // path. This has to happen before the click, which removes the cell.
    const std::string first = Cell(wnd, 0, "moment_picBtn")->GetUserData();
    ASSERT_TRUE(driver->Click("moment_delPicBtn"));  // the first cell's
    Settle(wnd);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(first == removed ? left : removed));
    HWND h = wnd->GetHWND();
    answer = 1;
    ASSERT_TRUE(driver->Click("closebtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    // Waited for rather than checked at once, since the files may go a little after the window
    // handle.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !fs::exists(removed) && !fs::exists(left); }));
}

TEST_F(ComposerTest, SendingWaitsForTheUploadsAndTheSamePictureUploadsOnce) {
    CMomentsWnd* wnd = Open();
    fakes.files.HoldUploads(true);
    const std::string a = Picture("p/a.png");
    const std::string b = Picture("p/b.png");
    PickPictures(wnd, {a, b, a});
    // Three cells but two uploads: the second a.png shares the upload of the first, and both
    // entries are published with the same address.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return fakes.files.RunningUploads() == 2; }));
    ASSERT_TRUE(driver->Click("sendBtn"));
    EXPECT_TRUE(wnd->Publishing());
    EXPECT_TRUE(driver->IsVisible("moment_showPublish"));
    // Page 0 of this tab is the one shown while the publication waits for uploads.
    EXPECT_EQ(static_cast<CTabLayoutUI*>(driver->Find("moment_showPublish"))->GetCurSel(), 0);
    EXPECT_TRUE(moments.published.empty());
    fakes.files.HoldUploads(false);
    ASSERT_TRUE(Published(1));
    EXPECT_EQ(fakes.files.UploadCount(), 2u);
    // Attachments are grouped by kind: key 1 holds the pictures, key 2 the files.
    const auto& pictures = moments.published[0].files.at(1);
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0].fileName, "a.png");
    EXPECT_EQ(pictures[0].url, pictures[2].url);
    EXPECT_NE(pictures[0].url, pictures[1].url);
    EXPECT_FALSE(pictures[0].url.empty());
    EXPECT_GT(pictures[0].fileSize, 0);
    // receivers: every root department and the own account
    ASSERT_EQ(moments.published[0].receivers.size(), 3u);
    EXPECT_EQ(moments.published[0].receivers[1].id, "21");
    EXPECT_EQ(moments.published[0].receivers[1].orgId, "2");
    EXPECT_EQ(moments.published[0].receivers[2].type, "2");
    EXPECT_EQ(moments.published[0].receivers[2].id, kComposerOwn);

    // a failed publication keeps everything; a success empties the composer
    PostMessage(wnd->GetHWND(), MSG_MOMENT_PUBLISH_RESULT, 0, 0);
    Settle(wnd);
    EXPECT_FALSE(wnd->Publishing());
    // Page 2 replaces the waiting page after a failure.
    EXPECT_EQ(static_cast<CTabLayoutUI*>(driver->Find("moment_showPublish"))->GetCurSel(), 2);
    EXPECT_EQ(wnd->PictureCells(), 3);
    // The success follows without a second send, so the same attachments are first seen kept and
    // then cleared.
    PostMessage(wnd->GetHWND(), MSG_MOMENT_PUBLISH_RESULT, 1, 0);
    Settle(wnd);
    EXPECT_EQ(wnd->PictureCells(), 0);
    EXPECT_TRUE(wnd->Uploads().List(CMomentUploads::Pictures).Entries().empty());
    EXPECT_FALSE(driver->IsVisible("moment_showPublish"));
    EXPECT_TRUE(driver->IsSelected("optHome"));
}

TEST_F(ComposerTest, AFailingUploadWhilePublishingWaitsSendsNothing) {
    CMomentsWnd* wnd = Open();
    fakes.files.HoldUploads(true);
    const std::string a = Picture("p/a.png");
    const std::string b = Picture("p/b.png");
    // Both uploads are held, so the send is already waiting when a.png fails. The failure then has
    // to end a publication in progress, not merely drop a cell.
    fakes.files.FailUpload(a);
    PickPictures(wnd, {a, b});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return fakes.files.RunningUploads() == 2; }));
    ASSERT_TRUE(driver->Click("sendBtn"));
    fakes.files.HoldUploads(false);
    // the job reports, the window shows the box and ends the publication
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !prompts.empty(); }));
    EXPECT_EQ(prompts, (std::vector<std::string>{"上传文件a.png失败"}));
    EXPECT_FALSE(wnd->Publishing());
    EXPECT_EQ(wnd->PictureCells(), 1);
    EXPECT_EQ(Cell(wnd, 0, "moment_picBtn")->GetUserData(), b);
    // well past the next tick of the waiting publication: nothing went
    CTestDriver::Pump(std::chrono::milliseconds(700));
    EXPECT_TRUE(moments.published.empty());
    // The reported failure no longer counts as open, and the send below goes through with b.png
    // alone.
    EXPECT_EQ(wnd->Uploads().UnhandledFailures(), 0);
    // sending again publishes what is left
    ASSERT_TRUE(driver->Click("sendBtn"));
    ASSERT_TRUE(Published(1));
    EXPECT_EQ(moments.published[0].files.at(1).size(), 1u);
}

TEST_F(ComposerTest, ARemovedPictureIsNeverPublishedAndItsUploadIsCancelled) {
    CMomentsWnd* wnd = Open();
    fakes.files.HoldUploads(true);
    const std::string a = Picture("p/a.png");
    const std::string b = Picture("p/b.png");
    PickPictures(wnd, {a, b});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return fakes.files.RunningUploads() == 2; }));
    ASSERT_TRUE(driver->Click("moment_delPicBtn"));  // the first cell's
    Settle(wnd);
    EXPECT_EQ(wnd->PictureCells(), 1);
    // The upload is still held at this point, so removing the cell cancels a running job rather
    // than discarding a finished one.
    EXPECT_EQ(fakes.files.cancelledUploads, (std::set<std::string>{a}));
    fakes.files.HoldUploads(false);
    // The cancelled job must have ended too before sending. The checks below then show that its
    // end neither raises the failure box nor brings the entry back.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return fakes.files.RunningUploads() == 0; }));
    ASSERT_TRUE(driver->Click("sendBtn"));
    ASSERT_TRUE(Published(1));
    ASSERT_EQ(moments.published[0].files.at(1).size(), 1u);
    EXPECT_EQ(moments.published[0].files.at(1)[0].fileName, "b.png");
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(wnd->Uploads().List(CMomentUploads::Pictures).Entries().size(), 1u);
}

TEST_F(ComposerTest, CloudFilesArePublishedWithTheirCloudPathAndFilesHandedOverWithTheReceiver) {
    CMomentsWnd* wnd = Open();
    // The cloud file has an address and no local path, the local one a path and no address. That
    // difference decides which of them is uploaded.
    fakes.documents.shareAnswer = {{"方案.docx", "", "http://cloud/1", 3000, true, false},
                                   {"local.txt", File("l/local.txt", 10), "", 10, false, true}};
    PostMessage(wnd->GetHWND(), MSG_MENU_SEND_FILE, 1, 0);
    Settle(wnd);
    EXPECT_EQ(fakes.documents.sharePicks, (std::vector<int>{5}));
    EXPECT_EQ(wnd->FileRows(), 2);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return fakes.files.UploadCount() == 1; }));
    EXPECT_EQ(fakes.files.uploads[0].first, fakes.documents.shareAnswer[1].localPath);
    EXPECT_FALSE(fakes.files.uploads[0].second);
    // A counted upload does not yet mean that the window has the result, so this waits until the
    // list knows the file's address.
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        return wnd->Uploads().List(CMomentUploads::Files).UrlOf(fakes.documents.shareAnswer[1].localPath) !=
               "";
    }));
    ASSERT_TRUE(driver->Click("sendBtn"));
    ASSERT_TRUE(Published(1));
    const auto& files = moments.published[0].files.at(2);
    ASSERT_EQ(files.size(), 2u);
    // The cloud file keeps the address and size it came with, as it went through no upload.
    EXPECT_EQ(files[0].url, "http://cloud/1");
    EXPECT_EQ(files[0].fileName, "方案.docx");
    EXPECT_EQ(files[0].fileSize, 3000);
    EXPECT_EQ(files[1].fileName, "local.txt");
    PostMessage(wnd->GetHWND(), MSG_MOMENT_PUBLISH_RESULT, 1, 0);
    Settle(wnd);
    // the uploaded file is listed with the sent files
    ASSERT_EQ(fakes.documents.chatFiles.size(), 1u);
    EXPECT_EQ(fakes.documents.chatFiles[0].localPath, fakes.documents.shareAnswer[1].localPath);

    // files and a receiver handed over by another window (0xA101)
    fakes.documents.describedFiles = {{"x.pdf", File("x/x.pdf", 20), "", 20, false, true}};
    // The file pointer is null because the entry comes from describedFiles. The second call names
    // the same receiver without files, and after both there is one row and one receiver: 77 is not
    // listed twice.
    ASSERT_NE(windows.moments.ShowAt({std::shared_ptr<CFileDetail>()}, "77"), nullptr);
    ASSERT_NE(windows.moments.ShowAt({}, "77"), nullptr);
    Settle(wnd);
    EXPECT_EQ(wnd->FileRows(), 1);
    EXPECT_EQ(wnd->Visibility().Receivers().size(), 1u);
    EXPECT_FALSE(wnd->Visibility().Everyone());
}

TEST_F(ComposerTest, ChosenReceiversAreKeptUntilASuccess) {
    CMomentsWnd* wnd = Open();
    auto room = std::make_shared<stMUCRoomInfo>();
    room->jid = "r1@muc.z";
    room->membercount = 30;
    // The room must be known to the organisation data, as its member count enters the number on
    // the label.
    fakes.org.rooms[room->jid] = room;
    // an empty choice while everybody may see it stays everybody
    PostMessage(wnd->GetHWND(), MSG_MENU_PUBLISH_MOMENT, 1, 0);
    Settle(wnd);
    // Without a selectorAnswer the fake selector returns 2, and the choice is left alone. The
    // scripted answer below returns 6, which makes the window take the selection over.
    EXPECT_EQ(driver->GetText("choiceSendee"), "谁可以看 (所有人)");
    ASSERT_EQ(windows.selectorRequests.size(), 1u);
    EXPECT_EQ(windows.selectorRequests[0].title, "请选择接收人");
    windows.selectorAnswer = [](stSelectUserParam& p) {
        // The selection is shared with the window, so entries are added in place. The tree value 9
        // for a@z comes back as the organisation of the first receiver.
        p.selection->emplace(1, "a@z");
        p.selection->emplace(1, "b@z");
        p.selection->emplace(4, "r1@muc.z");
        (*p.chosenTrees)["a@z"] = "9";
        return 6;
    };
    PostMessage(wnd->GetHWND(), MSG_MENU_PUBLISH_MOMENT, 1, 0);
    Settle(wnd);
    // The label counts people, not entries: a@z and b@z are 2, the room adds its 30 members,
    // together 32. The publication still lists 3 receivers.
    EXPECT_EQ(driver->GetText("choiceSendee"), "谁可以看 ( 32 )");
    Type(wnd, "给你们");
    // The second pass sends again after a failure without choosing anew, which proves that the
    // receivers were kept and not just the label.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        ASSERT_TRUE(driver->Click("sendBtn"));
        ASSERT_TRUE(Published(attempt));
        const auto& receivers = moments.published.back().receivers;
        ASSERT_EQ(receivers.size(), 3u) << attempt;
        EXPECT_EQ(receivers[0].type, "0");
        EXPECT_EQ(receivers[0].orgId, "9");
        EXPECT_EQ(receivers[2].type, "2");
        // a failure keeps the receivers for the next send
        PostMessage(wnd->GetHWND(), MSG_MOMENT_PUBLISH_RESULT, 0, 0);
        Settle(wnd);
        EXPECT_EQ(driver->GetText("choiceSendee"), "谁可以看 ( 32 )");
    }
    // the next choice starts from the earlier one
    windows.selectorAnswer = nullptr;
    PostMessage(wnd->GetHWND(), MSG_MENU_PUBLISH_MOMENT, 1, 0);
    Settle(wnd);
    // The recorded request shares the selection by pointer and would show later changes, so it is
    // read before the success below resets the choice.
    EXPECT_EQ(windows.selectorRequests.back().selection->size(), 3u);
    EXPECT_EQ(driver->GetText("choiceSendee"), "谁可以看 ( 32 )");
    PostMessage(wnd->GetHWND(), MSG_MOMENT_PUBLISH_RESULT, 1, 0);
    Settle(wnd);
    EXPECT_EQ(driver->GetText("choiceSendee"), "谁可以看 (所有人)");
    EXPECT_TRUE(wnd->Visibility().Everyone());
}

TEST_F(ComposerTest, ClosingAsksOnlyWithContentAndStopsTheUploads) {
    // an empty composer closes without a question
    CMomentsWnd* wnd = Open();
    HWND h = wnd->GetHWND();
    ASSERT_TRUE(driver->Click("closebtn"));
    // The window is gone after this, and wnd with it, so the next part opens a new one and gets a
    // new driver.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    EXPECT_TRUE(prompts.empty());

    // a file alone asks; declining keeps the window
    wnd = Open();
    h = wnd->GetHWND();
    PickFiles(wnd, {File("f/a.doc", 10)});
    answer = 0;
    ASSERT_TRUE(driver->Click("closebtn"));
    Settle(wnd);
    EXPECT_EQ(prompts, (std::vector<std::string>{"是否放弃发布"}));
    EXPECT_TRUE(IsWindow(h));

    // closing during uploads: they are cancelled, no job touches the window afterwards
    fakes.files.HoldUploads(true);
    // Holding begins after a.doc was picked, so the three running uploads are those of the
    // pictures.
    PickPictures(wnd, {Picture("p/1.png"), Picture("p/2.png"), Picture("p/3.png")});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return fakes.files.RunningUploads() == 3; }));
    answer = 1;
    ASSERT_TRUE(driver->Click("closebtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    // The uploads are still held, so they can end only through the cancellation that closing
    // brings about.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return fakes.files.RunningUploads() == 0; }));
    EXPECT_EQ(fakes.files.cancelledUploads.size(), 3u);
    CTestDriver::Pump(std::chrono::milliseconds(50));
}

TEST_F(ComposerTest, Pictures) {
    CMomentsWnd* wnd = Open();
    // A fixed size keeps the saved grabs comparable between runs. The test checks that they can be
    // saved, not what they show.
    MoveWindow(wnd->GetHWND(), 0, 0, 560, 720, TRUE);
    Type(wnd, "周末的活动照片和资料");
    // Wide, tall and square pictures, so that the grab shows how the cells fit different
    // proportions.
    PickPictures(wnd, {Picture("p/1.png", 300, 200), Picture("p/2.png", 120, 200), Picture("p/3.png"),
                       Picture("p/4.png"), Picture("p/5.png", 80, 80)});
    PickFiles(wnd, {File("f/活动安排.docx", 40000), File("f/名单.xlsx", 1200)});
    windows.selectorAnswer = [](stSelectUserParam& p) {
        p.selection->emplace(1, "a@z");
        p.selection->emplace(1, "b@z");
        return 6;
    };
    PostMessage(wnd->GetHWND(), MSG_MENU_PUBLISH_MOMENT, 1, 0);
    Settle(wnd);
    CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(driver->SaveDocGrab("moments-composer"));

    // a shared link
    PostMessage(wnd->GetHWND(), MSG_MOMENT_PUBLISH_RESULT, 1, 0);
    // The success empties the composer, so the second grab shows the link without the earlier
    // attachments and receivers.
    Settle(wnd);
    ASSERT_TRUE(driver->Click("optCreate"));
    auto share = std::make_unique<stMomentsPublishRequest>();
    share->share = std::make_shared<stMomentRichText>(
        stMomentRichText{"Veltis 教学平台上线", "新的课堂工具已经可以使用", "", "http://x", "", "", ""});
    PostPayloadMessage<MSG_SHARE_TO_MOMENTS>(wnd->GetHWND(), std::move(share));
    Settle(wnd);
    Type(wnd, "推荐给大家");
    CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(driver->SaveDocGrab("moments-composer-link"));
}

}  // namespace
