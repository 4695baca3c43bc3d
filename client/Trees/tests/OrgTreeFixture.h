// A window holding organisation trees built by hand as the organisation page builds them, with
// presences injected into a presence manager and a client core that answers from it; the trees
// read them through the core's organisation and presence services.
#pragma once

#include <memory>
#include <string>

#include <gloox/client.h>
#include <gloox/presence.h>
#include <gtest/gtest.h>

#include "Trees/CreatTreeHelper.h"
#include "Trees/DeptTreeNode.h"
#include "Trees/MemTreeNode.h"
#include "Logic/CoreServices.h"
#include "Logic/OrgCache.h"
#include "Logic/PresenceMgr.h"
#include "Services/PresenceStatus.h"
#include "Records/MemberRecords.h"
#include "Records/OrgRecords.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "testing/FakeClientCore.h"
#include "testing/TempEnv.h"

namespace orgtree {

// The client's folder, so that "skin\X.xml" names the source skins.
inline void UseSourceSkins() {
    DuiLib::CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
}

using CDeptNode = CreatTreeHelper::CDeptTreeNode;
using CMemNode = CreatTreeHelper::CMemTreeNode;

// Availability for the avatars' fading, from the presence manager.
class PresenceCore : public FakeClientCore {
public:
    std::shared_ptr<CPresenceMgr> presences;
    bool GetPresence(const std::string& id, bool* available) override {
        CPresenceMgr::Presence p;
        if (!presences || !presences->GetPresence(id, p))
            return false;
        *available = IsAnyResourceAvailable(p);
        return true;
    }
};

inline stDepartment DeptRecord(int64_t id, int64_t parent, const std::string& name, int weight = 0,
                               int count = -1, int64_t org = 100) {
    stDepartment d;
    d.modifyFlag = 1;
    d.deptid = id;
    d.orgid = org;
    d.parentid = parent;
    d.weight = weight;
    d.nCount = count;
    d.deptname = name;
    return d;
}

inline stMemberInfo MemberRecord(int64_t id, const std::string& name, const std::string& type = "",
                                 const std::string& actived = "1") {
    stMemberInfo m;
    m.profileid = id;
    m.jid = std::to_string(id) + "@z";
    m.name = name;
    m.type = type;
    m.actived = actived;
    return m;
}

// The rows in list order: a member by its profile id, a department as "d" and its id.
inline std::string Rows(DuiLib::CTreeViewUI* tree) {
    std::string out;
    for (int i = 0; i < tree->GetCount(); ++i) {
        DuiLib::CControlUI* row = tree->GetItemAt(i);
        const bool dept = std::string_view(row->GetClass()) == CDeptNode::kClass;
        out += (out.empty() ? "" : ",") + (dept ? "d" + row->GetUserData() : row->GetName());
    }
    return out;
}

class TreeWnd : public DuiLib::WindowImplBase {
public:
    TreeWnd()
        : WindowImplBase("VeltisOrgTreeTest", R"(<Window size="300,560">
  <Font id="0" name="WenQuanYi Micro Hei" size="13" default="true"/>
  <VerticalLayout name="trees" bkcolor="#FFFFFFFF"/>
</Window>)") {}

protected:
    std::string GetSkinFolder() override { return "skin"; }  // the pictures the rows name
};

class OrgTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseSourceSkins();
        presences = std::make_shared<CPresenceMgr>(&xmpp);
        core.presences = presences;
        cache.SetAvatarFiles(&core);
        ASSERT_NE(wnd.Create(nullptr, "organisation", WS_VISIBLE, 0, 100, 100, 300, 560), nullptr);
        driver = std::make_unique<DuiLib::CTestDriver>(wnd.GetHWND());
        container = static_cast<DuiLib::CContainerUI*>(driver->Find("trees"));
        ASSERT_NE(container, nullptr);
        helper.Bind(container, wnd.GetPaintManager());
        helper.SetServices({.org = &org, .presence = &presenceService});
    }
    void TearDown() override {
        helper.ResetTrees();
        driver.reset();
        wnd.DestroyWindow();
        core.presences.reset();
        cache.SetAvatarFiles(nullptr);
        cache.Clear();
    }

    // One user's resource presence as the service delivers it (0 available ... 5 unavailable).
    void Present(int64_t id, const std::string& resource, int type) {
        gloox::Presence p(static_cast<gloox::Presence::PresenceType>(type), gloox::JID("1001@z"));
        p.setFrom(gloox::JID(std::to_string(id) + "@z/" + resource));
        presences->handlePresence(p);
    }
    CreatTreeHelper::Presence PresenceOf(int64_t id) {
        CreatTreeHelper::Presence p;
        presences->GetPresence(std::to_string(id), p);
        return p;
    }
    // Presence as the tree hears of it.
    void Update(int64_t id, const std::string& resource, int type) {
        Present(id, resource, type);
        helper.UpdatePresence(std::to_string(id) + "@z/" + resource, PresenceOf(id));
    }

    DuiLib::CTreeViewUI* AddTree(int64_t orgId) {
        DuiLib::CDialogBuilder builder;
        auto* control = builder.Create("skin\\CreatTreeHelper.xml", nullptr, nullptr, wnd.GetPaintManager());
        auto* tree = control ? static_cast<DuiLib::CTreeViewUI*>(control->GetInterface("TreeView")) : nullptr;
        if (!tree)
            return nullptr;
        tree->SetFixedHeight(0);
        container->Add(tree);
        helper.AddTree(std::to_string(orgId), tree);
        return tree;
    }
    // A department row under parent (null: the root of the tree).
    CDeptNode* AddDept(DuiLib::CTreeViewUI* tree, CDeptNode* parent, const stDepartment& d) {
        auto* node = new CDeptNode(&helper, d, mode);
        if (parent)
            parent->Add(node);
        else
            tree->Add(node);
        helper.SetDeptNode(d.deptid, node);
        return node;
    }
    CMemNode* AddMember(CDeptNode* dept, const stMemberInfo& m) {
        auto* node = new CMemNode(&helper, m, mode);
        dept->Add(node);
        return node;
    }

    vt::test::TempEnv env;
    PresenceCore core;
    gloox::Client xmpp{gloox::JID("1001@z/pc_win"), "unused"};
    std::shared_ptr<CPresenceMgr> presences;
    TreeWnd wnd;
    std::unique_ptr<DuiLib::CTestDriver> driver;
    DuiLib::CContainerUI* container = nullptr;
    COrgCache cache;
    COrgCacheService org{cache};
    CPresenceMgrService presenceService{[this] { return presences; }};
    CreatTreeHelper helper;
    int mode = CreatTreeHelper::kBrowse;
};

}  // namespace orgtree
