// The organisation tree: re-ordering a department of 5,000 members by presence, and one member's
// presence change in a tree of 10,000 members, each against moving as many rows of a plain list
// of the same size in the same process (reported as the counter "vs_plain_list").
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <gloox/client.h>
#include <gloox/presence.h>

#include "Trees/CreatTreeHelper.h"
#include "Trees/DeptTreeNode.h"
#include "Trees/MemTreeNode.h"
#include "Logic/CoreServices.h"
#include "Logic/OrgCache.h"
#include "Logic/PresenceMgr.h"
#include "Records/MemberRecords.h"
#include "Records/OrgRecords.h"
#include "QtBenchMain.h"
#include "dui/UIlib.h"

using namespace DuiLib;
using Clock = std::chrono::steady_clock;

namespace {

// A tree of one root department with departments of members, presences in a presence manager.
struct OrgTree {
    CPaintManagerUI pm;
    CVerticalLayoutUI* container = new CVerticalLayoutUI;
    CTreeViewUI* tree = new CTreeViewUI;
    gloox::Client xmpp{gloox::JID("1@z/pc_win"), "unused"};
    std::shared_ptr<CPresenceMgr> presences = std::make_shared<CPresenceMgr>(&xmpp);
    COrgCache cache;
    COrgCacheService org{cache};
    CPresenceMgrService presenceService{[this] { return presences; }};
    CreatTreeHelper helper;
    CreatTreeHelper::CDeptTreeNode* root = nullptr;
    std::vector<CreatTreeHelper::CDeptTreeNode*> depts;

    OrgTree(int deptCount, int membersPerDept) {
        pm.SetClientSize(300, 600);
        pm.AttachDialog(container);
        container->Add(tree);
        helper.Bind(container, &pm);
        helper.AddTree("100", tree);
        helper.SetServices({.org = &org, .presence = &presenceService});
        root = AddDept(1, 0, nullptr);
        int64_t id = 100000;
        for (int d = 0; d < deptCount; ++d) {
            auto* dept = deptCount == 1 ? root : AddDept(10 + d, 1, root);
            depts.push_back(dept);
            for (int m = 0; m < membersPerDept; ++m, ++id) {
                Present(id, m % 2 == 0 ? 0 : 5);
                stMemberInfo member;
                member.profileid = id;
                member.jid = std::to_string(id) + "@z";
                member.name = "成员" + std::to_string(id);
                dept->Add(new CreatTreeHelper::CMemTreeNode(&helper, member, CreatTreeHelper::kBrowse));
            }
        }
    }
    CreatTreeHelper::CDeptTreeNode* AddDept(int64_t id, int64_t parent,
                                            CreatTreeHelper::CDeptTreeNode* under) {
        stDepartment d;
        d.deptid = id;
        d.parentid = parent;
        d.deptname = "部门" + std::to_string(id);
        auto* node = new CreatTreeHelper::CDeptTreeNode(&helper, d, CreatTreeHelper::kBrowse);
        under ? under->Add(node) : tree->Add(node);
        helper.SetDeptNode(id, node);
        return node;
    }
    void Present(int64_t id, int type) {
        gloox::Presence p(static_cast<gloox::Presence::PresenceType>(type), gloox::JID("1@z"));
        p.setFrom(gloox::JID(std::to_string(id) + "@z/pc_win"));
        presences->handlePresence(p);
    }
};

// Seconds to move count rows of a plain list of rows rows to its top, one by one.
double PlainListMoves(int rows, int count) {
    CPaintManagerUI pm;
    pm.SetClientSize(300, 600);
    auto* list = new CListUI;
    pm.AttachDialog(list);
    for (int i = 0; i < rows; ++i)
        list->Add(new CListContainerElementUI);
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        list->SetItemIndex(list->GetItemAt(rows - 1), i % rows);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ReorderDepartmentOf5000(benchmark::State& state) {
    constexpr int kMembers = 5000;
    OrgTree org(1, kMembers);
    int64_t flip = 0;
    double spent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // every other iteration the other half is online, so every row has somewhere to go
        for (int m = 0; m < kMembers; ++m)
            org.Present(100000 + m, (m + flip) % 2 == 0 ? 0 : 5);
        ++flip;
        state.ResumeTiming();
        const auto start = Clock::now();
        org.root->ReorderChildren();
        spent += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double reference = PlainListMoves(kMembers + 1, kMembers);
    state.counters["vs_plain_list"] = spent / double(state.iterations()) / reference;
    state.SetItemsProcessed(state.iterations() * kMembers);
}

void BM_PresenceChangeIn10000(benchmark::State& state) {
    OrgTree org(10, 1000);
    const int64_t member = 100000 + 5000;  // in the middle of the tree
    int type = 5;
    const auto start = Clock::now();
    for (auto _ : state) {
        org.Present(member, type);
        CreatTreeHelper::Presence p;
        org.presences->GetPresence(std::to_string(member), p);
        org.helper.UpdatePresence(std::to_string(member) + "@z/pc_win", p);
        type = type == 5 ? 0 : 5;
    }
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    const double reference = PlainListMoves(10011, 1);
    state.counters["vs_plain_list"] = spent / double(state.iterations()) / reference;
}

BENCHMARK(BM_ReorderDepartmentOf5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresenceChangeIn10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
