// The meeting's member list with 10,000 members: filling it as the members page does (sorting off,
// then on and one sort), then 1,000 microphone changes each asking for the delayed re-sort, and the
// one sort when the delay ends. Against a reference in the same process: the same order computed on
// 10,000 plain records with std::sort, then the 1,000 changes and one more std::sort.
#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "MeetingBenchMain.h"

#include "confera_members_logic/MemberListRules.h"
#include "confera_members_windows/MemberList.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"

namespace {

constexpr int kBenchMembers = 10000;
constexpr int kBenchAudioChanges = 1000;

void fillBenchEngine() {
    CMemberMgr* members = getMemberInstance();
    members->clearMembers();
    Plenova::Contact self;
    self.id = 1;
    members->setMyself(self, 1);
    for (int id = 1; id <= kBenchMembers; ++id) {
        MemberLocalData data;
        data.member.termID = static_cast<short>(id);
        data.member.termType = 1;
        data.member.audioStatus = 2;
        data.member.videoStatus = 2;
        data.member.name = "Member " + std::to_string(id);
        data.member.sortKey = std::to_string(1000000 - id * 7919 % 100000);
        members->addMember(data, id == 1 ? CMemberMgr::kHost : 0);
    }
}

// The member whose microphone changes at step i, and its new status.
short benchChangedMember(int i) { return static_cast<short>(2 + i * 37 % (kBenchMembers - 1)); }
int benchNewStatus(int i) { return i % 3 == 0 ? 4 : 3; }

void BM_MemberListFillAndAudioChanges(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        fillBenchEngine();
        auto* list = new MemberList();
        list->resize(300, 600);
        state.ResumeTiming();

        list->setSortingEnabled(false);
        for (int id = 1; id <= kBenchMembers; ++id)
            list->addMember(getMemberInstance()->getMemberInfo(static_cast<short>(id)));
        list->setSortingEnabled(true);
        list->resort(false);
        for (int i = 0; i < kBenchAudioChanges; ++i) {
            getMemberInstance()->setMemberAudioStatus(benchChangedMember(i), benchNewStatus(i));
            list->updateAudioBtn(benchChangedMember(i), true);
        }
        list->resort();  // the delayed re-sort's timer firing

        state.PauseTiming();
        delete list;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ReferenceSortRecords(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<confera_members::MemberOrderFacts> rows(kBenchMembers);
        for (int id = 1; id <= kBenchMembers; ++id) {
            auto& row = rows[id - 1];
            row.known = true;
            row.id = static_cast<short>(id);
            row.roleBits = id == 1 ? confera_members::kMemberRoleHost : 0;
            row.voiceStatus = 2;
            row.sortKey = std::to_string(1000000 - id * 7919 % 100000);
        }
        state.ResumeTiming();

        auto before = [](const confera_members::MemberOrderFacts& a,
                         const confera_members::MemberOrderFacts& b) {
            return confera_members::memberSortsBefore(a, b, 1, false);
        };
        std::sort(rows.begin(), rows.end(), before);
        for (int i = 0; i < kBenchAudioChanges; ++i) {
            const short id = benchChangedMember(i);
            for (auto& row : rows) {
                if (row.id == id) {
                    row.voiceStatus = benchNewStatus(i);
                    break;
                }
            }
        }
        std::sort(rows.begin(), rows.end(), before);
        benchmark::DoNotOptimize(rows.data());
    }
}

BENCHMARK(BM_MemberListFillAndAudioChanges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSortRecords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunMeetingBenchmarks(argc, argv); }
