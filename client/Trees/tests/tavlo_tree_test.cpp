// The live-class trees in a host window standing in for the live-class page: lists applied by
// their update marks, nodes found only among their own kind, the head teacher's manage button,
// heights, and the whole road from the live-class service emulator through the live-class client
// to the trees.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "Logic/AccountValues.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "Logic/GroupMgr.h"
#include "Logic/CoreServices.h"
#include "Logic/TavloMgr.h"
#include "Trees/TavloTreeHelper.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "tavloservice/TavloService.h"
#include "testing/EventLoop.h"
#include "testing/FakeClientCore.h"
#include "testing/FakeServices.h"
#include "testing/TempEnv.h"

using namespace DuiLib;
using vt::test::TavloService;

namespace {

const char* kSkin = R"(<Window size="360,600">
  <VerticalLayout bkcolor="#FFFFFFFF" vscrollbar="true" name="page">
    <VerticalLayout name="tavloTrees" height="1"/>
  </VerticalLayout>
</Window>)";

// The live-class page's share of the work: the client's messages go to the trees.
class CTavloHostWnd : public WindowImplBase {
public:
    explicit CTavloHostWnd(int kind) : WindowImplBase("TavloHostWnd", kSkin, true), m_kind(kind) {}
    void InitWindow() override {
        // the skin folder of the main window, which the trees' skin and pictures come from
        m_PaintManager.SetSkinFolder(CPaintManagerUI::GetResourcePath() + "skin/");
        m_trees.Init(static_cast<CContainerUI*>(m_PaintManager.FindControl("tavloTrees")), &m_PaintManager,
                     services);
    }
    void Notify(TNotifyUI& msg) override {
        if (msg.sType == "treenodeexpanded")
            m_trees.UpdateTreeHeights();
        WindowImplBase::Notify(msg);
    }
    LRESULT HandleCustomMessage(UINT m, WPARAM w, LPARAM, BOOL& handled) override {
        handled = TRUE;
        switch (m) {
        case MSG_TAVLO_SCHOOLS_SYNCED:
            m_trees.ApplySchools(TakeMessagePayload<MSG_TAVLO_SCHOOLS_SYNCED>(w).get());
            break;
        case MSG_TAVLO_CLASSES_SYNCED:
            m_trees.ApplyClasses(TakeMessagePayload<MSG_TAVLO_CLASSES_SYNCED>(w).get());
            break;
        case MSG_TAVLO_MEMBERS_SYNCED:
            m_trees.ApplyMembers(TakeMessagePayload<MSG_TAVLO_MEMBERS_SYNCED>(w).get(), m_kind);
            break;
        case MSG_TAVLO_SCHOOL_LOGO:
            if (auto logo = TakeMessagePayload<MSG_TAVLO_SCHOOL_LOGO>(w))
                m_trees.UpdateSchoolLogo(logo->first, logo->second);
            break;
        case MSG_TAVLO_SCHOOL_REFRESHED:
            m_trees.UpdateSchool(TakeMessagePayload<MSG_TAVLO_SCHOOL_REFRESHED>(w).get());
            break;
        case MSG_TAVLO_CLASS_REFRESHED:
            m_trees.UpdateClass(TakeMessagePayload<MSG_TAVLO_CLASS_REFRESHED>(w).get());
            break;
        default: handled = FALSE;
        }
        return 0;
    }
    CTavloTreeHelper& trees() { return m_trees; }
    std::shared_ptr<CTavloMgr> mgr;
    ClientServices services;

private:
    int m_kind;
    CTavloTreeHelper m_trees;
};

std::shared_ptr<stSchool> School(const std::string& id, int mark = 0) {
    auto s = std::make_shared<stSchool>();
    s->id = id;
    s->name = "学校" + id;
    s->updateFlag = mark;
    return s;
}

std::shared_ptr<stClass> Class(const std::string& id, const std::string& school, int count = 0,
                               int mark = 0) {
    auto c = std::make_shared<stClass>();
    c->id = id;
    c->schoolid = school;
    c->name = "班级" + id;
    c->membercount = count;
    c->updateFlag = mark;
    return c;
}

std::shared_ptr<stTavloMember> Member(const std::string& id, const std::string& cls,
                                      const std::string& profile, const std::string& role = "学生",
                                      int mark = 0) {
    auto m = std::make_shared<stTavloMember>();
    m->id = id;
    m->classid = cls;
    m->schoolid = "S";
    m->profileid = profile;
    m->name = "成员" + id;
    m->role = role;
    m->updateFlag = mark;
    return m;
}

// The logo thread records files while the others read them.
class LockedCore : public FakeClientCore {
public:
    std::string GetUserAvatarPath(const std::string& url) override {
        std::lock_guard lock(mutex);
        return FakeClientCore::GetUserAvatarPath(url);
    }
};

// The logo files the live-class client recorded with the core, as the file service gives them.
class CoreLogoFiles : public FakeFileService {
public:
    explicit CoreLogoFiles(LockedCore& core) : m_core(core) {}
    std::string GetAvatarPath(const std::string& url) override { return m_core.GetUserAvatarPath(url); }

private:
    LockedCore& m_core;
};

class TavloTreeTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        core.jid = "1001@z/pc_win";
        account.ownJid = core.jid;
        ASSERT_TRUE(CDataMgr::GetInstance()->Init("1001"));
    }
    void TearDown() override {
        if (wnd && IsWindow(wnd->GetHWND()))
            DestroyWindow(wnd->GetHWND());
        CTestDriver::Pump(std::chrono::milliseconds(10));
        delete wnd;
        if (mgr)
            mgr.reset();
        delete CDataMgr::GetInstance();
    }
    void Open(int kind, std::shared_ptr<CTavloMgr> with = nullptr) {
        wnd = new CTavloHostWnd(kind);
        wnd->mgr = std::move(with);
        wnd->services.liveClasses = &liveClasses;
        wnd->services.files = &files;
        wnd->services.org = &org;
        wnd->services.account = &account;
        ASSERT_NE(wnd->Create(nullptr, "tavlo", UI_WNDSTYLE_DIALOG, 0), nullptr);
        wnd->ShowWindow(true, false);
        drv = std::make_unique<CTestDriver>(wnd->GetHWND());
        ASSERT_TRUE(drv->WaitForNotify(DUI_MSGTYPE_WINDOWINIT));
    }
    CTavloTreeHelper& Trees() { return wnd->trees(); }
    CContainerUI* Container() { return static_cast<CContainerUI*>(drv->Find("tavloTrees")); }
    // The rows of every tree, as "<class>:<name>" in order.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (int i = 0; i < Container()->GetCount(); ++i) {
            auto* tree = static_cast<CTreeViewUI*>(Container()->GetItemAt(i)->GetInterface("TreeView"));
            for (int r = 0; tree && r < tree->GetCount(); ++r) {
                std::string cls = tree->GetItemAt(r)->GetClass();
                out.push_back(cls.substr(5, cls.find("TreeNodeUI") - 5) + ":" +
                              tree->GetItemAt(r)->GetName());
            }
        }
        return out;
    }
    template <class T>
    static std::unique_ptr<std::vector<std::shared_ptr<T>>> List(std::vector<std::shared_ptr<T>> items) {
        return std::make_unique<std::vector<std::shared_ptr<T>>>(std::move(items));
    }

    LockedCore core;
    CoreLogoFiles files{core};
    COrgCache cache;
    COrgCacheService org{cache};
    FakeAccountService account;
    CTavloMgrService liveClasses{[this] { return wnd ? wnd->mgr : nullptr; }};
    CTavloHostWnd* wnd = nullptr;
    std::unique_ptr<CTestDriver> drv;
    std::shared_ptr<CTavloMgr> mgr;
};

TEST_F(TavloTreeTest, ListsBuildTreesOnceWhateverTheOrder) {
    Open(0);
    // a class before its school: the school's tree comes first, with the default logo and no name
    Trees().ApplyClasses(List<stClass>({Class("C1", "S1", 12)}).get());
    ASSERT_NE(Trees().FindSchoolTree("S1"), nullptr);
    auto* school = static_cast<CTavloTreeHelper::CSchoolNode*>(
        Trees().FindNode("S1", CTavloTreeHelper::CSchoolNode::kClass));
    ASSERT_NE(school, nullptr);
    EXPECT_EQ(school->GetItemText(), "");
    EXPECT_EQ(school->GetUserData(), "S1");
    auto* cls = Trees().FindNode("C1", CTavloTreeHelper::CClassNode::kClass);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->GetItemText(), "班级C1");
    EXPECT_EQ(cls->GetTextPostfix(), "（12）");
    EXPECT_EQ(cls->GetParentNode(), school);

    auto schools = List<stSchool>({School("S1"), School("S2", 1), School("S3", 2)});
    auto members = List<stTavloMember>(
        {Member("M1", "C1", "1002"), Member("M2", "C1", "1003"), Member("M3", "C9", "1004")});
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Trees().ApplySchools(schools.get());
        Trees().ApplyClasses(List<stClass>({Class("C1", "S1", 12), Class("C2", "S2")}).get());
        Trees().ApplyMembers(members.get(), 0);
        EXPECT_EQ(Rows(), (std::vector<std::string>{"School:S1", "Class:C1", "Member:M1", "Member:M2",
                                                    "School:S2", "Class:C2"}))
            << "mark 2 is skipped, a member without its class dropped";
    }
    EXPECT_EQ(school->GetItemText(), "学校S1");
    auto* member = Trees().FindNode("M1", CTavloTreeHelper::CMemberNode::kClass);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetUserData(), "1002@z");
    EXPECT_EQ(member->GetTag(), 1u);
    EXPECT_FALSE(member->GetCheckBox()->IsVisible()) << "kind 0 has no selection box";
    CHorizontalLayoutUI* row = static_cast<CTavloTreeHelper::CMemberNode*>(member)->GetMemberRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetName(), "MemberNode");
    EXPECT_EQ(row->GetParent(), member);
    EXPECT_EQ(schools->size(), 3u) << "the lists stay the caller's";

    // removals by mark; a school's tree goes whole
    Trees().ApplyMembers(List<stTavloMember>({Member("M1", "C1", "1002", "学生", -1)}).get(), 0);
    Trees().ApplyClasses(List<stClass>({Class("C2", "S2", 0, -1)}).get());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"School:S1", "Class:C1", "Member:M2", "School:S2"}));
    Trees().RemoveNode("S1", CTavloTreeHelper::CSchoolNode::kClass);
    EXPECT_NE(Trees().FindNode("S1", CTavloTreeHelper::CSchoolNode::kClass), nullptr)
        << "a school node stays";
    Trees().ApplySchools(List<stSchool>({School("S1", -1)}).get());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"School:S2"}));
    EXPECT_GT(Container()->GetFixedHeight(), 1);
    Trees().ApplySchools(List<stSchool>({School("S2", -1)}).get());
    EXPECT_EQ(Container()->GetCount(), 0);
    EXPECT_EQ(Container()->GetFixedHeight(), 1);
    Trees().ApplySchools(List<stSchool>({School("S4")}).get());
    Trees().ApplySchools(nullptr);
    EXPECT_EQ(Container()->GetCount(), 0) << "no schools at all";
    EXPECT_EQ(Container()->GetFixedHeight(), 1);
}

TEST_F(TavloTreeTest, IdsOfOneKindNeverReachNodesOfAnother) {
    Open(1);
    Trees().ApplySchools(List<stSchool>({School("12")}).get());
    Trees().ApplyClasses(List<stClass>({Class("7", "12", 3), Class("12", "12", 5)}).get());
    Trees().ApplyMembers(List<stTavloMember>({Member("12", "12", "1002"), Member("7", "7", "1003")}).get(),
                         1);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"School:12", "Class:7", "Member:7", "Class:12", "Member:12"}));

    auto renamed = Class("12", "12", 6);
    renamed->name = "新名";
    Trees().UpdateClass(renamed.get());
    auto* school = Trees().FindNode("12", CTavloTreeHelper::CSchoolNode::kClass);
    auto* cls = Trees().FindNode("12", CTavloTreeHelper::CClassNode::kClass);
    EXPECT_EQ(school->GetItemText(), "学校12") << "the school named 12 is no class";
    EXPECT_EQ(cls->GetItemText(), "新名");
    EXPECT_EQ(cls->GetTextPostfix(), "（6）");
    auto school12 = School("12");
    school12->name = "改名";
    Trees().UpdateSchool(school12.get());
    EXPECT_EQ(school->GetItemText(), "改名");
    EXPECT_EQ(cls->GetItemText(), "新名");
    Trees().UpdateClass(Class("99", "12").get());  // unknown: ignored

    // removing member "12" leaves class "12"; removing class "7" takes its member
    Trees().ApplyMembers(List<stTavloMember>({Member("12", "12", "1002", "学生", -1)}).get(), 1);
    Trees().ApplyClasses(List<stClass>({Class("7", "12", 0, -1)}).get());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"School:12", "Class:12"}));

    // the selection window's member nodes carry a selection box that follows the JID
    Trees().ApplyMembers(List<stTavloMember>({Member("20", "12", "1005")}).get(), 1);
    auto* member = Trees().FindNode("20", CTavloTreeHelper::CMemberNode::kClass);
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(member->GetCheckBox()->IsVisible());
    EXPECT_EQ(member->GetCheckBox()->GetName(), "groupTree_MemSelect");
    Trees().SetMemberSelected("1005@z", true);
    EXPECT_TRUE(member->IsCheckBoxSelected());
    Trees().SetMemberSelected("1005@z", false);
    EXPECT_FALSE(member->IsCheckBoxSelected());
    Trees().RemoveMemberNodes("1005@z");
    EXPECT_EQ(Trees().FindNode("20", CTavloTreeHelper::CMemberNode::kClass), nullptr);
}

TEST(TavloTreeNodeTest, PresencePagesBecomeAvatarOverlays) {
    using N = CTavloTreeHelper::CMemberNode;
    EXPECT_EQ(N::PresenceOverlay(1), "file='status_leave.png' source='0,0,12,12' dest='20,17,32,29'");
    EXPECT_EQ(N::PresenceOverlay(2), "file='status_dnd.png' source='0,0,12,12' dest='20,17,32,29'");
    EXPECT_EQ(N::PresenceOverlay(3), "file='status_Andriod.png' source='0,0,12,12' dest='20,17,32,29'");
    EXPECT_EQ(N::PresenceOverlay(4), "file='status_IOS.png' source='0,0,12,12' dest='20,17,32,29'");
    for (int other : {0, 5, -1})
        EXPECT_EQ(N::PresenceOverlay(other), "");
}

TEST_F(TavloTreeTest, TheHeadTeacherSeesTheManageButtonOnTheLiveClassPageOnly) {
    struct Case {
        int kind;
        const char* role;
        bool shown;
    };
    const Case cases[] = {
        {0, "班主任", true}, {0, "老师", false}, {1, "班主任", false}, {2, "班主任", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + c.role);
        Open(c.kind);
        Trees().ApplyClasses(List<stClass>({Class("C1", "S1")}).get());
        Trees().ApplyMembers(List<stTavloMember>({Member("M1", "C1", "1001", c.role)}).get(), c.kind);
        auto* cls = static_cast<CTavloTreeHelper::CClassNode*>(
            Trees().FindNode("C1", CTavloTreeHelper::CClassNode::kClass));
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->GetManageButton()->IsVisible(), c.shown);
        EXPECT_EQ(cls->GetManageButton()->GetName(), "management_class_btn");
        // another member's role changes nothing
        Trees().ApplyMembers(List<stTavloMember>({Member("M2", "C1", "1002", "学生")}).get(), c.kind);
        EXPECT_EQ(cls->GetManageButton()->IsVisible(), c.shown);
        DestroyWindow(wnd->GetHWND());
        CTestDriver::Pump(std::chrono::milliseconds(10));
        delete wnd;
        wnd = nullptr;
    }
}

TEST_F(TavloTreeTest, TheServicesListsReachTheTreesThroughTheLiveClassClient) {
    CAccountValues values;
    values.SetOwnProfile("1001", false);
    TavloService svc;
    svc.AddFile("/logo/s1.png", TavloService::LogoPng());
    const std::string logo = svc.base() + "logo/s1.png";
    TavloService::Reply schools;
    schools.data = R"([{"schoolId":"S1","name":"第一实验小学","imageUrl":")" + logo +
                   R"(","update":0},)"
                   R"({"schoolId":"S2","name":"第二中学","update":1}])";
    svc.SetReply("getSchoolsOfProfile", schools);
    TavloService::Reply classes;
    classes.data = R"([{"classId":"C1","schoolId":"S1","name":"三年级二班","count":3,"update":0},)"
                   R"({"classId":"C2","schoolId":"S1","name":"四年级一班","count":1,"update":0}])";
    svc.SetReply("getClassesOfProfile", classes);
    TavloService::Reply members;
    members.data =
        R"([{"classMemberId":"M1","classId":"C1","profileId":"1001","name":"王老师","role":"班主任","update":0},)"
        R"({"classMemberId":"M2","classId":"C1","profileId":"1002","name":"李明","role":"学生","update":0},)"
        R"({"classMemberId":"M3","classId":"C1","profileId":"1003","name":"张华","role":"学生","update":0}])";
    svc.SetReply("getClassMembers", members);
    auto notify = std::make_shared<CNotifyUI>();
    CTavloMgr::stDeps deps;
    deps.serviceAddress = svc.base();
    deps.store = CDataMgr::GetInstance();
    deps.notify = notify;
    deps.values = &values;
    deps.logoDir = env.path("logos").string();
    std::filesystem::create_directories(deps.logoDir);
    deps.recordLogo = [this](const std::string& url, const std::string& path) {
        std::lock_guard lock(core.mutex);
        core.avatars.emplace_back(url, path);
    };
    mgr = std::make_shared<CTavloMgr>(std::move(deps));
    Open(0, mgr);
    notify->SetMainWnd(wnd->GetHWND());

    if (auto stored = mgr->SyncSchools(wnd->GetHWND()))
        PostPayloadMessage<MSG_TAVLO_SCHOOLS_SYNCED>(wnd->GetHWND(), std::move(stored));
    // one class request per new school, one member request per new class
    ASSERT_TRUE(vt::test::PumpUntil([&] { return svc.RequestsTo("getClassMembers").size() == 2; }));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Rows().size() >= 7; }));
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        std::lock_guard lock(core.mutex);
        return !core.avatars.empty();
    }));
    EXPECT_EQ(svc.RequestsTo("getClassesOfProfile").size(), 2u);
    EXPECT_EQ(svc.RequestsTo("getSchool").size(), 2u);
    // every class and member goes where its ids say, whichever request brought it
    EXPECT_EQ(Rows(), (std::vector<std::string>{"School:S1", "Class:C1", "Member:M1", "Member:M2",
                                                "Member:M3", "Class:C2", "School:S2"}));
    auto* c1 = static_cast<CTavloTreeHelper::CClassNode*>(
        Trees().FindNode("C1", CTavloTreeHelper::CClassNode::kClass));
    EXPECT_TRUE(c1->GetManageButton()->IsVisible());
    EXPECT_EQ(Container()->GetFixedHeight(), 34 * 7);
    CTestDriver::Pump(std::chrono::milliseconds(100));
    EXPECT_TRUE(drv->SaveDocGrab("tavlo-trees"));
}

}  // namespace
