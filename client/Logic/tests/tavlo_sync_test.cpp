// The live-class client's requests and list synchronisation against the service emulator: request
// texts, statuses, update marks, entity tags, transactions, refreshes and school logos.
#include <future>

#include "TavloFixture.h"

using namespace tavlotest;

namespace {

// Drives the live-class manager held in mgr against the emulator svc, then checks the requests
// that arrived, the rows and entity tags in the store, and the messages posted to wnd. A sync or
// refresh returns before its answer is in, so replies are queued before the call, and each test
// waits with WaitFor, WaitForRequests or Drain before it looks at results. Requests go out one
// after another in call order, which lets a test match calls, queued replies and recorded requests
// by index. Posted messages and recorded requests pile up through a test, so the counts waited for
// are running totals.
TEST_F(TavloTest, RequestsCarryTheAccessTextAndSortedBodies) {
    mgr->SyncHasCreatedSchool();
    EXPECT_EQ(mgr->SyncSchools(wnd.hwnd), nullptr) << "nothing stored yet";
    mgr->SyncClasses("S 1&", wnd.hwnd, true);
    mgr->SyncMembers("C1", wnd.hwnd, true);
    mgr->RefreshSchoolInfo("S1", wnd.hwnd);
    mgr->RefreshClassInfo("C1", wnd.hwnd);
    ASSERT_TRUE(svc.WaitForRequests("getClass", 1));

    struct Expected {
        const char* op;
        const char* method;
        std::string query, body;
    };
    // The rows stand in the order of the calls above, since they are compared by index. The GET
    // names the user as u1001 in its query, while the JSON bodies carry the bare 1001. The school
    // id "S 1&" travels inside the JSON body, so its blank and ampersand stay unescaped.
    const Expected expected[] = {
        {"isOpenTavlo", "GET", AccessText() + "&profileId=u1001", ""},
        {"getSchoolsOfProfile", "POST", AccessText(), R"({"etag":"","profileId":"1001"})"},
        {"getClassesOfProfile", "POST", AccessText(), R"({"etag":"","profileId":"1001","schoolId":"S 1&"})"},
        {"getClassMembers", "POST", AccessText(), R"({"classId":"C1","etag":""})"},
        {"getSchool", "POST", AccessText(), R"({"schoolId":"S1"})"},
        {"getClass", "POST", AccessText(), R"({"classId":"C1"})"},
    };
    std::vector<TavloService::Request> calls;
    for (const auto& r : svc.Requests())
        if (r.op != "getValidCode")
            calls.push_back(r);
    // This has to be an ASSERT, because the loop indexes expected by the position in calls and
    // would run past its end on a surplus request.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(expected[i].op);
        EXPECT_EQ(calls[i].method, expected[i].method);
        EXPECT_EQ(calls[i].target,
                  std::string("/Tavlo/complex/") + expected[i].op + ".do?" + expected[i].query);
        EXPECT_EQ(calls[i].body, expected[i].body);
    }
    // one gateway request per service request, asked as the user
    auto gateway = svc.RequestsTo("getValidCode");
    // Six service requests make six token requests, so a token is fetched anew each time and not
    // kept from one call to the next.
    ASSERT_EQ(gateway.size(), std::size(expected));
    EXPECT_EQ(gateway[0].body, R"({"jid":"u1001@z/pc_win"})");

    // without an access text the address ends with "?" and the request still goes
    svc.SetValidToken("");
    // The earlier sync of C1 was the first getClassMembers, so this one is the second and is found
    // at index 1.
    mgr->SyncMembers("C2", wnd.hwnd, false);
    ASSERT_TRUE(svc.WaitForRequests("getClassMembers", 2));
    EXPECT_EQ(svc.RequestsTo("getClassMembers")[1].target, "/Tavlo/complex/getClassMembers.do?");
}

// The flag changes only when a reply has readable data: JSON true sets it, and other data such as
// the string "true" clears it. A reply without data or one that does not parse leaves the last
// value, so a passing service error does not hide the feature from a user who has it.
TEST_F(TavloTest, TheLiveClassesFlagFollowsTheServicesAnswer) {
    struct Case {
        const char* name;
        TavloService::Reply reply;
        bool flag;
    };
    TavloService::Reply yes;
    yes.data = "true";
    TavloService::Reply text;
    text.data = "\"true\"";
    TavloService::Reply noData;
    noData.statusCode = 10000500;
    TavloService::Reply broken;
    broken.raw = "[1,2";
    // The order matters, because the flag carries over from row to row. The no-data reply comes
    // once after true and once after false, which tells keeping the value apart from resetting it
    // to either one.
    const Case cases[] = {
        {"true", yes, true},
        {"no data keeps it", noData, true},
        {"not a JSON object", broken, true},
        {"a text is no true", text, false},
        {"no data keeps false", noData, false},
        {"true again", yes, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        svc.QueueReply("isOpenTavlo", cases[i].reply);
        mgr->SyncHasCreatedSchool();
        // The flag is set by the answer and not by the call, so it may be read only after the
        // queue has been drained.
        ASSERT_TRUE(Drain());
        EXPECT_EQ(mgr->HasCreatedSchool(), cases[i].flag);
    }
}

// Follows a list reply through its three results: the rows written according to each item's mark,
// the entity tag saved for the next request, and the message that hands the window the full list.
// Marks 0 and 1 store an item, 2 only posts it and -1 deletes it.
TEST_F(TavloTest, ListRepliesAreStoredByTheirMarksAndPostedWhole) {
    svc.QueueReply("getSchoolsOfProfile",
                   Data(Array({SchoolJson("S1", 0), SchoolJson("S2", 1), SchoolJson("S3", 2)}), "E-S1"));
    mgr->SyncSchools(wnd.hwnd);
    ASSERT_TRUE(WaitFor(MSG_TAVLO_SCHOOLS_SYNCED, 1));
    auto posted = wnd.Of(MSG_TAVLO_SCHOOLS_SYNCED)[0];
    EXPECT_EQ(posted.ids, (std::vector<std::string>{"S1", "S2", "S3"}));
    // The window gets the marks along with the items, S3 with its 2 included, so a receiver must
    // look at the mark before it takes an item as stored.
    EXPECT_EQ(posted.marks, (std::vector<int>{0, 1, 2}));
    std::unique_ptr<CTavloMgr::SchoolList> stored(Store()->LiveClasses().GetTavloSchools());
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2u) << "mark 2 is posted, not stored";
    EXPECT_EQ(Store()->KeyValues().GetETag("requestschools"), "E-S1");
    EXPECT_EQ(mgr->GetSchoolById("S2")->name, "School S2");
    EXPECT_EQ(mgr->GetSchoolById("S3"), nullptr);
    // the stored list comes back at the next sync, which sends the tag
    auto again = mgr->SyncSchools(wnd.hwnd);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), 2u);
    ASSERT_TRUE(svc.WaitForRequests("getSchoolsOfProfile", 2));
    EXPECT_EQ(svc.RequestsTo("getSchoolsOfProfile")[1].body, R"({"etag":"E-S1","profileId":"1001"})");

    // 10000206 is a success too; -1 removes the member
    TavloService::Reply members =
        Data(Array({MemberJson("M1", "C1", "1001", 0), MemberJson("M2", "C1", "1002", 0),
                    MemberJson("M3", "C1", "1003", 1)}),
             "E-M1");
    members.statusCode = 10000206;
    svc.QueueReply("getClassMembers", members);
    svc.QueueReply("getClassMembers", Data(Array({MemberJson("M2", "C1", "1002", -1)}), "E-M2"));
    // Both syncs are called back to back, yet the second request carries E-M1 from the first
    // reply. The tag must therefore be read when the request runs, not when the sync is called.
    mgr->SyncMembers("C1", wnd.hwnd, false);
    mgr->SyncMembers("C1", wnd.hwnd, false);
    ASSERT_TRUE(WaitFor(MSG_TAVLO_MEMBERS_SYNCED, 2));
    std::unique_ptr<CTavloMgr::MemberList> kept(Store()->LiveClasses().GetTavloMembers("C1"));
    ASSERT_TRUE(kept);
    std::vector<std::string> ids;
    for (const auto& m : *kept)
        ids.push_back(m->id);
    std::sort(ids.begin(), ids.end());
    // The second reply lists M2 alone, and M1 and M3 stay. A reply holds changes to apply, not the
    // full set that replaces the table.
    EXPECT_EQ(ids, (std::vector<std::string>{"M1", "M3"}));
    EXPECT_EQ(Store()->KeyValues().GetETag(CTavloMgr::MembersETagKey("C1")), "E-M2");
    EXPECT_EQ(svc.RequestsTo("getClassMembers")[1].body, R"({"classId":"C1","etag":"E-M1"})");
}

// Seeds one school, class and member and a tag, then feeds in replies that bring no usable items.
// For a class list none of them may touch the rows; the same 10000404 on the school list empties
// all three tables.
TEST_F(TavloTest, StatusesAndMissingDataLeaveTheTablesAsTheyAre) {
    ASSERT_TRUE(Store()->LiveClasses().SaveTavloSchools(stSchool{"S1"}));
    stClass cls;
    cls.id = "C1";
    cls.schoolid = "S1";
    ASSERT_TRUE(Store()->LiveClasses().SaveTavloClasses(cls));
    stTavloMember member;
    member.id = "M1";
    member.classid = "C1";
    ASSERT_TRUE(Store()->LiveClasses().SaveTavloMembers(member));
    // The tag's key is requestclasses followed by the school id, so each school's class list has a
    // tag of its own.
    Store()->KeyValues().SetETag("requestclassesS1", "E0");

    struct Case {
        const char* name;
        TavloService::Reply reply;
        const char* etagAfter;
    };
    TavloService::Reply notFound;
    notFound.statusCode = 10000404;
    TavloService::Reply noStatus;
    noStatus.statusCode.reset();
    noStatus.data = "[]";
    TavloService::Reply noData;
    TavloService::Reply notJson;
    notJson.raw = "<html>";
    TavloService::Reply emptyData = Data("[]", "E-empty");
    TavloService::Reply objectData = Data("{}", "E-object");
    TavloService::Reply httpError;
    httpError.httpStatus = 500;
    httpError.etag = "E-500";
    httpError.data = "[]";
    // The rows run in order on one stored tag. The first four must leave E0, and each later one
    // overwrites what the row before it stored: E-empty, then E-object, then E-500. A new row that
    // keeps the tag has to expect the value of the row above it.
    const Case cases[] = {
        {"10000404 of a class list", notFound, "E0"},
        {"no status code", noStatus, "E0"},
        {"no data", noData, "E0"},
        {"no JSON", notJson, "E0"},
        {"an empty list still stores its tag", emptyData, "E-empty"},
        {"data that is no list", objectData, "E-object"},
        {"an HTTP error status with a body is read as any answer", httpError, "E-500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        svc.QueueReply("getClassesOfProfile", c.reply);
        mgr->SyncClasses("S1", wnd.hwnd, false);
        ASSERT_TRUE(Drain());
        EXPECT_EQ(Store()->KeyValues().GetETag("requestclassesS1"), c.etagAfter);
    }
    // None of the seven replies posts a message, not even those whose tag was stored, so a window
    // cannot count on hearing back from every class sync.
    EXPECT_EQ(wnd.Count(MSG_TAVLO_CLASSES_SYNCED), 0u);
    std::unique_ptr<CTavloMgr::ClassList> classes(Store()->LiveClasses().GetTavloClassesOfSchool("S1"));
    ASSERT_TRUE(classes);
    // The seeded C1 outlives the empty list: no items means no changes, not that the school has no
    // classes.
    EXPECT_EQ(classes->size(), 1u);
    EXPECT_EQ(mgr->SyncClasses("S1", wnd.hwnd, false), nullptr) << "stored classes only when asked";
    EXPECT_NE(mgr->SyncClasses("S1", wnd.hwnd, true), nullptr);

    // a member sync of no class sends nothing
    ASSERT_TRUE(Drain());
    // The two syncs just above send requests of their own, so the count is taken only after a
    // drain. Otherwise a late one would be counted against the empty member sync.
    const size_t before = svc.Requests().size();
    mgr->SyncMembers("", wnd.hwnd, false);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(svc.Requests().size(), before + 2) << "the drain and its token only";
    EXPECT_TRUE(svc.RequestsTo("getClassMembers").empty());

    // 10000404 of the school list: the user has no schools
    svc.QueueReply("getSchoolsOfProfile", notFound);
    mgr->SyncSchools(wnd.hwnd);
    ASSERT_TRUE(WaitFor(MSG_TAVLO_SCHOOLS_SYNCED, 1));
    EXPECT_FALSE(wnd.Of(MSG_TAVLO_SCHOOLS_SYNCED)[0].payload) << "posted with a null list";
    // Reading an emptied table gives null and not an empty list, so callers must test the pointer
    // before using it.
    EXPECT_EQ(std::unique_ptr<CTavloMgr::SchoolList>(Store()->LiveClasses().GetTavloSchools()), nullptr);
    EXPECT_EQ(std::unique_ptr<CTavloMgr::ClassList>(Store()->LiveClasses().GetTavloClasses()), nullptr);
    EXPECT_EQ(std::unique_ptr<CTavloMgr::MemberList>(Store()->LiveClasses().GetTavloMembers("C1")), nullptr);
    EXPECT_EQ(mgr->GetSchoolById("S1"), nullptr);
}

// A stored tag tells the service which member list the client already has. If it outlived the
// deleted members, the service could answer that nothing changed and the members would not come
// back; hence the tag goes together with the rows.
TEST_F(TavloTest, ARemovedClassTakesItsMembersAndTheirTag) {
    svc.QueueReply("getClassesOfProfile", Data(Array({ClassJson("C1", "S1", 0, 2)})));
    svc.QueueReply(
        "getClassMembers",
        Data(Array({MemberJson("M1", "C1", "1001", 0), MemberJson("M2", "C1", "1002", 0)}), "E-M"));
    svc.QueueReply("getClassesOfProfile", Data(Array({ClassJson("C1", "S1", -1)})));
    mgr->SyncClasses("S1", wnd.hwnd, false);
    mgr->SyncMembers("C1", wnd.hwnd, false);
    ASSERT_TRUE(WaitFor(MSG_TAVLO_MEMBERS_SYNCED, 1));
    EXPECT_EQ(Store()->KeyValues().GetETag(CTavloMgr::MembersETagKey("C1")), "E-M");
    mgr->SyncClasses("S1", wnd.hwnd, false);
    // Called right after the sync that removes C1. As requests run in order, the removal is
    // applied before this request is built, and its tag is empty where it would have been E-M.
    mgr->SyncMembers("C1", wnd.hwnd, false);
    ASSERT_TRUE(svc.WaitForRequests("getClassMembers", 2));
    EXPECT_EQ(svc.RequestsTo("getClassMembers")[1].body, R"({"classId":"C1","etag":""})");
    EXPECT_EQ(std::unique_ptr<CTavloMgr::ClassList>(Store()->LiveClasses().GetTavloClasses()), nullptr);
    EXPECT_EQ(std::unique_ptr<CTavloMgr::MemberList>(Store()->LiveClasses().GetTavloMembers("C1")), nullptr);
    // The key is spelled out because tags are stored under it. With another spelling, tags already
    // in a store would no longer be found.
    EXPECT_EQ(CTavloMgr::MembersETagKey("C1"), "update_classmember_C1");
}

// Lists of up to ten items are written row by row, longer ones inside a single transaction. Both
// sides of the limit are tried, and the change counter of the store shows how many commits each
// list took.
TEST_F(TavloTest, ElevenItemsAreWrittenInOneTransactionTenEachOnItsOwn) {
    for (int n : {10, 11}) {
        SCOPED_TRACE(n);
        std::vector<std::string> items;
        // The ids contain n, giving C10_0 to C10_9 and C11_0 to C11_10. The second list therefore
        // adds rows instead of overwriting the first, and 10 + 11 makes the 21 classes counted at
        // the end.
        for (int i = 0; i < n; ++i)
            items.push_back(ClassJson("C" + std::to_string(n) + "_" + std::to_string(i), "S1", 0));
        svc.QueueReply("getClassesOfProfile", Data(Array(items)));
        // Messages of the first round are still recorded in the second, so the wait is for one
        // more than already seen.
        const size_t seen = wnd.Count(MSG_TAVLO_CLASSES_SYNCED);
        const uint32_t before = ChangeCounter();
        mgr->SyncClasses("S1", wnd.hwnd, false);
        ASSERT_TRUE(WaitFor(MSG_TAVLO_CLASSES_SYNCED, seen + 1));
        // Read once the message is there, which relies on the rows being written before the list
        // is posted.
        const uint32_t commits = ChangeCounter() - before;
        if (n == 10)
            EXPECT_GE(commits, 10u);
        else
            EXPECT_LE(commits, 2u);
    }
    std::unique_ptr<CTavloMgr::ClassList> all(mgr->GetAllClasses());
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 21u);
}

TEST_F(TavloTest, EveryStoredSchoolFetchesItsLogoARefreshOnlyAMissingOne) {
    svc.AddFile("/logo/a.png", TavloService::LogoPng());
    const std::string logo = svc.base() + "logo/a.png";
    // The local name is the MD5 of the logo's address, so schools that share an address share one
    // file.
    const std::string file = env.path("logos").string() + "/" + TavloService::Md5Hex(logo) + ".png";
    svc.QueueReply(
        "getSchoolsOfProfile",
        Data(Array({SchoolJson("S1", 0, logo), SchoolJson("S2", -1, logo), SchoolJson("S3", 1, logo)})));
    mgr->SyncSchools(wnd.hwnd);
    // Two messages for three schools: S2 is marked -1 and gets no logo. S1 and S3 share an address
    // and still cause a download each.
    ASSERT_TRUE(WaitFor(MSG_TAVLO_SCHOOL_LOGO, 2));
    auto posted = wnd.Of(MSG_TAVLO_SCHOOL_LOGO);
    EXPECT_EQ(posted[0].first, "S1");
    EXPECT_EQ(posted[1].first, "S3");
    EXPECT_EQ(posted[0].second, logo);
    EXPECT_EQ(vt::test::ReadFile(file), TavloService::LogoPng());
    ASSERT_EQ(Logos().size(), 2u);
    EXPECT_EQ(Logos()[0], std::make_pair(logo, file));

    // a school known with a local logo: a list sync fetches it again, a refresh does not
    core.avatars.emplace_back(logo, file);
    svc.QueueReply("getSchoolsOfProfile", Data(Array({SchoolJson("S1", 1, logo)})));
    mgr->SyncSchools(wnd.hwnd);
    ASSERT_TRUE(WaitFor(MSG_TAVLO_SCHOOL_LOGO, 3));
    TavloService::Reply school =
        Data("{\"schoolId\":\"S1\",\"name\":\"Renamed\",\"imageUrl\":\"" + logo + "\"}");
    svc.QueueReply("getSchool", school);
    mgr->RefreshSchoolInfo("S1", wnd.hwnd);
    ASSERT_TRUE(WaitFor(MSG_TAVLO_SCHOOL_REFRESHED, 1));
    EXPECT_EQ(wnd.Of(MSG_TAVLO_SCHOOL_REFRESHED)[0].first, "Renamed");
    EXPECT_EQ(mgr->GetSchoolById("S1")->name, "Renamed");
    EXPECT_EQ(mgr->GetSchoolLogoPath("S1"), file);
    EXPECT_EQ(mgr->GetSchoolLogoPath("S9"), "");

    // a school whose logo has no local file: the refresh fetches it; a failed download posts nothing
    const std::string other = svc.base() + "logo/missing.png";
    svc.QueueReply("getSchool", Data("{\"schoolId\":\"S3\",\"imageUrl\":\"" + other + "\"}"));
    svc.AddFile("/logo/b.png", TavloService::LogoPng());
    svc.QueueReply("getSchool", Data("{\"schoolId\":\"S3\",\"imageUrl\":\"" + svc.base() + "logo/b.png\"}"));
    mgr->RefreshSchoolInfo("S3", wnd.hwnd);
    mgr->RefreshSchoolInfo("S3", wnd.hwnd);
    // The fourth message in all: S1 and S3 from the first sync, S1 from the second, and now b.png.
    // The refresh with missing.png ran before it, so a message for the failed download would have
    // taken index 3.
    ASSERT_TRUE(WaitFor(MSG_TAVLO_SCHOOL_LOGO, 4));
    ASSERT_TRUE(svc.WaitForRequests("/logo/missing.png", 1));
    EXPECT_EQ(wnd.Of(MSG_TAVLO_SCHOOL_LOGO)[3].second, svc.base() + "logo/b.png");
    // Two downloads in the first sync and one in the second make three; the refresh of S1 added
    // none.
    EXPECT_EQ(svc.RequestsTo("/logo/a.png").size(), 3u) << "two list syncs, no refresh";

    // a refresh updates a stored school and adds none
    svc.QueueReply("getClass", Data(ClassJson("C7", "S1", 0, 12)));
    mgr->RefreshClassInfo("C7", wnd.hwnd);
    ASSERT_TRUE(WaitFor(MSG_TAVLO_CLASS_REFRESHED, 1));
    EXPECT_EQ(std::unique_ptr<CTavloMgr::ClassList>(Store()->LiveClasses().GetTavloClasses()), nullptr);
}

// Destroying the manager waits for a sync in progress and for the downloads it starts, so closing
// the client does not lose logos of schools already stored.
TEST_F(TavloTest, ASyncRunningAtDestructionStillFetchesTheLogosItFinds) {
    svc.AddFile("/logo/a.png", TavloService::LogoPng());
    const std::string logo = svc.base() + "logo/a.png";
    std::promise<void> release;
    // The responder is stored as a copyable callable, and a plain future cannot be copied, so a
    // shared one is captured by value.
    std::shared_future<void> released = release.get_future().share();
    svc.SetResponder("getSchoolsOfProfile", [&, released](const TavloService::Request&) {
        released.wait();
        return Data(Array({SchoolJson("S1", 0, logo)}));
    });
    mgr->SyncSchools(wnd.hwnd);
    // Makes certain the sync has really sent its request. Without this the manager could be
    // destroyed while the sync was still queued, which is another case.
    ASSERT_TRUE(svc.WaitForRequests("getSchoolsOfProfile", 1));
    // Must come before the reset: the destructor waits for the sync, and the sync waits for this
    // reply, so in the other order the test would hold itself up.
    release.set_value();
    mgr.reset();  // the sync is still waiting for its reply
    // Checked without a further wait, because the logo must be there by the time the destructor
    // returns.
    ASSERT_EQ(Logos().size(), 1u);
    EXPECT_EQ(vt::test::ReadFile(Logos()[0].second), TavloService::LogoPng());
}

}  // namespace
