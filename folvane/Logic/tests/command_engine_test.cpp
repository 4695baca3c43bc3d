// The delete, move, share and transmit engines against the emulator.
#include <filesystem>

#include "EngineFixture.h"
#include "folvane/logic/DeleteFileEngine.h"
#include "folvane/logic/MoveFileEngine.h"
#include "folvane/logic/ShareFileEngine.h"
#include "folvane/logic/TransmitFileEngine.h"

namespace {

using Logic::CDeleteFileEngine;
using Logic::CMoveFileEngine;
using Logic::CShareFileEngine;
using Logic::CTransmitFileEngine;

class CommandTest : public EngineTest {
protected:
    const CHttpRequestResult& Last(UINT msg, WPARAM event, size_t n) {
        EXPECT_TRUE(window.WaitFor(msg, event, n));
        return *RecordingNotify::As<CUniversalResult>(window.Of(msg, event)[n - 1]).results.front();
    }
    std::shared_ptr<CFileDetail> Received(const std::string& path) {
        auto r = std::make_shared<CFileDetail>(CategoryReceived);
        r->SetName("r.txt");
        r->SetFrom("a@z");
        r->SetLocalPath(path);
        EXPECT_TRUE(store().AddFile(*r));
        return r;
    }
};

TEST_F(CommandTest, DeletingAReceivedFileIsLocalAndACloudFileAsksTheService) {
    const std::string path = env.path("r.txt").string();
    vt::test::WriteFile(path, "r");
    auto received = Received(path);
    ASSERT_TRUE(registry().DeleteFile(received, true));
    const auto& local = Last(Logic::WM_FOLVANE_DELETE, CDeleteFileEngine::kTaskEnded, 1);
    EXPECT_EQ(local.code, 200);
    EXPECT_EQ(local.description, "操作成功");
    EXPECT_FALSE(std::filesystem::exists(path));

    auto cloud = CloudFile("D1", "d&e.txt", "d");
    ASSERT_TRUE(registry().DeleteFile(cloud, false));
    EXPECT_EQ(Last(Logic::WM_FOLVANE_DELETE, CDeleteFileEngine::kTaskEnded, 2).code, 200);
    auto requests = svc.RequestsTo("delete");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target,
              "/delete?token=" + Token() + "&category=pri&type=doc&fileName=d%26e.txt&fileId=D1");
    CFileDetail row;
    EXPECT_FALSE(store().GetFile(*cloud, row));

    auto refused = CloudFile("D2", "keep.txt", "k");
    svc.SetReply("delete", "{\"result\":\"500\",\"description\":\"busy\"}");
    ASSERT_TRUE(registry().DeleteFile(refused, false));
    const auto& failed = Last(Logic::WM_FOLVANE_DELETE, CDeleteFileEngine::kTaskEnded, 3);
    EXPECT_EQ(failed.code, 500);
    EXPECT_EQ(failed.description, "busy");
    EXPECT_TRUE(store().GetFile(*refused, row));

    auto unknown = std::make_shared<CFileDetail>(CategoryCloudDoc);
    unknown->SetFileId("none");
    ASSERT_TRUE(registry().DeleteFile(unknown, false));
    EXPECT_EQ(Last(Logic::WM_FOLVANE_DELETE, CDeleteFileEngine::kTaskEnded, 4).code, 199);
    EXPECT_EQ(svc.RequestsTo("delete").size(), 2u);
}

TEST_F(CommandTest, MoveNamesSourceAndTargetAndRefusalsKeepTheRow) {
    auto file = CloudFile("M1", "m.txt", "m");
    ASSERT_TRUE(registry().MoveFile(file, CategoryCloudImportant));
    const auto& moved = Last(Logic::WM_FOLVANE_MOVE, CMoveFileEngine::kTaskEnded, 1);
    EXPECT_EQ(moved.code, 200);
    // the result names the folder the file left: its row there is the one that goes
    EXPECT_EQ(moved.detail.GetCategory(), CategoryCloudDoc);
    EXPECT_EQ(moved.detail.GetFileId(), "M1");
    EXPECT_EQ(svc.RequestsTo("move")[0].target,
              "/move?token=" + Token() +
                  "&srcCategory=pri&srcType=doc&srcFileName=m.txt&srcFileId=M1&tagCategory=pri&tagType=imp");
    EXPECT_EQ(svc.FindFile("M1")->type, "imp");
    CFileDetail row;
    EXPECT_FALSE(store().GetFile(*file, row));

    auto other = CloudFile("M2", "n.txt", "n");
    svc.SetReply("move", "{\"result\":\"403\",\"description\":\"no\"}");
    ASSERT_TRUE(registry().MoveFile(other, CategoryCloudOther));
    EXPECT_EQ(Last(Logic::WM_FOLVANE_MOVE, CMoveFileEngine::kTaskEnded, 2).code, 403);
    EXPECT_TRUE(store().GetFile(*other, row));
    ASSERT_TRUE(registry().MoveFile(other, CategoryPublic));
    EXPECT_EQ(Last(Logic::WM_FOLVANE_MOVE, CMoveFileEngine::kTaskEnded, 3).code, 199);
    EXPECT_EQ(svc.RequestsTo("move").size(), 2u);
}

TEST_F(CommandTest, ShareAndTransmitCollectOneResultPerFile) {
    const std::string path = env.path("here.txt").string();
    vt::test::WriteFile(path, "h");
    auto local = Received(path);
    auto pic = CloudFile("S1", "p.png", "p", CategoryCloudImage);
    auto refused = CloudFile("S2", "q.png", "q", CategoryCloudImage);

    auto batch = std::make_shared<FileList>(FileList{local, pic});
    ASSERT_TRUE(registry().ShareFiles(batch, &window));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_SHARE, CShareFileEngine::kBatchEnded));
    EXPECT_EQ(window.Count(Logic::WM_FOLVANE_SHARE, CShareFileEngine::kBatchStarted), 1u);
    const auto& shared = RecordingNotify::As<CUniversalResult>(
        window.Of(Logic::WM_FOLVANE_SHARE, CShareFileEngine::kBatchEnded)[0]);
    ASSERT_EQ(shared.results.size(), 2u);
    EXPECT_EQ(shared.results[0]->code, 200);
    EXPECT_EQ(shared.results[0]->description, "操作成功");
    EXPECT_EQ(shared.results[1]->code, 200);
    EXPECT_EQ(shared.results[1]->detail.GetRemotePath(), svc.base() + "/download?fileId=S1");
    EXPECT_EQ(svc.RequestsTo("share")[0].target,
              "/share?token=" + Token() + "&category=pub&type=workline&fileName=p.png&fileId=S1");

    auto targets = std::make_shared<ForwardTargets>(ForwardTargets{{1, "a@z"}, {2, "room@conference.z"}});
    std::filesystem::remove(path);
    svc.SetReply("transmit", "{\"result\":\"500\",\"description\":\"later\"}");
    ASSERT_TRUE(
        registry().TransmitFiles(std::make_shared<FileList>(FileList{local, refused}), targets, &window));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_FORWARD, CTransmitFileEngine::kBatchEnded));
    const auto& sent = RecordingNotify::As<CUniversalResult>(
        window.Of(Logic::WM_FOLVANE_FORWARD, CTransmitFileEngine::kBatchEnded)[0]);
    EXPECT_EQ(sent.targets, targets);
    EXPECT_EQ(sent.results[0]->code, 404);
    EXPECT_EQ(sent.results[1]->code, 500);
    EXPECT_EQ(sent.results[1]->description, "later");
    EXPECT_EQ(svc.RequestsTo("transmit")[0].target,
              "/transmit?token=" + Token() + "&category=pri&type=pic&fileName=q.png&fileId=S2");

    EXPECT_FALSE(registry().ShareFiles(std::make_shared<FileList>(), &window));
    EXPECT_FALSE(registry().TransmitFiles(std::make_shared<FileList>(), targets, &window));
}

}  // namespace
