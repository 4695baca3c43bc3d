// The member card's data work: reading the area list (the first entry into edit mode), selecting a
// stored address in it, and building the entries of a profile with 30 memberships, against
// reference runs in the same process: reading the file's bytes, and copying the memberships.
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ProfileLogic/AreaText.h"
#include "ProfileLogic/OrgEntries.h"
#include "utilix/AreaList.h"

namespace {

// Times the steps behind the member card one at a time, without a window. The path below feeds the
// raw read, the parse and the address selection, while Profile30 feeds the copy and the entry
// building. Input that a case does not mean to time is made before its loop: selection parses the
// area list once and the profile is filled once, but the two file cases start from the path in
// each iteration.
const std::string kAreaFile = std::string(VT_BENCH_SOURCE_DIR) + "/common/Res/area_list.xml";

void BM_ReadAreaFileBytes(benchmark::State& state) {  // reference
    for (auto _ : state) {
        std::ifstream in(kAreaFile, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        benchmark::DoNotOptimize(bytes.str());
    }
}
BENCHMARK(BM_ReadAreaFileBytes);

void BM_ReadAreaList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAreaList(kAreaFile));
}
BENCHMARK(BM_ReadAreaList);

void BM_SelectStoredAddress(benchmark::State& state) {
    const AreaList list = ReadAreaList(kAreaFile);
    for (auto _ : state)
        benchmark::DoNotOptimize(SelectAreaText(list, "新疆@/伊犁哈萨克自治州@/霍城县@/清水河镇", false));
}
BENCHMARK(BM_SelectStoredAddress);

// Holds 30 organisations, one membership in each and three departments per organisation, 90 in
// all. The number in pyname runs against the id, so i = 4 gives "zuzhi25", typeId 1 and an
// even-numbered identity name.
struct Profile30 {
    std::vector<std::shared_ptr<stMemberOrg>> memberships;
    std::vector<std::shared_ptr<stMemberDept>> depts;
    std::map<std::string, std::shared_ptr<stOrganization>> orgs;
    Profile30() {
        for (int i = 0; i < 30; ++i) {
            auto org = std::make_shared<stOrganization>();
            org->orgid = i;
            org->name = "组织" + std::to_string(i);
            org->pyname = "zuzhi" + std::to_string(29 - i);
            org->typeId = i % 3;
            orgs[std::to_string(i)] = org;
            auto m = std::make_shared<stMemberOrg>();
            m->orgid = i;
            m->memberid = 1000 + i;
            m->profileid = 2002;
            m->identityname = i % 2 ? "老师" : "家长";
            m->telnumber = "13812345678";
            memberships.push_back(m);
            for (int d = 0; d < 3; ++d) {
                auto dept = std::make_shared<stMemberDept>();
                dept->orgid = i;
                dept->pathName = "部门" + std::to_string(d);
                // Per organisation two departments get type 1 and the last gets type 0, so both
                // kinds occur in every entry's input.
                dept->deptType = d == 2 ? 0 : 1;
                depts.push_back(dept);
            }
        }
    }
};

void BM_CopyMemberships30(benchmark::State& state) {  // reference
    const Profile30 profile;
    for (auto _ : state) {
        std::vector<stMemberOrg> copy;
        for (const auto& m : profile.memberships)
            copy.push_back(*m);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyMemberships30);

void BM_BuildEntries30(benchmark::State& state) {
    const Profile30 profile;
    // Looks up by the decimal text of the orgid, the key used in Profile30, and gives a null
    // pointer for an unknown id. It refers to the local profile, so it must not outlive it.
    const FindOrgFn find = [&](const std::string& id) {
        auto it = profile.orgs.find(id);
        return it == profile.orgs.end() ? nullptr : it->second;
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(
            BuildOrgEntries(profile.memberships, profile.depts, find, "1001", profile.memberships));
}
BENCHMARK(BM_BuildEntries30);

}  // namespace

BENCHMARK_MAIN();
