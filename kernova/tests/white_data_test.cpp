// White-board data records through the white-data manager against the scripted meeting service.
#include <map>
#include <string>

#include "KernovaHarness.h"
#include "kernova/MediaGetters.h"

namespace kernova_test {
namespace {

using vt::test::MeetingRequest;
using vt::test::ScriptedMeetingService;
using TextMap = std::map<std::string, std::string>;

// Records what a create or query result heard (code 0 on success).
struct DataResult : IWhiteDataManager::OnCreateDataResult, IWhiteDataManager::OnQueryDataResult, ReportLog {
    void onSuccess(const std::string& dataId) override {
        id = dataId;
        report(0, "success");
    }
    void onSuccess(const std::string& dataId, const TextMap& data) override {
        id = dataId;
        params = data;
        report(0, "success");
    }
    void onFailure(int c, const std::string& t) override { report(c, t); }
    std::string id;
    TextMap params;
};

std::string dataReply(const std::string& ser, const std::string& inner) {
    return "<meeting xmlns='meeting.solvar' action='data-wb' ser='" + ser + "'>" + inner + "</meeting>";
}

class WhiteDataTest : public KernovaTest {
protected:
    void SetUp() override {
        KernovaTest::SetUp();
        start();
    }
    // Answers every white-data request with a result carrying inner.
    void answerWith(const std::string& inner, int times = 0) {
        service.On(
            ScriptedMeetingService::Match("meeting", "data-wb"),
            [inner](const MeetingRequest& r) {
                return std::vector<std::string>{
                    ScriptedMeetingService::Result(r, dataReply(r.payload->findAttribute("ser"), inner))};
            },
            times);
    }
    MeetingRequest onlyRequest() {
        EXPECT_TRUE(service.WaitForRequests(1));
        EXPECT_EQ(service.RequestCount(), 1u);
        return service.Requests()[0];
    }
};

TEST_F(WhiteDataTest, CreateSendsTheEntriesAndReportsTheServicesRecordId) {
    struct Case {
        std::string dataId;
        bool idSent;
    };
    for (const Case& c : {Case{"", false}, Case{"mine-1", true}}) {
        SCOPED_TRACE(c.dataId);
        answerWith("<wb-record-id>R9</wb-record-id>", 1);
        const size_t before = service.RequestCount();
        DataResult result;
        getWhiteDataManager().createData({{"jid", "a@z"}, {"page", "3"}}, {{"kind", "line"}}, &result,
                                         c.dataId);
        ASSERT_TRUE(result.waitReport());
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.id, "R9");
        EXPECT_EQ(result.reports, 1);

        const MeetingRequest sent = service.Requests().at(before);
        EXPECT_EQ(sent.type, "set");
        EXPECT_EQ(sent.to, "meeting.z");
        EXPECT_EQ(sent.payload->findAttribute("ser"), "create");
        const gloox::Tag* tos = sent.payload->findChild("tos");
        ASSERT_NE(tos, nullptr);
        EXPECT_EQ(tos->findChild("jid")->cdata(), "a@z");
        EXPECT_EQ(tos->findChild("page")->cdata(), "3");
        EXPECT_EQ(sent.payload->findChild("params")->findChild("kind")->cdata(), "line");
        EXPECT_EQ(sent.payload->findChild("wb-record-id") != nullptr, c.idSent);
        EXPECT_EQ(sent.childText("wb-record-id"), c.dataId);
    }
}

TEST_F(WhiteDataTest, QueryReportsTheRecordsParametersAnEmptySetWhenItHasNone) {
    struct Case {
        std::string inner;
        TextMap params;
    };
    const Case cases[] = {
        {"<wb-record-id>R2</wb-record-id><params><color>red</color><width>4</width></params>",
         {{"color", "red"}, {"width", "4"}}},
        {"<wb-record-id>R2</wb-record-id>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inner);
        answerWith(c.inner, 1);
        DataResult result;
        result.params = {{"stale", "x"}};
        getWhiteDataManager().queryData("R2", &result);
        ASSERT_TRUE(result.waitReport());
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.id, "R2");
        EXPECT_EQ(result.params, c.params);
        const MeetingRequest sent = service.Requests().back();
        EXPECT_EQ(sent.payload->findAttribute("ser"), "query");
        EXPECT_EQ(sent.childText("wb-record-id"), "R2");
    }
}

TEST_F(WhiteDataTest, DeleteNamesTheRecordAndReportsSuccess) {
    answerWith("");
    RecordingResult result;
    getWhiteDataManager().deleteData("R4", &result);
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 0);
    const MeetingRequest sent = onlyRequest();
    EXPECT_EQ(sent.payload->findAttribute("ser"), "delete");
    EXPECT_EQ(sent.childText("wb-record-id"), "R4");
}

TEST_F(WhiteDataTest, AnErrorAnswerFailsEachOperationWithAnUnrecognisedResponse) {
    service.On(ScriptedMeetingService::Match("meeting", "data-wb"), [](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Error(r, "")};
    });
    DataResult created, queried;
    RecordingResult deleted;
    getWhiteDataManager().createData({}, {}, &created, "");
    getWhiteDataManager().queryData("R5", &queried);
    getWhiteDataManager().deleteData("R5", &deleted);
    for (ReportLog* log : {static_cast<ReportLog*>(&created), static_cast<ReportLog*>(&queried),
                           static_cast<ReportLog*>(&deleted)}) {
        ASSERT_TRUE(log->waitReport());
        EXPECT_EQ(log->code, 4);
        EXPECT_EQ(log->text, "不能识别的响应");
        EXPECT_EQ(log->reports, 1);
    }
}

TEST_F(WhiteDataTest, AnUnansweredRequestTimesOutAndOneWithoutResultObjectIsStillSent) {
    speedUp(100);  // 30 s in 300 ms
    DataResult result;
    getWhiteDataManager().queryData("R6", &result);
    ASSERT_TRUE(result.waitReport());
    EXPECT_EQ(result.code, 3);
    EXPECT_EQ(result.text, "响应超时");

    answerWith("");
    getWhiteDataManager().deleteData("R7", nullptr);
    getWhiteDataManager().createData({}, {}, nullptr, "R8");
    // Answers are handled in order: when the last result hears its own, the two before were handled.
    RecordingResult last;
    getWhiteDataManager().deleteData("R9", &last);
    ASSERT_TRUE(last.waitReport());
    EXPECT_EQ(last.code, 0);
    const auto sent = service.Requests();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].childText("wb-record-id"), "R7");
    EXPECT_EQ(sent[2].childText("wb-record-id"), "R8");
}

}  // namespace
}  // namespace kernova_test
