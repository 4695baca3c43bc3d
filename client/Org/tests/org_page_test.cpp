// The organisation page registered with the main window as the program does, over a real client
// core signed in to the scripted service with its organisation service: the start-up road, the
// trees and the member card.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/MsgPayloads.h"
#include "Logic/GroupMgr.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/OrgCache.h"
#include "MainWnd/MainWnd.h"
#include "MainWnd/SettingWnd.h"
#include "Org/GroupBSHandler.h"
#include "OrgLogic/OrgPageLogic.h"
#include "Trees/DeptTreeNode.h"
#include "Trees/MemTreeNode.h"
#include "Trees/TavloTreeHelper.h"
#include "SessionList/SessionList.h"
#include "testing/TempEnv.h"
#include "WindowParts/PageHost.h"
#include "../logic/tests/OrgTestRecords.h"
#include "service/GroupService.h"
#include "signedin/SignedInMainWnd.h"
#include "testing/EventLoop.h"
#include "testing/FakeServices.h"
#include "testing/WindowWaits.h"
#include "testing/FakeWindows.h"

using namespace DuiLib;

namespace {

constexpr char kOwnId[] = "5001";
constexpr char kLogo[] = "http://127.0.0.1:1/logo/7001.png";  // nothing answers there

// The factory's complete-profile entry, recorded.
class RecordingWindows : public CFakeClientWindows {
public:
    void ShowCompleteProfileWnd(HWND owner) override { completes.push_back(owner); }
    void OpenPage(const std::string& url) override { pages.push_back(url); }
    std::vector<HWND> completes;
    std::vector<std::string> pages;
};

class OrgPageTest : public mainwndtest::SignedInMainWndTest {
protected:
    OrgPageTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", kOwnId) {}
    void AddDeps(stClientDeps&) override {
        groups = std::make_shared<vt::svc::GroupService>();
        groups->AddOrg({{"org-id", "7001"},
                        {"name", "示范科技"},
                        {"py-name", "shifankeji"},
                        {"type", "0"},
                        {"logo", kLogo}});
        groups->AddDept({{"dept-id", "8001"}, {"org-id", "7001"}, {"parent-id", "0"}, {"name", "总部"}});
        groups->AddDept({{"dept-id", "8002"}, {"org-id", "7001"}, {"parent-id", "8001"}, {"name", "研发部"}});
        groups->AddProfile({{"profile-id", kOwnId},
                            {"user-name", kOwnId},
                            {"name", "林老师"},
                            {"sex", "1"},
                            {"mobile", mainwndtest::kUser}});
        groups->AddProfile({{"profile-id", "6001"},
                            {"user-name", "6001"},
                            {"name", "钱工"},
                            {"sex", "0"},
                            {"address", "北京市@朝阳区@建国路"},
                            {"hometown", "湖南省@@长沙市"}});
        groups->AddProfile({{"profile-id", "6002"}, {"user-name", "6002"}, {"name", "孙工"}, {"sex", "1"}});
        ownMember = groups->AddMember(kOwnId, "7001", "8001");
        groups->UpdateMember(ownMember, ownMembership);
        groups->AddMember("6001", "7001", "8001");
        groups->AddMember("6002", "7001", "8002");
        groups->SetLoginStatus(kOwnId, loginStatus);
        svc.AddHandler("operate", "jabber:iq:group", groups);
    }
    ClientWindows& Windows() override { return recording; }

    CGroupBSHandler* Page() { return dynamic_cast<CGroupBSHandler*>(wnd->Pages()->Slot(MainWndSlot::Org)); }
    CControlUI* Find(const char* name) { return wnd->GetPaintManager()->FindControl(name); }
    bool TreeShows(int64_t profileId) {
        return Page() && static_cast<CreatTreeHelper::CMemTreeNode*>(Find(std::to_string(profileId).c_str()));
    }

    int loginStatus = 3;
    vt::svc::GroupRow ownMembership{{"enable-notice", "1"}};
    std::string ownMember;
    std::shared_ptr<vt::svc::GroupService> groups;
    RecordingWindows recording;
};

class NewAccountOrgPageTest : public OrgPageTest {
protected:
    NewAccountOrgPageTest() { loginStatus = 0; }
};

// The account's membership rings through its organisation's call-back numbers; the call page is
// there too.
class CallingOrgPageTest : public OrgPageTest {
protected:
    CallingOrgPageTest() {
        ownMembership["enable-call"] = "1";
        ownMembership["call-number"] = "01088886666";
        ownMembership["answer-number"] = "01088887777";
    }
    void AddServices(CCoreServices& s) override { s.SetCalls(&calls); }

    FakeCallService calls;
};

}  // namespace

TEST_F(OrgPageTest, TheProgramRegistersThePageInItsSlot) { ASSERT_NE(Page(), nullptr); }

// Status 3: the start-up requests fill the tree with the organisation's departments and members.
TEST_F(OrgPageTest, SignedInAccountSeesItsOrganisationTree) {
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return TreeShows(6001); }));
    EXPECT_EQ(groups->RequestsOf("get-login-status").size(), 1u);
    // nothing was open: the chat area waits on its blank page
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Find("tabChatLayout"))->GetCurSel(), 4);
    CTreeViewUI* tree = Page()->Trees().FindTree("7001");
    ASSERT_NE(tree, nullptr);
    CreatTreeHelper::CDeptTreeNode* root = Page()->Trees().FindDeptNode(8001);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->FindMemberNode(6001), nullptr);
    ASSERT_NE(Page()->Trees().FindDeptNode(8002), nullptr);
    // on the organisation tab the hint is gone above the tree and back once the tree goes
    wnd->Pages()->ShowTab("group");
    EXPECT_TRUE(tree->IsVisible());
    EXPECT_FALSE(Find("orgEmptyTip")->IsVisible());
    // the sub-department's members come when it is expanded
    CreatTreeHelper::CDeptTreeNode* sub = Page()->Trees().FindDeptNode(8002);
    if (sub->IsExpanded())
        sub->GetFolderButton()->Selected(false);
    sub->GetFolderButton()->Selected(true);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return TreeShows(6002); }));
    auto gone = std::make_shared<stDepartment>(*root->GetDept());
    gone->modifyFlag = -1;
    const DeptList rows{gone};
    Page()->Logic().OnDeptRows(&rows, false);
    EXPECT_EQ(Page()->Trees().FindTree("7001"), nullptr);
    EXPECT_TRUE(Find("orgEmptyTip")->IsVisible());
}

// Presence changes the main window hears reach the tree: a member coming online moves up with its
// mark, going offline fades and moves down.
TEST_F(OrgPageTest, PresenceChangesMoveAndFadeTheMembersRows) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return TreeShows(6001); }));
    CreatTreeHelper::CDeptTreeNode* root = Page()->Trees().FindDeptNode(8001);
    ASSERT_NE(root, nullptr);
    auto* member = root->FindMemberNode(6001);
    ASSERT_NE(member, nullptr);
    CTreeViewUI* tree = Page()->Trees().FindTree("7001");
    const std::string own = core->GetClientJid();
    auto push = [&](const std::string& type) {
        svc.Push(own, "<presence from='6001@z/android' to='" + own + "'" +
                          (type.empty() ? "" : " type='" + type + "'") + "/>");
    };
    push("");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return member->IsOnline(); }));
    EXPECT_EQ(tree->GetItemIndex(member), tree->GetItemIndex(root) + 1);
    EXPECT_EQ(member->GetFolderButton()->GetForeImage(),
              "file='status_Andriod.png' source='0,0,12,12' dest='20,17,32,29'");
    push("unavailable");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !member->IsOnline(); }));
    EXPECT_NE(member->GetFolderButton()->GetDisabledImage().find(" fade='102'"), std::string::npos);
    ASSERT_NE(root->FindMemberNode(5001), nullptr);
    EXPECT_GT(tree->GetItemIndex(member), tree->GetItemIndex(root->FindMemberNode(5001)));
}

// Choosing a member shows the card once the profile arrives.
TEST_F(OrgPageTest, ChoosingAMemberShowsTheCard) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return TreeShows(6001); }));
    CTreeViewUI* tree = Page()->Trees().FindTree("7001");
    auto* row = Find("6001");
    ASSERT_NE(row, nullptr);
    // the organisation tab shows the tree
    wnd->Pages()->ShowTab("group");
    ASSERT_TRUE(tree->SelectItem(tree->GetItemIndex(row)));
    auto* right = static_cast<CTabLayoutUI*>(Find("right"));
    // the stored profile may come first; the service's follows with the whole card
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Find("userAdress")->GetText() == "建国路"; }))
        << "page " << right->GetCurSel() << " of " << Find("MemberInfoBody")->GetUserData() << ", asked "
        << groups->RequestsOf("get-member-profile").size() << ", name " << Find("name")->GetText();
    EXPECT_EQ(Find("name")->GetText(), "钱工");
    EXPECT_EQ(right->GetCurSel(), 1);
    EXPECT_EQ(Find("MemberInfoBody")->GetUserData(), "6001");
    EXPECT_EQ(Find("UserArea")->GetText(), "北京市 朝阳区 ");
    EXPECT_EQ(Find("userAdress")->GetText(), "建国路");
    EXPECT_EQ(Find("UserHometown")->GetText(), "湖南省 长沙市 ");
    EXPECT_EQ(Find("age")->GetText(), "0岁");
    EXPECT_EQ(Find("sex")->GetBkImage(), "file='info/female.png' source='0,0,20,19'");
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return static_cast<CListUI*>(Find("workInfoList"))->GetCount() == 1; }));
    vt::test::SaveGrab(wnd->HostWidget(), "org-member-card");
}

// A conversation opened from the stored session list before the login status came stays shown
// when it comes.
TEST_F(OrgPageTest, AConversationOpenedBeforeTheLoginStatusStaysShown) {
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(groups->RequestsOf("get-login-status").empty()) << "the status came before the test";
    auto* right = static_cast<CTabLayoutUI*>(Find("right"));
    auto* chat = static_cast<CTabLayoutUI*>(Find("tabChatLayout"));
    auto* pages = static_cast<CTabLayoutUI*>(Find("personChat"));
    ASSERT_TRUE(right && chat && pages);
    wnd->ChatPages()->UpdateChatLayout("6001@z", "钱工", ConversationKind::Chat);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return TreeShows(6001); }));
    EXPECT_EQ(groups->RequestsOf("get-login-status").size(), 1u);
    EXPECT_EQ(right->GetCurSel(), 0);
    EXPECT_EQ(chat->GetCurSel(), 0) << "the open conversation went blank";
    CControlUI* page = pages->GetItemAt(pages->GetCurSel());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), "6001@z");
    CControlUI* input = wnd->GetPaintManager()->FindSubControlByName(page, "richeditInputMsg");
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->IsVisible());
}

// Status 0: the complete-profile window and no request; its success runs the start-up requests.
TEST_F(NewAccountOrgPageTest, CompletingTheProfileStartsTheRequests) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !recording.completes.empty(); }));
    EXPECT_EQ(recording.completes[0], hwnd);
    EXPECT_TRUE(groups->RequestsOf("get-dept-root").empty());

    stPersImproveInfo info;
    info.name = "林老师";
    info.sex = "1";
    core->Managers().GetGroupMgr()->ImproveProfileAsync(&info);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return TreeShows(6001); }));
    EXPECT_EQ(recording.completes.size(), 1u);
    EXPECT_EQ(groups->RequestsOf("get-login-status").size(), 1u);
    EXPECT_FALSE(groups->RequestsOf("get-member-summary-jid").empty());
}

// A card shows the request state of the add-friend button only for the person it was sent to.
TEST_F(OrgPageTest, AddFriendButtonIsRestoredForAPersonWithoutARequest) {
    ASSERT_NE(Page(), nullptr);
    CControlUI* add = Find("mainwnd_DI_AddFriend");
    ASSERT_NE(add, nullptr);
    const std::string skinText = add->GetText();
    core->OrgCache().AddRequestedContact("6001@z");
    auto card = [&](int64_t id) {
        stDetailMembers detail;
        detail.member = std::make_shared<stMemberDetailInfo>();
        detail.member->profileid = id;
        detail.member->jid = std::to_string(id) + "@z";
        detail.member->name = "成员" + std::to_string(id);
        Page()->ShowMemberCard(&detail);
    };
    card(6001);
    EXPECT_EQ(add->GetText(), "待确认");
    EXPECT_FALSE(add->IsEnabled());
    card(6002);
    EXPECT_EQ(add->GetText(), skinText);
    EXPECT_TRUE(add->IsEnabled());
    EXPECT_EQ(add->GetUserData(), "6002@z");
}

// The organisation items: parents' numbers, the department rows' order and heights, and the child
// card keeping the items.
TEST_F(OrgPageTest, CardItemsOfTheMemberships) {
    ASSERT_NE(Page(), nullptr);
    auto org = std::make_shared<stOrganization>();
    org->orgid = 7101;
    org->name = "实验小学";
    org->typeId = 1;
    core->OrgCache().AddOrganization(org);
    auto company = std::make_shared<stOrganization>();
    company->orgid = 7102;
    company->name = "示范公司";
    company->typeId = 0;
    core->OrgCache().AddOrganization(company);
    auto own = std::make_shared<stMemberOrg>();
    own->orgid = 7101;
    own->profileid = 5001;
    own->identityname = "家长";
    core->OrgCache().SetOwnMemberships({own});

    stDetailMembers detail;
    detail.member = std::make_shared<stMemberDetailInfo>();
    detail.member->profileid = 6001;
    detail.member->jid = "6001@z";
    auto parent = std::make_shared<stMemberOrg>();
    parent->orgid = 7101;
    parent->profileid = 6001;
    parent->identityname = "家长";
    parent->telnumber = "13812345678";
    auto worker = std::make_shared<stMemberOrg>();
    worker->orgid = 7102;
    worker->profileid = 6001;
    worker->name = "钱工";
    detail.memberOrgs = {parent, worker};
    detail.memberDepts = {orgtest::DeptLink(7102, 1, "研发部"), orgtest::DeptLink(7102, 0, "总经理办公室")};
    Page()->ShowMemberCard(&detail);

    auto* list = static_cast<CListUI*>(Find("workInfoList"));
    ASSERT_EQ(list->GetCount(), 2);
    // by organisation type: the company (0) first
    CControlUI* companyItem = list->GetItemAt(0);
    CControlUI* schoolItem = list->GetItemAt(1);
    CPaintManagerUI* pm = wnd->GetPaintManager();
    EXPECT_EQ(pm->FindSubControlByName(schoolItem, "userPhoNum")->GetText(), "1381234****");
    auto* rows = static_cast<CListUI*>(pm->FindSubControlByName(companyItem, "memDeptList"));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetCount(), 2);
    EXPECT_EQ(pm->FindSubControlByName(rows->GetItemAt(0), "department")->GetText(), "总经理办公室");
    EXPECT_EQ(companyItem->GetFixedHeight(), 70 + 140);
    EXPECT_EQ(list->GetFixedHeight(), companyItem->GetFixedHeight() + schoolItem->GetFixedHeight());

    // a child's card keeps the items
    stDetailMembers child;
    child.member = std::make_shared<stMemberDetailInfo>();
    child.member->profileid = 6003;
    child.member->jid = "6003@z";
    child.member->type = "1";
    child.member->name = "小明";
    child.memberDepts = {orgtest::DeptLink(7101, 1, "三年级二班")};
    Page()->ShowMemberCard(&child);
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Find("memInfoTab"))->GetCurSel(), 1);
    EXPECT_EQ(Find("childClass")->GetText(), "三年级二班");
    EXPECT_FALSE(Find("chatHimArea")->IsVisible());
    EXPECT_EQ(list->GetCount(), 2);
    static_cast<CTabLayoutUI*>(Find("right"))->SelectItem(1);
    vt::test::SaveGrab(wnd->HostWidget(), "org-child-card");
    core->OrgCache().SetOwnMemberships({});
}

// The assistant's record (asked at start-up) is cached and refills the card that shows it; a login address
// opens in the browser window; a live-class member row's double click opens the chat.
TEST_F(OrgPageTest, AssistantRecordLoginAddressAndLiveClassRows) {
    ASSERT_NE(Page(), nullptr);
    // the start-up request's answer comes first
    ASSERT_TRUE(vt::test::PumpUntil(
        [this] { return core->OrgCache().FindMember(IOrgService::kAssistantJid) != nullptr; }));
    Find("MemberInfoBody")->SetUserData(IOrgService::kAssistantJid);
    auto assistant = std::make_unique<stMemberDetailInfo>();
    assistant->jid = IOrgService::kAssistantJid;
    assistant->name = "助手小维";
    ASSERT_TRUE(PostPayloadMessage<MSG_SECRETARY_CONFIG>(hwnd, std::move(assistant)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Find("name")->GetText() == "助手小维"; }));
    auto cached = core->OrgCache().FindMember(IOrgService::kAssistantJid);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->name, "助手小维");

    ASSERT_TRUE(PostPayloadMessage<MSG_ORG_LOGIN_ADDRESS>(hwnd, std::make_unique<std::string>()));
    ASSERT_TRUE(PostPayloadMessage<MSG_ORG_LOGIN_ADDRESS>(
        hwnd, std::make_unique<std::string>("http://127.0.0.1:1/org/login?token=t")));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !recording.pages.empty(); }));
    EXPECT_EQ(recording.pages, std::vector<std::string>{"http://127.0.0.1:1/org/login?token=t"});

    CTavloTreeHelper::CMemberNode row;
    row.SetUserData("6001@z");
    TNotifyUI click;
    click.sType = DUI_MSGTYPE_ITEMDBCLICK;
    click.pSender = &row;
    EXPECT_FALSE(Page()->Notify(click));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Find("chatDialogTitle")->GetUserData() == "6001@z"; }));
}

// The notice centre's row takes the name and the logo of the first organisation whose notices the
// account receives, the logo once its file is there (0xA014).
TEST_F(OrgPageTest, TheNoticeCentreRowCarriesTheOrganisationsNameAndLogo) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return TreeShows(6001); }));
    ASSERT_TRUE(vt::test::PumpUntil(
        [this] { return core->OrgCache().GetNoticeOrgIds() == std::vector<std::string>{"7001"}; }));
    ASSERT_TRUE(vt::test::PumpUntil([this] { return core->OrgCache().FindOrganization("7001") != nullptr; }));
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    CControlUI* row = sessions->AddSession("relnotice.z", ConversationKind::Chat);
    ASSERT_NE(row, nullptr);
    CPaintManagerUI* pm = wnd->GetPaintManager();
    auto* name = pm->FindSubControlByName(row, "userName");
    auto* avatar = static_cast<CButtonUI*>(pm->FindSubControlByName(row, "userAvatar"));
    ASSERT_TRUE(name && avatar);
    EXPECT_EQ(name->GetText(), "通知中心");

    auto org = std::make_shared<stOrganization>();
    org->orgid = 7001;
    org->name = "示范科技";
    org->typeId = 0;
    org->logo = kLogo;
    Page()->Logic().OnOrg(org);
    EXPECT_EQ(name->GetText(), "示范科技通知中心");
    EXPECT_EQ(avatar->GetNormalImage(), "");  // its file is not there yet

    const std::string file = env.path("logo-7001.png").string();
    vt::test::WriteFile(file, "png");
    core->SetAvatarPath(org->logo, file, false);
    auto logo = std::make_unique<stAvatarRequest>();
    logo->ownerKey = "7001";
    logo->avatarUrl = org->logo;
    logo->extra = file;
    logo->msg = MSG_ORG_LOGO_UPDATED;
    ASSERT_TRUE(PostPayloadMessage<MSG_ORG_LOGO_UPDATED>(hwnd, std::move(logo)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return avatar->GetNormalImage() == file; }))
        << avatar->GetNormalImage();

    // an organisation whose notices the account does not receive leaves the row as it is
    auto other = std::make_shared<stOrganization>(*org);
    other->orgid = 7002;
    other->name = "别的公司";
    Page()->Logic().OnOrg(other);
    EXPECT_EQ(name->GetText(), "示范科技通知中心");
}

// A member row the tree marks with tag 3 binds that member as the account's big profile; a
// live-class member row shows the member's card.
TEST_F(OrgPageTest, ATag3RowBindsTheMemberAndALiveClassRowShowsItsCard) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return TreeShows(6001); }));
    CTreeViewUI* tree = Page()->Trees().FindTree("7001");
    auto* member = static_cast<CreatTreeHelper::CMemTreeNode*>(Find("6001"));
    ASSERT_TRUE(tree && member);
    wnd->Pages()->ShowTab("group");
    const UINT_PTR tag = member->GetTag();
    member->SetTag(3);
    ASSERT_TRUE(tree->SelectItem(tree->GetItemIndex(member)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !groups->RequestsOf("bind-big").empty(); }));
    const auto bind = groups->RequestsOf("bind-big").front();
    EXPECT_EQ(bind.app, "profile");
    ASSERT_FALSE(bind.tables.empty());
    ASSERT_FALSE(bind.tables[0].empty());
    EXPECT_EQ(bind.tables[0][0].at("profile-id"), kOwnId);
    EXPECT_EQ(bind.tables[0][0].at("big-profile-id"), "6001");
    EXPECT_NE(Find("MemberInfoBody")->GetUserData(), "6001");  // no card for it
    member->SetTag(tag);
    tree->SelectItem(-1);

    CTreeViewUI classes;
    auto* row = new CTavloTreeHelper::CMemberNode();
    row->SetUserData("6002@z");
    classes.Add(row);
    classes.SelectItem(0, false);
    TNotifyUI select;
    select.sType = DUI_MSGTYPE_ITEMSELECT;
    select.pSender = &classes;
    EXPECT_TRUE(Page()->Notify(select));
    EXPECT_EQ(Find("MemberInfoBody")->GetUserData(), "6002");
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Find("right"))->GetCurSel(), 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Find("name")->GetText() == "孙工"; }));
}

// The start-up reads the stored members (0x9005): the cache holds them and asks the service for a
// member it misses from then on; a session and the open conversation waiting for a name get it.
TEST_F(OrgPageTest, StoredMembersNameWhatWaitsAndLaterMissesAreAsked) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return TreeShows(6001); }));
    // the start-up's stored members arrived: a member the cache misses is asked for
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        core->OrgCache().FindMember("6999");
        return !groups->RequestsOf("get-profile-summary").empty();
    }));
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    CControlUI* row = sessions->AddSession("6998@z", ConversationKind::Chat);
    ASSERT_NE(row, nullptr);
    CControlUI* name = wnd->GetPaintManager()->FindSubControlByName(row, "userName");
    EXPECT_EQ(name->GetText(), IOrgService::kDefaultDisplayName);
    wnd->ChatPages()->UpdateChatLayout("6998@z", IOrgService::kDefaultDisplayName, ConversationKind::Chat);
    auto stored = std::make_unique<std::vector<std::shared_ptr<stMemberInfo>>>();
    stored->push_back(std::make_shared<stMemberInfo>());
    stored->back()->profileid = 6998;
    stored->back()->jid = "6998@z";
    stored->back()->name = "周工";
    ASSERT_TRUE(PostPayloadMessage<MSG_STORED_MEMBERS_LOADED>(hwnd, std::move(stored)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return name->GetText() == "周工"; })) << name->GetText();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Find("chatDialogTitle")->GetText() == "周工"; }));
}

// The settings window opens with the call part of its record filled from the account's
// call-enabled membership: from the main menu's row, and from the call-warning box's "去设置",
// which the call page turns into the settings request.
TEST_F(CallingOrgPageTest, TheSettingsWindowTakesTheCallPartOfTheMembership) {
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !Page()->Logic().CallEnabledOrgs().empty(); }));
    const struct {
        UINT msg;
        WPARAM wParam;
    } roads[] = {{MSG_MENU_MAIN, 2}, {MSG_CALL_PAGE_INTERNAL, 0}};  // 2: the main menu's settings row
    for (const auto& road : roads) {
        SCOPED_TRACE(road.msg);
        ASSERT_EQ(wnd->SettingsWindow(), nullptr);
        PostMessage(hwnd, road.msg, road.wParam, 0);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return wnd->SettingsWindow() != nullptr; }));
        const stCallSettings& record = wnd->SettingsWindow()->CallSettings();
        EXPECT_EQ(record.callEnabled, "1");
        EXPECT_EQ(record.callNumber, "01088886666");
        EXPECT_EQ(record.answerNumber, "01088887777");
        EXPECT_EQ(record.orgId, "7001");
        EXPECT_EQ(record.memberId, ownMember);
        EXPECT_EQ(record.ownMobile, mainwndtest::kUser);
        HWND settings = wnd->SettingsWindow()->GetHWND();
        PostMessage(settings, WM_CLOSE, 0, 0);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !IsWindow(settings); }));
    }
}
