// The organisation page: the members of a department of 5,000 and of 20,000 (0x9027's merge through
// the page's logic into its tree, from empty), then scrolling the page from top to bottom a screen
// at a time, against building and scrolling a plain list of as many rows of the same height in the
// same process (reported as the counter "vs_plain_list"); "merge_ms" is the merge alone, "first_ms"
// the first merge and scrolling of the size, before the iterations.
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Logic/CoreServices.h"
#include "Logic/OrgCache.h"
#include "Org/GroupBSHandler.h"
#include "OrgLogic/OrgPageLogic.h"
#include "QtBenchMain.h"
#include "Trees/DeptTreeNode.h"
#include "Records/MemberRecords.h"
#include "Records/OrgRecords.h"
#include "WindowParts/PageHost.h"
#include "dui/UIlib.h"

using namespace DuiLib;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRowHeight = 34;
constexpr int kScreen = 600;

// Scrolls the layout from top to bottom a screen at a time.
void ScrollThrough(CPaintManagerUI& pm, CContainerUI* outer) {
    pm.UpdateLayout();
    const int range = outer->GetScrollRange().cy;
    for (int y = 0; y <= range; y += kScreen) {
        outer->SetScrollPos(SIZE{0, y});
        pm.UpdateLayout();
    }
}

stAllMemSummaryDept DepartmentOf(int members) {
    stAllMemSummaryDept result;
    auto dept = std::make_shared<stDepartment>();
    dept->deptid = 1;
    dept->orgid = 100;
    dept->deptname = "总部";
    result.department = dept;
    for (int64_t id = 100000; id < 100000 + members; ++id) {
        auto m = std::make_shared<stMemberInfo>();
        m->profileid = id;
        m->jid = std::to_string(id) + "@z";
        m->name = "成员" + std::to_string(id);
        result.members[id] = m;
        auto link = std::make_shared<stMemberDept>();
        link->profileid = id;
        link->deptid = 1;
        link->orgid = 100;
        link->modifyFlag = 1;
        result.memberDepts.push_back(link);
    }
    return result;
}

double PlainListOf(int rows) {
    const auto start = Clock::now();
    CPaintManagerUI pm;
    pm.SetClientSize(300, kScreen);
    auto* list = new CListUI;
    pm.AttachDialog(list);
    for (int i = 0; i < rows; ++i) {
        auto* row = new CListContainerElementUI;
        row->SetFixedHeight(kRowHeight);
        list->Add(row);
    }
    ScrollThrough(pm, list);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One merge into an empty tree and the scrolling through it: the seconds of both, and of the merge
// alone in *merge; false when the rows were not made.
bool MergeThenScroll(const stAllMemSummaryDept& result, const DeptList& rows, const ClientServices& services,
                     double* both, double* merge) {
    CPaintManagerUI pm;
    pm.SetClientSize(300, kScreen);
    auto* outer = new CVerticalLayoutUI;
    outer->EnableScrollBar(true, false);
    auto* trees = new CVerticalLayoutUI;
    trees->SetName("treeOrganization");
    outer->Add(trees);
    pm.AttachDialog(outer);
    CPageHost host(nullptr, &pm, [](const std::string&) {});
    CGroupBSHandler page(host, services);
    page.InitPage();
    page.Logic().OnDeptRows(&rows, true);
    const auto start = Clock::now();
    page.Logic().OnDeptMembers(&result);
    const auto merged = Clock::now();
    ScrollThrough(pm, outer);
    *both = std::chrono::duration<double>(Clock::now() - start).count();
    *merge = std::chrono::duration<double>(merged - start).count();
    const bool made = page.Trees().FindDeptNode(1) &&
                      page.Trees().FindDeptNode(1)->GetMemberCount() == int(result.members.size());
    page.Trees().ResetTrees();
    return made;
}

void BM_DepartmentIntoAnEmptyTreeThenScroll(benchmark::State& state) {
    const int members = int(state.range(0));
    const stAllMemSummaryDept result = DepartmentOf(members);
    auto root = std::make_shared<stDepartment>(*result.department);
    const DeptList rows{root};
    CPaintManagerUI::SetResourcePath(std::string(VT_CLIENT_SOURCE_DIR) + "skin/");  // the tree's skin
    COrgCache cache;
    COrgCacheService org(cache);
    ClientServices services;
    services.org = &org;
    // The first merge of a size also grows the heap (the kernel's page faults): timed apart
    // ("first_ms"), so the iterations compare the page's own work.
    double first = 0;
    double firstMerge = 0;
    if (!MergeThenScroll(result, rows, services, &first, &firstMerge)) {
        state.SkipWithError("the department's rows were not made");
        return;
    }
    double spent = 0;
    double merging = 0;
    for (auto _ : state) {
        double seconds = 0;
        double merge = 0;
        if (!MergeThenScroll(result, rows, services, &seconds, &merge)) {
            state.SkipWithError("the department's rows were not made");
            break;
        }
        state.SetIterationTime(seconds);
        spent += seconds;
        merging += merge;
    }
    state.counters["first_ms"] = first * 1000;
    state.counters["merge_ms"] = merging * 1000 / double(state.iterations());
    state.counters["vs_plain_list"] = spent / double(state.iterations()) / PlainListOf(members);
    state.SetItemsProcessed(state.iterations() * members);
}

// The time is the merge and the scrolling alone.
BENCHMARK(BM_DepartmentIntoAnEmptyTreeThenScroll)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
