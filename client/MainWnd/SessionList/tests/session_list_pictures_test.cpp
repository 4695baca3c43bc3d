// The doc pictures of the session list and of person, group and SMS chat pages in the main window
// (saved when VT_SCREENSHOT_DIR is set: client/MainWnd/doc/sessions-*.png).
#include "ChatUITestUtil.h"
#include "Logic/OrgCache.h"
#include "SessionList/SessionList.h"
#include "SessionRows.h"

using namespace DuiLib;
using namespace chattest;

namespace {

TEST_F(ChatPageTest, SessionListAndChatPagePictures) {
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    auto room = std::make_shared<stMUCRoomInfo>();
    room->jid = kRoom;
    room->subject = "项目讨论组";
    room->type = 2;
    core->OrgCache().AddRoom(room);
    // the group page's member strip, as the room service lists the members
    const struct {
        const char *user, *name, *phonetic;
        int affiliation;
    } members[] = {{"1001", "我", "wo", 3},
                   {"2002", "李老师", "lilaoshi", 4},
                   {"9103", "张华", "zhanghua", 2},
                   {"9104", "王小明", "wangxiaoming", 2},
                   {"9105", "Anna", "anna", 2}};
    svc.Locked([&] {
        vt::svc::DirectoryData::Room served;
        served.jid = kRoom;
        served.type = 2;
        for (const auto& m : members)
            served.members.emplace_back(std::string(m.user) + "@z", m.affiliation);
        svc.Directory().rooms.push_back(served);
    });
    for (const auto& m : members) {
        auto summary = std::make_shared<stMemberSummary>();
        summary->profileid = std::stoll(m.user);
        summary->jid = std::string(m.user) + "@z";
        summary->name = m.name;
        summary->phoneticize = m.phonetic;
        core->OrgCache().AddMember(summary);
    }
    ShowSessionRows(sessions,
                    {{kPeer, 1, 2, "下午三点开会"},
                     {kRoom, 4, 120, "资料已经上传"},
                     {"3003@z", 64, 0, "明天见"},
                     {"sec.z", 1, 0, "欢迎使用Veltis"}},
                    m_time, &TextBody);
    sessions->ShowDraft("3003@z", "还没写完的短信", ContentType::Sms);
    sessions->PinSession(sessions->FindListIndexByUserData("sec.z"));
    CTestDriver driver(hwnd);
    driver.Find("listsessions");
    EXPECT_EQ(sessions->GetCount(), 4);
    const char* dir = getenv("VT_SCREENSHOT_DIR");
    const bool save = dir && *dir;
    if (save) {
        CTestDriver::Pump(100ms);
        EXPECT_TRUE(driver.SaveControlGrab("listsessions", std::string(dir) + "/sessions-list.png"));
    }
    const struct {
        const char* jid;
        ConversationKind kind;
        const char* picture;
    } pages[] = {{kPeer, ConversationKind::Chat, "person"},
                 {kRoom, ConversationKind::GroupChat, "group"},
                 {"3003@z", ConversationKind::Sms, "sms"}};
    for (const auto& p : pages) {
        wnd->ChatPages()->UpdateChatLayout(p.jid, p.picture, p.kind);
        CControlUI* page = wnd->ChatPages()->FindChatPage(p.jid);
        ASSERT_NE(page, nullptr) << p.picture;
        auto* out = static_cast<CContainerUI*>(
            static_cast<CContainerUI*>(page->GetInterface("Container"))->FindSubControl("richeditOutputMsg"));
        CMessageStruct in = Msg(ContentType::Text, false, p.kind == ConversationKind::GroupChat,
                                MessageState::Read, TextBody("你好，资料收到了吗？"));
        in.conversation = CJid(p.jid);
        chat->CreateChatItem(out, in, false, false, "", -1);
        CMessageStruct mine = Msg(ContentType::Text, true, p.kind == ConversationKind::GroupChat,
                                  MessageState::Sent, TextBody("收到了，谢谢！"));
        mine.conversation = CJid(p.jid);
        chat->CreateChatItem(out, mine, false, false, "", -1);
        if (p.kind == ConversationKind::GroupChat) {
            auto* strip = dynamic_cast<CListUI*>(static_cast<CContainerUI*>(page->GetInterface("Container"))
                                                     ->FindSubControl("listGroupMembers"));
            ASSERT_NE(strip, nullptr);
            EXPECT_TRUE(vt::test::PumpUntil([&] { return strip->GetCount() == 5; }));
        }
        driver.Find("right");
        if (save) {
            CTestDriver::Pump(100ms);
            EXPECT_TRUE(
                driver.SaveControlGrab("right", std::string(dir) + "/sessions-page-" + p.picture + ".png"));
        }
    }
}

}  // namespace
