// The registry: one engine per key, tokens, windows that come and go while transfers run, and
// stopping every worker at exit.
#include <climits>
#include <filesystem>

#include "EngineFixture.h"
#include "folvane/logic/DownloadFileEngine.h"
#include "folvane/logic/ServiceRequest.h"

namespace {

using Logic::CDownloadFileEngine;
using Logic::CFileEngine;

class EngineManagerTest : public EngineTest {};

TEST_F(EngineManagerTest, OneEnginePerKindCategoryAndOrganisation) {
    auto a = registry().GetEngine(CategoryOrgDoc, Logic::kDownloadEngine, "1");
    EXPECT_EQ(a, registry().GetEngine(CategoryOrgDoc, Logic::kDownloadEngine, "1"));
    EXPECT_NE(a, registry().GetEngine(CategoryOrgDoc, Logic::kDownloadEngine, "2"));
    EXPECT_NE(a, registry().GetEngine(CategoryOrgDoc, Logic::kUploadEngine, "1"));
    EXPECT_EQ(a->Message(), Logic::WM_FOLVANE_DOWNLOAD);
    EXPECT_FALSE(a->Open(nullptr));  // not this engine's operation
    EXPECT_FALSE(registry().IsRunning());
}

TEST_F(EngineManagerTest, TheUserTokenIsAskedOncePerHostAndOrganisationTokensAreHashes) {
    auto engine = registry().GetEngine(CategoryCloudDoc, Logic::kDeleteEngine, "");
    EXPECT_EQ(engine->GetToken(""), Token());
    EXPECT_EQ(engine->GetToken(""), Token());
    EXPECT_EQ(host.authCalls, 1);
    EXPECT_EQ(engine->GetToken("42"), vt::test::DocService::Md5Hex("42"));
    EXPECT_EQ(host.authCalls, 1);
    engine->Terminate();
    EXPECT_EQ(engine->GetToken(""), Token());
    EXPECT_EQ(host.authCalls, 2);
    host.SetAuth("new-auth");
    registry().SetHost(&host);  // the next login
    EXPECT_EQ(engine->GetToken(""), vt::test::DocService::Md5Hex("u1001##new-auth"));
}

TEST_F(EngineManagerTest, WindowsComingAndGoingNeverStopOtherWindowsTransfers) {
    auto record = CloudFile("W1", "w.bin", std::string(1 << 20, 'w'));
    record->SetLocalPath(env.path("w.bin").string());
    svc.HoldDownloads(true);
    ASSERT_TRUE(registry().DownloadFile(record, &window));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskProgress));

    RecordingNotify picker;
    registry().RegisterNotify(&picker);
    EXPECT_EQ(window.Count(Logic::WM_FOLVANE_REGISTERED, 0), 1u);
    registry().UnregisterNotify(&picker);
    EXPECT_TRUE(registry().IsRunning());
    svc.Release();
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskEnded));
    EXPECT_EQ(RecordingNotify::As<CHttpRequestResult>(
                  window.Of(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskEnded)[0])
                  .code,
              200);
    EXPECT_TRUE(picker.All().empty());  // an engine set to report to the main window never reached the picker
}

TEST_F(EngineManagerTest, AWindowThatLeftGetsNothingFromItsEngines) {
    RecordingNotify picker;
    registry().RegisterNotify(&picker);
    auto record = CloudFile("W2", "w2.bin", std::string(1 << 20, 'w'));
    record->SetLocalPath(env.path("w2.bin").string());
    svc.HoldDownloads(true);
    ASSERT_TRUE(registry().DownloadFile(record, &picker));
    ASSERT_TRUE(picker.WaitFor(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskProgress));
    registry().UnregisterNotify(&picker);
    const size_t seen = picker.All().size();
    svc.Release();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(picker.All().size(), seen);
    EXPECT_EQ(window.Count(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskEnded), 0u);
    EXPECT_EQ(vt::test::ReadFile(env.path("w2.bin")), std::string(1 << 20, 'w'));
}

TEST_F(EngineManagerTest, TerminateTaskStopsEveryWorkerAtOnceAndKeepsQueuedTasks) {
    auto first = CloudFile("T1", "t1", std::string(1 << 20, 't'));
    auto second = CloudFile("T2", "t2", "second");
    first->SetLocalPath(env.path("t1").string());
    second->SetLocalPath(env.path("t2").string());
    svc.HoldDownloads(true);
    ASSERT_TRUE(registry().DownloadFile(first, &window));
    ASSERT_TRUE(registry().DownloadFile(second, &window));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskProgress));
    registry().TerminateTask();
    EXPECT_FALSE(registry().IsRunning());
    EXPECT_FALSE(std::filesystem::exists(env.path("t1")));
    svc.Release();
    // the queued task runs when the next one is queued
    auto third = CloudFile("T3", "t3", "third");
    third->SetLocalPath(env.path("t3").string());
    ASSERT_TRUE(registry().DownloadFile(third, &window));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(vt::test::ReadFile(env.path("t2")), "second");
    EXPECT_EQ(vt::test::ReadFile(env.path("t3")), "third");
}

TEST_F(EngineManagerTest, DownloadUrlsAreFilledForCloudRecordsOnly) {
    auto cloud = std::make_shared<CFileDetail>(CategoryCloudDoc);
    cloud->SetFileId("a&b");
    cloud->SetName("x y");
    auto chat = std::make_shared<CFileDetail>(CategoryReceived);
    chat->SetRemotePath("http://chat/file");
    auto pub = std::make_shared<CFileDetail>(CategoryPublic);
    pub->SetRemotePath("old");
    ASSERT_TRUE(registry().FillDownloadUrls(FileList{cloud, chat, pub}));
    EXPECT_EQ(cloud->GetRemotePath(), svc.base() + "/download?token=" + Token() +
                                          "&category=pri&type=doc&fileName=x%20y&fileId=a%26b");
    EXPECT_EQ(chat->GetRemotePath(), "http://chat/file");
    EXPECT_EQ(pub->GetRemotePath(), "");
}

TEST(ServiceReplyTest, ResultsDescriptionsAndUrlsAreReadAsTheServiceSendsThem) {
    const struct {
        const char* reply;
        int fields;
        bool ok;
        int code;
        const char* description;
        const char* url;
    } cases[] = {
        {"{\"result\":\"200\",\"url\":\"u\"}", Logic::kReadUrl, true, 200, "", "u"},
        {"{\"result\":\"200abc\"}", 0, true, 200, "", ""},
        {"{\"result\":\"abc\"}", 0, false, 0, "", ""},
        {"{\"result\":null}", 0, false, 199, "", ""},
        {"{}", 0, false, 199, "", ""},
        {"garbage", 0, false, 199, "", ""},
        {"{\"result\":\"500\",\"description\":\"d\"}", Logic::kReadDescriptionOnFailure, false, 500, "d", ""},
        {"{\"result\":\"200\",\"description\":\"d\"}", Logic::kReadDescriptionOnFailure, true, 200, "", ""},
        {"{\"result\":\"200\",\"description\":\"d\"}", Logic::kReadDescription, true, 200, "d", ""},
        {"{\"result\":\"200\",\"description\":7}", Logic::kReadDescription, true, 200, "", ""},
        {"{\"result\":\"200\"}", Logic::kReadUrl, true, 200, "", ""},
    };
    vt::test::TempEnv env;
    for (const auto& c : cases) {
        CHttpRequestResult result;
        EXPECT_EQ(Logic::ReadServiceReply(c.reply, result, c.fields), c.ok) << c.reply;
        EXPECT_EQ(result.code, c.code) << c.reply;
        EXPECT_EQ(result.description, c.description) << c.reply;
        EXPECT_EQ(result.detail.GetRemotePath(), c.url) << c.reply;
    }
    EXPECT_EQ(Logic::RedactUrl("http://h/list?token=abc&x=1"), "http://h/list?token=***&x=1");
}

TEST(ServiceReplyTest, LeadingNumbersStayWithinAnInt) {
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"", 0},
        {"x1", 0},
        {"200abc", 200},
        {"1500000000", 1500000000},
        {"2147483647", INT_MAX},
        {"2200000000", INT_MAX},
        {"07440737095516", INT_MAX},
        {"12345678901", 1234567890},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Logic::LeadingNumber(c.text), c.number) << c.text;
    CHttpRequestResult result;
    EXPECT_FALSE(Logic::ReadServiceReply("{\"result\":\"4294967496\"}", result, 0));
    EXPECT_EQ(result.code, INT_MAX);
}

}  // namespace
