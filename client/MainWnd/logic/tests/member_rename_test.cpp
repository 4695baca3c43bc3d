// Where the chat slot finds a renamed member, and the unread-jump button's text after it.
#include <gtest/gtest.h>

#include "MainWndLogic/MemberRename.h"
#include "Records/MemberRecords.h"

namespace {

TEST(MemberRename, KeyJidOfTheSummary) {
    const struct {
        const char* jid;
        int64_t profileId;
        const char* key;
    } cases[] = {
        {"sec.z", 0, "sec.z"},       // the assistant keeps its own
        {"1002@z", 1002, "1002@z"},  // bare
        {"1002@z/pc_win", 1002, "1002@z"},
        {"", 1002, "1002@z"},      // no JID: the profile id at the domain
        {"1002", 1002, "1002@z"},  // no server part
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jid);
        stMemberSummary member;
        member.jid = c.jid;
        member.profileid = c.profileId;
        EXPECT_EQ(MemberKeyJid(member, "z"), c.key);
    }
}

TEST(MemberRename, TheJumpButtonKeepsItsMessage) {
    EXPECT_EQ(RenamedJumpText("Bob : 你好 : 再见", "Robert"), "Robert : 你好 : 再见");
    EXPECT_EQ(RenamedJumpText(" : [图片]", "Robert"), "Robert : [图片]");
    EXPECT_FALSE(RenamedJumpText("[公告] 明天放假", "Robert"));
    EXPECT_FALSE(RenamedJumpText("", "Robert"));
}

}  // namespace
