// The contact selector: opening it on an organisation of 10,000 members (the root departments and
// the members arriving as the window's messages), and checking a department of 5,000 members in
// the tree's department mode, each against putting as many rows into a plain list in the same
// process (reported as the counter "vs_plain_list").
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Common/MsgPayloads.h"
#include "Contacts/SelectUserWnd.h"
#include "QtBenchMain.h"
#include "Trees/DeptTreeNode.h"
#include "Trees/MemTreeNode.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "testing/FakeServices.h"

using namespace DuiLib;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int64_t kRoot = 1;
constexpr int64_t kDept = 2;

// Seconds to put rows rows into a plain list.
double PlainListRows(int rows) {
    CPaintManagerUI pm;
    pm.SetClientSize(300, 600);
    auto* list = new CListUI;
    pm.AttachDialog(list);
    const auto start = Clock::now();
    for (int i = 0; i < rows; ++i)
        list->Add(new CListContainerElementUI);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::shared_ptr<stDepartment> Dept(int64_t id, int64_t parent, int count) {
    auto d = std::make_shared<stDepartment>();
    d->deptid = id;
    d->parentid = parent;
    d->orgid = 9;
    d->roottype = 1;
    d->nCount = count;
    d->deptname = "部门" + std::to_string(id);
    return d;
}

// The members of a department, profile ids from first on.
std::unique_ptr<stAllMemSummaryDept> Members(
    const std::shared_ptr<stDepartment>& dept, int64_t first, int count,
    const std::vector<std::shared_ptr<stDepartment>>& children = {}) {
    auto r = std::make_unique<stAllMemSummaryDept>();
    r->department = dept;
    r->children = children;
    for (int64_t id = first; id < first + count; ++id) {
        auto m = std::make_shared<stMemberInfo>();
        m->profileid = id;
        m->jid = std::to_string(id) + "@z";
        m->name = "成员" + std::to_string(id);
        r->members[id] = m;
        auto link = std::make_shared<stMemberDept>();
        link->profileid = id;
        link->deptid = dept->deptid;
        link->orgid = dept->orgid;
        r->memberDepts.push_back(link);
    }
    return r;
}

// A selector in department mode over an organisation whose root holds members members directly
// and a department of deptMembers more; open once the rows are in.
struct Selector {
    FakeServices fakes;
    CSelectUserWnd* wnd = nullptr;

    Selector(int members, int deptMembers) {
        auto param = std::make_shared<stSelectUserParam>();
        param->optionBits = 0x16;
        param->maxPeople = -1;
        param->selection = std::make_shared<stSelection>();
        stSelectUserWndParts parts;
        parts.services = fakes.Bundle();
        wnd = CSelectUserWnd::Open(nullptr, param, parts);
        if (!wnd)
            return;
        auto root = Dept(kRoot, 0, members + deptMembers);
        auto dept = Dept(kDept, kRoot, deptMembers);
        PostPayloadMessage<MSG_DEPT_TREE>(wnd->GetHWND(),
                                          std::make_unique<std::vector<std::shared_ptr<stDepartment>>>(
                                              std::vector<std::shared_ptr<stDepartment>>{root}));
        PostPayloadMessage<MSG_DEPT_MEMBERS>(wnd->GetHWND(), Members(root, 100000, members, {dept}));
        if (deptMembers > 0)
            PostPayloadMessage<MSG_DEPT_MEMBERS>(wnd->GetHWND(), Members(dept, 200000, deptMembers));
        CTestDriver::WaitFor(
            [&] {
                auto* r = wnd->Trees().FindDeptNode(kRoot);
                auto* d = wnd->Trees().FindDeptNode(kDept);
                return r && r->GetMemberCount() == members &&
                       (deptMembers == 0 || (d && d->GetMemberCount() == deptMembers));
            },
            std::chrono::minutes(5));
    }
    ~Selector() {
        if (wnd)
            wnd->Close(CSelectUserWnd::kCancelled);
        CTestDriver::Pump(std::chrono::milliseconds(10));
    }
};

void BM_OpenOn10000Members(benchmark::State& state) {
    constexpr int kMembers = 10000;
    double spent = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Selector s(kMembers, 0);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        spent += seconds;
        if (!s.wnd)
            state.SkipWithError("no selector window (skins not found)");
    }
    state.counters["vs_plain_list"] = spent / double(state.iterations()) / PlainListRows(kMembers);
    state.SetItemsProcessed(state.iterations() * kMembers);
}

void BM_CheckDepartmentOf5000(benchmark::State& state) {
    constexpr int kMembers = 5000;
    Selector s(10, kMembers);
    CreatTreeHelper::CDeptTreeNode* dept = s.wnd ? s.wnd->Trees().FindDeptNode(kDept) : nullptr;
    if (!dept) {
        state.SkipWithError("no department rows");
        return;
    }
    double spent = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        dept->GetCheckBox()->Selected(true);
        spent += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        dept->GetCheckBox()->Selected(false);
        state.ResumeTiming();
    }
    state.counters["vs_plain_list"] = spent / double(state.iterations()) / PlainListRows(kMembers);
    state.SetItemsProcessed(state.iterations() * kMembers);
}

// The time is the opening alone (the window's closing is left out).
BENCHMARK(BM_OpenOn10000Members)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CheckDepartmentOf5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv, [] { CPaintManagerUI::SetResourcePath(VT_CLIENT_SOURCE_DIR); });
}
