// Presences the scripted service pushes reach the organisation tree through the client core's
// presence manager, as the main window passes them on.
#include "testing/CoreFixture.h"
#include "OrgTreeFixture.h"

using namespace DuiLib;
using namespace orgtree;

namespace {

// Runs a presence from a scripted push through the core's manager to the rows. The window, the
// services and the helper live in the fixture because the helper reads presences through the
// services until its trees are reset.
class OrgTreeServiceTest : public coretest::CoreTest {
protected:
    // The order matters: rows leave while the window still exists, then the services built on the
    // core go, and the core itself ends last.
    void TearDown() override {
        helper.ResetTrees();
        wnd.DestroyWindow();
        services.reset();
        coretest::CoreTest::TearDown();
    }
    // An empty type leaves the attribute out, which in XMPP announces an available resource;
    // "unavailable" announces that it went away.
    void Push(const std::string& from, const std::string& type) {
        const std::string own = std::string(coretest::kOwn) + "/pc_win";
        svc.Push(own, "<presence from='" + from + "' to='" + own + "'" +
                          (type.empty() ? "" : " type='" + type + "'") + "/>");
    }
    TreeWnd wnd;
    std::unique_ptr<CCoreServices> services;
    CreatTreeHelper helper;  // reads the core's presence manager through its services
};

TEST_F(OrgTreeServiceTest, PushedPresencesMoveAndMarkTheRows) {
    Online();
    UseSourceSkins();
    ASSERT_NE(wnd.Create(nullptr, "organisation", WS_VISIBLE, 0, 100, 100, 300, 400), nullptr);
    CTestDriver driver(wnd.GetHWND());
    auto* container = static_cast<CContainerUI*>(driver.Find("trees"));
    ASSERT_NE(container, nullptr);
    helper.Bind(container, wnd.GetPaintManager());
    services = std::make_unique<CCoreServices>(*core);
    helper.SetServices(services->Bundle());
    auto* tree = new CTreeViewUI;
    container->Add(tree);
    helper.AddTree("100", tree);
    auto* root = new CDeptNode(&helper, DeptRecord(1, 0, "总部"), CreatTreeHelper::kBrowse);
    tree->Add(root);
    helper.SetDeptNode(1, root);
    for (int64_t id : {2001, 2002})
        root->Add(new CMemNode(&helper, MemberRecord(id, "成员"), CreatTreeHelper::kBrowse));
    CMemNode* second = root->FindMemberNode(2002);
    EXPECT_FALSE(second->IsOnline());

    std::shared_ptr<CPresenceMgr> presences = core->Managers().GetPresenceMgr();
    ASSERT_TRUE(presences);
    Push("2002@z/android", "");
    CreatTreeHelper::Presence p;
    // The push arrives asynchronously, so messages are pumped until the manager has an entry; p
    // then holds what the rows are given.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return presences->GetPresence("2002", p); }));
    helper.UpdatePresence("2002@z/android", p);
    EXPECT_EQ(Rows(tree), "d1,2002,2001");
    EXPECT_EQ(second->GetFolderButton()->GetForeImage(),
              "file='status_Andriod.png' source='0,0,12,12' dest='20,17,32,29'");

    Push("2002@z/android", "unavailable");
    // The first push already left an entry for 2002, so GetPresence alone could succeed at once.
    // Waiting until no resource is available makes sure the second push was handled.
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return presences->GetPresence("2002", p) && !IsAnyResourceAvailable(p); }));
    helper.UpdatePresence("2002@z/android", p);
    // With its single resource gone, 2002 drops from directly below the department to behind 2001.
    EXPECT_EQ(Rows(tree), "d1,2001,2002");
    EXPECT_NE(second->GetFolderButton()->GetDisabledImage().find(" fade='102'"), std::string::npos);
}

}  // namespace
