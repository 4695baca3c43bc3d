// The organisation service client against the scripted service: the own summary and profile with
// their digest check, the department tree (asked through the document module's host too) with
// entity tags, the "301" reset and the full refetch, and the member sync of a department of 5,000
// members.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Logic/AccountValues.h"
#include "GroupFixture.h"
#include "Logic/GroupPayload.h"
#include "folvane/INmClient.h"

namespace grouptest {
namespace {

std::string EtagOf(const vt::svc::GroupService::Request& r) {
    return r.etags.empty() ? std::string() : r.etags[0];
}

std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ',')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Every push of the organisation service has the room list asked for again.
TEST_F(GroupTest, AnOrganisationPushAsksForTheRoomListAgain) {
    SignIn();
    const auto roomQueries = [&] {
        size_t n = 0;
        for (const auto& r : svc.AllReceived())
            n += r.name == "iq" && r.raw.find("querymucs") != std::string::npos;
        return n;
    };
    const size_t before = roomQueries();
    const std::string to = std::string(kTeacher) + "@z/pc_win";
    ASSERT_TRUE(svc.Push(
        std::string(kTeacher) + "@z",
        "<iq type='set' id='gp1' from='group.z' to='" + to +
            "'><notify xmlns='jabber:iq:group'><item app='org' action-code='1000030'/></notify></iq>"));
    EXPECT_TRUE(svc.WaitFor([&] { return roomQueries() > before; }, 10s));
}

TEST_F(GroupTest, OwnSummaryAndProfileAreStoredAndADigestMismatchFetchesThePartAgain) {
    SignIn();
    EXPECT_EQ(wnd.Of(MSG_MEMBER_SUMMARY_BY_ACCOUNT).back().text, "5001|林老师|Login-Called");
    EXPECT_TRUE(core->AccountValues().OwnMemberTypeFour());
    std::unique_ptr<stMemberInfo> stored(Store().Members().GetMemberProfileByJid("5001@z"));
    ASSERT_TRUE(stored);
    // the next request answers from the store first
    Group().GetMemberSummaryByJidAsync("SelfInfo_modify", nullptr);
    ASSERT_TRUE(wnd.WaitFor(MSG_MEMBER_SUMMARY_BY_ACCOUNT, 3));
    EXPECT_EQ(wnd.Of(MSG_MEMBER_SUMMARY_BY_ACCOUNT)[1].text, "5001|林老师|SelfInfo_modify");

    Group().GetMemberProfileAsync(wnd.hwnd, "profileid", std::string());
    Got first;
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (const Got& g : wnd.Of(MSG_MEMBER_PROFILE))
            if (g.profile && !g.profile->memberOrgs.empty())
                first = g;
        return first.profile != nullptr;
    }));
    EXPECT_EQ(first.l, 1);
    ASSERT_TRUE(first.profile && first.profile->member);
    EXPECT_EQ(first.profile->member->email, "lin@school.edu");
    ASSERT_EQ(first.profile->memberOrgs.size(), 1u);
    EXPECT_EQ(std::to_string(first.profile->memberOrgs[0]->memberid), teacherMember);
    EXPECT_EQ(first.profile->memberOrgs[0]->confuserpwd, "c" + teacherMember);
    EXPECT_EQ(first.profile->memberDepts.size(), 1u);
    EXPECT_EQ(groups->RequestsOf("get-member-profile").back().ser, "Login-Called");

    // the store loses the membership: the service's digest no longer matches, and the part comes again
    Store().Organization().DeleteMemberOrgsOfProfile(kTeacher);
    Group().GetMemberProfileAsync(wnd.hwnd, "profileid", kTeacher);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return groups->RequestsOf("get-member-profile").size() >= 3; }));
    auto requests = groups->RequestsOf("get-member-profile");
    const std::vector<std::string> tags = Fields(EtagOf(requests[1])), again = Fields(EtagOf(requests[2]));
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_FALSE(tags[1].empty());
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0], tags[0]);
    EXPECT_EQ(again[1], "");  // only the part that disagreed is asked whole
    EXPECT_EQ(again[2], tags[2]);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        std::set<int64_t> members, links;
        Store().Organization().GetMemberIdsOfProfile(kTeacher, members, links);
        return members.size() == 1 && links.size() == 1;
    }));
}

TEST_F(GroupTest, DepartmentTreeSyncsWithTagsAndAResetRefetchesEverything) {
    SignIn();
    // the document module asks through its host
    core->DocumentHost().RequestDeptRoot(wnd.hwnd);
    ASSERT_TRUE(wnd.WaitFor(MSG_DEPT_TREE));
    Got root = wnd.Of(MSG_DEPT_TREE)[0];
    EXPECT_EQ(root.l, 1);  // complete answer
    EXPECT_EQ(root.text, depts[0] + ";");
    EXPECT_EQ(groups->RequestsOf("get-dept-root")[0].version, "2");

    // the stored tree comes first, then the service's unchanged answer ("204") posts nothing
    Group().GetDeptRootAsync(nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return groups->RequestsOf("get-dept-root").size() == 2; }));
    EXPECT_FALSE(EtagOf(groups->RequestsOf("get-dept-root")[1]).empty());

    groups->ResetDeptRoot();
    auto complete = [&] {
        size_t n = 0;
        for (const Got& g : wnd.Of(MSG_DEPT_TREE))
            n += g.l == 1;
        return n;
    };
    Group().GetDeptRootAsync(wnd.hwnd);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return complete() == 2; }));
    auto roots = groups->RequestsOf("get-dept-root");
    ASSERT_GE(roots.size(), 4u);
    EXPECT_EQ(roots.back().ser, "301");
    EXPECT_EQ(EtagOf(roots.back()), "");
    std::unique_ptr<std::vector<std::shared_ptr<stDepartment>>> stored(
        Store().Organization().GetRootDepartments());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 1u);

    // the department listed in the reset answer is fetched whole once, then with its tags again
    const size_t shown = wnd.Of(MSG_DEPT_MEMBERS).size();
    Group().GetDeptMembersAsync(wnd.hwnd, depts[0], "1");
    ASSERT_TRUE(wnd.WaitFor(MSG_DEPT_MEMBERS, shown + 1));
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return !Store().KeyValues().GetETagByParts(50, 43, 4, depts[0]).empty(); }));
    Group().GetDeptMembersAsync(wnd.hwnd, depts[0], "1");
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return groups->RequestsOf("get-all-member-summary-dept").size() >= 2; }));
    auto syncs = groups->RequestsOf("get-all-member-summary-dept");
    EXPECT_EQ(EtagOf(syncs[0]), ",,,,");
    EXPECT_EQ(Fields(EtagOf(syncs[1])).size(), 5u);
    EXPECT_NE(EtagOf(syncs[1]), ",,,,");
    EXPECT_EQ(syncs[0].data, "1" + depts[0]);
}

TEST_F(GroupTest, MemberSyncOfAFiveThousandMemberDepartment) {
    const std::vector<std::string> added = groups->AddDeptMembers(depts[5], 5000);
    SignIn();
    Group().GetDeptMembersAsync(wnd.hwnd, depts[5], "-1");
    ASSERT_TRUE(wnd.WaitFor(MSG_DEPT_MEMBERS, 1, std::chrono::seconds(60)));
    Got answer = wnd.Of(MSG_DEPT_MEMBERS).back();
    ASSERT_TRUE(answer.dept);
    EXPECT_EQ(answer.dept->members.size(), 5006u);
    EXPECT_EQ(answer.dept->memberDepts.size(), 5006u);
    EXPECT_TRUE(answer.dept->clearMemberDepts);
    std::set<int64_t> profiles, members, links;
    Store().GetDepartmentMemberLinks(depts[5], profiles, members, links);
    EXPECT_EQ(profiles.size(), 5006u);
    EXPECT_EQ(members.size(), 5006u);
    EXPECT_EQ(links.size(), 5006u);
    // a part without rows (no child departments) keeps no tag
    for (int part : {0, 2, 3, 4})
        EXPECT_FALSE(Store().KeyValues().GetETagByParts(50, 43, part, depts[5]).empty()) << part;
    EXPECT_TRUE(Store().KeyValues().GetETagByParts(50, 43, 1, depts[5]).empty());

    // one member leaves: the next sync shows the stored department, carries the tags and gets the
    // change only
    groups->RemoveMember(groups->Memberships(added[17]).at(0).at("member-id"));
    Group().GetDeptMembersAsync(wnd.hwnd, depts[5], "-1");
    ASSERT_TRUE(wnd.WaitFor(MSG_DEPT_MEMBERS, 3, std::chrono::seconds(60)));
    EXPECT_EQ(wnd.Of(MSG_DEPT_MEMBERS)[1].count, 5006u);
    Got change = wnd.Of(MSG_DEPT_MEMBERS).back();
    ASSERT_TRUE(change.dept);
    EXPECT_EQ(change.dept->memberDepts.size(), 1u);
    EXPECT_EQ(change.dept->memberDepts[0]->modifyFlag, -1);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        std::set<int64_t> p, m, l;
        Store().GetDepartmentMemberLinks(depts[5], p, m, l);
        return l.size() == 5005u;
    }));
    EXPECT_EQ(groups->RequestsOf("get-all-member-summary-dept").size(), 2u);  // the digests agreed
}

}  // namespace
// Threads of the worker pools still alive in this process.
size_t PoolWorkers() {
    size_t n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        n += name.rfind("WorkThread No.", 0) == 0;
    }
    return n;
}

// The core destroyed while a long member sync runs: the pool lets the sync's worker go after its
// wait, and the sync must not go on into the freed managers. The core stops it at once, so its
// tags stay unwritten, unless it had ended before: then all of it is stored.
TEST_F(GroupTest, DestroyingTheCoreDuringAMemberSyncStopsTheSync) {
    groups->AddDeptMembers(depts[5], 5000);
    SignIn();
    Group().GetDeptMembersAsync(wnd.hwnd, depts[5], "-1");
    // the sync writes the department first, then reads and writes its thousands of rows
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Store().GetDepartmentTree(depts[5]) != nullptr; },
                                    std::chrono::seconds(60)));
    core.reset();
    EXPECT_TRUE(vt::test::PumpUntil([] { return PoolWorkers() == 0; }, std::chrono::seconds(60)));
    if (!Store().KeyValues().GetETagByParts(50, 43, 2, depts[5]).empty()) {
        std::set<int64_t> p, m, l;
        Store().GetDepartmentMemberLinks(depts[5], p, m, l);
        EXPECT_EQ(l.size(), 5006u) << "tags written by a sync that stopped";
    }
}

}  // namespace grouptest
