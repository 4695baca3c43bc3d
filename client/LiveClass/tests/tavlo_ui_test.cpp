// The live-class page registered with the main window as the program does, over a real client
// core signed in to the scripted service and the live-class service's emulator.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <vector>

#include "Logic/AccountValues.h"
#include "Bodies/ServerMessage.h"
#include "Common/IClientCore.h"
#include "Common/MsgPayloads.h"
#include "Data/DataMgr.h"
#include "LiveClass/TavloUI.h"
#include "Logic/GroupMgr.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/TavloMgr.h"
#include "MainWnd/ChatSlot.h"
#include "MainWnd/MainWnd.h"
#include "Records/LiveClassRecords.h"
#include "SessionList/SessionList.h"
#include "WindowParts/PageHost.h"
#include "dui/TestDriver.h"
#include "service/Pushes.h"
#include "service/ScriptedService.h"
#include "signedin/SignedInMainWnd.h"
#include "tavloservice/TavloService.h"
#include "testing/EventLoop.h"
#include "testing/FakeWindows.h"

using namespace DuiLib;
using vt::test::TavloService;

namespace {

// The pages the window opens, kept.
class RecordingWindows : public CFakeWindowsBesideCommon, public CCommonWindows {
public:
    using CCommonWindows::CCommonWindows;
    void OpenPage(const std::string& url) override { pages.push_back(url); }
    std::vector<std::string> pages;
};

TavloService::Reply Data(const std::string& data) {
    TavloService::Reply reply;
    reply.data = data;
    return reply;
}

class TavloUITest : public mainwndtest::SignedInMainWndTest {
protected:
    TavloUITest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", "u1001") {}
    void AddDeps(stClientDeps& deps) override {
        // the school, its two classes and their members; the account is the head teacher of one
        tavlo.SetReply("getSchoolsOfProfile",
                       Data(R"([{"schoolId":"S1","name":"晨星学校","imageUrl":"","update":0}])"));
        tavlo.SetReply("getSchool", Data(R"({"schoolId":"S1","name":"晨星学校","imageUrl":""})"));
        tavlo.SetReply("getClassesOfProfile", Data(classes));
        tavlo.SetResponder("getClass", [](const TavloService::Request& r) {
            const bool first = r.body.find("C&1") != std::string::npos;
            return Data(first ? R"({"classId":"C&1","schoolId":"S1","name":"一年级一班","count":2})"
                              : R"({"classId":"C2","schoolId":"S1","name":"一年级二班","count":1})");
        });
        tavlo.SetResponder("getClassMembers", [](const TavloService::Request& r) {
            if (r.body.find("C&1") != std::string::npos)
                return Data(R"([{"classMemberId":"M1","profileId":"u1001","classId":"C&1","schoolId":"S1",)"
                            R"("name":"王老师","role":"班主任","update":0},)"
                            R"({"classMemberId":"M2","profileId":"u1002","classId":"C&1","schoolId":"S1",)"
                            R"("name":"李同学","role":"学生","update":0}])");
            return Data(R"([{"classMemberId":"M3","profileId":"u1001","classId":"C2","schoolId":"S1",)"
                        R"("name":"王老师","role":"学生","update":0}])");
        });
        deps.tavloService = tavlo.base();
    }
    ClientWindows& Windows() override { return recording; }

    CTavloUI* Page() { return dynamic_cast<CTavloUI*>(wnd->Pages()->Slot(MainWndSlot::LiveClass)); }
    CTreeNodeUI* Node(const std::string& id, const char* cls) { return Page()->Trees().FindNode(id, cls); }
    // Waits until both classes show their members.
    bool TreesFilled() {
        return vt::test::PumpUntil([&] {
            return Node("M2", CTavloTreeHelper::CMemberNode::kClass) &&
                   Node("M3", CTavloTreeHelper::CMemberNode::kClass);
        });
    }
    // Waits until the service has been asked no more for a while's worth of pumping.
    void Settle() {
        size_t seen = 0;
        for (int quiet = 0; quiet < 20;) {
            CTestDriver::Pump(std::chrono::milliseconds(20));
            const size_t now = tavlo.Requests().size();
            quiet = now == seen ? quiet + 1 : 0;
            seen = now;
        }
    }
    // The operations asked since the first, without the access tokens.
    std::vector<std::string> AskedSince(size_t first) {
        std::vector<std::string> asked;
        const std::vector<TavloService::Request> all = tavlo.Requests();
        for (size_t i = first; i < all.size(); ++i)
            if (all[i].op != "getValidCode")
                asked.push_back(all[i].op);
        return asked;
    }
    void ShowOrgTab(CTestDriver& driver) {
        ASSERT_TRUE(driver.Click("group"));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return driver.IsVisible("treeTavlo"); }));
    }
    bool ClickRow(CTestDriver& driver, CControlUI* row) {
        const RECT r = row->GetPos();
        return driver.ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    std::string classes = R"([{"classId":"C&1","schoolId":"S1","name":"一年级一班","count":2,"update":0},)"
                          R"({"classId":"C2","schoolId":"S1","name":"一年级二班","count":1,"update":0}])";
    TavloService tavlo;
    RecordingWindows recording{stCommonWindowsParts{&bundle}};
};

// Records what the main window hands a slot, in place of the slot's page.
class RecordingSlot : public IWndEventMsgHandler {
public:
    LRESULT HandleCustomMessage(UINT msg, WPARAM w, LPARAM, BOOL* handled) override {
        *handled = TRUE;
        std::string seen = std::to_string(msg);
        if (msg == MSG_SHOW_MESSAGE) {
            auto p = TakeMessagePayload<MSG_SHOW_MESSAGE>(w);
            seen = p && p->message ? p->message->content : "";
        } else if (msg == MSG_TAVLO_CLASSES_SYNCED) {
            seen = "classes";
            if (auto list = TakeMessagePayload<MSG_TAVLO_CLASSES_SYNCED>(w))
                for (const auto& c : *list)
                    seen += " " + c->id;
        } else {
            return 0;
        }
        messages.push_back(seen);
        return 0;
    }
    bool Notify(DuiLib::TNotifyUI&) override { return false; }
    std::vector<std::string> messages;
};

}  // namespace

TEST_F(TavloUITest, LiveClassInformsAndNoticesReachTheLiveClassClientAndTheChat) {
    ASSERT_TRUE(TreesFilled());
    Settle();
    RecordingSlot live, chat;
    CTavloUI* page = Page();
    wnd->SetSlotHandler(MainWndSlot::LiveClass, &live);
    wnd->SetSlotHandler(MainWndSlot::Chat, &chat);
    stClass stored;
    stored.id = "C9";
    stored.schoolid = "S9";
    ASSERT_TRUE(CDataMgr::GetInstance()->LiveClasses().SaveTavloClasses(stored));
    const size_t classAsks = tavlo.RequestsTo("getClassesOfProfile").size();
    const size_t memberAsks = tavlo.RequestsTo("getClassMembers").size();
    tavlo.SetReply("getClassesOfProfile",
                   Data(R"([{"classId":"C2","schoolId":"S9","name":"二班","update":0}])"));

    const std::string me = core->GetClientJid();
    ASSERT_TRUE(svc.Push("u1001@z", vt::svc::InformPush(me, {{"classlistupdate", {{"schoolid", "S9"}}},
                                                             {"classmemberupdate", {{"classid", "C9"}}}})));
    // the stored classes first, then the service's
    ASSERT_TRUE(vt::test::PumpUntil([&] { return live.messages.size() >= 2; }));
    EXPECT_EQ(live.messages, (std::vector<std::string>{"classes C9", "classes C2"}));
    ASSERT_TRUE(tavlo.WaitForRequests("getClassMembers", memberAsks + 1));
    EXPECT_NE(tavlo.RequestsTo("getClassesOfProfile")[classAsks].body.find(R"("schoolId":"S9")"),
              std::string::npos);
    EXPECT_EQ(tavlo.RequestsTo("getClassMembers")[memberAsks].body, R"({"classId":"C9","etag":""})");

    // a notice is stored and goes to the chat page from the main window's thread
    ASSERT_TRUE(svc.Push("u1001@z", vt::svc::ServiceChatPush("n1@schnotice.z", me, "明天停课")));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !chat.messages.empty(); }));
    EXPECT_EQ(chat.messages, (std::vector<std::string>{"明天停课"}));
    EXPECT_NE(CDataMgr::GetInstance()->GetSession("n1@schnotice.z"), nullptr);
    wnd->SetSlotHandler(MainWndSlot::LiveClass, page);
    wnd->SetSlotHandler(MainWndSlot::Chat, wnd->ChatPages());
}

// The school's tree fills from the service at sign-in: the school, its classes with their counts,
// their members; the head teacher's class shows its "管理" button.
TEST_F(TavloUITest, ThePageShowsTheSchoolsTreeAndClicksAskTwiceEach) {
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(TreesFilled());
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        CTreeNodeUI* school = Node("S1", CTavloTreeHelper::CSchoolNode::kClass);
        return school && school->GetItemText() == "晨星学校";
    }));
    auto* first =
        static_cast<CTavloTreeHelper::CClassNode*>(Node("C&1", CTavloTreeHelper::CClassNode::kClass));
    auto* second =
        static_cast<CTavloTreeHelper::CClassNode*>(Node("C2", CTavloTreeHelper::CClassNode::kClass));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetItemText(), "一年级一班");
    Settle();

    CTestDriver driver(hwnd);
    ShowOrgTab(driver);
    EXPECT_TRUE(first->GetManageButton()->IsVisible());
    EXPECT_FALSE(second->GetManageButton()->IsVisible());
    // the school opened: its classes show
    CTreeNodeUI* school = Node("S1", CTavloTreeHelper::CSchoolNode::kClass);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        return first->IsVisible() && Node("M2", CTavloTreeHelper::CMemberNode::kClass)->IsVisible();
    }));
    CTestDriver::Pump(std::chrono::milliseconds(100));
    ASSERT_TRUE(driver.SaveDocGrab("tavlo_page"));

    // a school click: its information, then its classes; a class click: its information, then
    // its members; nothing else
    const size_t before = tavlo.Requests().size();
    const size_t schools = tavlo.RequestsTo("getSchool").size();
    const size_t classLists = tavlo.RequestsTo("getClassesOfProfile").size();
    ASSERT_TRUE(ClickRow(driver, school));
    ASSERT_TRUE(tavlo.WaitForRequests("getClassesOfProfile", classLists + 1));
    ASSERT_TRUE(tavlo.WaitForRequests("getSchool", schools + 1));
    Settle();
    EXPECT_EQ(AskedSince(before), (std::vector<std::string>{"getSchool", "getClassesOfProfile"}));

    const size_t afterSchool = tavlo.Requests().size();
    ASSERT_TRUE(ClickRow(driver, second));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return AskedSince(afterSchool).size() >= 2; }));
    Settle();
    EXPECT_EQ(AskedSince(afterSchool), (std::vector<std::string>{"getClass", "getClassMembers"}));
    EXPECT_EQ(tavlo.Requests().back().body.find(R"("classId":"C2")") != std::string::npos, true);

    // the head teacher's button opens the class page with the id percent-encoded
    ASSERT_TRUE(driver.ClickAt([&] {
        const RECT r = first->GetManageButton()->GetPos();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }()));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !recording.pages.empty(); }));
    EXPECT_EQ(recording.pages, std::vector<std::string>{
                                   tavlo.base() + "Tavlo/pc/tavlonew/index.html#/editclass?classId=C%261"});
}

// Leaving a class takes it out of the tree; leaving the last one asks for the schools again; a
// refused leave shows the service's text and changes nothing.
TEST_F(TavloUITest, LeavingTheLastClassResynchronisesTheSchools) {
    ASSERT_TRUE(TreesFilled());
    Settle();
    std::vector<std::string> boxes;
    Page()->SetBox([&](HWND, const std::string& text, const std::string& caption) {
        boxes.push_back(caption + ":" + text);
    });
    std::shared_ptr<CTavloMgr> mgr = core->Managers().GetTavloMgr();
    ASSERT_NE(mgr, nullptr);

    TavloService::Reply refused;
    refused.statusCode = 10000500;
    refused.info = "班主任不能退出班级";
    tavlo.QueueReply("removeClassMember", refused);
    tavlo.QueueReply("removeClassMember", TavloService::Reply{});
    tavlo.QueueReply("removeClassMember", TavloService::Reply{});
    // the profile the organisation data names, which the memberships are stored under
    core->AccountValues().SetOwnProfile("u1001", false);
    mgr->QuitClass("C&1");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !boxes.empty(); }));
    EXPECT_EQ(boxes, std::vector<std::string>{"提示:班主任不能退出班级"});
    EXPECT_NE(Node("C&1", CTavloTreeHelper::CClassNode::kClass), nullptr);

    // one class of two left: no new school list
    const size_t schoolAsks = tavlo.RequestsTo("getSchoolsOfProfile").size();
    mgr->QuitClass("C&1");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !Node("C&1", CTavloTreeHelper::CClassNode::kClass); }));
    EXPECT_EQ(Node("M2", CTavloTreeHelper::CMemberNode::kClass), nullptr);
    EXPECT_NE(Node("C2", CTavloTreeHelper::CClassNode::kClass), nullptr);
    Settle();
    EXPECT_EQ(tavlo.RequestsTo("getSchoolsOfProfile").size(), schoolAsks);

    // the last one: the schools are asked again
    mgr->QuitClass("C2");
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return tavlo.RequestsTo("getSchoolsOfProfile").size() == schoolAsks + 1; }));
    EXPECT_EQ(Node("C2", CTavloTreeHelper::CClassNode::kClass), nullptr);
    EXPECT_EQ(tavlo.RequestsTo("removeClassMember").back().body, R"({"classMemberId":"M3"})");
    EXPECT_EQ(boxes.size(), 1u);
}

// A school's notice session is named by its school once the service answers (the school was not
// stored yet), the open conversation's header too.
TEST_F(TavloUITest, SchoolSessionsAreNamedByTheirSchool) {
    ASSERT_TRUE(TreesFilled());
    std::atomic<bool> renamed{false};  // read on the service's threads
    tavlo.SetResponder("getSchool", [&renamed](const TavloService::Request& r) {
        if (r.body.find("S7") != std::string::npos)
            return Data(renamed ? R"({"schoolId":"S7","imageUrl":"","name":"远山实验学校"})"
                                : R"({"schoolId":"S7","imageUrl":"","name":"远山学校"})");
        return Data(R"({"schoolId":"S1","name":"晨星学校","imageUrl":""})");
    });
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    CSessionStruct session;
    session.conversation = CJid("S7@schnotice.z");
    session.msgType = ConversationKind::Chat;
    session.time = 100;
    session.lastSequence = 100;
    session.contentType = ContentType::Text;
    session.sender = CJid("S7@schnotice.z");
    wnd->ChatPages()->HandleRecvMessage_Session(session);
    CControlUI* row = sessions->FindSessionItem("S7@schnotice.z");
    ASSERT_NE(row, nullptr);
    auto name = [&] {
        auto* box = static_cast<CContainerUI*>(row->GetInterface("Container"));
        CControlUI* label = box ? box->FindSubControl("userName") : nullptr;
        return label ? label->GetText() : std::string();
    };
    EXPECT_EQ(name(), "Veltis");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return name() == "远山学校"; })) << name();

    // a new name from the school's information: the row and the open conversation's header
    wnd->ChatPages()->UpdateChatLayout("S7@schnotice.z", name(), ConversationKind::Chat);
    CTestDriver driver(hwnd);
    EXPECT_EQ(driver.GetText("helperDialogTitle"), "远山学校");
    renamed = true;
    core->Managers().GetTavloMgr()->RefreshSchoolInfo("S7", hwnd);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return name() == "远山实验学校"; })) << name();
    EXPECT_EQ(driver.GetText("helperDialogTitle"), "远山实验学校");
}

// A member's stored picture shows on every node of the member, in each class; a picture whose
// file is missing changes nothing.
TEST_F(TavloUITest, AMembersPictureShowsOnEachOfItsNodes) {
    ASSERT_TRUE(TreesFilled());
    Settle();
    const std::string file = env.path("u1001.png").string();
    {
        std::ofstream out(file, std::ios::binary);
        out << TavloService::LogoPng();
    }
    auto picture = [&](const char* membership) {
        return Node(membership, CTavloTreeHelper::CMemberNode::kClass)->GetFolderButton()->GetDisabledImage();
    };
    const std::string before = picture("M2");
    auto post = [&](const std::string& owner, const std::string& path) {
        auto stored = std::make_unique<stAvatarRequest>();
        stored->ownerKey = owner;
        stored->extra = path;
        ASSERT_TRUE(PostPayloadMessage<MSG_UPDATEAVATAR>(hwnd, std::move(stored)));
    };
    post("u1002", env.path("missing.png").string());
    post("u1001", file);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return picture("M3").find(file) != std::string::npos; }));
    EXPECT_NE(picture("M1").find(file), std::string::npos);
    EXPECT_NE(picture("M1").find("dest='9,6,31,28'"), std::string::npos);
    EXPECT_EQ(picture("M2"), before);
}

TEST_F(TavloUITest, TheProgramRegistersThePageInItsSlot) { EXPECT_NE(Page(), nullptr); }
