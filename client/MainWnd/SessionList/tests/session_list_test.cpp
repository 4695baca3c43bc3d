// The session list: the list control in the real main window signed in to the scripted service,
// over the account's real SQLite store.
#include <gtest/gtest.h>

#include <fstream>

#include <QSystemTrayIcon>

#include "ChatUITestUtil.h"
#include "Logic/OrgCache.h"
#include "Bodies/ServerMessage.h"
#include "Logic/TavloMgr.h"
#include "SessionList/SessionList.h"
#include "SessionListLogic/SessionListRules.h"
#include "Services/SessionService.h"
#include "WindowParts/TrayIcon.h"
#include "service/Directory.h"
#include "service/GroupService.h"
#include "service/Pushes.h"
#include "testing/HttpServer.h"

namespace {

using namespace chattest;
using DuiLib::CControlUI;

std::shared_ptr<CSessionStruct> Rec(const std::string& jid, int weight) {
    auto s = std::make_shared<CSessionStruct>();
    s->conversation = CJid(jid);
    s->weight = weight;
    return s;
}

class SessionListTest : public ChatPageTest {
protected:
    void SetUp() override {
        ChatPageTest::SetUp();
        if (HasFatalFailure())
            return;
        sessions = wnd->ChatPages()->GetSessionList();
        ASSERT_NE(sessions, nullptr);
        sessions->RemoveAll();
    }

    // A stored session (the store keeps it for pins and times) shown in the list.
    CSessionStruct Store(const std::string& jid, int kind, int32_t time, int unread = 0) {
        CSessionStruct s;
        s.conversation = CJid(jid);
        s.msgType = static_cast<ConversationKind>(kind);
        s.time = time;
        s.unreadCount = unread;
        s.stanzaId = "s" + std::to_string(time);
        s.lastSequence = time;
        s.contentType = ContentType::Text;
        s.content = TextBody("hello " + jid);
        s.sender = CJid(kPeer);
        CSessionStruct copy = s;
        CDataMgr::GetInstance()->Sessions().AddOrUpdateSession(&copy);
        return s;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> ids;
        for (int i = 0; i < sessions->GetCount(); ++i)
            ids.push_back(sessions->GetItemAt(i)->GetUserData());
        return ids;
    }
    CControlUI* Sub(const std::string& id, const char* name) {
        auto* e =
            static_cast<DuiLib::CContainerUI*>(sessions->FindSessionItem(id)->GetInterface("Container"));
        return e->FindSubControl(name);
    }
    // Sessions "p0@z" (newest) ... "p<n-1>@z" in list order.
    void AddPeople(int n) {
        for (int i = n - 1; i >= 0; --i)
            sessions->UpdateSessionItem(Store("p" + std::to_string(i) + "@z", 1, 1000 - i));
    }

    CSessionList* sessions = nullptr;
};

TEST_F(SessionListTest, BadgeCountsAndWidths) {
    sessions->UpdateSessionItem(Store("p1@z", 1, 100, 120));
    CControlUI* badge = Sub("p1@z", "unreadMsgNum");
    EXPECT_EQ(badge->GetText(), "99");
    EXPECT_EQ(sessions->Model().Unread("p1@z"), 120);
    EXPECT_EQ(badge->GetFixedWidth(), 25);
    EXPECT_TRUE(badge->IsVisible());
    sessions->UpdateSessionItem(Store("p2@z", 1, 101, 9));
    EXPECT_EQ(Sub("p2@z", "unreadMsgNum")->GetFixedWidth(), 15);
    EXPECT_EQ(sessions->GetTotalUnreadCount(), 129);
    sessions->SetUnreadNum(sessions->FindSessionItem("p2@z"), -3);
    EXPECT_FALSE(Sub("p2@z", "unreadMsgNum")->IsVisible());
    std::vector<stUnreadSession> unread;
    sessions->CollectUnreadSessions(unread);
    ASSERT_EQ(unread.size(), 1u);
    EXPECT_EQ(unread[0].sessionId, "p1@z");
    EXPECT_EQ(unread[0].badge, "99");
    EXPECT_EQ(unread[0].kind, ConversationKind::Chat);

    // the total follows the badges as they change and as their sessions go
    EXPECT_EQ(sessions->GetTotalUnreadCount(), 120);
    sessions->UpdateSessionItem(Store("p3@z", 1, 102, 4));
    sessions->SetUnreadNum(sessions->FindSessionItem("p1@z"), 7);
    EXPECT_EQ(sessions->GetTotalUnreadCount(), 11);
    sessions->RemoveSessionElement(sessions->FindSessionItem("p1@z"));
    EXPECT_EQ(sessions->GetTotalUnreadCount(), 4);
    sessions->RemoveAll();
    EXPECT_EQ(sessions->GetTotalUnreadCount(), 0);
}

TEST_F(SessionListTest, PinUnpinAndMoveToTop) {
    AddPeople(7);
    sessions->PinSession(3);
    sessions->PinSession(3);  // p2 (p0..p6 after p3 moved to the front)
    ASSERT_EQ(sessions->GetPinnedCount(), 2);
    EXPECT_EQ(Order()[0], "p2@z");
    EXPECT_EQ(Order()[1], "p3@z");
    // pinning index 5 with two pinned: it goes first and three are pinned
    const std::string fifth = Order()[5];
    sessions->PinSession(5);
    EXPECT_EQ(Order()[0], fifth);
    EXPECT_EQ(sessions->GetPinnedCount(), 3);
    EXPECT_EQ(sessions->FindSessionItem(fifth)->GetBkColor(), CSessionList::kPinnedColor);
    // pinning a pinned element again moves it first and counts it once
    sessions->PinSession(2);
    EXPECT_EQ(Order()[0], "p3@z");
    EXPECT_EQ(sessions->GetPinnedCount(), 3);
    const std::string last = Order().back();
    sessions->MoveSessionToTop(sessions->GetCount() - 1);
    EXPECT_EQ(Order()[3], last);
    // the stored pin weights follow
    EXPECT_GE(CDataMgr::GetInstance()->GetSession("p3@z")->weight, 1);
    // unpinning the newest session puts it right below the pinned block
    sessions->MoveSessionToTop(sessions->FindListIndexByUserData("p0@z"));
    sessions->PinSession(sessions->FindListIndexByUserData("p0@z"));
    ASSERT_EQ(sessions->GetPinnedCount(), 4);
    sessions->UnpinSession(0);
    EXPECT_EQ(sessions->GetPinnedCount(), 3);
    EXPECT_EQ(Order()[3], "p0@z");
    EXPECT_EQ(CDataMgr::GetInstance()->GetSession("p0@z")->weight, 0);
    // one older than all goes last
    sessions->UpdateSessionItem(Store("old@z", 1, 1));
    sessions->PinSession(sessions->FindListIndexByUserData("old@z"));
    sessions->UnpinSession(0);
    EXPECT_EQ(Order().back(), "old@z");
    // removing a pinned element lowers the count
    sessions->RemoveSessionElement(sessions->GetItemAt(0));
    EXPECT_EQ(sessions->GetPinnedCount(), 2);
}

TEST_F(SessionListTest, EmptyingTheListDropsItsPinnedBlock) {
    AddPeople(3);
    sessions->PinSession(1);
    sessions->PinSession(2);
    ASSERT_EQ(sessions->GetPinnedCount(), 2);
    sessions->RemoveAll();
    EXPECT_EQ(sessions->GetCount(), 0);
    EXPECT_EQ(sessions->GetPinnedCount(), 0);
    // the next session is shown, first, and unpinned
    sessions->UpdateSessionItem(Store("new@z", 1, 2000));
    ASSERT_NE(sessions->FindSessionItem("new@z"), nullptr);
    EXPECT_EQ(Order(), std::vector<std::string>{"new@z"});
    EXPECT_FALSE(sessions->IsPinnedIndex(0));
}

TEST_F(SessionListTest, PreviewsDraftsAndOrder) {
    CSessionStruct s = Store("p1@z", 1, 200);
    sessions->UpdateSessionItem(s);
    auto* message = static_cast<DuiLib::CLabelUI*>(Sub("p1@z", "message"));
    EXPECT_EQ(message->GetText(), "hello p1@z");
    // an older preview is ignored
    CSessionStruct older = s;
    older.lastSequence = 100;
    older.content = TextBody("older");
    sessions->UpdateSessionItem(older);
    EXPECT_EQ(message->GetText(), "hello p1@z");
    // a draft of two lines in an SMS conversation, escaped
    sessions->ShowDraft("p1@z", "line {1}\n<line 2>", ContentType::Sms);
    EXPECT_TRUE(message->IsShowHtml());
    EXPECT_EQ(message->GetText(), std::string(kDraftMarker) + kSmsMarker + "line {{1}<<line 2>");
    sessions->RestorePreview("p1@z");
    EXPECT_FALSE(message->IsShowHtml());
    EXPECT_EQ(message->GetText(), "hello p1@z");
    // a stored draft shows as markup with its text escaped
    CSessionStruct drafted = Store("p4@z", 1, 150);
    drafted.draft = TextBody("{c #00FF00}x");
    sessions->UpdateSessionItem(drafted);
    auto* draftLabel = static_cast<DuiLib::CLabelUI*>(Sub("p4@z", "message"));
    EXPECT_TRUE(draftLabel->IsShowHtml());
    EXPECT_EQ(draftLabel->GetText(), std::string(kDraftMarker) + "{{c #00FF00}x");
    EXPECT_EQ(sessions->GetDraft("p4@z"), drafted.draft);
    sessions->RemoveSessionElement(sessions->FindSessionItem("p4@z"));
    // the stored order after a load: pinned first
    sessions->UpdateSessionItem(Store("p2@z", 1, 300));
    sessions->UpdateSessionItem(Store("p3@z", 1, 100));
    sessions->ApplySessionOrder({Rec("p3@z", 2), Rec("p2@z", 0), Rec("p1@z", 0)});
    EXPECT_EQ(Order(), (std::vector<std::string>{"p3@z", "p2@z", "p1@z"}));
    EXPECT_EQ(sessions->GetPinnedCount(), 1);
    EXPECT_EQ(sessions->GetLastStanzaId("p2@z"), "s300");
    EXPECT_EQ(sessions->GetLastStanzaId("nobody@z"), "");
}

// A batch (a load or a sync) ends as the same sessions shown one by one and then ordered: the
// stored pins first, the listed sessions in their order, the others below them as they were.
TEST_F(SessionListTest, ABatchEndsAsItsSessionsShownOneByOne) {
    using Rows = std::vector<std::pair<std::string, int>>;  // id, pinned (weight in a batch)
    struct Case {
        const char* what;
        Rows before;
        Rows batch;
    };
    const Case cases[] = {
        {"into an empty list", {}, {{"a@z", 0}, {"b@z", 1}, {"c@z", 0}}},
        {"new and shown ones below pins",
         {{"x@z", 1}, {"y@z", 0}, {"w@z", 0}, {"v@z", 0}},
         {{"n@z", 0}, {"w@z", 0}, {"m@z", 2}, {"y@z", 0}}},
        {"pins only", {{"x@z", 0}, {"y@z", 0}}, {{"p@z", 1}, {"y@z", 1}}},
    };
    for (const Case& c : cases) {
        SessionList records;
        for (const auto& [id, weight] : c.batch) {
            records.push_back(std::make_shared<CSessionStruct>(Store(id, 1, 100)));
            records.back()->weight = weight;
        }
        auto prepare = [&] {
            sessions->RemoveAll();
            int32_t time = 10;
            for (const auto& [id, pinned] : c.before) {
                sessions->UpdateSessionItem(Store(id, 1, ++time));
                if (pinned)
                    sessions->PinSession(sessions->FindListIndexByUserData(id));
            }
        };
        prepare();
        for (const auto& r : records)
            sessions->UpdateSessionItem(*r);
        sessions->ApplySessionOrder(records);
        const std::vector<std::string> oneByOne = Order();
        const int pinned = sessions->GetPinnedCount();
        prepare();
        sessions->UpdateSessionItems(records);
        EXPECT_EQ(Order(), oneByOne) << c.what;
        EXPECT_EQ(sessions->GetPinnedCount(), pinned) << c.what;
    }
}

TEST_F(SessionListTest, OwnJidMutedRoomAndMentions) {
    EXPECT_EQ(sessions->AddSession(kSelf, ConversationKind::Chat), nullptr);
    EXPECT_EQ(sessions->AddSession("x@z", ConversationKind::Error), nullptr);
    auto room = std::make_shared<stMUCRoomInfo>();
    room->jid = kRoom;
    room->subject = "Room";
    room->noticemode = 0;
    core->OrgCache().AddRoom(room);
    CSessionStruct r = Store(kRoom, 4, 500, 3);
    sessions->UpdateSessionItem(r);
    EXPECT_EQ(Sub(kRoom, "userName")->GetText(), "Room");
    auto* tab = static_cast<DuiLib::CTabLayoutUI*>(Sub(kRoom, "MsgItemPresTab")->GetInterface("TabLayout"));
    EXPECT_EQ(tab->GetCurSel(), 5);
    EXPECT_FALSE(Sub(kRoom, "unreadMsgNum")->IsVisible());  // a muted room keeps its badge
    // mention labels name the earliest unread mention
    sessions->SetAtMention(kRoom, "2002", 40);
    CControlUI* at = Sub(kRoom, "atLab");
    auto label = [&] { return sessions->Model().Find(kRoom)->mentionLabel; };
    EXPECT_TRUE(at->IsVisible());
    EXPECT_EQ(label(), 40);
    sessions->SetAtMention(kRoom, "2002", 50);
    EXPECT_EQ(label(), 40);
    sessions->SetAtMention(kRoom, "2002", 30);
    EXPECT_EQ(label(), 30);
    EXPECT_NE(at->GetText().find("@了你]"), std::string::npos);
}

// Person sessions ask the organisation service for the person's profile, and its answer names
// them; sessions of the assistant, notices, services and rooms ask nothing, nor does a person
// already known to use Veltis.
TEST_F(SessionListTest, PersonSessionsAskForTheProfileAndTakeItsName) {
    auto groups = std::make_shared<vt::svc::GroupService>();
    svc.AddHandler("operate", "jabber:iq:group", groups);
    groups->AddProfile({{"profile-id", "3003"}, {"user-name", "3003"}, {"name", "孙老师"}, {"sex", "0"}});
    auto asked = [&] {
        std::vector<std::string> users;
        for (const auto& r : groups->RequestsOf("get-profile"))
            users.push_back(r.user);
        return users;
    };
    sessions->UpdateSessionItem(Store("3003@z", 1, 100));
    EXPECT_EQ(Sub("3003@z", "userName")->GetText(), COrgCache::kDefaultDisplayName);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Sub("3003@z", "userName")->GetText() == "孙老师"; }));
    EXPECT_NE(Sub("3003@z", "userAvatar")->GetBkImage().find("source='120,0,240,120'"), std::string::npos);
    ASSERT_TRUE(core->OrgCache().FindMember("3003"));
    EXPECT_EQ(core->OrgCache().FindMember("3003")->name, "孙老师");

    for (const char* id : {"sec.z", "relnotice.z", "7001@schnotice.z", "news@service.z"})
        sessions->AddSession(id, ConversationKind::Chat);
    sessions->AddSession(kRoom, ConversationKind::GroupChat);
    sessions->RemoveSessionElement(sessions->FindSessionItem("3003@z"));
    sessions->AddSession("3003@z", ConversationKind::Chat);
    sessions->AddSession("3004@z", ConversationKind::Chat);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asked().size() >= 2; }));
    EXPECT_EQ(asked(), (std::vector<std::string>{"3003", "3004"}));
    EXPECT_EQ(Sub("3004@z", "userName")->GetText(), COrgCache::kDefaultDisplayName);

    // the open conversation's header loses its loading name when the answer comes
    groups->AddProfile({{"profile-id", "3006"}, {"user-name", "3006"}, {"name", "吴同学"}});
    wnd->ChatPages()->UpdateChatLayout("3006@z", COrgCache::kDefaultDisplayName, ConversationKind::Chat);
    auto* title = wnd->GetPaintManager()->FindControl("chatDialogTitle");
    ASSERT_NE(title, nullptr);
    sessions->AddSession("3006@z", ConversationKind::Chat);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return title->GetText() == "吴同学"; }));
    EXPECT_EQ(Sub("3006@z", "userName")->GetText(), "吴同学");
    // the requests reach the service in order: nothing else was asked before 3006 either
    ASSERT_EQ(asked(), (std::vector<std::string>{"3003", "3004", "3006"}));

    wnd->ChatPages()->UpdateChatLayout("3005@z", "3005", ConversationKind::Sms);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asked().size() == 4; }));
    CMessageStruct sms =
        Msg(ContentType::Sms, false, false, MessageState::Sent, "<sms><content>hi</content></sms>");
    sms.conversation = CJid("3005@z");
    sms.sender = CJid("3005@z/pc_win");
    sms.msgType = ConversationKind::Sms;
    wnd->ChatPages()->HandleRecvMessage(Shown(sms));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asked().size() == 5; }));
    EXPECT_EQ(asked().back(), "3005");
}

// Signed out with a pinned conversation open and in again: the new window selects no session and
// shows no conversation until one is chosen (the pinned row keeps its colour), and the core shows
// none either, so the conversation's new messages count as unread.
TEST_F(SessionListTest, SigningInAgainOpensNoConversationUntilOneIsChosen) {
    ISessionService* stored = services->Bundle().sessions;
    sessions->UpdateSessionItem(Store("3003@z", 1, 100));
    sessions->SelectSession("3003@z");
    ASSERT_EQ(stored->GetActiveConversation(), "3003@z");
    sessions->PinSession(sessions->FindListIndexByUserData("3003@z"));

    wnd->GetTrayIcon()->OnActivated(QSystemTrayIcon::Context);
    HWND tray = nullptr;
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return (tray = FindWindow("VeltisTRAYMENU", nullptr)) != nullptr; }));
    ASSERT_TRUE(DuiLib::CTestDriver(tray).Click("logout"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return signedOut == 1 && !core->IsOnline(); }));
    EXPECT_EQ(stored->GetActiveConversation(), "");

    core->LoginWithAccount(kUser, kPassword, 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return core->IsOnline(); }));
    ASSERT_TRUE(mainWindow.Open(Bundle(), [this] { ++signedOut; }));
    wnd = mainWindow.Window();
    ASSERT_NE(wnd, nullptr);
    hwnd = wnd->GetHWND();
    sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    CControlUI* row = sessions->FindSessionItem("3003@z");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(sessions->GetCurSel(), -1);
    EXPECT_EQ(row->GetBkColor(), CSessionList::kPinnedColor);
    auto* right = static_cast<DuiLib::CTabLayoutUI*>(wnd->GetPaintManager()->FindControl("right"));
    ASSERT_NE(right, nullptr);
    EXPECT_NE(right->GetCurSel(), 0);
    EXPECT_EQ(wnd->ChatPages()->GetCurSessionId(), "");
    EXPECT_EQ(stored->GetActiveConversation(), "");

    wnd->ChatPages()->HandleRecvMessage_Session(Store("3003@z", 1, 200, 1));
    EXPECT_EQ(sessions->GetUnreadNum(row), 1u);

    // choosing it opens its page
    sessions->SelectSession("3003@z");
    EXPECT_TRUE(vt::test::PumpUntil(
        [&] { return right->GetCurSel() == 0 && wnd->ChatPages()->GetCurSessionId() == "3003@z"; }));
    EXPECT_EQ(stored->GetActiveConversation(), "3003@z");
}

// A person's presence changes reach the rows of their conversations: away, busy and a phone show
// their marks, back on the computer none; another person's row keeps its page.
TEST_F(SessionListTest, PresenceChangesReachThePersonsRows) {
    sessions->UpdateSessionItem(Store("3003@z", 1, 100));
    sessions->UpdateSessionItem(Store("3004@z", 1, 90));
    auto page = [&](const char* id) {
        return static_cast<DuiLib::CTabLayoutUI*>(Sub(id, "MsgItemPresTab"))->GetCurSel();
    };
    ASSERT_EQ(page("3003@z"), 0);
    const struct {
        const char* from;
        const char* show;  // nullptr: unavailable
        int page;
    } steps[] = {
        {"3003@z/pc_win", "away", 1},  {"3003@z/pc_win", "dnd", 2},
        {"3003@z/android", "", 2},      // the computer decides while it is there
        {"3003@z/pc_win", nullptr, 3},  // then the phone
        {"3003@z/pc_win", "", 0},
    };
    for (const auto& step : steps) {
        const std::string attrs = std::string(" from='") + step.from + "' to='" + kSelf + "'" +
                                  (step.show ? "" : " type='unavailable'");
        const std::string show = step.show && *step.show ? std::string("<show>") + step.show + "</show>" : "";
        ASSERT_TRUE(svc.Push(kSelf, "<presence" + attrs + ">" + show + "</presence>"));
        EXPECT_TRUE(vt::test::PumpUntil([&] { return page("3003@z") == step.page; }))
            << step.from << " " << (step.show ? step.show : "unavailable") << ": page " << page("3003@z");
    }
    EXPECT_EQ(page("3004@z"), 0);
}

// Service sessions: a known account shows its name and its icon file, or the default icon while
// the icon is downloaded; an unknown one shows the loading text and asks for the service list,
// whose answer names it and fetches its icon.
TEST_F(SessionListTest, ServiceSessionsShowTheirIconOrFetchIt) {
    const std::string iconFile = env.path("news.png").string();
    std::ofstream(iconFile, std::ios::binary) << "png";
    auto news = std::make_shared<stServiceInfo>();
    news->serviceID = "news@service.z";
    news->serviceName = "News";
    news->localIconPath = iconFile;
    core->OrgCache().AddService(news);
    vt::test::HttpServer icons;
    icons.server().Get(R"(/(bank|mail)\.png)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string("\x89PNG\r\n\x1a\n", 8), "image/png");
    });
    icons.Start();
    auto bank = std::make_shared<stServiceInfo>();
    bank->serviceID = "bank@service.z";
    bank->serviceName = "Bank";
    bank->iconUrl = icons.base() + "/bank.png";
    core->OrgCache().AddService(bank);

    sessions->AddSession("news@service.z", ConversationKind::Chat);
    EXPECT_EQ(Sub("news@service.z", "userName")->GetText(), "News");
    EXPECT_EQ(Sub("news@service.z", "userAvatar")->GetBkImage(), "file='" + iconFile + "'");
    sessions->AddSession("bank@service.z", ConversationKind::Chat);
    EXPECT_EQ(Sub("bank@service.z", "userName")->GetText(), "Bank");
    EXPECT_EQ(Sub("bank@service.z", "userAvatar")->GetBkImage(), "file='icon_service.png'");
    // the icon lands among the service icons; a new element takes it
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !core->GetServiceIconPath(bank->iconUrl).empty(); }));
    sessions->RemoveSessionElement(sessions->FindSessionItem("bank@service.z"));
    sessions->AddSession("bank@service.z", ConversationKind::Chat);
    EXPECT_EQ(Sub("bank@service.z", "userAvatar")->GetBkImage(),
              "file='" + core->GetServiceIconPath(bank->iconUrl) + "'");

    auto listQueries = [&] {
        int n = 0;
        for (const vt::svc::Received& r : svc.AllReceived())
            if (r.tag)
                if (const gloox::Tag* q = r.tag->findChild("query", "xmlns", "service.solvar"))
                    n += q->findAttribute("type") == "getServiceList";
        return n;
    };
    // the service list's answer names the session and the open header, then its icon arrives
    const std::string mailIcon = icons.base() + "/mail.png";
    svc.Locked([&] { svc.Directory().services = {{"mail@service.z", "Mail", "", mailIcon, "", "add", 1}}; });
    wnd->ChatPages()->UpdateChatLayout("mail@service.z", COrgCache::kDefaultDisplayName,
                                       ConversationKind::Chat);
    const int before = listQueries();
    sessions->AddSession("mail@service.z", ConversationKind::Chat);
    EXPECT_EQ(Sub("mail@service.z", "userName")->GetText(), COrgCache::kDefaultDisplayName);
    EXPECT_EQ(Sub("mail@service.z", "userAvatar")->GetBkImage(), "file='icon_service.png'");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return listQueries() == before + 1; }));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Sub("mail@service.z", "userName")->GetText() == "Mail"; }));
    EXPECT_EQ(wnd->GetPaintManager()->FindControl("chatDialogTitle")->GetText(), "Mail");
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        const std::string local = core->GetServiceIconPath(mailIcon);
        return !local.empty() && Sub("mail@service.z", "userAvatar")->GetBkImage() == "file='" + local + "'";
    }));
    EXPECT_EQ(listQueries(), before + 1);  // a refresh asks nothing more
}

// School-notice sessions take the stored school's name and picture; the refresh operations patch
// them later, and only the sessions of the schools given.
TEST_F(SessionListTest, SchoolSessionsTakeTheSchoolsNameAndPicture) {
    ASSERT_TRUE(core->Managers().GetTavloMgr());
    const std::string pictureFile = env.path("school.png").string();
    std::ofstream(pictureFile, std::ios::binary) << "png";
    core->SetAvatarPath("http://pictures/7001.png", pictureFile, false);
    stSchool school;
    school.id = "7001";
    school.name = "第一实验中学";
    school.imageurl = "http://pictures/7001.png";
    ASSERT_TRUE(CDataMgr::GetInstance()->LiveClasses().SaveTavloSchools(school));

    sessions->UpdateSessionItem(Store("7001@schnotice.z", 1, 100));
    EXPECT_EQ(Sub("7001@schnotice.z", "userName")->GetText(), "第一实验中学");
    EXPECT_EQ(Sub("7001@schnotice.z", "userAvatar")->GetBkImage(), "file='" + pictureFile + "'");
    // an unknown school keeps the defaults until its record arrives
    sessions->UpdateSessionItem(Store("7002@schnotice.z", 1, 101));
    EXPECT_EQ(Sub("7002@schnotice.z", "userName")->GetText(), "Veltis");
    EXPECT_EQ(Sub("7002@schnotice.z", "userAvatar")->GetBkImage(), "file='tavloicon.png'");

    auto second = std::make_shared<stSchool>();
    second->id = "7002";
    second->name = "第二实验中学";
    second->imageurl = "http://pictures/7002.png";  // no local file yet
    auto renamed = std::make_shared<stSchool>(school);
    renamed->name = "实验中学";
    sessions->RefreshSchoolSessions({second, renamed, nullptr});
    EXPECT_EQ(Sub("7002@schnotice.z", "userName")->GetText(), "第二实验中学");
    EXPECT_EQ(Sub("7002@schnotice.z", "userAvatar")->GetBkImage(), "file='tavloicon.png'");
    EXPECT_EQ(Sub("7001@schnotice.z", "userName")->GetText(), "实验中学");
    core->SetAvatarPath(second->imageurl, pictureFile, false);
    sessions->UpdateSchoolSessionAvatar("7002", second->imageurl);
    EXPECT_EQ(Sub("7002@schnotice.z", "userAvatar")->GetBkImage(), "file='" + pictureFile + "'");
    sessions->UpdateSchoolSessionAvatar("7009", second->imageurl);  // no such session: nothing
}

}  // namespace

namespace {

using namespace chattest;

// A message from the peer, pushed by the service, reaches the list through the main window: its
// element comes first among the unpinned ones with the preview and one unread.
TEST_F(ChatPageTest, ArrivingMessageUpdatesTheSessionList) {
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    const std::string me = core->GetClientJid();
    ASSERT_TRUE(svc.Push(CJid(me).bare(), vt::svc::ServiceChatPush(std::string(kPeer) + "/pc_win", me,
                                                                   TextBody("你好 {b}"), 7)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sessions->FindSessionItem(kPeer) != nullptr; }));
    CControlUI* element = sessions->FindSessionItem(kPeer);
    auto* box = static_cast<DuiLib::CContainerUI*>(element->GetInterface("Container"));
    EXPECT_EQ(box->FindSubControl("message")->GetText(), "你好 {b}");
    EXPECT_EQ(sessions->FindListIndexByUserData(kPeer), sessions->GetPinnedCount());
    EXPECT_EQ(sessions->GetUnreadNum(element), 1u);
    EXPECT_EQ(sessions->GetTotalUnreadCount(), 1);
    DuiLib::CControlUI* badge = wnd->GetPaintManager()->FindControl("unreadBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->IsVisible());
    EXPECT_EQ(badge->GetText(), "1");
}

// The chat pages and the session list read one conversation model: the list draws what the pages
// change in it (the count read when a conversation opens, a recalled mention's label), and the
// conversation shown is the model's.
TEST_F(ChatPageTest, TheChatPagesAndTheSessionListReadOneModel) {
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    CConversationModel& model = wnd->ChatPages()->Conversations();
    EXPECT_EQ(&sessions->Model(), &model);
    CSessionStruct s;
    s.conversation = CJid(kRoom);
    s.msgType = ConversationKind::GroupChat;
    s.unreadCount = 3;
    s.lastSequence = 40;
    s.stanzaId = "m40";
    s.contentType = ContentType::Text;
    s.content = TextBody("hello");
    s.sender = CJid(kPeer);
    sessions->UpdateSessionItem(s);
    sessions->SetAtMention(kRoom, "2002", 40);
    auto* box =
        static_cast<DuiLib::CContainerUI*>(sessions->FindSessionItem(kRoom)->GetInterface("Container"));
    CControlUI* at = box->FindSubControl("atLab");
    CControlUI* badge = box->FindSubControl("unreadMsgNum");
    EXPECT_EQ(model.RowKind(kRoom), ConversationKind::GroupChat);
    EXPECT_EQ(model.Find(kRoom)->lastStanzaId, "m40");
    EXPECT_TRUE(at->IsVisible());

    // a mention recalled elsewhere: the model tells the list, which hides the label
    model.HideMentionLabel(kRoom, 40);
    EXPECT_FALSE(at->IsVisible());
    // a count changed in the model shows on the row's badge
    model.SetUnread(kRoom, 5);
    EXPECT_TRUE(badge->IsVisible());
    EXPECT_EQ(badge->GetText(), "5");
    EXPECT_EQ(sessions->GetUnreadNum(sessions->FindSessionItem(kRoom)), 5u);

    // opening the conversation: shown in the model, read in the row
    wnd->ChatPages()->UpdateChatLayout(kRoom, "Room", ConversationKind::GroupChat);
    EXPECT_EQ(model.Shown(), kRoom);
    EXPECT_EQ(wnd->ChatPages()->GetCurSessionId(), kRoom);
    EXPECT_EQ(model.PageKind(kRoom), ConversationKind::GroupChat);
    EXPECT_EQ(model.Unread(kRoom), 0);
    EXPECT_FALSE(badge->IsVisible());
    // its row and page go: the page the tabs show now is the one shown
    wnd->ChatPages()->RemoveSessionItemHelper(kRoom);
    auto* pages = static_cast<DuiLib::CTabLayoutUI*>(wnd->GetPaintManager()->FindControl("personChat"));
    ASSERT_NE(pages, nullptr);
    CControlUI* next = pages->GetItemAt(pages->GetCurSel());
    EXPECT_NE(model.Shown(), kRoom);
    EXPECT_EQ(model.Shown(), next ? next->GetName() : std::string());
    EXPECT_EQ(model.PageKind(kRoom), std::nullopt);
    EXPECT_EQ(model.RowKind(kRoom), std::nullopt);
}

// The empty-list tip shows exactly while no session is listed.
TEST_F(ChatPageTest, NoSessionTipShowsOnlyWhileTheListIsEmpty) {
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    DuiLib::CControlUI* tip = wnd->GetPaintManager()->FindControl("nosessionTip");
    ASSERT_NE(tip, nullptr);
    auto clear = [&] {
        while (sessions->GetCount() > 0)
            wnd->ChatPages()->RemoveSessionItemHelper(sessions->GetItemAt(0)->GetUserData());
    };
    clear();
    EXPECT_TRUE(tip->IsVisible());
    const std::string me = core->GetClientJid();
    ASSERT_TRUE(svc.Push(CJid(me).bare(),
                         vt::svc::ServiceChatPush(std::string(kPeer) + "/pc_win", me, TextBody("hi"), 7)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sessions->FindSessionItem(kPeer) != nullptr; }));
    EXPECT_FALSE(tip->IsVisible());
    clear();
    EXPECT_TRUE(tip->IsVisible());
}

}  // namespace
