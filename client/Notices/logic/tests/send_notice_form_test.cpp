// The send-notice window's decisions: a department room's preset, the refusals in their order,
// the selector's preselection and the receivers and names of its choice.
#include <gtest/gtest.h>

#include "NoticesLogic/NoticeText.h"
#include "NoticesLogic/SendNoticeForm.h"

namespace {

// An id comes out just for the room with digits in its user part on the given domain's conference
// host. No digits, a foreign domain or an empty JID each give "".
TEST(SendNoticeFormTest, ADepartmentRoomPresetsItsDepartment) {
    EXPECT_EQ(PresetDepartment("ab123cd@conference.z", "z"), "123");
    EXPECT_EQ(PresetDepartment("ab@conference.z", "z"), "");
    EXPECT_EQ(PresetDepartment("ab123cd@conference.other", "z"), "");
    EXPECT_EQ(PresetDepartment("", "z"), "");
}

// The first row lacks everything and still expects Offline, which pins the order of the checks.
// The rows with a hint as title or body show that an untouched edit counts as empty.
TEST(SendNoticeFormTest, ASendIsRefusedForTheFirstThingMissing) {
    const struct {
        bool online, receivers;
        const char* title;
        const char* body;
        NoticeSendCheck check;
        const char* text;
    } cases[] = {
        {false, false, "", "", NoticeSendCheck::Offline,
         "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录"},
        {true, false, "t", "b", NoticeSendCheck::NoReceivers, "请选择接收人"},
        {true, true, "", "b", NoticeSendCheck::NoTitle, "请先输入标题"},
        {true, true, kNoticeTitleHint, "b", NoticeSendCheck::NoTitle, "请先输入标题"},
        {true, true, "t", "", NoticeSendCheck::NoBody, "请先输入内容"},
        {true, true, "t", kNoticeBodyHint, NoticeSendCheck::NoBody, "请先输入内容"},
        {true, true, "t", "b", NoticeSendCheck::Send, ""},
    };
    for (const auto& c : cases) {
        const NoticeSendCheck check = CheckNoticeSend(c.online, c.receivers, c.title, c.body);
        EXPECT_EQ(check, c.check) << c.title << " / " << c.body;
        EXPECT_STREQ(NoticeSendRefusal(check), c.text);
    }
}

TEST(SendNoticeFormTest, TheReceiversArePreselectedAndTakenFromTheChoice) {
    stChosenMap names;
    // The two numberings differ: a receiver is 3 for a department and 0 for a person, while the
    // selection has 0 for a department and 1 for a person.
    const stSelection pre =
        PreselectionOf({{"123", 3}, {"u7", 0}, {"9", 3}}, {{"123", "研发部"}}, "z", &names);
    // Departments come first by their kind, and ids compare as text, so "123" stands before "9".
    EXPECT_EQ(pre, (stSelection{{0, "123"}, {0, "9"}, {1, "u7@z"}}));
    // Department 9 has no known name and gets an empty one; the person gets no entry.
    EXPECT_EQ(names, (stChosenMap{{"123", "研发部"}, {"9", ""}}));

    // The choice mixes the kinds on purpose; the entry of kind 4 must not turn up among the
    // receivers.
    const stSelection chosen{{1, "u7@z"}, {0, "123"}, {4, "r1@conference.z"}, {0, "55"}, {1, "u8@z"}};
    const stChosenMap chosenNames{{"123", "研发部"}, {"55", "市场部"}};
    std::map<std::string, std::string> deptNames;
    const stNoticeReceiverChoice choice = ReceiversOfChoice(
        chosen, &chosenNames,
        [](const std::string& id) { return id == "u7" ? std::string("Bob") : std::string(); }, &deptNames);
    // u8 stays a receiver although the lookup gives no name, and is missing from the names checked
    // next.
    EXPECT_EQ(choice.receivers, (std::map<std::string, int>{{"123", 3}, {"55", 3}, {"u7", 0}, {"u8", 0}}));
    EXPECT_EQ(choice.names, (std::vector<std::string>{"研发部", "市场部", "Bob"}));
    // deptNames started empty, so both entries were remembered from the selector's names.
    EXPECT_EQ(deptNames, (std::map<std::string, std::string>{{"123", "研发部"}, {"55", "市场部"}}));
    EXPECT_EQ(ReceiversSummary(12, choice.names),
              "{f 5}{c #333333}（已选12人）{/c}{c #999999}研发部、市场部、Bob{/c}{/f}");

    // people the cache does not know: the count and no names
    const stNoticeReceiverChoice unknown = ReceiversOfChoice({{1, "u9@z"}}, nullptr, nullptr, nullptr);
    // With null for names, lookup and cache the person is still taken, by the user part alone.
    EXPECT_EQ(unknown.receivers, (std::map<std::string, int>{{"u9", 0}}));
    EXPECT_EQ(ReceiversSummary(1, unknown.names), "{f 5}{c #333333}（已选1人）{/c}{c #999999}{/c}{/f}");
}

}  // namespace
