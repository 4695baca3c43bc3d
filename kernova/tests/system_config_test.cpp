/*
 * Asks SystemConfigHandler for the server time and checks how the reply becomes a value or an
 * error code. Each case scripts one reply, makes one request and waits for its report before the
 * next case begins; the form of the request is checked at the end.
 */
#include "KernovaHarness.h"
#include "SystemConfigHandler.h"

namespace kernova_test {
namespace {

using vt::test::MeetingRequest;
using vt::test::ScriptedMeetingService;

// The counter is raised after value and code are set, so waiting on it is enough to read both.
struct ConfigResult : SystemConfigHandler::OnGetSystemConfigResult {
    void onSuccess(const std::string& v) override {
        value = v;
        code = 0;
        reports++;
    }
    void onFailure(int c, const std::string&) override {
        code = c;
        reports++;
    }
    std::string value;
    std::atomic<int> code{-1};
    std::atomic<int> reports{0};
};

TEST_F(KernovaTest, TheServerTimeIsAskedOfTheSystemService) {
    start();
    SystemConfigHandler::instance();
    struct Case {
        const char* reply;  // inside systemConfig; "error" for an error reply
        int code;
        const char* value;
    };
    // An empty value attribute falls back to the item's text, and a filled one wins over it, so
    // 'v' beats "text". A reply without the item asked for ends with code 4, the same as an error
    // reply.
    const Case cases[] = {
        {"<item name='$time' value=''>2026-12-15 10:00:00.000</item>", 0, "2026-12-15 10:00:00.000"},
        {"<item name='$time' value='v'>text</item>", 0, "v"},
        {"<item name='atmax-count' value='5'/>", 4, ""},
        {"error", 4, ""},
    };
    for (const Case& c : cases) {
        // The script captures its own string by value and so does not depend on the loop variable.
        const std::string reply = c.reply;
        service.On(
            ScriptedMeetingService::Match("systemConfig"),
            [reply](const MeetingRequest& r) {
                if (reply == "error")
                    return std::vector<std::string>{ScriptedMeetingService::Error(r, "")};
                return std::vector<std::string>{ScriptedMeetingService::Result(
                    r, "<systemConfig xmlns='systemConfig.solvar'>" + reply + "</systemConfig>")};
            },
            1);
        ConfigResult result;
        SystemConfigHandler::instance().getSystemConfig("$time", &result);
        ASSERT_TRUE(vt::test::WaitUntil([&] { return result.reports.load() > 0; })) << c.reply;
        EXPECT_EQ(result.code, c.code) << c.reply;
        EXPECT_EQ(result.value, c.value) << c.reply;
    }
    MeetingRequest sent = service.Requests()[0];
    EXPECT_EQ(sent.type, "get");
    EXPECT_EQ(sent.to, "system.z");
    EXPECT_EQ(sent.payload->xml(), "<systemConfig xmlns='systemConfig.solvar' p='$time'/>");
}

}  // namespace
}  // namespace kernova_test
