// The bodies and the shown message as records, without their XML: what a window reads of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Bodies/ApplyBody.h"
#include "Bodies/Bodies.h"
#include "Bodies/NormalBody.h"
#include "Bodies/ServerMessage.h"

namespace {

std::shared_ptr<stSection> Section(int kind, const std::string& text) {
    auto s = std::make_shared<stSection>();
    s->kind = kind;
    s->text = text;
    return s;
}

TEST(BodyRecordsTest, TheNormalBodysTextsAndMarks) {
    CNormalBody body;
    EXPECT_FALSE(body.HasImage());
    EXPECT_FALSE(body.HasMention());
    for (const auto& s : {Section(0, "a <b>"), Section(2, CNormalBody::kMentionAll), Section(2, "42@z/pc"),
                          Section(1, "/tmp/p.png"), Section(0, "c")})
        body.sections.push_back(s);
    EXPECT_TRUE(body.HasImage());
    EXPECT_TRUE(body.HasMention());
    EXPECT_EQ(body.GetPlainText(), "a <b>c");
    // unset, the lookup gives a mention no name
    EXPECT_EQ(body.GetPreviewText(), "a <b>@全体成员@[图片]c");
    CNormalBody::SetMentionNameLookup(
        [](const std::string& userId) { return userId == "42" ? std::string("李四") : std::string("?"); });
    EXPECT_EQ(body.GetPreviewText(), "a <b>@全体成员@李四[图片]c");
    CNormalBody::SetMentionNameLookup(nullptr);

    stMsgToSend composed;
    EXPECT_EQ(composed.GetType(), 1);
    EXPECT_EQ(composed.msgType, ConversationKind::Chat);
}

TEST(BodyRecordsTest, EachTypesPlainTextAndPreview) {
    CSmsBody sms;
    sms.content = "码 <1>";
    CRichTextBody link;
    link.title = "T";
    link.abstract = "A";
    CRichTextBody headed = link;
    headed.head = "H";
    CRichTextBody room = link;
    room.roomJid = "r@group.z";
    CFileBody file;
    file.fileName = "f.txt";
    CFeedbackReplyBody reply;
    reply.feedback = "Q";
    reply.response = "R";
    CApplyBody apply;
    apply.name = "张三";
    apply.info = "想加入";
    CVoiceBody voice;
    CAnnouncementBody notice;
    notice.content = "N";
    struct Case {
        const CBody& body;
        int type;
        std::string plain, preview;
    } const cases[] = {
        {sms, 4, "码 <1>", "<c #50d2b4>[短信]</c>码 <<1>"},
        {link, 5, "TA", "T"},
        {headed, 5, "TA", "H"},
        {room, 5, "TA", "推荐了“T”群"},
        {file, 3, "f.txt", "[文件]"},
        {reply, 17, "QR", "R"},
        {apply, 15, "", "张三想加入"},
        {voice, 2, "", "[语音]"},
        {notice, 6, "N", "N"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.body.GetType(), c.type) << c.preview;
        EXPECT_EQ(c.body.GetPlainText(), c.plain) << c.type;
        EXPECT_EQ(c.body.GetPreviewText(), c.preview) << c.type;
    }
}

TEST(BodyRecordsTest, ACopyOfAShownMessageHoldsARecordOfItsOwn) {
    auto* record = new CMessageStruct();
    record->stanzaId = "m1";
    CServerMessage shown(record);
    shown.status = 3;
    shown.notify = 0;
    shown.session = std::make_shared<CSessionStruct>();
    const CServerMessage copy(shown);
    ASSERT_TRUE(copy.message);
    EXPECT_NE(copy.message.get(), shown.message.get());
    EXPECT_EQ(copy.message->stanzaId, "m1");
    EXPECT_EQ(copy.session, shown.session);
    EXPECT_EQ(copy.status, 3);
    EXPECT_EQ(copy.notify, 0);
    shown.message->stanzaId = "changed";
    EXPECT_EQ(copy.message->stanzaId, "m1");
    EXPECT_FALSE(CServerMessage(nullptr).message);
}

}  // namespace
