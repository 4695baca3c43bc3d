// The composer's limits, who may see a moment (shared with the forward) and the attachment uploads
// on a real pool: shared uploads, failures, cancels and a window that went away.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>

#include "Common/EasyThreadPoolMgr.h"
#include "MomentsLogic/MomentComposer.h"
#include "MomentsLogic/MomentUploads.h"
#include "testing/FakeServices.h"
#include "testing/TempEnv.h"
#include "win/Folders.h"

namespace fs = std::filesystem;

namespace {

std::string Repeat(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

TEST(MomentComposerTest, Limits) {
    // The character takes three bytes in UTF-8, so 500 of them passing shows that the limit does
    // not count bytes.
    EXPECT_FALSE(TextLengthError(Repeat("字", 500)));
    EXPECT_EQ(TextLengthError(Repeat("字", 501)).value_or(""), "输入字符长度应小于500");
    // a character outside the basic plane counts twice
    EXPECT_TRUE(TextLengthError(Repeat("字", 499) + "😀"));

    // An empty string stands for no error. Ten pictures at once break the limit for one choice,
    // while 5 + 5 break the total and get the other message; 4 + 5 is exactly nine and passes.
    // Files may reach five in total, so 2 + 3 passes and 3 + 3 does not.
    struct Case {
        int chosen, present;
        const char* pictures;
        const char* files;
    } cases[] = {
        {9, 0, "", "最多可发布5个文件"},
        {10, 0, "最多可选择9张图片", "最多可发布5个文件"},
        {5, 5, "最多可发布9张图片", "最多可发布5个文件"},
        {4, 5, "", "最多可发布5个文件"},
        {3, 3, "", "最多可发布5个文件"},
        {2, 3, "", ""},
        {6, 0, "", "最多可发布5个文件"},
        {5, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chosen) + "+" + std::to_string(c.present));
        EXPECT_EQ(PictureChoiceError(c.chosen, c.present).value_or(""), c.pictures);
        EXPECT_EQ(FileChoiceError(c.chosen, c.present).value_or(""), c.files);
    }
    // The limit is 100 * 1024 * 1024 bytes and is itself allowed.
    EXPECT_TRUE(FileSizeAllowed(104857600));
    EXPECT_FALSE(FileSizeAllowed(104857601));

    // Pairs of picture count and expected height. A row holds four and each further row adds 82:
    // 72, 154, 236.
    const int heights[][2] = {{0, 0}, {1, 72}, {4, 72}, {5, 154}, {8, 154}, {9, 236}};
    for (const auto& h : heights)
        EXPECT_EQ(PictureStripHeight(h[0]), h[1]) << h[0];

    // Blank text and the untouched placeholder do not count as content, but one picture or file is
    // enough even beside the placeholder.
    EXPECT_FALSE(HasPublishContent("", 0, 0));
    EXPECT_FALSE(HasPublishContent(" \r\n ", 0, 0));
    EXPECT_FALSE(HasPublishContent(kComposerPlaceholder, 0, 0));
    EXPECT_TRUE(HasPublishContent("a", 0, 0));
    EXPECT_TRUE(HasPublishContent("", 1, 0));
    EXPECT_TRUE(HasPublishContent(kComposerPlaceholder, 0, 1));
}

std::shared_ptr<stDepartment> Dept(int64_t id, int64_t org) {
    auto d = std::make_shared<stDepartment>();
    d->deptid = id;
    d->orgid = org;
    return d;
}

TEST(MomentComposerTest, EverybodyIsEveryRootDepartmentAndTheOwnAccount) {
    // A new object starts with everyone selected, without any call.
    CMomentVisibility v;
    const auto receivers = v.Build({Dept(11, 1), Dept(21, 2), Dept(22, 2)}, "5001@z");
    ASSERT_EQ(receivers.size(), 4u);
    // Type, id and organisation in the order of sending: the departments as passed in, then the
    // own account.
    const std::vector<std::vector<std::string>> expected = {
        {"1", "11", "1"}, {"1", "21", "2"}, {"1", "22", "2"}, {"2", "5001@z", ""}};
    for (size_t i = 0; i < receivers.size(); ++i) {
        EXPECT_EQ(receivers[i].type, expected[i][0]);
        EXPECT_EQ(receivers[i].id, expected[i][1]);
        EXPECT_EQ(receivers[i].orgId, expected[i][2]);
    }
    FakeOrgService org;
    EXPECT_EQ(v.Label(&org), "谁可以看 (所有人)");
}

TEST(MomentComposerTest, ChosenReceiversTheirTypesCountAndLabel) {
    FakeOrgService org;
    auto room = std::make_shared<stMUCRoomInfo>();
    room->jid = "r1@muc.z";
    room->membercount = 30;
    // The fake finds a room by its jid and a department count by its id, the keys Count asks for.
    org.rooms[room->jid] = room;
    org.deptCounts["77"] = 12;

    CMomentVisibility v;
    CMomentVisibility::Items items;
    CMomentVisibility::Orgs orgs;
    v.BeginChoice(items, orgs);
    EXPECT_TRUE(items.empty());
    // Kind 1 is a person and 4 a room. The label below shows 1 + 1 + 30 = 32.
    v.EndChoice({{1, "a@z"}, {1, "b@z"}, {4, "r1@muc.z"}}, {{"a@z", "9"}});
    EXPECT_FALSE(v.Everyone());
    EXPECT_EQ(v.Label(&org), "谁可以看 ( 32 )");
    // The root department and the own account passed here must not appear, since receivers were
    // chosen.
    const auto receivers = v.Build({Dept(11, 1)}, "5001@z");
    ASSERT_EQ(receivers.size(), 3u);
    EXPECT_EQ(receivers[0].type, "0");
    EXPECT_EQ(receivers[0].orgId, "9");
    EXPECT_EQ(receivers[2].type, "2");
    // The choice named an organisation for "a@z" alone, so the room's stays empty.
    EXPECT_EQ(receivers[2].orgId, "");

    // a department counts its cached members, an unknown one and other kinds nothing
    v.EndChoice({{0, "77"}, {0, "78"}, {128, "138"}}, {});
    EXPECT_EQ(v.Count(&org), 12);
    EXPECT_EQ(v.Build({}, "5001@z")[0].type, "1");
    // Kind 128 adds nothing to the count but is still sent, with the type of a department.
    EXPECT_EQ(v.Build({}, "5001@z")[2].type, "1");

    // an empty choice keeps the earlier one; the next choice starts from it
    v.EndChoice({}, {});
    EXPECT_EQ(v.Receivers().size(), 3u);
    v.BeginChoice(items, orgs);
    EXPECT_EQ(items.size(), 3u);
    // "all" keeps the chosen ones until the next choice, which starts empty
    v.ChooseEveryone();
    EXPECT_EQ(v.Label(&org), "谁可以看 (所有人)");
    EXPECT_EQ(v.Receivers().size(), 3u);
    v.BeginChoice(items, orgs);
    EXPECT_TRUE(items.empty());
    // BeginChoice has cleared the stored items, so an empty answer now leaves everyone selected
    // instead of restoring the earlier three.
    v.EndChoice({}, {});
    EXPECT_TRUE(v.Everyone());
}

TEST(MomentComposerTest, AReceiverHandedOverIsAddedOnceAndKeptUntilASuccess) {
    CMomentVisibility v;
    v.AddReceiver("77");
    v.AddReceiver("77");
    ASSERT_EQ(v.Receivers().size(), 1u);
    // An id handed over this way is stored as a department, kind 0.
    EXPECT_EQ(v.Receivers()[0].first, 0);
    // a publication that failed sends to the same receivers again
    EXPECT_EQ(v.Build({}, "me@z").size(), 1u);
    EXPECT_EQ(v.Build({}, "me@z").size(), 1u);
    v.Reset();
    EXPECT_TRUE(v.Everyone());
    EXPECT_TRUE(v.Receivers().empty());
}

TEST(MomentComposerTest, UploadListRemovesByPathAndTellsTheLastOne) {
    CUploadList list;
    EXPECT_TRUE(list.Begin("a"));
    EXPECT_TRUE(list.Begin("b"));
    // The second "a" gets an entry but asks for no upload of its own.
    EXPECT_FALSE(list.Begin("a"));
    list.Succeed("a", "http://u/a");
    // Succeed fills both entries of "a", including the one added later, and leaves "b" pending.
    EXPECT_EQ(list.Entries(),
              (std::vector<stUploadEntry>{{"a", "http://u/a"}, {"b", ""}, {"a", "http://u/a"}}));
    EXPECT_FALSE(list.RemoveFirst("a"));  // one "a" is left
    EXPECT_EQ(list.Entries(), (std::vector<stUploadEntry>{{"b", ""}, {"a", "http://u/a"}}));
    EXPECT_TRUE(list.RemoveFirst("a"));
    // With no "a" left the answer is false again, so true comes just once for the path.
    EXPECT_FALSE(list.RemoveFirst("a"));
    EXPECT_EQ(list.UrlOf("b"), "");
    // Dropping the failed path empties the list, as "b" was the last entry.
    list.Fail("b");
    EXPECT_TRUE(list.Entries().empty());
}

// An uploader whose uploads wait until released, recording what it was asked.
struct HeldUploader {
    // Guards the fields below, which worker threads and the test thread share.
    std::mutex lock;
    std::condition_variable changed;
    bool hold = true;
    // Paths whose upload is to fail, and paths that Cancel was called for.
    std::set<std::string> failing, cancelled;
    std::vector<std::string> asked;
    int running = 0;

    // Notes the path, then blocks until Release or a Cancel for this path. A cancel wins over a
    // planned failure, and url is set on success alone. Run treats the two nonzero results alike.
    int Upload(const std::string& path, std::string& url) {
        std::unique_lock<std::mutex> l(lock);
        asked.push_back(path);
        ++running;
        // Wakes WaitRunning, which watches the number of running uploads.
        changed.notify_all();
        changed.wait(l, [&] { return !hold || cancelled.count(path); });
        --running;
        if (cancelled.count(path))
            return 42;
        if (failing.count(path))
            return 500;
        url = "http://u/" + fs::path(path).filename().string();
        return 0;
    }
    void Cancel(const std::string& path) {
        std::lock_guard<std::mutex> l(lock);
        cancelled.insert(path);
        // Wakes all waiters, because they wait on one condition variable for different things; the
        // others check their condition and go back to sleep.
        changed.notify_all();
    }
    void Release() {
        std::lock_guard<std::mutex> l(lock);
        hold = false;
        changed.notify_all();
    }
    // Waits for exactly n uploads inside Upload. After ten seconds it returns false, so a broken
    // test fails instead of hanging.
    bool WaitRunning(int n) {
        std::unique_lock<std::mutex> l(lock);
        return changed.wait_for(l, std::chrono::seconds(10), [&] { return running == n; });
    }
};

// Connects the uploads to the held uploader and a real pool. The callbacks capture the fixture, so
// uploads and their jobs use its members from worker threads.
class MomentUploadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        uploads = CMomentUploads::Create(
            [this](const std::string& path, bool, std::string& url) { return uploader.Upload(path, url); },
            [this](const std::string& path) { uploader.Cancel(path); },
            [this](const std::string& path, int kind) {
                // Reports arrive on worker threads, hence the lock here and in Reports.
                std::lock_guard<std::mutex> l(reportLock);
                reports.emplace_back(path, kind);
                // True means the failure will be handled, so it stays counted until FailureHandled
                // is called.
                return true;
            });
    }
    // Polls for at least five seconds before giving up, which lets a stuck job fail the test.
    bool WaitIdle() {
        for (int i = 0; i < 1000; ++i) {
            if (pool->IsAllIdle())
                return true;
            std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::vector<std::pair<std::string, int>> Reports() {
        std::lock_guard<std::mutex> l(reportLock);
        return reports;
    }

    // Declared before the pool and so destroyed after it; jobs still ending while the pool goes
    // can use the uploader.
    HeldUploader uploader;
    std::shared_ptr<CMomentUploads> uploads;
    stThreadPoolParam param = MomentUploadPoolParam();
    std::unique_ptr<CEasyThreadPoolMgr> pool = std::make_unique<CEasyThreadPoolMgr>(0, &param);
    std::mutex reportLock;
    std::vector<std::pair<std::string, int>> reports;
};

TEST_F(MomentUploadsTest, TheSamePictureTwiceUploadsOnceAndBothEntriesGetTheUrl) {
    // Released before the start, so uploads go through without waiting.
    uploader.Release();
    uploads->Start(*pool, CMomentUploads::Pictures, "/p/a.png");
    ASSERT_TRUE(WaitIdle());
    // The first upload is done by now, so this entry takes the known url over in Begin instead of
    // receiving it from Succeed.
    uploads->Start(*pool, CMomentUploads::Pictures, "/p/a.png");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(uploader.asked.size(), 1u);
    EXPECT_EQ(uploads->List(CMomentUploads::Pictures).Entries(),
              (std::vector<stUploadEntry>{{"/p/a.png", "http://u/a.png"}, {"/p/a.png", "http://u/a.png"}}));
    // Pictures and files have separate lists, so the path does not show up among the files.
    EXPECT_TRUE(uploads->List(CMomentUploads::Files).Entries().empty());
}

TEST_F(MomentUploadsTest, AFailureRemovesTheEntriesAndIsCountedUntilTheWindowHandledIt) {
    // Filled before a job starts, because the set is changed here without the lock.
    uploader.failing.insert("/f/x.doc");
    uploader.Release();
    uploads->Start(*pool, CMomentUploads::Files, "/f/x.doc");
    uploads->Start(*pool, CMomentUploads::Files, "/f/y.doc");
    ASSERT_TRUE(WaitIdle());
    // counted before the job ended: a publication that waits for idle workers sees it
    EXPECT_EQ(uploads->UnhandledFailures(), 1);
    EXPECT_EQ(Reports(), (std::vector<std::pair<std::string, int>>{{"/f/x.doc", CMomentUploads::Files}}));
    // The failed file takes just its own entry along; the one uploaded beside it stays.
    EXPECT_EQ(uploads->List(CMomentUploads::Files).Entries(),
              (std::vector<stUploadEntry>{{"/f/y.doc", "http://u/y.doc"}}));
    uploads->FailureHandled();
    // One call too many must leave the count at zero, not at -1.
    uploads->FailureHandled();
    EXPECT_EQ(uploads->UnhandledFailures(), 0);
}

TEST_F(MomentUploadsTest, ACancelledUploadLeavesNoEntryAndReportsNothing) {
    uploads->Start(*pool, CMomentUploads::Pictures, "/p/a.png");
    // Makes sure the upload is under way, so the stop hits a running call and not a waiting job.
    ASSERT_TRUE(uploader.WaitRunning(1));
    // Stopping by path reaches the canceller, which frees the blocked Upload with a nonzero
    // result. Run then sees the cancelled job and drops the entry without a report.
    pool->StopJob("/p/a.png");
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(uploads->List(CMomentUploads::Pictures).Entries().empty());
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(uploads->UnhandledFailures(), 0);
}

TEST_F(MomentUploadsTest, JobsOutlivingTheWindowReportNothingAndAreStoppedWithoutKilling) {
    // Seven different paths, so none is skipped as a duplicate: five fill the workers and two stay
    // pending.
    for (const char* p : {"/p/1.png", "/p/2.png", "/p/3.png", "/p/4.png", "/p/5.png", "/p/6.png", "/p/7.png"})
        uploads->Start(*pool, CMomentUploads::Pictures, p);
    // five run at once, two wait
    ASSERT_TRUE(uploader.WaitRunning(5));
    EXPECT_EQ(pool->PendingCount(), 2u);
    // the window goes: the running uploads are cancelled, the waiting ones dropped, no report;
    // once detached no upload call is under way
    std::weak_ptr<CMomentUploads> state = uploads;
    // Stopping comes before Detach: the uploads are still held, and Detach would wait for calls
    // that nothing else here releases.
    pool->StopWorkers();
    uploads->Detach();
    EXPECT_EQ(uploader.running, 0);
    uploads.reset();
    pool.reset();
    EXPECT_TRUE(uploader.WaitRunning(0));
    // The two waiting jobs were dropped before they reached the uploader.
    EXPECT_EQ(uploader.asked.size(), 5u);
    EXPECT_TRUE(Reports().empty());
    // Allows about a second for the last reference to go.
    for (int i = 0; i < 200 && !state.expired(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(state.expired());
}

// Detaching waits for an upload call under way (the services it calls may go once it returns),
// and no upload starts afterwards.
TEST_F(MomentUploadsTest, DetachWaitsForTheUploadUnderWayAndStartsNoneAfter) {
    uploads->Start(*pool, CMomentUploads::Files, "/f/a.doc");
    // The upload must already hold the shared lock, or Detach could finish first and the test
    // would prove nothing.
    ASSERT_TRUE(uploader.WaitRunning(1));
    std::atomic<bool> detached{false};
    // Detach blocks until the upload returns, so it needs a thread of its own while this one
    // watches and releases.
    std::thread closing([&] {
        uploads->Detach();
        detached = true;
    });
    // Gives Detach about 200 ms in which it could wrongly return.
    for (int i = 0; i < 40 && !detached; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(detached) << "detached while an upload was under way";
    uploader.Release();
    closing.join();
    EXPECT_TRUE(detached);
    EXPECT_EQ(uploader.running, 0);
    // Called directly, without the pool. The uploader has been cleared, so the result stays at -1
    // and the list of asked paths does not grow.
    uploads->Run(CMomentUploads::Files, "/f/b.doc");
    EXPECT_EQ(uploader.asked, std::vector<std::string>{"/f/a.doc"});
    ASSERT_TRUE(WaitIdle());
}

class MomentPicturesTest : public vt::test::TempEnvTest {};

TEST_F(MomentPicturesTest, LargePicturesOtherThanGifAreReencodedUnderUniqueNames) {
    auto write = [&](const std::string& rel, size_t size) {
        const fs::path p = env.path(rel);
        // The content is no real picture; the checks below look at paths and existence alone.
        vt::test::WriteFile(p, std::string(size, 'x'));
        return p.string();
    };
    // Exactly at the limit, so the path comes back unchanged.
    const std::string small = write("a/IMG_1.png", 512000);
    EXPECT_EQ(PrepareMomentPicture(small), small);
    // Far above the limit, but the extension is compared in lower case and a gif is left alone.
    const std::string gif = write("a/big.GIF", 2000000);
    EXPECT_EQ(PrepareMomentPicture(gif), gif);
    // One byte above the limit. Both pictures are called IMG_1.jpg in different folders, so names
    // built from the stem alone would collide.
    const std::string one = write("a/IMG_1.jpg", 512001);
    const std::string two = write("b/IMG_1.jpg", 600000);
    const std::string first = PrepareMomentPicture(one);
    const std::string second = PrepareMomentPicture(two);
    EXPECT_NE(first, one);
    EXPECT_NE(first, second);
    for (const std::string& copy : {first, second}) {
        EXPECT_EQ(fs::path(copy).parent_path(), fs::path(GetPrivateTempFolder()));
        // rfind from position 0 tests for the prefix: the copy keeps the stem of its source in
        // front of the unique part.
        EXPECT_EQ(fs::path(copy).filename().string().rfind("IMG_1_", 0), 0u) << copy;
        EXPECT_TRUE(fs::exists(copy));
    }

    // the copies go when no longer needed, one by one, all at once, or with the last holder; a
    // chosen picture itself is never deleted
    auto uploads = CMomentUploads::Create(nullptr, nullptr, nullptr);
    // Made from the same source as second, and still a file of its own.
    const std::string third = PrepareMomentPicture(two);
    for (const std::string& copy : {first, second, third})
        uploads->KeepTemporaryCopy(copy);
    // This is a chosen picture that was not registered as a copy, so the call must leave it on
    // disk.
    uploads->DeleteTemporaryCopy(one);
    uploads->DeleteTemporaryCopy(first);
    EXPECT_TRUE(fs::exists(one));
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    // Removes the two copies that are still registered; first has already left the list.
    uploads->DeleteTemporaryCopies();
    EXPECT_FALSE(fs::exists(second));
    EXPECT_FALSE(fs::exists(third));
    const std::string fourth = PrepareMomentPicture(two);
    uploads->KeepTemporaryCopy(fourth);
    // Drops the last reference, so the destructor deletes the remaining copy.
    uploads.reset();
    EXPECT_FALSE(fs::exists(fourth));
    EXPECT_TRUE(fs::exists(one) && fs::exists(two));
}

}  // namespace
