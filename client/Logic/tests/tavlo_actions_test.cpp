// The live-class client's membership actions (leaving a class, answering join requests), what it
// writes to the run log, and the live-class notices that arrive as chat messages.
#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"
#include "Logic/CoreServices.h"
#include "Logic/MessageMgr.h"
#include "TavloFixture.h"
#include "service/Pushes.h"

using namespace tavlotest;

namespace {

class TavloLeaveTest : public TavloTest {
protected:
    void StoreClassWithMember(const std::string& profile) {
        stClass cls;
        cls.id = "C1";
        cls.schoolid = "S1";
        ASSERT_TRUE(Store()->LiveClasses().SaveTavloClasses(cls));
        for (const std::string& id : {std::string("M1"), std::string("M2")}) {
            stTavloMember m;
            m.id = id;
            m.classid = "C1";
            m.profileid = id == "M1" ? profile : "1002";
            ASSERT_TRUE(Store()->LiveClasses().SaveTavloMembers(m));
        }
        Store()->KeyValues().SetETag(CTavloMgr::MembersETagKey("C1"), "E-M");
    }
    size_t StoredMembers() {
        std::unique_ptr<CTavloMgr::MemberList> list(Store()->LiveClasses().GetTavloMembers("C1"));
        return list ? list->size() : 0;
    }
};

TEST_F(TavloLeaveTest, WithoutAStoredMembershipNothingIsSentAndAnEmptyErrorPosted) {
    StoreClassWithMember("1009");
    mgr->QuitClass("C1");
    ASSERT_TRUE(WaitFor(MSG_TAVLO_CLASS_LEFT, 1));
    auto posted = wnd.Of(MSG_TAVLO_CLASS_LEFT)[0];
    EXPECT_EQ(posted.first, "C1");
    EXPECT_TRUE(posted.hasError);
    EXPECT_EQ(posted.second, "");
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(svc.RequestsTo("removeClassMember").empty());
    EXPECT_EQ(StoredMembers(), 2u);
}

TEST_F(TavloLeaveTest, TheServicesAnswerDecidesWhatIsRemoved) {
    struct Case {
        const char* name;
        TavloService::Reply reply;
        bool posted, hasError;
        std::string error;
        size_t membersAfter;
        std::string etagAfter;
    };
    TavloService::Reply partial;
    partial.statusCode = 10000206;
    partial.info = "审核中";
    TavloService::Reply refused;
    refused.statusCode = 10000500;
    TavloService::Reply noStatus;
    noStatus.statusCode.reset();
    TavloService::Reply ok;
    const Case cases[] = {
        {"10000206 is no success here", partial, true, true, "审核中", 2, "E-M"},
        {"a refusal without info", refused, true, true, "", 2, "E-M"},
        {"no status: only logged", noStatus, false, false, "", 2, "E-M"},
        {"10000200 removes the class", ok, true, false, "", 0, ""},
    };
    StoreClassWithMember("1001");
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        svc.QueueReply("removeClassMember", c.reply);
        mgr->QuitClass("C1");
        ASSERT_TRUE(Drain());
        seen += c.posted;
        ASSERT_TRUE(WaitFor(MSG_TAVLO_CLASS_LEFT, seen));
        ASSERT_EQ(wnd.Count(MSG_TAVLO_CLASS_LEFT), seen);
        if (c.posted) {
            auto last = wnd.Of(MSG_TAVLO_CLASS_LEFT).back();
            EXPECT_EQ(last.first, "C1");
            EXPECT_EQ(last.hasError, c.hasError);
            EXPECT_EQ(last.second, c.error);
        }
        EXPECT_EQ(StoredMembers(), c.membersAfter);
        EXPECT_EQ(Store()->KeyValues().GetETag(CTavloMgr::MembersETagKey("C1")), c.etagAfter);
    }
    auto sent = svc.RequestsTo("removeClassMember");
    ASSERT_EQ(sent.size(), std::size(cases));
    EXPECT_EQ(sent[0].body, R"({"classMemberId":"M1"})");
    EXPECT_EQ(sent[0].target, "/Tavlo/complex/removeClassMember.do?" + AccessText());
    EXPECT_EQ(std::unique_ptr<CTavloMgr::ClassList>(Store()->LiveClasses().GetTavloClasses()), nullptr);
}

TEST_F(TavloTest, JoinAnswersKeepTheirMemberOrderWhateverTheRequestId) {
    mgr->ReplyToApplyJoinClass("R1", true);
    mgr->ReplyToApplyJoinSchool("R\",\"auditResult\":true,\"x\":\"", false);
    ASSERT_TRUE(svc.WaitForRequests("applyJoinSchoolAudit", 1));
    auto cls = svc.RequestsTo("applyJoinClassAudit");
    ASSERT_EQ(cls.size(), 1u);
    EXPECT_EQ(cls[0].body, R"({"applyJoinClassId":"R1","auditor":"u1001@z/pc_win","auditResult":true})");
    EXPECT_EQ(cls[0].target, "/Tavlo/complex/applyJoinClassAudit.do?" + AccessText());
    EXPECT_EQ(svc.RequestsTo("applyJoinSchoolAudit")[0].body,
              R"({"memberApplyId":"R\",\"auditResult\":true,\"x\":\"","auditor":"u1001@z/pc_win",)"
              R"("auditResult":false})");
}

TEST(TavloLogTest, AddressesAreLoggedWithoutSignAndCode) {
    EXPECT_EQ(CTavloMgr::LoggedAddress("http://h/a.do?sign=abc&code=VT&from=u%40z&tokenType=0"),
              "http://h/a.do?sign=***&code=***&from=u%40z&tokenType=0");
    EXPECT_EQ(CTavloMgr::LoggedAddress("http://h/a.do?"), "http://h/a.do?");
}

// One test: the run log is opened once per process, in this test's folder.
TEST_F(TavloTest, NoSignOrCodeReachesTheRunLogAtDebugLevel) {
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_DEBUG);
    svc.SetValidToken("VT-SECRET-CODE");
    mgr->ReplyToApplyJoinClass("R1", true);
    svc.SetReply("getClassMembers", Data(Array({MemberJson("M1", "C1", "1001", 0)}), "E"));
    mgr->SyncMembers("C1", wnd.hwnd, false);
    ASSERT_TRUE(WaitFor(MSG_TAVLO_MEMBERS_SYNCED, 1));
    mgr.reset();
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO);
    const std::string log = vt::test::ReadFile(CLogFile::GetInstance()->GetPath());
    EXPECT_NE(log.find("applyJoinClassAudit.do?sign=***&code=***"), std::string::npos) << log;
    EXPECT_NE(log.find("\"auditResult\":true"), std::string::npos) << "the body at debug level";
    EXPECT_EQ(log.find("VT-SECRET-CODE"), std::string::npos) << log;
    EXPECT_EQ(log.find(TavloService::Md5Hex(std::string(kPassword) + "VT-SECRET-CODE")), std::string::npos);
}

// Notices reach the live-class client through the core's message manager.
class TavloNoticeTest : public coretest::CoreTest {
protected:
    struct Handler : CTavloMgr::MessageHandler {
        explicit Handler(std::shared_ptr<std::vector<std::string>> seen) : seen(std::move(seen)) {}
        void OnTavloNotice(std::shared_ptr<CServerMessage> notice) override {
            std::lock_guard lock(mutex);
            seen->push_back(notice && notice->message ? notice->message->content : "(none)");
        }
        static inline std::mutex mutex;
        std::shared_ptr<std::vector<std::string>> seen;
    };
    std::vector<std::string> Seen() {
        std::lock_guard lock(Handler::mutex);
        return *seen;
    }
    std::shared_ptr<CSessionStruct> Session(const std::string& peer) {
        return CDataMgr::GetInstance()->GetSession(peer);
    }
    std::shared_ptr<std::vector<std::string>> seen = std::make_shared<std::vector<std::string>>();
};

TEST_F(TavloNoticeTest, OnlyTheNoticeDomainIsTakenStoredAndHandedOn) {
    Online();
    auto tavlo = core->Managers().GetTavloMgr();
    ASSERT_TRUE(tavlo);
    const std::string me = core->GetClientJid();
    // before a handler is set a notice is still stored
    ASSERT_TRUE(svc.Push(coretest::kOwn, vt::svc::ServiceChatPush("n1@schnotice.z", me, "first notice")));
    // the receive thread is past the notice once it has shown the message after it
    ASSERT_TRUE(svc.Push(coretest::kOwn, vt::svc::ServiceChatPush("u1002@z", me, "behind the notice", 7)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SHOW_MESSAGE) == 1; }));
    ASSERT_TRUE(Session("n1@schnotice.z"));

    tavlo->SetMessageHandler(new Handler(seen));
    struct Case {
        const char* from;
        bool notice;
    };
    const Case cases[] = {
        {"n2@schnotice.z", true}, {"n3@schnotice.zz", false}, {"n4@schnotice.z.other", false},
        {"u1002@z", false},       {"schnotice.z", true},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(
            svc.Push(coretest::kOwn, vt::svc::ServiceChatPush(c.from, me, std::string("from ") + c.from)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SHOW_MESSAGE) >= 4 && Seen().size() >= 2; }))
        << main.Count(MSG_SHOW_MESSAGE) << " shown, " << testing::PrintToString(Seen());
    EXPECT_EQ(Seen(), (std::vector<std::string>{"from n2@schnotice.z", "from schnotice.z"}));
    // the others went the usual way: stored and shown
    std::vector<std::string> shown;
    for (const auto& s : main.Of(MSG_SHOW_MESSAGE))
        shown.push_back(s.message ? s.message->content : "");
    EXPECT_EQ(shown, (std::vector<std::string>{"behind the notice", "from n3@schnotice.zz",
                                               "from n4@schnotice.z.other", "from u1002@z"}));
    for (const char* peer : {"n1@schnotice.z", "n2@schnotice.z", "schnotice.z"}) {
        SCOPED_TRACE(peer);
        auto session = Session(peer);
        ASSERT_TRUE(session);
        std::unique_ptr<MessageList> stored(CDataMgr::GetInstance()->Messages().LoadMessage(peer, 0, 10));
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->size(), 1u);
        EXPECT_EQ(stored->front()->state, MessageState::Unhandled);
    }
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

TEST_F(TavloNoticeTest, TheLiveClassServiceHandsThemToItsHandlerUntilItIsEmptied) {
    Online();
    ASSERT_TRUE(core->Managers().GetTavloMgr());
    const std::string me = core->GetClientJid();
    CCoreServices services(*core);
    services.Bundle().liveClasses->SetNoticeHandler([seen = seen](std::shared_ptr<CServerMessage> notice) {
        std::lock_guard lock(Handler::mutex);
        seen->push_back(notice && notice->message ? notice->message->content : "(none)");
    });
    ASSERT_TRUE(svc.Push(coretest::kOwn, vt::svc::ServiceChatPush("n5@schnotice.z", me, "heard")));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Seen().size() == 1; }));

    services.Bundle().liveClasses->SetNoticeHandler(nullptr);
    ASSERT_TRUE(svc.Push(coretest::kOwn, vt::svc::ServiceChatPush("n6@schnotice.z", me, "not heard")));
    // the receive thread is past the notice once it has shown the message after it
    ASSERT_TRUE(svc.Push(coretest::kOwn, vt::svc::ServiceChatPush("u1002@z", me, "behind the notice", 7)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SHOW_MESSAGE) == 1; }));
    EXPECT_EQ(Seen(), (std::vector<std::string>{"heard"}));
    EXPECT_TRUE(Session("n6@schnotice.z")) << "stored all the same";
}

}  // namespace
