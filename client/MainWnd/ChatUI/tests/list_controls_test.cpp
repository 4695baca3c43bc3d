// The organisation group list and the message list's avatar refresh in the main window, and the
// main window's builder callback for the chat pages' own tags.
#include "ChatUITestUtil.h"

#include "ChatUI/ChatLayout.h"
#include "ChatUI/ChatMsgPanelItemUI.h"
#include "ChatUI/OrgMucRoomUI.h"
#include "Face/RichEditEx.h"
#include "Logic/OrgCache.h"

using namespace DuiLib;
using namespace chattest;

namespace {

constexpr char kGroupList[] =
    "<OrgMUCRoom name=\"orgRooms\" header=\"hidden\">"
    "<Option name=\"optionOrgName\" height=\"32\" text=\"组织\" group=\"org\"/>"
    "<Option name=\"departmentUnit\" height=\"32\" text=\"部门群\" group=\"dept\" selected=\"true\"/>"
    "<List name=\"departmentUnitList\" header=\"hidden\"/>"
    "<Option name=\"discusGroup\" height=\"32\" text=\"讨论组\" group=\"talk\" selected=\"true\"/>"
    "<List name=\"discusGroupList\" header=\"hidden\"/>"
    "</OrgMUCRoom>";

stMUCRoomInfo Room(const std::string& jid, int type, uint32_t members, const std::string& subject) {
    stMUCRoomInfo r;
    r.jid = jid;
    r.type = type;
    r.membercount = members;
    r.subject = subject;
    return r;
}

class ListControlsTest : public ChatPageTest {
protected:
    COrgMucRoomUI* BuildGroupList() {
        CTestDriver driver(hwnd);
        driver.Click("group");  // the organisation page shows the list
        auto* page = static_cast<CContainerUI*>(wnd->GetPaintManager()->FindControl("orgPage"));
        CDialogBuilder builder;
        return dynamic_cast<COrgMucRoomUI*>(
            builder.Create(kGroupList, nullptr, wnd, wnd->GetPaintManager(), page));
    }
    CListUI* SubList(const char* name) {
        return static_cast<CListUI*>(wnd->GetPaintManager()->FindControl(name)->GetInterface("List"));
    }
};

TEST_F(ListControlsTest, BuilderCallbackMakesTheChatControls) {
    const struct {
        const char* tag;
        const char* cls;
    } cases[] = {
        {"ChatLayout", "ChatLayout"},   {"ChatMsgPanelItem", "ChatMsgPanelItemUI"},
        {"RichEditEx", "RichEditExUI"}, {"richeditex", "RichEditExUI"},
        {"OrgMUCRoom", "OrgMucRoomUI"}, {"OutputLayout", "OutputLayout"},
    };
    for (const auto& c : cases) {
        CDialogBuilder builder;
        CControlUI* built =
            builder.Create(std::string("<") + c.tag + "/>", nullptr, wnd, wnd->GetPaintManager());
        ASSERT_NE(built, nullptr) << c.tag;
        EXPECT_STREQ(built->GetClass(), c.cls) << c.tag;
        delete built;
    }
    EXPECT_EQ(wnd->ChatPages()->FindChatListItem(kPeer), list->GetParent()->GetParent());
    EXPECT_EQ(wnd->ChatPages()->FindChatListItem("nobody@z"), nullptr);
    EXPECT_EQ(wnd->ChatPages()->FindChatListItem(""), nullptr);
}

TEST_F(ListControlsTest, GroupListSortsRoomsIntoItsSections) {
    COrgMucRoomUI* rooms = BuildGroupList();
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(SubList("departmentUnitList")->GetFixedHeight(), 1);
    EXPECT_EQ(SubList("discusGroupList")->GetFixedHeight(), 1);
    rooms->AddRoom(Room("aa100bb@conference.z", 2, 5, "self-built"));
    rooms->AddRoom(Room("aa200bb@conference.z", 1, 9, "org group"));
    rooms->AddRoom(Room("aa300bb@conference.z", 1, 3, "second org"));
    rooms->AddRoom(Room("dd1@conference.z", 0, 4, "talk"));
    rooms->AddRoom(Room("dd2@conference.z", 0, 2, "chat"));
    rooms->AddRoom(Room("aa100bb@conference.z", 2, 6, "renamed"));  // refreshed, not added
    CListUI* department = SubList("departmentUnitList");
    CListUI* discussion = SubList("discusGroupList");
    ASSERT_EQ(department->GetCount(), 3);
    ASSERT_EQ(discussion->GetCount(), 2);
    EXPECT_EQ(department->GetItemAt(0)->GetUserData(), "aa300bb@conference.z");
    EXPECT_EQ(department->GetItemAt(1)->GetUserData(), "aa200bb@conference.z");
    EXPECT_EQ(department->GetItemAt(2)->GetName(), "aa100bb@conference.z");
    EXPECT_EQ(department->GetItemAt(2)->GetTag(), 4u);
    auto* row = static_cast<CContainerUI*>(department->GetItemAt(2)->GetInterface("Container"));
    EXPECT_EQ(row->FindSubControl("groupName")->GetText(), "renamed");
    EXPECT_EQ(row->FindSubControl("memberNum")->GetText(), "(6)");

    // the department of an organisation group's JID gets its member count; a short local part none
    int count = 0;
    EXPECT_TRUE(COrgCache::GetDeptMemberCount("200", &count));
    EXPECT_EQ(count, 9);
    EXPECT_TRUE(COrgCache::GetDeptMemberCount("100", &count));
    EXPECT_EQ(count, 6);
    rooms->AddRoom(Room("abc@conference.z", 1, 7, "short"));
    EXPECT_FALSE(COrgCache::GetDeptMemberCount("c", &count));  // no cut past the local part
    EXPECT_TRUE(rooms->RemoveRoomItem("abc@conference.z"));
    rooms->UpdateLayout();
    EXPECT_EQ(department->GetFixedHeight(), 102);
    EXPECT_EQ(discussion->GetFixedHeight(), 68);
    EXPECT_EQ(rooms->GetFixedHeight(), 266);

    // the organisation header hides both sections and their headers
    static_cast<COptionUI*>(wnd->GetPaintManager()->FindControl("optionOrgName"))->Selected(true);
    rooms->ToggleSections();
    EXPECT_FALSE(department->IsVisible());
    EXPECT_FALSE(discussion->IsVisible());
    EXPECT_FALSE(wnd->GetPaintManager()->FindControl("departmentUnit")->IsVisible());
    EXPECT_EQ(rooms->GetFixedHeight(), 34);
    static_cast<COptionUI*>(wnd->GetPaintManager()->FindControl("optionOrgName"))->Selected(false);
    rooms->ToggleSections();
    EXPECT_EQ(rooms->GetFixedHeight(), 266);

    EXPECT_EQ(rooms->GetSelectedRoomItem(), nullptr);
    discussion->SelectItem(1);
    EXPECT_EQ(rooms->GetSelectedRoomItem(), discussion->GetItemAt(1));
    department->SelectItem(0);
    EXPECT_EQ(rooms->GetSelectedRoomItem(), department->GetItemAt(0));

    EXPECT_TRUE(rooms->RemoveRoomItem("dd1@conference.z"));
    EXPECT_FALSE(rooms->RemoveRoomItem("dd1@conference.z"));
    EXPECT_EQ(discussion->GetFixedHeight(), 34);
    rooms->RemoveAll();
    EXPECT_EQ(department->GetCount(), 0);
    EXPECT_EQ(discussion->GetCount(), 0);
    EXPECT_NE(wnd->GetPaintManager()->FindControl("optionOrgName"), nullptr);
}

TEST_F(ListControlsTest, AvatarRefreshReachesTheUsersMessages) {
    CMessageStruct a = Msg(1, false, false, 1, TextBody("a"));
    CMessageStruct b = Msg(1, true, false, 1, TextBody("b"));
    CMessageStruct school = Msg(1, false, false, 1, TextBody("c"));
    school.sender = CJid("2002@schnotice.z");
    for (CMessageStruct* m : {&a, &b, &school})
        chat->CreateChatItem(list, *m, false, false, "", -1);
    // a school whose id is the member's: its element and avatar carry the school's keys
    Element(school.stanzaId)->SetUserData("2002");
    EXPECT_EQ(Sub(school.stanzaId, "avatar")->GetUserData(), "2002@schnotice.z");
    stAvatarRequest pack;
    pack.ownerKey = "2002";
    pack.extra = "/tmp/new.png";
    wnd->ChatPages()->RefreshUserInChatPages(pack);
    EXPECT_EQ(Sub(a.stanzaId, "avatar")->GetBkImage(), "file='/tmp/new.png' corner='2,2,2,2'");
    EXPECT_NE(Sub(b.stanzaId, "avatar")->GetBkImage(), "file='/tmp/new.png' corner='2,2,2,2'");
    EXPECT_NE(Sub(school.stanzaId, "avatar")->GetBkImage(), "file='/tmp/new.png' corner='2,2,2,2'");
    pack.ownerKey = "1001";
    list->RefreshUserAvatar(pack);
    EXPECT_EQ(Sub(b.stanzaId, "avatar")->GetBkImage(), "file='/tmp/new.png' corner='2,2,2,2'");
}

TEST_F(ListControlsTest, AnsweredApplicationUpdatesItsElement) {
    const std::string open =
        "<x><notify><item action-code=\"1000021\" profile-name=\"王五\" profile-mobile=\"139\" "
        "info=\"申请加入\" "
        "thread=\"th9\"/></notify></x>";
    CMessageStruct m = Msg(15, false, false, 0, "<package><![CDATA[" + open + "]]>", 41);
    chat->CreateChatItem(list, m, false, false, "", -1);
    EXPECT_EQ(m.content, open);
    ASSERT_NE(Element(m.stanzaId), nullptr);
    EXPECT_EQ(Page(m.stanzaId, "apply_tabstate"), 0);
    EXPECT_EQ(Sub(m.stanzaId, "apply_nickname")->GetText(), "王五");
    EXPECT_EQ(Sub(m.stanzaId, "apply_btnaccept")->GetUserData(), "th9");
    EXPECT_EQ(Sub(m.stanzaId, "apply_btnaccept")->GetTag(), 1u);
    const int count = list->GetCount();

    CMessageStruct answer =
        Msg(15, false, false, 0,
            "<x><notify><item action-code=\"1000005\" profile-mobile=\"138\" info=\"已加入\"/>"
            "</notify></x>",
            41);
    chat->CreateChatItem(list, answer, false, false, "", -1);
    EXPECT_EQ(list->GetCount(), count);
    EXPECT_EQ(Element(answer.stanzaId), nullptr);
    EXPECT_EQ(Page(m.stanzaId, "apply_tabstate"), 1);
    EXPECT_EQ(Sub(m.stanzaId, "apply_applyinfo")->GetText(), "已加入");
    EXPECT_EQ(Sub(m.stanzaId, "apply_phonenumber")->GetText(), "138");

    // an answer with no shown element is added as its own
    CMessageStruct other =
        Msg(15, false, false, 0, "<x><notify><item action-code=\"1000006\"/></notify></x>", 77);
    chat->CreateChatItem(list, other, false, false, "", -1);
    EXPECT_EQ(Page(other.stanzaId, "apply_tabstate"), 2);
}

TEST_F(ListControlsTest, InvitationApplicationCarriesItsRoomFields) {
    CMessageStruct m = Msg(15, false, false, 0,
                           "<x><conference><roomjid>r1@conference.z</roomjid><item name=\"m\" jid=\"j@z\" "
                           "manager=\"boss@z\" invitejid=\"inv@z\" thread=\"t3\"/></conference></x>");
    chat->CreateChatItem(list, m, false, false, "", -1);
    CControlUI* accept = Sub(m.stanzaId, "apply_btnaccept");
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->GetTag(), 3u);
    EXPECT_EQ(accept->GetParent()->GetUserData(), "r1@conference.z");
    CControlUI* state = Sub(m.stanzaId, "apply_tabstate");
    EXPECT_EQ(state->GetUserData(), "j@z");
    EXPECT_EQ(state->GetParent()->GetUserData(), "boss@z");
    EXPECT_EQ(Sub(m.stanzaId, "empty")->GetUserData(), "inv@z");
}

}  // namespace
