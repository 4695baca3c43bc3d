// The doc pictures of each bubble kind in a chat page of the main window (saved when
// VT_SCREENSHOT_DIR is set: client/MainWnd/doc/chat-*.png).
#include "ChatUITestUtil.h"

#include <QImage>

using namespace DuiLib;
using namespace chattest;

namespace {

class ChatPagePicturesTest : public ChatPageTest {
protected:
    // Puts the given messages on the page in place of the ones before, checks their heights and
    // saves one picture for the whole set. The parameter is a copy, so CreateChatItem may change
    // the messages without touching the caller's.
    void Show(const std::string& name, std::vector<CMessageStruct> messages) {
        // The item at index 0 stays; removing index 1 again and again clears what follows it, so
        // an earlier kind does not get into the next picture.
        while (list->GetCount() > 1)
            list->RemoveAt(1);
        for (CMessageStruct& m : messages) {
            chat->CreateChatItem(list, m, false, false, "", -1);
            // A fatal assertion leaves Show and not the test, so the remaining kinds are still
            // tried after a failure.
            ASSERT_NE(Element(m.stanzaId), nullptr) << name;
            // The messages of this call were built before Show was entered, so the step of 30 can
            // matter only to what is built afterwards.
            m_time += 30;
        }
        CTestDriver driver(hwnd);
        list->EndDown();
        // The layout has to run before the heights below are read.
        Layout();
        for (const CMessageStruct& m : messages)
            EXPECT_GT(Element(m.stanzaId)->GetHeight(), 0) << name;
        // An unset and an empty variable both mean no picture; the height checks above have run in
        // either case.
        const char* dir = getenv("VT_SCREENSHOT_DIR");
        if (dir && *dir) {
            CTestDriver::Pump(100ms);
            EXPECT_TRUE(
                driver.SaveControlGrab("richeditOutputMsg", std::string(dir) + "/chat-" + name + ".png"));
        }
    }
};

TEST_F(ChatPagePicturesTest, EachBubbleKind) {
    QImage photo(220, 140, QImage::Format_RGB32);
    photo.fill(QColor(90, 170, 220));
    const std::string path = env.path("photo.png").string();
    ASSERT_TRUE(photo.save(QString::fromStdString(path)));
    const std::string clip = env.path("clip.amr").string();
    // The clip is the AMR header line and 150 frames of 32 bytes, one frame header and 31 zero
    // bytes. An AMR frame lasts 20 ms, so the clip lasts 3 seconds.
    std::string amr = "#!AMR\n";
    for (int i = 0; i < 150; ++i)
        amr += '\x3C' + std::string(31, '\0');
    vt::test::WriteFile(clip, amr);
    // Both voice messages below name this address, so it is tied to the local clip before they are
    // shown.
    core->SetAvatarPath("http://files/clip.amr", clip, false);

    Show("text",
         {Msg(ContentType::Text, false, false, MessageState::Read,
              TextBody("你好，下午三点开会，别忘了带资料。")),
          Msg(ContentType::Text, true, false, MessageState::Read, TextBody("好的，收到！")),
          Msg(ContentType::Text, false, true, MessageState::Read, TextBody("群里的消息显示发送者的名字")),
          Msg(ContentType::Text, true, false, MessageState::Sending, TextBody("正在发送的消息"), 5)});
    // One picture comes from the file saved above; the other names a port of the own machine where
    // no file is expected, for the bubble without its picture.
    Show("picture", {Msg(ContentType::Text, true, false, MessageState::Read, PictureBody(path)),
                     Msg(ContentType::Text, false, false, MessageState::Read,
                         PictureBody("http://127.0.0.1:1/missing.png"))});
    Show("voice", {Msg(ContentType::Voice, false, false, MessageState::Unhandled,
                       "<voice duration=\"0\"><voiceFileUrl>http://files/clip.amr</voiceFileUrl></voice>"),
                   Msg(ContentType::Voice, true, false, MessageState::Played,
                       "<voice duration=\"3\"><voiceFileUrl>http://files/clip.amr</voiceFileUrl></voice>")});
    Show(
        "file",
        {Msg(ContentType::File, false, false, MessageState::Unhandled,
             "<file fileName=\"季度报告.pdf\" "
             "fileSize=\"1536000\"><fileUrl>http://files/r.pdf</fileUrl></file>"),
         Msg(ContentType::File, true, false, MessageState::Read,
             "<file fileName=\"notes.txt\" fileSize=\"2048\"><fileUrl>http://files/n.txt</fileUrl></file>")});
    Show("card", {Msg(ContentType::RichText, false, false, MessageState::Read,
                      "<richText><title>分享的文章</title><abstract>一段摘要，说明这篇文章讲了什么。</"
                      "abstract><url>http://x</url><from>Veltis</from></richText>"),
                  Msg(ContentType::RichText, true, false, MessageState::Read,
                      "<richText><title>技术讨论群</title><roomJid>r9@conference.z</roomJid></richText>")});
    Show("application",
         {Msg(ContentType::Application, false, false, MessageState::Unhandled,
              "<x><contact action=\"add\"><item profile-name=\"李四\" profile-mobile=\"13900000000\" "
              "info=\"我是李四，加个好友\" thread=\"t1\" profile-sex=\"1\"/></contact></x>"),
          Msg(ContentType::Application, false, false, MessageState::Unhandled,
              "<x><contact action=\"accept\"><item profile-name=\"王五\" info=\"已同意\"/></contact></x>")});
    // The pair's conversation and sender are replaced after Msg has built them, so the two are
    // shown as coming from sec.z.
    CMessageStruct feedback = Msg(ContentType::Feedback, false, false, MessageState::Read,
                                  "<f><content>希望增加夜间模式</content></f>");
    feedback.conversation = CJid("sec.z");
    feedback.sender = CJid("sec.z");
    CMessageStruct reply =
        Msg(ContentType::FeedbackReply, false, false, MessageState::Read,
            "<r><feedBack>希望增加夜间模式</feedBack><response>感谢反馈，已在计划中。</response></r>");
    reply.conversation = CJid("sec.z");
    reply.sender = CJid("sec.z");
    Show("feedback", {feedback, reply});
}

}  // namespace
