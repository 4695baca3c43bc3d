// The organisation service client's requests against the scripted service: organisation record,
// search, creation, joining and leaving; profile changes, completion, mobile binding, feedback,
// login status and applications; the profile search pages; and the user-name lookup before login.
#include <gtest/gtest.h>

#include <fstream>

#include "Logic/AccountValues.h"
#include "GroupFixture.h"
#include "Logic/CoreServices.h"
#include "Logic/GroupPayload.h"
#include "Logic/OrgCache.h"

namespace grouptest {
namespace {

// The stored member profiles reach the main window (0x9005) from "sendThread"; once they are
// cached a member the cache misses is asked of the service, once; and a row of tag 3 binds its
// member as the account's big profile.
TEST_F(GroupTest, StoredMembersReachTheMainWindowAndLaterMissesAreAsked) {
    SignIn();
    stMemberInfo stored;
    stored.profileid = 6101;
    stored.jid = "6101@z";
    stored.name = "存着的人";
    ASSERT_TRUE(Store().Members().AddMemberInfo(stored));
    ASSERT_TRUE(core->LoadMemberProfilesAsync());
    ASSERT_TRUE(wnd.WaitFor(MSG_STORED_MEMBERS_LOADED));
    const Got got = wnd.Of(MSG_STORED_MEMBERS_LOADED)[0];
    EXPECT_GE(got.count, 2u);  // the teacher's own record too
    EXPECT_NE(got.text.find("6101|存着的人;"), std::string::npos) << got.text;

    COrgCacheService org(core->OrgCache(), core.get());
    EXPECT_EQ(core->OrgCache().FindMember("6102"), nullptr);
    org.SetMembersLoaded();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(core->OrgCache().FindMember("6102"), nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !groups->RequestsOf("get-profile-summary").empty(); }));
    EXPECT_EQ(groups->RequestsOf("get-profile-summary").size(), 1u);
    EXPECT_EQ(groups->RequestsOf("get-profile-summary")[0].tables[0][0].at("profile-id"), "6102");

    org.BindBig("6103");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !groups->RequestsOf("bind-big").empty(); }));
    const auto bind = groups->RequestsOf("bind-big")[0];
    EXPECT_EQ(bind.type, "get");
    EXPECT_EQ(bind.app, "profile");
    EXPECT_EQ(bind.tables[0][0].at("profile-id"), kTeacher);
    EXPECT_EQ(bind.tables[0][0].at("big-profile-id"), "6103");
    core->OrgCache().SetMembersLoaded(false);
}

TEST_F(GroupTest, OrganisationRecordSearchCreationJoiningAndLeaving) {
    SignIn();
    Group().GetOrgAsync(wnd.hwnd, kSchool);
    ASSERT_TRUE(wnd.WaitFor(MSG_ORG_RECORD));
    EXPECT_EQ(wnd.Of(MSG_ORG_RECORD)[0].text, "第一实验中学|office@7001.edu");
    std::unique_ptr<stOrganization> stored(Store().Organization().GetOrganization(kSchool));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->callorgpwd, "p7001");
    // stored copy first, then the change only
    groups->UpdateOrg(kSchool, {{"email", "new@7001.edu"}});
    Group().GetOrgAsync(wnd.hwnd, kSchool);
    ASSERT_TRUE(wnd.WaitFor(MSG_ORG_RECORD, 3));
    EXPECT_EQ(wnd.Of(MSG_ORG_RECORD)[1].text, "第一实验中学|office@7001.edu");
    EXPECT_EQ(wnd.Of(MSG_ORG_RECORD)[2].text, "第一实验中学|new@7001.edu");
    EXPECT_FALSE(groups->RequestsOf("get-org")[1].etags.at(0).empty());

    groups->AddFixtureOrg("7002", "第二实验中学", 1, 0, 3);
    Group().SearchOrgSummaryAsync("实验", 0);
    ASSERT_TRUE(wnd.WaitFor(MSG_ORG_SEARCH_RESULT));
    EXPECT_EQ(wnd.Of(MSG_ORG_SEARCH_RESULT)[0].count, 2u);
    EXPECT_NE(wnd.Of(MSG_ORG_SEARCH_RESULT)[0].text.find("第二实验中学/3"), std::string::npos);
    auto search = groups->RequestsOf("search-org-summary").at(0);
    EXPECT_EQ(search.tables[0][0].at("name"), "%实验%");
    EXPECT_EQ(search.tables[0][0].at("start-index"), "0");
    EXPECT_EQ(search.tables[0][0].at("page-size"), "10");
    Group().SearchOrgSummaryAsync("无此学校", 2);
    ASSERT_TRUE(wnd.WaitFor(MSG_ORG_SEARCH_RESULT, 2));
    EXPECT_FALSE(wnd.Of(MSG_ORG_SEARCH_RESULT)[1].payload);  // failed search: no list
    EXPECT_EQ(groups->RequestsOf("search-org-summary").at(1).tables[0][0].at("start-index"), "20");

    stOrgCreatInfo create{"新华小学", "新华", 2, "王校长", "wang@xh.edu", "教育"};
    Group().AddOrgJoinAsync(&create);
    ASSERT_TRUE(wnd.WaitFor(MSG_JOIN_ORG_RESULT));
    EXPECT_EQ(wnd.Of(MSG_JOIN_ORG_RESULT)[0].w, 1u);
    EXPECT_EQ(groups->RequestsOf("add-org-join").at(0).tables[0][0].at("type"), "2");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !groups->RequestsOf("get-org-admin-by-profile").empty(); }));

    // a watch organisation's member row binds the own profile to it; nothing is read of the answer
    Group().BindBig("7009");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !groups->RequestsOf("bind-big").empty(); }));
    const auto bind = groups->RequestsOf("bind-big").at(0);
    EXPECT_EQ(bind.type, "get");
    EXPECT_EQ(bind.app, "profile");
    EXPECT_EQ(bind.tables.at(0).at(0).at("big-profile-id"), "7009");
    EXPECT_EQ(bind.tables.at(0).at(0).at("profile-id"), core->AccountValues().OwnProfileId());
    EXPECT_TRUE(bind.etags.at(0).empty());

    // with the key the teacher joins; without it an application is made; at the limit "403"
    Group().AddMemberAsync(new stOrgApplyInfo{"7002", kTeacher, kTeacher, "林老师", "K7002"});
    ASSERT_TRUE(wnd.WaitFor(MSG_MEMBER_ADDED));
    EXPECT_EQ(wnd.Of(MSG_MEMBER_ADDED)[0].w, 1u);
    EXPECT_EQ(wnd.Of(MSG_MEMBER_ADDED)[0].text, "7002");
    EXPECT_EQ(groups->Memberships(kTeacher).size(), 2u);
    Group().AddMemberAsync(new stOrgApplyInfo{"7002", kTeacher, kTeacher, "林老师", ""});
    ASSERT_TRUE(wnd.WaitFor(MSG_MEMBER_REMOVED));
    EXPECT_EQ(wnd.Of(MSG_MEMBER_REMOVED)[0].w, 1u);
    EXPECT_EQ(groups->Applications(kTeacher).size(), 1u);
    groups->SetJoinLimitReached(kTeacher);
    Group().AddMemberAsync(new stOrgApplyInfo{"7002", kTeacher, kTeacher, "林老师", "K7002"});
    ASSERT_TRUE(wnd.WaitFor(MSG_MEMBER_ADDED, 2));
    EXPECT_EQ(wnd.Of(MSG_MEMBER_ADDED)[1].w, 0u);
    EXPECT_EQ(wnd.Of(MSG_MEMBER_ADDED)[1].text, "403");

    Group().GetMemberApplyInfoAsync();
    ASSERT_TRUE(wnd.WaitFor(MSG_MEMBER_APPLICATION_INFO));
    EXPECT_EQ(wnd.Of(MSG_MEMBER_APPLICATION_INFO)[0].count, 1u);
    Group().RemoveMemberApply(groups->Applications(kTeacher).at(0), "cancel-member-apply");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return groups->Applications(kTeacher).empty(); }));

    Group().GetOrgSummaryAsync(wnd.hwnd, "7002", std::string());
    ASSERT_TRUE(wnd.WaitFor(MSG_PERSONAL_INFO_INTERNAL));
    EXPECT_EQ(wnd.Of(MSG_PERSONAL_INFO_INTERNAL)[0].text, "第二实验中学|4");

    // leaving reports the member id and reads the tree and the own profile again
    const size_t roots = groups->RequestsOf("get-dept-root").size();
    Group().RemoveMemberAsync(teacherMember);
    ASSERT_TRUE(wnd.WaitFor(MSG_PROFILE_RESULT));
    EXPECT_EQ(wnd.Of(MSG_PROFILE_RESULT)[0].w, 1u);
    EXPECT_EQ(std::to_string(wnd.Of(MSG_PROFILE_RESULT)[0].count), teacherMember);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return groups->RequestsOf("get-dept-root").size() > roots; }));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !groups->RequestsOf("get-member-profile").empty(); }));
    EXPECT_EQ(groups->Memberships(kTeacher).size(), 1u);
}

TEST_F(GroupTest, ProfileChangesBindingFeedbackStatusAndSearch) {
    SignIn();
    stModifyInfo change;
    change.detail = std::make_shared<stModifyMemberDtlInfo>();
    change.detail->avatar = "http://files/a,1.png";
    for (const char* member : {"11", "12"}) {
        auto org = std::make_shared<stModifyMemberOrgInfo>();
        org->memberId = member;
        org->answerNumber = "8001";
        change.orgs.push_back(org);
    }
    Group().ModifyMemberAsync(&change, "modi-Avatar");
    ASSERT_TRUE(wnd.WaitFor(MSG_PROFILE_CHANGED));
    EXPECT_EQ(wnd.Of(MSG_PROFILE_CHANGED)[0].w, 1u);
    auto modify = groups->RequestsOf("modify-member").at(0);
    ASSERT_EQ(modify.tables.size(), 3u);
    EXPECT_EQ(modify.tables[0][0],
              (vt::svc::GroupRow{{"avatar", "http://files/a,1.png"}, {"profile-id", kTeacher}}));
    EXPECT_TRUE(modify.tables[0][1].empty());
    EXPECT_TRUE(modify.tables[1][0].empty());
    EXPECT_EQ(modify.tables[2][1], (vt::svc::GroupRow{{"answer-number", "8001"}, {"member-id", "12"}}));
    EXPECT_EQ(groups->Profile(kTeacher).at("avatar"), "http://files/a,1.png");
    Group().ModifyMemberAsync(&change, "modi-answernum");
    ASSERT_TRUE(wnd.WaitFor(MSG_SECURITY_ANSWER_CHANGED));
    EXPECT_EQ(wnd.Of(MSG_SECURITY_ANSWER_CHANGED)[0].w, 1u);

    stPersImproveInfo improve{"林晓", "2", "1990-1-1", "北京", "杭州", ""};
    Group().ImproveProfileAsync(&improve);
    ASSERT_TRUE(wnd.WaitFor(MSG_PROFILE_COMPLETION_RESULT));
    EXPECT_EQ(groups->RequestsOf("modify-profile").at(0).tables[0][0].at("school"), "");
    EXPECT_EQ(groups->Profile(kTeacher).at("name"), "林晓");

    Group().BindMobile("13911112222");
    ASSERT_TRUE(wnd.WaitFor(MSG_MOBILE_BIND_RESULT));
    EXPECT_EQ(wnd.Of(MSG_MOBILE_BIND_RESULT)[0].w, 1u);
    EXPECT_EQ(groups->Profile(kTeacher).at("mobile"), "13911112222");
    Group().BindMobile(std::string());  // nothing is sent
    Group().AddFeedback("界面很好, 谢谢");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !groups->Feedback().empty(); }));
    EXPECT_EQ(groups->Feedback()[0], "界面很好, 谢谢");
    EXPECT_EQ(groups->RequestsOf("modify-profile").size(), 2u);

    Group().GetLoginStatusAsync(wnd.hwnd);
    ASSERT_TRUE(wnd.WaitFor(MSG_ORG_LOGIN_STATUS));
    EXPECT_EQ(wnd.Of(MSG_ORG_LOGIN_STATUS)[0].text, "5001|1|0");

    // profile search pages: 5 first, then 10 from 10n-15
    Group().SearchProfileAsync(wnd.hwnd, "王", 1);
    Group().SearchProfileAsync(wnd.hwnd, "王", 3);
    ASSERT_TRUE(wnd.WaitFor(MSG_PROFILE_SEARCH_RESULT, 2));
    auto pages = groups->RequestsOf("search-profile");
    EXPECT_EQ(pages[0].tables[0][0].at("start-index"), "0");
    EXPECT_EQ(pages[0].tables[0][0].at("page-size "), "5");
    EXPECT_EQ(pages[1].tables[0][0].at("start-index"), "15");
    EXPECT_EQ(pages[1].tables[0][0].at("page-size "), "10");
    EXPECT_LE(wnd.Of(MSG_PROFILE_SEARCH_RESULT)[0].count, 5u);

    // a summary is asked once per login
    Group().GetMemberSummaryAsync(depts.empty() ? "" : groups->DeptMembers(depts[2]).at(0));
    Group().GetMemberSummaryAsync(groups->DeptMembers(depts[2]).at(0));
    ASSERT_TRUE(wnd.WaitFor(MSG_MEMBER_SUMMARY));
    // a request queued after them is answered after any second summary request
    Group().GetLoginStatusAsync(wnd.hwnd);
    ASSERT_TRUE(wnd.WaitFor(MSG_ORG_LOGIN_STATUS, 2));
    EXPECT_EQ(groups->RequestsOf("get-profile-summary").size(), 1u);
}

// On a second sign-in the page may ask before the service's own summary set the own id.
TEST_F(GroupTest, TheLoginStatusAskedBeforeTheOwnSummarysAnswerIsTheStoredAccounts) {
    SignIn();
    core->AccountValues().SetOwnProfile(std::string(), false);
    Group().GetLoginStatusAsync(wnd.hwnd);
    ASSERT_TRUE(wnd.WaitFor(MSG_ORG_LOGIN_STATUS));
    EXPECT_EQ(wnd.Of(MSG_ORG_LOGIN_STATUS)[0].text, "5001|1|0");  // the teacher's one membership
    const auto asked = groups->RequestsOf("get-login-status");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].tables.at(0).at(0).at("profile-id"), kTeacher);
}

TEST_F(GroupTest, ProfileIsAskedUntilThePersonIsKnownToUseVeltis) {
    groups->AddProfile({{"profile-id", "6001"}, {"user-name", "6001"}, {"name", "钱老师"}, {"sex", "1"}});
    groups->AddProfile({{"profile-id", "6002"}, {"user-name", "6002"}, {"name", "周同学"}, {"invalid", "1"}});
    SignIn();
    Store().Organization().SetIsVeltiser("6003", true);
    stMemberInfo known;
    known.profileid = 6002;
    known.jid = "6002@z";
    known.name = "周同学(旧)";
    known.actived = "1";
    known.improved = "1";
    ASSERT_TRUE(Store().Members().AddMemberInfo(known));

    Group().GetProfile("6001", wnd.hwnd);
    ASSERT_TRUE(wnd.WaitFor(MSG_PROFILE_GOT));
    Got first = wnd.Of(MSG_PROFILE_GOT)[0];
    EXPECT_EQ(first.text, "6001|钱老师|6001@z");
    EXPECT_EQ(first.l, 1);
    EXPECT_TRUE(Store().Organization().IsVeltiser("6001"));
    std::unique_ptr<stDetailMembers> stored(Store().GetMemberInfo("6001", "profileid"));
    ASSERT_TRUE(stored && stored->member);
    EXPECT_EQ(stored->member->name, "钱老师");
    auto asked = groups->RequestsOf("get-profile");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].type, "get");
    EXPECT_EQ(asked[0].app, "profile");
    EXPECT_EQ(asked[0].user, "6001");
    EXPECT_EQ(asked[0].tables.at(0).at(0).at("profile-id"), "6001");

    // known users are not asked again, whether the flag came from the answer or the store;
    // a person not using Veltis is asked every time; an unknown profile gets no answer
    Group().GetProfile("6001", wnd.hwnd);
    Group().GetProfile("6003", wnd.hwnd);
    Group().GetProfile("", wnd.hwnd);
    Group().GetProfile("6999", wnd.hwnd);
    Group().GetProfile("6002", wnd.hwnd);
    ASSERT_TRUE(wnd.WaitFor(MSG_PROFILE_GOT, 2));
    Group().GetProfile("6002", wnd.hwnd);
    ASSERT_TRUE(wnd.WaitFor(MSG_PROFILE_GOT, 3));
    // a request queued after them is answered after any further profile
    Group().GetLoginStatusAsync(wnd.hwnd);
    ASSERT_TRUE(wnd.WaitFor(MSG_ORG_LOGIN_STATUS));
    const auto got = wnd.Of(MSG_PROFILE_GOT);
    ASSERT_EQ(got.size(), 3u);
    for (size_t i = 1; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, "6002|周同学|6002@z");
        EXPECT_EQ(got[i].l, 0);
    }
    EXPECT_FALSE(Store().Organization().IsVeltiser("6002"));
    // a member already stored keeps its row
    std::unique_ptr<stDetailMembers> kept(Store().GetMemberInfo("6002", "profileid"));
    ASSERT_TRUE(kept && kept->member);
    EXPECT_EQ(kept->member->name, "周同学(旧)");
    EXPECT_EQ(kept->member->actived, "1");
    EXPECT_EQ(kept->member->improved, "1");
    std::vector<std::string> users;
    for (const auto& r : groups->RequestsOf("get-profile"))
        users.push_back(r.user);
    EXPECT_EQ(users, (std::vector<std::string>{"6001", "6999", "6002", "6002"}));
}

// A member record the store lacks is asked of the service for the window that wants it (a window
// that is gone asks nothing); once the answer is stored the record comes from the store.
TEST_F(GroupTest, AMemberRecordNotStoredIsAskedForTheAskingWindow) {
    groups->AddProfile({{"profile-id", "6001"}, {"user-name", "6001"}, {"name", "钱老师"}});
    groups->AddMember("6001", kSchool, depts[1]);
    groups->AddProfile({{"profile-id", "6004"}, {"user-name", "6004"}, {"name", "吴老师"}});
    SignIn();
    stMemberInfo known;
    known.profileid = 6002;
    known.jid = "6002@z";
    known.name = "周同学";
    ASSERT_TRUE(Store().Members().AddMemberInfo(known));
    auto askedUsers = [&] {
        std::vector<std::string> users;
        for (const auto& r : groups->RequestsOf("get-member-profile"))
            if (r.ser != "Login-Called")
                users.push_back(r.tables.at(0).at(0).at("profile-id"));
        return users;
    };

    for (const char* key : {"6002", "6002@z", "6002@z/pc_win"}) {
        auto stored = core->Managers().GetGroupMgr()->GetMemberByProfileId(key, wnd.hwnd);
        ASSERT_TRUE(stored && stored->member) << key;
        EXPECT_EQ(stored->member->name, "周同学") << key;
    }
    EXPECT_FALSE(core->Managers().GetGroupMgr()->GetMemberByProfileId("", wnd.hwnd));
    HWND gone = nullptr;
    {
        GroupWnd closed;
        gone = closed.hwnd;
    }
    EXPECT_FALSE(core->Managers().GetGroupMgr()->GetMemberByProfileId("6003", gone));
    EXPECT_FALSE(core->Managers().GetGroupMgr()->GetMemberByProfileId("6003", nullptr));
    EXPECT_FALSE(core->Managers().GetGroupMgr()->GetMemberByProfileId("6001@z", wnd.hwnd));
    // the requests go out in order: the last one arriving means the gone window's was never sent
    EXPECT_FALSE(core->Managers().GetGroupMgr()->GetMemberByProfileId("6004", wnd.hwnd));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return askedUsers().size() >= 2; }));
    EXPECT_EQ(askedUsers(), (std::vector<std::string>{"6001", "6004"}));

    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (const Got& g : wnd.Of(MSG_MEMBER_PROFILE))
            if (g.profile && g.profile->member && g.profile->member->profileid == 6001)
                return true;
        return false;
    }));
    auto answered = core->Managers().GetGroupMgr()->GetMemberByProfileId("6001", wnd.hwnd);
    ASSERT_TRUE(answered && answered->member);
    EXPECT_EQ(answered->member->name, "钱老师");
}

// The sign-out forgets which summaries were asked: the same account signing in again asks them again.
TEST_F(GroupTest, SummariesAreAskedAgainWhenTheSameAccountSignsInAgain) {
    groups->AddProfile({{"profile-id", "6001"}, {"user-name", "6001"}, {"name", "钱老师"}, {"sex", "1"}});
    SignIn();
    COrgCacheService org(core->OrgCache(), core.get());
    Group().GetMemberSummaryAsync("6001");
    Group().GetMemberSummaryAsync("6001");
    ASSERT_TRUE(wnd.WaitFor(MSG_MEMBER_SUMMARY));
    EXPECT_EQ(groups->RequestsOf("get-profile-summary").size(), 1u);

    core->Logout();
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (const Got& g : wnd.Of(MSG_CONNECT_STATE))
            if (g.l != 0)
                return true;
        return false;
    }));
    org.ClearCache();
    const size_t before = OnlineCount();
    core->LoginWithAccount(kTeacherLogin, kTeacherPassword, 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return OnlineCount() > before; }));
    Group().GetMemberSummaryAsync("6001");
    ASSERT_TRUE(wnd.WaitFor(MSG_MEMBER_SUMMARY, 2));
    EXPECT_EQ(groups->RequestsOf("get-profile-summary").size(), 2u);
}

// A sign-out empties the organisation cache; after each later sign-in of the process the windows
// name a person they knew, with its avatar, though the service is not asked for it again.
TEST_F(GroupTest, APersonKnownBeforeASignOutIsNamedAgainAfterTheNextSignIn) {
    const std::string url = "http://127.0.0.1:9/avatar/6001.png";
    groups->AddProfile(
        {{"profile-id", "6001"}, {"user-name", "6001"}, {"name", "钱老师"}, {"sex", "1"}, {"avatar", url}});
    SignIn();
    COrgCacheService org(core->OrgCache(), core.get());
    const std::string picture = env.path("6001.png").string();
    std::ofstream(picture) << "png";
    core->SetAvatarPath(url, picture, true);
    std::string unknownAvatar;
    ASSERT_EQ(org.MemberNameAndAvatar("6001", &unknownAvatar, false), IOrgService::kDefaultDisplayName);

    // the session list asks for the profile, the window caches the answer
    org.QueryProfile("6001", wnd.hwnd);
    ASSERT_TRUE(wnd.WaitFor(MSG_PROFILE_GOT));
    org.AddMember(wnd.Of(MSG_PROFILE_GOT)[0].summary);
    std::string avatar;
    ASSERT_EQ(org.MemberNameAndAvatar("6001", &avatar, false), "钱老师");
    ASSERT_EQ(avatar, "file='" + picture + "' corner='2,2,2,2'");
    ASSERT_NE(avatar, unknownAvatar);

    for (int signIn = 2; signIn <= 3; ++signIn) {
        SCOPED_TRACE(signIn);
        // sign-out as the main window does it
        core->Logout();
        ASSERT_TRUE(vt::test::PumpUntil([&] {
            size_t ended = 0;
            for (const Got& g : wnd.Of(MSG_CONNECT_STATE))
                ended += g.l != 0;
            return ended == static_cast<size_t>(signIn - 1);
        }));
        org.ClearCache();
        const size_t before = OnlineCount();
        core->LoginWithAccount(kTeacherLogin, kTeacherPassword, 1);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return OnlineCount() > before; }));

        org.QueryProfile("6001", wnd.hwnd);
        EXPECT_TRUE(vt::test::PumpUntil([&] { return org.MemberName("6001") == "钱老师"; }));
        EXPECT_EQ(org.MemberNameAndAvatar("6001", &avatar, false), "钱老师");
        EXPECT_EQ(avatar, "file='" + picture + "' corner='2,2,2,2'");
        // a person never stored is still waited for
        EXPECT_EQ(org.MemberName("6999"), IOrgService::kDefaultDisplayName);
    }
    EXPECT_EQ(groups->RequestsOf("get-profile").size(), 1u);
}

TEST_F(GroupTest, UserNameLookupBeforeLoginOpensAndClosesItsOwnConnection) {
    MakeCore();
    ASSERT_TRUE(core->ApplyLoginServer());
    Group().GetUserNameAsync(kTeacherLogin, "regist");
    ASSERT_TRUE(wnd.WaitFor(MSG_USER_NAME_RESULT));
    EXPECT_EQ(wnd.Of(MSG_USER_NAME_RESULT)[0].w, 1u);
    Group().GetUserNameAsync("13700000000", "regist");
    ASSERT_TRUE(wnd.WaitFor(MSG_USER_NAME_RESULT, 2));
    EXPECT_EQ(wnd.Of(MSG_USER_NAME_RESULT)[1].w, 0u);
    Group().GetUserNameAsync(kTeacherLogin, "reset-Password");
    ASSERT_TRUE(wnd.WaitFor(MSG_VERIFY_USER_NAME));
    EXPECT_EQ(wnd.Of(MSG_VERIFY_USER_NAME)[0].text, kTeacher);
    // each lookup closed its connection; none of them logged in
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        for (const auto& c : svc.Connections())
            if (c.open || c.online)
                return false;
        return true;
    }));
    for (const auto& r : groups->Requests())
        EXPECT_TRUE(r.beforeLogin);
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();

    // while logged in, binding checks the number on the open connection
    SignIn();
    Group().GetUserName("13700000000", "bind-mobile", wnd.hwnd);
    ASSERT_TRUE(wnd.WaitFor(MSG_USER_NAME_RESULT, 3));
    EXPECT_EQ(wnd.Of(MSG_USER_NAME_RESULT)[2].w, 0u);
    EXPECT_TRUE(core->IsOnline());
}

}  // namespace
}  // namespace grouptest
