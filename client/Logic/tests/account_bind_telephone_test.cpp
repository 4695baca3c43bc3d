// The phone binding's web requests against the web-service emulator: the bodies as sent, the
// reading of every kind of reply, a refused second request and an unreachable service.
#include "Logic/AccountBindTelephone.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"
#include "tavloservice/TavloService.h"
#include "testing/TempEnv.h"

using vt::test::TavloService;

namespace {

constexpr char kMobile[] = "13912345678";

// What the result objects were told, one line each ("success|a|b", "failed|status|info",
// "error|code"), and how many of them were freed.
class Outcomes {
public:
    void Add(std::string line) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::move(line));
        m_cv.notify_all();
    }
    void Freed() {
        std::lock_guard lock(m_mutex);
        ++m_freed;
        m_cv.notify_all();
    }
    // Waits until count results were given and freed.
    bool WaitFor(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, timeout, [&] { return m_lines.size() >= count && m_freed >= count; });
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    size_t FreedCount() {
        std::lock_guard lock(m_mutex);
        return m_freed;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::string> m_lines;
    size_t m_freed = 0;
};

template <class Interface>
class RecordingResult : public Interface {
public:
    explicit RecordingResult(Outcomes& outcomes) : m_outcomes(outcomes) {}
    ~RecordingResult() override { m_outcomes.Freed(); }
    void OnError(int code) override { m_outcomes.Add("error|" + std::to_string(code)); }
    void OnFailed(const std::string& status, const std::string& info) override {
        m_outcomes.Add("failed|" + status + "|" + info);
    }

protected:
    Outcomes& m_outcomes;
};

class GetCodeResult : public RecordingResult<CAccountBindTelephone::OnGetCodeResult> {
public:
    using RecordingResult::RecordingResult;
    void OnSuccess(const std::string& mobile) override { m_outcomes.Add("success|" + mobile); }
};

class ConfirmResult : public RecordingResult<CAccountBindTelephone::OnConfirmtCodeResult> {
public:
    using RecordingResult::RecordingResult;
    void OnSuccess(bool correct) override {
        m_outcomes.Add(std::string("success|") + (correct ? "true" : "false"));
    }
};

class BindResult : public RecordingResult<CAccountBindTelephone::OnBindResult> {
public:
    using RecordingResult::RecordingResult;
    void OnSuccess(const std::string& profileId, const std::string& openId, const std::string& mobile,
                   const std::string& loginCode) override {
        m_outcomes.Add("success|" + profileId + "|" + openId + "|" + mobile + "|" + loginCode);
    }
};

bool StartRequest(CAccountBindTelephone& requests, const std::string& op, Outcomes& outcomes) {
    if (op == "getVC")
        return requests.GetCode(kMobile, std::make_unique<GetCodeResult>(outcomes));
    if (op == "confirmVC")
        return requests.ConfirmCode(kMobile, "123456", std::make_unique<ConfirmResult>(outcomes));
    return requests.Bind("1001", kMobile, std::make_unique<BindResult>(outcomes));
}

TavloService::Reply Status(long long status, std::optional<std::string> data = std::nullopt,
                           std::optional<std::string> info = std::nullopt) {
    TavloService::Reply reply;
    reply.statusCode = status;
    reply.data = std::move(data);
    reply.info = std::move(info);
    return reply;
}

TavloService::Reply Raw(std::string body) {
    TavloService::Reply reply;
    reply.raw = std::move(body);
    return reply;
}

TEST(AccountBindTelephoneTest, RequestsPostTheirBodiesToTheirPaths) {
    TavloService service;
    CAccountBindTelephone requests(service.base());
    Outcomes outcomes;
    const std::pair<const char*, const char*> sent[] = {
        {"getVC", R"({"mobile":"13912345678"})"},
        {"confirmVC", R"({"mobile":"13912345678","vc":"123456"})"},
        {"bind", R"({"profileId":"1001","mobile":"13912345678","returnResult":true})"},
    };
    size_t done = 0;
    for (const auto& [op, body] : sent) {
        ASSERT_TRUE(StartRequest(requests, op, outcomes)) << op;
        ASSERT_TRUE(outcomes.WaitFor(++done)) << op;
        const std::vector<TavloService::Request> seen = service.RequestsTo(op);
        ASSERT_EQ(seen.size(), 1u) << op;
        EXPECT_EQ(seen[0].method, "POST");
        EXPECT_EQ(seen[0].body, body) << op;
    }
    EXPECT_EQ(service.RequestsTo("getVC")[0].target, "/Tavlo/wxgzh/getVC.do");
    EXPECT_EQ(service.RequestsTo("confirmVC")[0].target, "/Tavlo/wxgzh/confirmVC.do");
    EXPECT_EQ(service.RequestsTo("bind")[0].target, "/Tavlo/account/bind.do");
}

TEST(AccountBindTelephoneTest, RepliesAreReadIntoOneOutcome) {
    struct Case {
        const char* what;
        const char* op;
        TavloService::Reply reply;
        const char* outcome;
    };
    const Case cases[] = {
        {"code sent: status only", "getVC", Status(10000200), "success|13912345678"},
        {"code refused", "getVC", Status(10000500, std::nullopt, "too often"), "failed|10000500|too often"},
        {"HTML", "getVC", Raw("<html><body>502</body></html>"), "failed|-1|unknown error"},
        {"empty reply", "confirmVC", Raw(""), "failed|-1|unknown error"},
        {"a JSON array", "bind", Raw("[1,2]"), "failed|-1|unknown error"},
        {"no status", "getVC", Raw(R"({"info":"who"})"), "failed|-1|who"},
        {"code correct", "confirmVC", Status(10000200, "true"), "success|true"},
        {"code wrong", "confirmVC", Status(10000200, "false"), "success|false"},
        {"data a text", "confirmVC", Status(10000200, R"("yes")", "odd"), "failed|10000200|odd"},
        {"data missing", "confirmVC", Status(10000200, std::nullopt, "none"), "failed|10000200|none"},
        {"confirm refused", "confirmVC", Status(10000401, "false", "expired"), "failed|10000401|expired"},
        {"bound", "bind",
         Status(10000200,
                R"({"profileId":"1001","openId":"o-9","mobile":"13912345678","loginCode":"LC-77"})"),
         "success|1001|o-9|13912345678|LC-77"},
        {"a number in openId", "bind", Status(10000200, R"({"mobile":"13912345678","openId":42})"),
         "success|||13912345678|"},
        {"data not an object", "bind", Status(10000200, R"("done")"), "success||||"},
        {"bind refused", "bind", Status(10000409, std::nullopt, "taken"), "failed|10000409|taken"},
    };
    TavloService service;
    CAccountBindTelephone requests(service.base());
    Outcomes outcomes;
    size_t done = 0;
    for (const Case& c : cases) {
        service.QueueReply(c.op, c.reply);
        ASSERT_TRUE(StartRequest(requests, c.op, outcomes)) << c.what;
        ASSERT_TRUE(outcomes.WaitFor(++done)) << c.what;
        EXPECT_EQ(outcomes.Lines().back(), c.outcome) << c.what;
    }
}

TEST(AccountBindTelephoneTest, ASecondRequestWhileOneWaitsIsRefusedUnreported) {
    TavloService service;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    service.SetResponder("getVC", [released](const TavloService::Request&) {
        released.wait();
        return TavloService::Reply{};
    });
    Outcomes outcomes;
    {
        CAccountBindTelephone requests(service.base());
        ASSERT_TRUE(StartRequest(requests, "getVC", outcomes));
        ASSERT_TRUE(service.WaitForRequests("getVC", 1));
        const auto before = std::chrono::steady_clock::now();
        EXPECT_FALSE(StartRequest(requests, "confirmVC", outcomes));
        EXPECT_FALSE(StartRequest(requests, "bind", outcomes));
        EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
        // the refused ones' result objects are gone without a word
        EXPECT_EQ(outcomes.FreedCount(), 2u);
        EXPECT_TRUE(outcomes.Lines().empty());
        release.set_value();
        ASSERT_TRUE(outcomes.WaitFor(1));
        // once the first has ended, the next one runs
        ASSERT_TRUE(StartRequest(requests, "confirmVC", outcomes));
    }  // the destructor waits for the request still running
    EXPECT_EQ(outcomes.Lines(), (std::vector<std::string>{"success|13912345678", "failed|10000200|"}));
    EXPECT_TRUE(service.RequestsTo("bind").empty());
    EXPECT_EQ(service.RequestsTo("confirmVC").size(), 1u);
}

TEST(AccountBindTelephoneTest, NeitherTheCodeNorTheLoginCodeReachesTheLog) {
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_DEBUG);
    TavloService service;
    CAccountBindTelephone requests(service.base());
    Outcomes outcomes;
    service.QueueReply("bind", Status(10000200, R"({"mobile":"13912345678","loginCode":"LC-SECRET-4711"})"));
    ASSERT_TRUE(StartRequest(requests, "confirmVC", outcomes));  // the code "123456"
    ASSERT_TRUE(outcomes.WaitFor(1));
    ASSERT_TRUE(StartRequest(requests, "bind", outcomes));
    ASSERT_TRUE(outcomes.WaitFor(2));
    EXPECT_EQ(outcomes.Lines().back(), "success|||13912345678|LC-SECRET-4711");
    const std::string log = vt::test::ReadFile(CLogFile::GetInstance()->GetPath());
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO);
    for (const char* secret : {"LC-SECRET-4711", "123456"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " is in the log";
}

TEST(AccountBindTelephoneTest, AnUnreachableServiceGivesTheTransferError) {
    std::string base;
    {
        TavloService gone;
        base = gone.base();
    }
    CAccountBindTelephone requests(base);
    Outcomes outcomes;
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(StartRequest(requests, "bind", outcomes));
    ASSERT_TRUE(outcomes.WaitFor(1));
    EXPECT_LE(std::chrono::steady_clock::now() - before, std::chrono::seconds(4));
    EXPECT_EQ(outcomes.Lines().front(), "error|7");  // could not connect
}

}  // namespace
