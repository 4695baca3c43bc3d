// The list engine against the emulator: local rows first, then the service's changes since the
// folder's watermark, merged into the table with the watermark stored last in one transaction.
#include "EngineFixture.h"
#include "folvane/logic/ListFileEngine.h"
#include "folvane/logic/ServiceRequest.h"

namespace {

using Logic::CListFileEngine;
using Report = RecordingNotify::Report;

class ListEngineTest : public EngineTest {
protected:
    // Runs one listing to its end; the ids of the records handed over, in order, with their status.
    std::vector<std::string> Listing(FileCategoryID category, const std::string& org = "") {
        size_t before = window.Count(Logic::WM_FOLVANE_LIST, CListFileEngine::kListEnded);
        size_t batchesBefore = window.Count(Logic::WM_FOLVANE_LIST, CListFileEngine::kListBatch);
        EXPECT_TRUE(registry().ListFiles(category, org, 0));
        EXPECT_TRUE(window.WaitFor(Logic::WM_FOLVANE_LIST, CListFileEngine::kListEnded, before + 1));
        EXPECT_TRUE(WaitIdle());
        std::vector<std::string> ids;
        auto batches = window.Of(Logic::WM_FOLVANE_LIST, CListFileEngine::kListBatch);
        for (size_t i = batchesBefore; i < batches.size(); ++i)
            for (const auto& r : RecordingNotify::As<FileList>(batches[i]))
                ids.push_back(r->GetFileId() + (r->GetStatus() == StatusAdded     ? "+"
                                                : r->GetStatus() == StatusDeleted ? "-"
                                                                                  : ""));
        return ids;
    }
};

TEST_F(ListEngineTest, FirstListingHandsLocalRowsThenChangesAndLaterOnlyChanges) {
    CFileDetail local(CategoryCloudDoc);
    local.SetFileId("L1");
    local.SetName("local.txt");
    ASSERT_TRUE(store().AddFile(local));
    svc.AddFile({"S1", "pri", "doc", "one.txt", "", "1", 0, "2016-03-05 14:07"});
    svc.AddFile({"L1", "pri", "doc", "local.txt", "", "x", 0, "2016-03-05 14:07"});  // already known

    EXPECT_EQ(Listing(CategoryCloudDoc), (std::vector<std::string>{"L1", "S1+"}));
    auto list = svc.RequestsTo("list");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].method, "GET");
    EXPECT_EQ(list[0].target, "/list?token=" + Token() + "&category=pri&type=doc&updateTime=");
    EXPECT_EQ(host.ETag("Folvane_pri_doc"), svc.Watermark());
    EXPECT_TRUE(host.etagSetInTransaction);
    auto started = window.Of(Logic::WM_FOLVANE_LIST, CListFileEngine::kListStarted);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(RecordingNotify::As<std::string>(started[0]), "3");

    CFileDetail stored;
    CFileDetail key(CategoryCloudDoc);
    key.SetFileId("S1");
    ASSERT_TRUE(store().GetFile(key, stored));
    EXPECT_EQ(stored.GetName(), "one.txt");
    EXPECT_EQ(stored.GetSize(), 1u);
    EXPECT_EQ(FormatLocalMinute(stored.GetDateTime()), "2016-03-05 14:07");

    const std::string mark = svc.Watermark();
    svc.RemoveFile("S1");
    svc.AddFile({"S2", "pri", "doc", "two.txt", "", "22", 0, "2016-03-06 10:00"});
    EXPECT_EQ(Listing(CategoryCloudDoc), (std::vector<std::string>{"S2+", "S1-"}));
    EXPECT_EQ(svc.RequestsTo("list")[1].params["updateTime"], mark);
    EXPECT_FALSE(store().GetFile(key, stored));
}

// A document window opened later (the meeting's picker a second time) is handed the page's local
// rows again, and its first listing is not held back by the last one's five seconds.
TEST_F(ListEngineTest, AWindowOpenedLaterIsHandedTheLocalRowsAgain) {
    svc.AddFile({"S1", "pri", "doc", "one.txt", "", "1", 0, "2016-03-05 14:07"});
    auto engine = registry().GetEngine(CategoryCloudDoc, Logic::kListEngine, "");
    EXPECT_TRUE(engine->List("", 10000));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_LIST, CListFileEngine::kListEnded));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Listing(CategoryCloudDoc), std::vector<std::string>{});  // nothing new

    RecordingNotify picker;
    registry().RegisterNotify(&picker);
    EXPECT_TRUE(engine->List("", 12000));
    ASSERT_TRUE(picker.WaitFor(Logic::WM_FOLVANE_LIST, CListFileEngine::kListEnded));
    ASSERT_TRUE(WaitIdle());
    std::vector<std::string> ids;
    for (const auto& batch : picker.Of(Logic::WM_FOLVANE_LIST, CListFileEngine::kListBatch))
        for (const auto& r : RecordingNotify::As<FileList>(batch))
            ids.push_back(r->GetFileId());
    EXPECT_EQ(ids, std::vector<std::string>{"S1"});
    registry().UnregisterNotify(&picker);
}

TEST_F(ListEngineTest, ManyChangesGoInOneTransactionAndKnownRowsAreNotHandedAgain) {
    for (int i = 0; i < 12; ++i)
        svc.AddFile({"F" + std::to_string(i), "pri", "pic", "p" + std::to_string(i), "", "", 10, ""});
    for (int i = 0; i < 2; ++i) {
        CFileDetail known(CategoryCloudImage);
        known.SetFileId("F" + std::to_string(i));
        ASSERT_TRUE(store().AddFile(known));
    }
    auto ids = Listing(CategoryCloudImage);
    // the two known rows come first from the table, then the ten new ones
    ASSERT_EQ(ids.size(), 12u);
    EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](const std::string& s) { return s.back() == '+'; }),
              10);
    EXPECT_EQ(host.transactions, 1);
    EXPECT_FALSE(host.ETag("Folvane_pri_pic").empty());
}

TEST_F(ListEngineTest, FailuresEndTheListingWithoutMovingTheWatermark) {
    const struct {
        const char* reply;
    } cases[] = {{"{\"result\":\"403\",\"updateTime\":\"x\"}"},
                 {"not json"},
                 {"{\"updateTime\":\"x\"}"},
                 {"{\"result\":null}"}};
    for (const auto& c : cases) {
        svc.SetReply("list", c.reply);
        EXPECT_TRUE(Listing(CategoryCloudOther).empty()) << c.reply;
        EXPECT_EQ(host.ETag("Folvane_pri_other"), "") << c.reply;
    }
    EXPECT_EQ(host.transactions, 0);
}

TEST_F(ListEngineTest, LocalOnlyAndNamelessCategoriesNeverAskTheService) {
    CFileDetail received(CategoryReceived);
    received.SetName("r.txt");
    received.SetFrom("a@z");
    ASSERT_TRUE(store().AddFile(received));
    EXPECT_EQ(Listing(CategoryReceived).size(), 1u);
    EXPECT_TRUE(Listing(CategoryPublic).empty());
    EXPECT_TRUE(svc.RequestsTo("list").empty());
}

TEST_F(ListEngineTest, OrganisationPagesUseTheOrganisationTokenAndKey) {
    svc.AddFile({"O1", "pub", "orgOfficeFile", "o.doc", "42", "o", 0, ""});
    svc.AddFile({"O2", "pub", "orgOfficeFile", "other.doc", "43", "o", 0, ""});
    EXPECT_EQ(Listing(CategoryOrgOffice, "42"), (std::vector<std::string>{"O1+"}));
    EXPECT_EQ(svc.RequestsTo("list")[0].params["token"], vt::test::DocService::Md5Hex("42"));
    EXPECT_FALSE(host.ETag("Folvane_pub_orgOfficeFile_42").empty());
    FileList rows;
    ASSERT_TRUE(store().LoadFiles(CategoryOrgOffice, "42", rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()->GetOrgId(), "42");
}

TEST_F(ListEngineTest, APageIsListedAtMostOnceInFiveSecondsUnlessTheTickIsZero) {
    auto engine = registry().GetEngine(CategoryCloudDoc, Logic::kListEngine, "");
    EXPECT_TRUE(engine->List("", 10000));
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(engine->List("", 13000));
    EXPECT_TRUE(engine->List("", 16000));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(engine->List("", 0));
    EXPECT_FALSE(engine->List("", 0));  // still running
    ASSERT_TRUE(WaitIdle());
}

TEST_F(ListEngineTest, LocalRowsArriveInBatchesOfAHundred) {
    for (int i = 0; i < 250; ++i) {
        CFileDetail r(CategoryCloudDoc);
        r.SetFileId("B" + std::to_string(i));
        ASSERT_TRUE(store().AddFile(r));
    }
    svc.SetReply("list", "{\"result\":\"200\"}");
    EXPECT_EQ(Listing(CategoryCloudDoc).size(), 250u);
    std::vector<size_t> sizes;
    for (const auto& b : window.Of(Logic::WM_FOLVANE_LIST, CListFileEngine::kListBatch))
        sizes.push_back(RecordingNotify::As<FileList>(b).size());
    EXPECT_EQ(sizes, (std::vector<size_t>{100, 100, 50}));
}

TEST(ListEngineParseTime, ReadsLocalMinutes) {
    vt::test::TempEnv env;
    EXPECT_EQ(CListFileEngine::ParseTime(""), 0);
    EXPECT_EQ(FormatLocalMinute(CDateTime(CListFileEngine::ParseTime("2016-03-05 14:07"))),
              "2016-03-05 14:07");
}

}  // namespace
