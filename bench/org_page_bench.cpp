// The organisation page: the members of a department of 5,000 and of 20,000 (0x9027's merge through
// the page's logic into its tree, from empty), then scrolling the page from top to bottom a screen
// at a time, against building and scrolling a plain list of as many rows of the same height in the
// same process (reported as the counter "vs_plain_list"); "merge_ms" is the merge alone, "first_ms"
// the first merge and scrolling of the size, before the iterations. BM_GrowthFrom5000To20000 times
// both sizes in turn and gives the ratio of the two.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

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

// The organisation cache the page reads and the department's row, the tree's skin found.
struct PageServices {
    explicit PageServices(const stDepartment& dept) : rows{std::make_shared<stDepartment>(dept)} {
        CPaintManagerUI::SetResourcePath(std::string(VT_CLIENT_SOURCE_DIR) + "skin/");
        services.org = &org;
    }
    COrgCache cache;
    COrgCacheService org{cache};
    ClientServices services;
    DeptList rows;
};

double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::nth_element(v.begin(), v.begin() + ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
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
    const PageServices page(*result.department);
    const DeptList& rows = page.rows;
    const ClientServices& services = page.services;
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
    // the plain list's median of five: a single build depends on where the heap has room
    std::vector<double> plain;
    for (int i = 0; i < 5; ++i)
        plain.push_back(PlainListOf(members));
    state.counters["vs_plain_list"] = spent / double(state.iterations()) / Median(plain);
    state.SetItemsProcessed(state.iterations() * members);
}

// The growth from 5,000 to 20,000 rows, the two sizes taking turns in each iteration, so that a
// host slowing down or speeding up between the sizes does not show as growth: the time is the
// 20,000 case's, "growth" the median of the iterations' 20,000 / 5,000 ratios.
void BM_GrowthFrom5000To20000(benchmark::State& state) {
    const stAllMemSummaryDept small = DepartmentOf(5000);
    const stAllMemSummaryDept large = DepartmentOf(20000);
    const PageServices page(*small.department);
    struct Times {
        double both = 0;
        double merge = 0;
    };
    auto run = [&](const stAllMemSummaryDept& dept, Times& times) {
        return MergeThenScroll(dept, page.rows, page.services, &times.both, &times.merge);
    };
    // the heap grown to the larger size first, as in the case above
    if (Times first; !run(large, first) || !run(small, first)) {
        state.SkipWithError("the department's rows were not made");
        return;
    }
    std::vector<double> ratios;
    std::vector<double> mergeRatios;
    for (auto _ : state) {
        Times at5000;
        Times at20000;
        if (!run(small, at5000) || !run(large, at20000)) {
            state.SkipWithError("the department's rows were not made");
            break;
        }
        state.SetIterationTime(at20000.both);
        ratios.push_back(at20000.both / at5000.both);
        mergeRatios.push_back(at20000.merge / at5000.merge);
    }
    state.counters["growth"] = Median(ratios);
    state.counters["merge_growth"] = Median(mergeRatios);
}

// The time is the merge and the scrolling alone.
BENCHMARK(BM_DepartmentIntoAnEmptyTreeThenScroll)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthFrom5000To20000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
