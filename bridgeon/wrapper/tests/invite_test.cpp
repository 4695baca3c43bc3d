// Invitations by call and SMS, their states, hang-ups and the telephone conference control.
#include "Harness.h"

using namespace bridgeon_test;

namespace {

// Joins id and number with a colon, so contact 11 reads "11:13800000011". An empty text1 still
// leaves the colon, which is why the failed hang-up below is expected as "77:".
std::string Text(const Bridgeon::Contact& c) { return std::to_string(c.id) + ":" + Std(c.text1); }

// Turns callbacks into short lines of text that the tests wait for or compare literally, so a
// change of wording or spacing here breaks those strings. The three empty overrides leave no
// trace: an exact comparison of events would not reveal such a call.
class InviteJournal : public IInviteCallback {
public:
    void onInviteMembers(bool) override {}
    void onSelfInviteInfo(int value) override { m_journal.Add("self " + std::to_string(value)); }
    void onSelfInviteInfoEx() override {}
    // Records the type, the number of contacts and the code, in that order: "fail 2 2 5" is type
    // 2, two contacts, code 5.
    void onInviteFailure(Bridgeon::INVITE_TYPE type, const Bridgeon::ContactSeq& seq, int code) override {
        m_journal.Add("fail " + std::to_string(type) + " " + std::to_string(seq.size()) + " " +
                      std::to_string(code));
    }
    // Writes the number of contacts instead of the contacts themselves, so an invitation with an
    // empty list is still visible as "ids 1 0".
    void onInviteIDResponse(Bridgeon::INVITE_TYPE type, const Bridgeon::ContactSeq& seq) override {
        m_journal.Add("ids " + std::to_string(type) + " " + std::to_string(seq.size()));
    }
    void onInviteStateChanged(Bridgeon::INVITE_TYPE type, const Bridgeon::InvitedMember& m) override {
        m_journal.Add("state " + std::to_string(type) + " " + Text(m.contact) + " " +
                      std::to_string(m.state));
    }
    void onRemoveInvitee(Bridgeon::INVITE_TYPE, const Bridgeon::Contact& c) override {
        m_journal.Add("removed " + Text(c));
    }
    void onRemoveInviteeFailure(Bridgeon::INVITE_TYPE, const Bridgeon::Contact& c) override {
        m_journal.Add("remove failed " + Text(c));
    }
    void onModifyPSTNInvitee(Bridgeon::INVITE_TYPE, const Bridgeon::Contact& o,
                             const Bridgeon::Contact& n) override {
        m_journal.Add("modified " + Text(o) + " -> " + Text(n));
    }
    void onModifyPSTNInviteeFailure(Bridgeon::INVITE_TYPE, const Bridgeon::Contact&) override {}
    void onHungupSuccess(const Bridgeon::Contact& c) override { m_journal.Add("hung up " + Text(c)); }
    void onHungupFailure(const Bridgeon::Contact& c) override { m_journal.Add("hang-up failed " + Text(c)); }

    // Public because the tests wait on it and read it directly.
    Journal m_journal;
};

// The same idea for the telephone conference: each callback becomes one line that a test can wait
// for.
class PstnJournal : public PSTNControlCallback {
public:
    // std::to_string turns the flag into 1 or 0, so a true flag with value 250 reads "data 1 250".
    void onPstnMeetData(bool flag, int value) override {
        m_journal.Add("data " + std::to_string(flag) + " " + std::to_string(value));
    }
    void onConferenceBegin() override { m_journal.Add("begun"); }
    void onBeginConferenceFailure(int code) override {
        m_journal.Add("begin failed " + std::to_string(code));
    }
    void onCancelCountdownResult(bool ok) override { m_journal.Add("countdown " + std::to_string(ok)); }
    void onCancelCountdown() override { m_journal.Add("countdown cancelled"); }
    void onSetPSTNHostFailure(const Bridgeon::Contact& c) override {
        m_journal.Add("host failed " + Std(c.text1));
    }
    // With no earlier host the old name is empty, and the line then has two spaces before the
    // arrow: "host  -> 010-1".
    void onPSTNHostChanged(const ZString& o, const ZString& n) override {
        m_journal.Add("host " + Std(o) + " -> " + Std(n));
    }
    void onBeginConferenceResponse(Bridgeon::ContactIdType id, const ZString& text) override {
        m_journal.Add("rsp " + std::to_string(id.id) + " " + Std(text));
    }

    Journal m_journal;
};

class InviteTest : public WrapperFixture {
protected:
    // The base set-up runs first, and the callback is registered before a test can cause an event,
    // so the journal also holds the first ones.
    void SetUp() override {
        WrapperFixture::SetUp();
        getInviteInterface().setCallback(&m_callback);
    }
    // Takes the callback away before the base tear-down, because m_callback is a member of this
    // fixture and is destroyed with it while the interface would still hold its address.
    void TearDown() override {
        getInviteInterface().setCallback(nullptr);
        WrapperFixture::TearDown();
    }
    // The order matters: the recorded call text and the state lines are expected with 11 before
    // 12.
    Bridgeon::ContactSeq Two() {
        Bridgeon::ContactSeq seq;
        seq.push_back(Contact(11, "13800000011", "Li"));
        seq.push_back(Contact(12, "13800000012", "Wang"));
        return seq;
    }

    InviteJournal m_callback;
};

}  // namespace

TEST_F(InviteTest, InvitationStatesArriveAndCallsCanBeCancelled) {
    getInviteInterface().callInvite(Two(), false);
    // Waits for the last of the three expected events, so the exact comparison that follows does
    // not run on a half-filled journal.
    ASSERT_TRUE(m_callback.m_journal.WaitFor("state 1 12:13800000012 1"));
    EXPECT_EQ(m_callback.m_journal.Events(),
              (std::vector<std::string>{"ids 1 2", "state 1 11:13800000011 1", "state 1 12:13800000012 1"}));
    // The recorded text shows that both contacts reached the engine in order and that the second
    // argument, false, arrived as 0.
    EXPECT_EQ(PlenovaControl::instance().findCall("CInvite::callInvite"),
              "CInvite::callInvite([11/1/13800000011/Li;12/1/13800000012/Wang],0)");
    // The query follows the state of the number: true in state 1 here, false once the engine has
    // moved it to state 3 below.
    EXPECT_TRUE(getInviteInterface().isCallInviting(ZString("13800000011")));

    // Plays the engine's part by changing the state there, which must come back through the
    // wrapper as a callback.
    Engine([] { getInviteInstance()->setInviteState(Plenova::INVITE_CALL, "13800000011", 3); });
    ASSERT_TRUE(m_callback.m_journal.WaitFor("state 1 11:13800000011 3"));
    EXPECT_FALSE(getInviteInterface().isCallInviting(ZString("13800000011")));
    Bridgeon::InvitedMember found = getInviteInterface().findCallMember(ZString("13800000011"));
    EXPECT_EQ(found.state, 3);
    EXPECT_EQ(Std(found.contact.text2), "Li");
    // Moving to state 3 does not drop the invitee, so both calls are still listed, while the SMS
    // invitees are kept apart and stay empty.
    IInvite::InviteeMap calls = getInviteInterface().getCallInvitee();
    EXPECT_EQ(calls.size(), 2);
    EXPECT_EQ(getInviteInterface().getSmsInvitee().size(), 0);

    // An unknown number gives a record of zeros and empty texts, so a caller can tell it from a
    // real one by its id of 0.
    Bridgeon::InvitedMember none = getInviteInterface().findCallMember(ZString("999"));
    EXPECT_EQ(none.contact.id, 0);
    EXPECT_EQ(none.value, 0);
    EXPECT_EQ(none.state, 0);
    EXPECT_EQ(none.contact.text1.size() + none.contact.text4.size(), 0);

    // The id and kind are passed without the number, yet the callback's contact carries it: "hung
    // up 11:13800000011".
    getInviteInterface().cancelCall({found.contact.id, found.contact.kind});
    ASSERT_TRUE(m_callback.m_journal.WaitFor("hung up 11:13800000011"));
    // Id 77 was never invited, so the hang-up fails and the reported contact has no number.
    getInviteInterface().cancelCall({77, 1});
    ASSERT_TRUE(m_callback.m_journal.WaitFor("hang-up failed 77:"));
}

TEST_F(InviteTest, FailuresRemovalsAndChangesReachTheCallback) {
    // Scripts the answer before the call it is meant for. The 5 then comes back as the last number
    // of "fail 2 2 5".
    PlenovaControl::instance().setAnswer("CInvite::smsInvite", 5);
    getInviteInterface().smsInvite(Two());
    ASSERT_TRUE(m_callback.m_journal.WaitFor("fail 2 2 5"));

    // An empty list is not stopped in the wrapper: the engine records the call with [] and answers
    // with no ids.
    getInviteInterface().callInvite(Bridgeon::ContactSeq(), false);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("ids 1 0"));
    EXPECT_EQ(PlenovaControl::instance().findCall("CInvite::callInvite"), "CInvite::callInvite([],0)");

    // The invitee is put into the cache first, so that the change and the removal below have an
    // entry to work on.
    Bridgeon::InvitedMember cached;
    cached.contact = Contact(20, "010-1234", "Desk");
    getInviteInterface().addPSTNIviteToLocalCache(0, cached);
    // Id and name stay the same and the number alone differs; the callback receives the contact
    // before and after the change.
    getInviteInterface().modifyPSTNInviteeSync(0, Contact(20, "010-9999", "Desk"));
    ASSERT_TRUE(m_callback.m_journal.WaitFor("modified 20:010-1234 -> 20:010-9999"));
    getInviteInterface().removeInvitee(0, Contact(20, "010-9999", "Desk"));
    ASSERT_TRUE(m_callback.m_journal.WaitFor("removed 20:010-9999"));
    // Repeats the removal exactly. The first one took the entry away, so this one must report a
    // failure.
    getInviteInterface().removeInvitee(0, Contact(20, "010-9999", "Desk"));
    ASSERT_TRUE(m_callback.m_journal.WaitFor("remove failed 20:010-9999"));

    // The scripted 8 must arrive unchanged in the callback as "self 8", and hasRightCallOut must
    // be true afterwards.
    PlenovaControl::instance().setAnswer("CInvite::getSelfInviteInfo", 8);
    getInviteInterface().getSelfInviteInfo();
    ASSERT_TRUE(m_callback.m_journal.WaitFor("self 8"));
    EXPECT_TRUE(getInviteInterface().hasRightCallOut());
}

TEST_F(InviteTest, WithoutACallbackAStateChangeCallsNothing) {
    getInviteInterface().callInvite(Two(), false);
    // Lets the invitation finish first. An event still on its way would otherwise blur the count
    // taken below.
    ASSERT_TRUE(m_callback.m_journal.WaitFor("state 1 12:13800000012 1"));
    getInviteInterface().setCallback(nullptr);
    const size_t before = m_callback.m_journal.Events().size();
    Engine([] { getInviteInstance()->setInviteState(Plenova::INVITE_CALL, "13800000012", 4); });
    Engine([] {});  // anything queued before has run
    EXPECT_EQ(m_callback.m_journal.Events().size(), before);
    // Without a callback the change is still kept: the journal has not grown, but the query
    // returns the new state 4.
    EXPECT_EQ(getInviteInterface().findCallMember(ZString("13800000012")).state, 4);
}

using PstnTest = WrapperFixture;

TEST_F(PstnTest, BalanceCountdownAndHostFromEitherThread) {
    PstnJournal callback;
    getPSTNControlInterface().setCallback(&callback);
    EXPECT_EQ(getPSTNControlInterface().getPSTNHost().size(), 0);
    // The conference has not begun, so naming a host is refused. The same contact is accepted
    // further down, after beginConference.
    getPSTNControlInterface().syncSetPSTNHost(Contact(1, "010-1", "A"));
    ASSERT_TRUE(callback.m_journal.WaitFor("host failed 010-1"));

    // Sets the balance that the next request reports, giving "data 1 250".
    PlenovaControl::instance().setAnswer("VPstnCtrol::balance", 250);
    getPSTNControlInterface().syncGetBalance();
    ASSERT_TRUE(callback.m_journal.WaitFor("data 1 250"));
    // This request is made on the engine's own thread, the one before it on the test's thread.
    // Both must get through, and this one must not block waiting for the thread it is running on.
    Engine([] { getPSTNControlInterface().syncCancelCountdown(); });
    ASSERT_TRUE(callback.m_journal.WaitFor("countdown cancelled"));
    EXPECT_TRUE(callback.m_journal.WaitFor("countdown 1"));
    // The callbacks alone would not show which engine methods ran, so the recorded calls are
    // checked as well.
    const QStringList calls = PlenovaControl::instance().callTexts();
    EXPECT_TRUE(calls.contains("VPstnCtrol::syncGetBalance()"));
    EXPECT_TRUE(calls.contains("VPstnCtrol::syncCancelCountdown()"));

    // Beginning gives two events, "begun" and a response that carries the contact's id and number,
    // and from then on isPSTNBegin is true.
    getPSTNControlInterface().beginConference(Contact(5, "010-5", "Room"));
    ASSERT_TRUE(callback.m_journal.WaitFor("begun"));
    EXPECT_TRUE(callback.m_journal.WaitFor("rsp 5 010-5"));
    EXPECT_TRUE(getPSTNControlInterface().isPSTNBegin());
    getPSTNControlInterface().syncSetPSTNHost(Contact(1, "010-1", "A"));
    ASSERT_TRUE(callback.m_journal.WaitFor("host  -> 010-1"));
    // Replacing a host reports the old and the new number, and getPSTNHost returns the new one.
    getPSTNControlInterface().syncSetPSTNHost(Contact(2, "010-2", "B"));
    ASSERT_TRUE(callback.m_journal.WaitFor("host 010-1 -> 010-2"));
    EXPECT_EQ(Std(getPSTNControlInterface().getPSTNHost()), "010-2");
    getPSTNControlInterface().setCallback(nullptr);
}

TEST_F(PstnTest, WithoutTheEngineObjectTheInterfaceOnlyLogs) {
    // Has to come before the interface is fetched, since the expected error is logged by its
    // constructor.
    PlenovaControl::instance().setAnswer("getPSTNCtlInstance", false);
    IPSTNControl& pstn = getPSTNControlInterface();
    EXPECT_TRUE(m_logger.Mentions(
        "PSTNControlInterfaceImpl::PSTNControlInterfaceImpl]:get meeting sdk interface error"));
    EXPECT_FALSE(pstn.isPSTNBegin());
    pstn.syncGetBalance();
    // An empty result means that no call with this prefix was recorded: syncGetBalance returned
    // without reaching the engine.
    EXPECT_EQ(PlenovaControl::instance().findCall("VPstnCtrol::"), QString());
}
