// A client core against the scripted service with its organisation service: a school of nested
// departments with generated members, the signed-in teacher (profile id 5001, member of one
// department) and a window that takes what the organisation and account managers post.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Logic/AccountValues.h"
#include "testing/CoreFixture.h"
#include "Logic/AccountMgr.h"
#include "Logic/GroupMgr.h"
#include "Records/AvatarRecords.h"
#include "service/GroupService.h"

namespace grouptest {

using namespace coretest;

// What a window got: the message, its plain parameters, and a text made of its payload.
struct Got {
    UINT msg = 0;
    WPARAM w = 0;
    LPARAM l = 0;
    // False means the message was recorded but no payload could be taken from it.
    bool payload = false;
    std::string text;
    size_t count = 0;  // rows of a list payload
    // Shared pointers keep Got copyable, which Of() relies on; the copies refer to the same
    // record.
    std::shared_ptr<stDetailMembers> profile;
    std::shared_ptr<stAllMemSummaryDept> dept;
    std::shared_ptr<stMemberSummary> summary;  // 0x9035
};

// Records what is posted to it in order of arrival. WindowProc takes the payload out of the
// message and boils it down to text and count, so tests can compare plain values; records with
// more detail are kept whole.
class GroupWnd : public IWindowProc {
public:
    GroupWnd() { hwnd = RegisterWindowHandle(&context, this); }
    ~GroupWnd() override { DestroyWindowHandle(hwnd); }

    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        // Fills the first three fields in the order they are declared; the rest keep their
        // defaults until a case below sets them.
        Got g{msg, w, l};
        switch (msg) {
        case MSG_DEPT_TREE:
            if (auto p = TakeMessagePayload<MSG_DEPT_TREE>(w)) {
                g.payload = true;
                g.count = p->size();
                // Departments 12 and 15 give the text 12;15; with a separator after the last one
                // too.
                for (const auto& d : *p)
                    g.text += std::to_string(d->deptid) + ";";
            }
            break;
        case MSG_DEPT_MEMBERS:
            if (auto p = TakeMessagePayload<MSG_DEPT_MEMBERS>(w)) {
                g.payload = true;
                // Read before the next line moves the payload away.
                g.count = p->members.size();
                g.dept = std::move(p);
            }
            break;
        case MSG_MEMBER_SUMMARY_BY_ACCOUNT:
            if (auto p = TakeMessagePayload<MSG_MEMBER_SUMMARY_BY_ACCOUNT>(w)) {
                g.payload = true;
                // For profile 5001 named Lin and tag T the text is 5001|Lin|T; when no member was
                // found it is just |T.
                g.text = (p->member ? std::to_string(p->member->profileid) + "|" + p->member->name : "") +
                         "|" + p->tag;
            }
            break;
        case MSG_MEMBER_PROFILE:
            if (auto p = TakeMessagePayload<MSG_MEMBER_PROFILE>(w)) {
                g.payload = true;
                g.profile = std::move(p);
            }
            break;
        case MSG_ORG_RECORD:
            if (auto p = TakeMessagePayload<MSG_ORG_RECORD>(w)) {
                g.payload = true;
                g.text = p->name + "|" + p->email;
            }
            break;
        case MSG_MEMBER_SUMMARY:
            if (auto p = TakeMessagePayload<MSG_MEMBER_SUMMARY>(w)) {
                g.payload = true;
                g.text = p->name;
            }
            break;
        case MSG_PROFILE_GOT:
            if (auto p = TakeMessagePayload<MSG_PROFILE_GOT>(w)) {
                g.payload = true;
                g.text = std::to_string(p->profileid) + "|" + p->name + "|" + p->jid;
                // Keeps a copy of the whole summary for tests that need fields beyond the three in
                // the text.
                g.summary = std::make_shared<stMemberSummary>(*p);
            }
            break;
        case MSG_VERIFY_USER_NAME:
        case MSG_MAINWND_MEMBER_PROFILE: {
            // Each message number has its own payload type as a template argument, so the number
            // is tested at run time to pick the call; both calls yield the same pointer type.
            auto p = msg == MSG_VERIFY_USER_NAME ? TakeMessagePayload<MSG_VERIFY_USER_NAME>(w)
                                                 : TakeMessagePayload<MSG_MAINWND_MEMBER_PROFILE>(w);
            if (p) {
                g.payload = true;
                g.text = *p;
            }
            break;
        }
        case MSG_MOBILE_BIND_RESULT:
        case MSG_MEMBER_ADDED:
        case MSG_MEMBER_REMOVED:
        case MSG_PROFILE_RESULT: {
            // Four messages share one result record, and the chain below picks the matching call
            // for each.
            std::unique_ptr<stServiceResult> p;
            if (msg == MSG_MOBILE_BIND_RESULT)
                p = TakeMessagePayload<MSG_MOBILE_BIND_RESULT>(w);
            else if (msg == MSG_MEMBER_ADDED)
                p = TakeMessagePayload<MSG_MEMBER_ADDED>(w);
            else if (msg == MSG_MEMBER_REMOVED)
                p = TakeMessagePayload<MSG_MEMBER_REMOVED>(w);
            else
                p = TakeMessagePayload<MSG_PROFILE_RESULT>(w);
            if (p) {
                g.payload = true;
                // Replaces the raw WPARAM, which has served its purpose once the payload is taken,
                // with 1 for success and 0 for failure. Check payload first, as without one w
                // still holds the posted value.
                g.w = p->ok ? 1 : 0;
                g.text = p->text;
                // Here count carries the result's value and not a number of rows.
                g.count = static_cast<size_t>(p->value);
            }
            break;
        }
        case MSG_ORG_SEARCH_RESULT:
            if (auto p = TakeMessagePayload<MSG_ORG_SEARCH_RESULT>(w)) {
                g.payload = true;
                g.count = p->size();
                // An organisation Alpha with mbrcount 18 adds Alpha/18; to the text.
                for (const auto& o : *p)
                    g.text += o->name + "/" + o->mbrcount + ";";
            }
            break;
        case MSG_PERSONAL_INFO_INTERNAL:
            if (auto p = TakeMessagePayload<MSG_PERSONAL_INFO_INTERNAL>(w)) {
                g.payload = true;
                g.text = p->name + "|" + p->mbrcount;
            }
            break;
        case MSG_ORG_LOGIN_STATUS:
            if (auto p = TakeMessagePayload<MSG_ORG_LOGIN_STATUS>(w)) {
                g.payload = true;
                g.text =
                    p->profileId + "|" + std::to_string(p->joinCount) + "|" + std::to_string(p->applyCount);
            }
            break;
        case MSG_MEMBER_APPLICATION_INFO:
            if (auto p = TakeMessagePayload<MSG_MEMBER_APPLICATION_INFO>(w)) {
                g.payload = true;
                g.count = p->size();
            }
            break;
        case MSG_PROFILE_SEARCH_RESULT:
            if (auto p = TakeMessagePayload<MSG_PROFILE_SEARCH_RESULT>(w)) {
                g.payload = true;
                g.count = p->size();
            }
            break;
        case MSG_STORED_MEMBERS_LOADED:
            if (auto p = TakeMessagePayload<MSG_STORED_MEMBERS_LOADED>(w)) {
                g.payload = true;
                g.count = p->size();
                for (const auto& m : *p)
                    g.text += std::to_string(m->profileid) + "|" + m->name + ";";
            }
            break;
        case MSG_DEFAULT_AVATAR_RESULT:
            if (auto p = TakeMessagePayload<MSG_DEFAULT_AVATAR_RESULT>(w)) {
                g.payload = true;
                g.count = p->size();
            }
            break;
        case MSG_DEFAULT_AVATAR_LIST:
            if (auto p = TakeMessagePayload<MSG_DEFAULT_AVATAR_LIST>(w)) {
                g.payload = true;
                g.text = p->url;
            }
            break;
        // Messages without a case are recorded too, with their raw parameters and payload false,
        // so tests can wait for them as well.
        default: break;
        }
        // Taken only now, so the payload is unpacked without holding up readers.
        std::lock_guard lock(mutex);
        got.push_back(std::move(g));
        return 0;
    }
    // Picks out one message number and returns copies in order of arrival, leaving the record
    // itself as it was.
    std::vector<Got> Of(UINT msg) {
        std::lock_guard lock(mutex);
        std::vector<Got> out;
        for (const Got& g : got)
            if (g.msg == msg)
                out.push_back(g);
        return out;
    }
    // Waits for the n-th message of that number.
    bool WaitFor(UINT msg, size_t n = 1, std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
        // Counts from the window's creation, not from this call: if one such message is already
        // there, n = 1 returns at once, and waiting for the next takes n = 2. Of() locks for
        // itself on each check, so the mutex must not be held here.
        return vt::test::PumpUntil([&] { return Of(msg).size() >= n; }, timeout);
    }

    QObject context;
    HWND hwnd = nullptr;
    std::mutex mutex;
    std::vector<Got> got;
};

inline constexpr char kTeacherLogin[] = "13800005001";
inline constexpr char kTeacherPassword[] = "teach-5001";
inline constexpr char kTeacher[] = "5001";
inline constexpr char kSchool[] = "7001";

// Sets up the service side before each test and leaves the client core to SignIn(), so a test can
// still change the organisation or build its own core first.
class GroupTest : public CoreTest {
protected:
    // The base set-up runs first because the lines after it work on the inherited svc and notify.
    void SetUp() override {
        CoreTest::SetUp();
        groups = std::make_shared<vt::svc::GroupService>();
        svc.AddHandler("operate", "jabber:iq:group", groups);
        depts = groups->AddFixtureOrg(kSchool, "第一实验中学", 3, 3, 6);
        // The profile id, the organisation membership and the account below all refer to kTeacher;
        // that shared id is what leads from a login to the teacher's own member record.
        groups->AddProfile({{"profile-id", kTeacher},
                            {"user-name", kTeacher},
                            {"name", "林老师"},
                            {"mobile", kTeacherLogin},
                            {"type", "4"},
                            {"email", "lin@school.edu"},
                            {"password", kTeacherPassword}});
        // Needs the fixture organisation to have at least two departments; the returned member id
        // is kept for tests that address the teacher as a member.
        teacherMember = groups->AddMember(kTeacher, kSchool, depts[1]);
        svc.AddAccount({kTeacherLogin, kTeacherPassword, kTeacher});
        // The window is registered both as the main window and as an ordinary one, so it gets what
        // is posted to either.
        notify->SetMainWnd(wnd.hwnd);
        notify->AddWnd(wnd.hwnd);
    }
    // Logs the teacher in and waits until the own summary set the own profile id.
    void SignIn() {
        // A core the test has already made is kept.
        if (!core)
            MakeCore();
        core->LoginWithAccount(kTeacherLogin, kTeacherPassword, 1);
        // The ASSERT macros return from SignIn() only, not from the test, so a test that must not
        // go on after a failed login has to check HasFatalFailure().
        ASSERT_TRUE(vt::test::PumpUntil([&] { return OnlineCount() > 0; }));
        Group().GetMemberSummaryByJidAsync("Login-Called", nullptr);
        // Satisfied by any earlier answer of this kind, so on a second sign-in within one test it
        // does not prove that a new one came.
        ASSERT_TRUE(wnd.WaitFor(MSG_MEMBER_SUMMARY_BY_ACCOUNT));
        ASSERT_EQ(core->AccountValues().OwnProfileId(), kTeacher);
    }
    // Dereferences the core, so it may be called only after MakeCore() or SignIn().
    CGroupMgr& Group() { return *core->Managers().GetGroupMgr(); }
    CDataMgr& Store() { return *CDataMgr::GetInstance(); }
    void TearDown() override {
        // Fails a test whose own checks passed if the service noted a violation. The streamed part
        // is evaluated only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(groups->Violations().empty()) << groups->Violations().front();
        // Comes last, so the violations are read before the base takes its part down.
        CoreTest::TearDown();
    }

    std::shared_ptr<vt::svc::GroupService> groups;
    std::vector<std::string> depts;
    std::string teacherMember;
    // Built with the fixture object, so its handle already exists when SetUp() registers it.
    GroupWnd wnd;
};

}  // namespace grouptest
