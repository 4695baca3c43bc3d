// Members entering, leaving and changing roles, and the member queries.
#include <atomic>

#include "Harness.h"

using namespace bridgeon_test;

namespace {

// Writes member events as text for the tests to wait on. The calls about applying for the
// presenter role have empty bodies and leave no line.
class MemberJournal : public IMemberCallback {
public:
    void onEnter(short id, bool) override { m_journal.Add("enter " + std::to_string(id)); }
    // Builds the line from the record handed over with the event, not from a query, because the
    // member is already gone from the meeting. If "_jid" is absent, the text stays empty.
    void onLeft(short id, const Bridgeon::Member& member, const ZString& reason) override {
        ZString jid;
        member.props.find(ZString("_jid"), jid);
        m_journal.Add("left " + std::to_string(id) + " " + Std(member.name) + " " + Std(jid) + " " +
                      Std(reason) + " bytes " + std::to_string(member.bytes.size()));
    }
    // The numbers are operator, new holder, previous holder and role: "actor 1 3 7 2" says that
    // member 1 moved role 2 from member 7 to member 3.
    void onMemberActorChange(short op, short id, short old, char actor) override {
        // A callback may ask again; the call goes straight to the engine. Asked before the event is
        // journalled, so a test that saw the event sees the answer too.
        m_hostSeen = getMemberInterface().getMemberIDByActor(2);
        m_journal.Add("actor " + std::to_string(op) + " " + std::to_string(id) + " " + std::to_string(old) +
                      " " + std::to_string(actor));
    }
    // The roles are char values; std::to_string prints them as numbers, so going from none to
    // presenter reads "mine 1 0 1".
    void onActorChange(short id, char o, char n) override {
        m_journal.Add("mine " + std::to_string(id) + " " + std::to_string(o) + " " + std::to_string(n));
    }
    void setHostFailure(short id, bool) override { m_journal.Add("host failed " + std::to_string(id)); }
    void onNicknameChange(short, short id, const ZString& name) override {
        m_journal.Add("nick " + std::to_string(id) + " " + Std(name));
    }
    void kickoutFailure(short id) override { m_journal.Add("kick failed " + std::to_string(id)); }
    void onRoomLockChange(bool locked) override { m_journal.Add(locked ? "locked" : "unlocked"); }
    void onApplyDemonstrator(short) override {}
    void onApplyDemonstratorFailure() override {}
    void onRejectApplyDemonstrator(short op, short id) override {
        m_journal.Add("reject " + std::to_string(op) + " " + std::to_string(id));
    }
    void onAlloweDemonstratorFailure(bool) override {}
    void onServerNotifyUpdate(const ZString& text) override { m_journal.Add("notify " + Std(text)); }

    Journal m_journal;
    // Atomic because the callback writes it on the SDK thread while the test reads it on its own.
    // The initial -1 differs from 0, the answer when nobody holds a role, so a query that never
    // ran is noticed.
    std::atomic<short> m_hostSeen{-1};
};

// Builds an engine-side record whose texts follow from the id, such as "m7" for member 7. Both
// bytes and data contain a zero, to show how each of them comes through the wrapper.
MemberLocalData EngineMember(short id, const char* name, const char* jid) {
    MemberLocalData data;
    data.member.termID = id;
    data.member.name = name;
    data.member.memberId = std::string("m") + std::to_string(id);
    data.member.props["_jid"] = jid;
    data.member.bytes = {1, 0, 2};
    data.data = QByteArray("abc\0def", 7);
    return data;
}

class MemberTest : public WrapperFixture {
protected:
    // Every test starts from the same meeting: member 1 is the local one, 7 is host and 3 has no
    // role. The callback is set before they are added, so that their arrival is journalled.
    void SetUp() override {
        WrapperFixture::SetUp();
        getMemberInterface().setCallback(&m_callback);
        Engine([] {
            CMemberMgr* m = getMemberInstance();
            Plenova::Contact me;
            me.id = 42;
            me.text2 = "我";
            m->setMyself(me, 1);
            m->setMeetInfo({{"hostpwd", "secret-pw"}, {"subject", "周会"}});
            m->addMember(EngineMember(1, "me", "1@v"), 0);
            m->addMember(EngineMember(7, "Host", "7@v"), 2);
            m->addMember(EngineMember(3, "Ann", "3@v"), 0);
        });
        // Member 3 is added last, so once its event is there the other two have arrived as well.
        ASSERT_TRUE(m_callback.m_journal.WaitFor("enter 3"));
    }
    void TearDown() override {
        getMemberInterface().setCallback(nullptr);
        WrapperFixture::TearDown();
    }

    MemberJournal m_callback;
};

}  // namespace

TEST_F(MemberTest, ScriptedMembersEnterAndLeaveWithTheirRecords) {
    // The events keep the order in which members were added, 1, 7, 3.
    EXPECT_EQ(m_callback.m_journal.Events(), (std::vector<std::string>{"enter 1", "enter 7", "enter 3"}));
    // Callbacks must run on the SDK thread, whichever thread caused them.
    for (QThread* thread : m_callback.m_journal.Threads())
        EXPECT_EQ(thread, m_sdk);

    IMember::MemberMap all = getMemberInterface().getAllMembers(false);
    ASSERT_EQ(all.size(), 3);
    short id;
    Bridgeon::MemberLocalData data;
    // Unlike the events, the map is ordered by id, hence 1, 3, 7.
    const short order[] = {1, 3, 7};
    for (int i = 0; i < 3; ++i) {
        all.extract(i, id, data);
        EXPECT_EQ(id, order[i]);
    }
    // After the loop, data still holds the last entry, member 7, and the checks here rely on that.
    EXPECT_EQ(Std(data.member.name), "Host");
    // Seven bytes went in as "abc", a zero and "def"; read as text the value ends at the zero. The
    // bytes field keeps all three of its values.
    EXPECT_EQ(Std(data.data), "abc");
    EXPECT_EQ(data.member.bytes.size(), 3);

    Engine([] { getMemberInstance()->removeMember(7, "exit"); });
    // The event still carries the full record, with name, property and bytes, although the queries
    // below no longer find the member.
    ASSERT_TRUE(m_callback.m_journal.WaitFor("left 7 Host 7@v exit bytes 3"));
    EXPECT_FALSE(getMemberInterface().hasMember(7));
    EXPECT_EQ(getMemberInterface().getAllMembers(false).size(), 2);
    // The nickname outlives the member, because this query also looks at those who have left.
    EXPECT_EQ(Std(getMemberInterface().getNicknameByIDIncludeHistory(7)), "Host");
}

TEST_F(MemberTest, RolesChangeWithTheHostPasswordThatIsNeverLogged) {
    EXPECT_EQ(getMemberInterface().getMemberIDByActor(2), 7);
    // A wrong password must give a failure for the member who was to become host; the right one
    // follows to show the difference.
    getMemberInterface().setHostActorSync(3, ZString("wrong"));
    ASSERT_TRUE(m_callback.m_journal.WaitFor("host failed 3"));
    getMemberInterface().setHostActorSync(3, ZString("secret-pw"));
    ASSERT_TRUE(m_callback.m_journal.WaitFor("actor 1 3 7 2"));
    // Member 3 was already host when the callback asked, so the role has changed before the event
    // is reported.
    EXPECT_EQ(m_callback.m_hostSeen, 3);
    EXPECT_EQ(getMemberInterface().getMemberIDByActor(2), 3);
    EXPECT_EQ(getMemberInterface().getMemberActorByID(7), 0);
    // The password is replaced by asterisks in the log line. Neither the right nor the wrong one
    // may appear anywhere in the log.
    EXPECT_TRUE(m_logger.Mentions("slot_setHostActorSync]:idTerminal = 3,hostPassword = ******"));
    EXPECT_FALSE(m_logger.Mentions("secret-pw"));
    EXPECT_FALSE(m_logger.Mentions("wrong"));

    getMemberInterface().setDemoActorSync(1);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("mine 1 0 1"));
    EXPECT_TRUE(getMemberInterface().isDemo());
    EXPECT_FALSE(getMemberInterface().isHost());
    // Refusing is reported with the operator first, here the local member 1, and then the member
    // turned down.
    getMemberInterface().allowDemoActor(3, false);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("reject 1 3"));
}

// Roles add up: 1 is presenter, 2 is host and 3 is both. A change to one of them must leave the
// other alone.
TEST_F(MemberTest, AHostPresentsWithoutLosingTheHostRoleAndEachRoleMovesAlone) {
    IMember& member = getMemberInterface();
    EXPECT_EQ(member.getMemberIDByActor(1), 0);  // nobody presents
    member.setHostActorSync(1, ZString("secret-pw"));
    ASSERT_TRUE(m_callback.m_journal.WaitFor("mine 1 0 2"));
    member.setDemoActorSync(1);
    // Host 2 plus presenter 1 gives 3.
    ASSERT_TRUE(m_callback.m_journal.WaitFor("mine 1 2 3"));
    EXPECT_TRUE(member.isHost());
    EXPECT_TRUE(member.isDemo());
    // Member 1 has the value 3, and yet is found for role 1 as well as role 2, so a search has to
    // look for the role within the value instead of comparing for equality.
    EXPECT_EQ(member.getMemberIDByActor(1), 1);
    EXPECT_EQ(member.getMemberIDByActor(2), 1);
    EXPECT_EQ(member.getMemberActorByID(7), 0);

    // The presenter role goes to Ann; the host role stays.
    member.setDemoActorSync(3);
    // Losing the presenter role takes 1 from 3 and leaves the host's 2.
    ASSERT_TRUE(m_callback.m_journal.WaitFor("mine 1 3 2"));
    EXPECT_TRUE(member.isHost());
    EXPECT_FALSE(member.isDemo());
    EXPECT_EQ(member.getMemberActorByID(3), 1);
    // Asked for role 1, the list holds the presenter alone, without the host.
    IMember::MemberMap presenters = member.getAllMember(1, false);
    ASSERT_EQ(presenters.size(), 1);
    short id = 0;
    Bridgeon::MemberLocalData data;
    presenters.extract(0, id, data);
    EXPECT_EQ(id, 3);

    // Ann becomes host as well: she holds both, the local member neither.
    member.setHostActorSync(3, ZString("secret-pw"));
    // The last role is gone, so the value falls from 2 to 0, while Ann goes from 1 to 3.
    ASSERT_TRUE(m_callback.m_journal.WaitFor("mine 1 2 0"));
    EXPECT_EQ(member.getMemberActorByID(3), 3);
    EXPECT_TRUE(member.isNormalActor());
    // Members 1 and 7 are the two without a role now.
    EXPECT_EQ(member.getAllMember(0, false).size(), 2);
}

TEST_F(MemberTest, QueriesAnswerByValue) {
    Bridgeon::MemberLocalData data;
    // The cast selects the overload that takes the numeric id; the one taking a ZString looks for
    // the member's text id, such as "m7".
    EXPECT_FALSE(getMemberInterface().getMemberInfo(short(99), data));
    ASSERT_TRUE(getMemberInterface().getMemberInfo(short(3), data));
    EXPECT_EQ(Std(data.member.name), "Ann");
    ASSERT_TRUE(getMemberInterface().getMemberInfo(ZString("m7"), data));
    EXPECT_EQ(data.member.termID, 7);

    EXPECT_EQ(Std(getMemberInterface().getMeetInfo(ZString("subject"))), "周会");
    // An unknown key gives an empty text rather than an error.
    EXPECT_EQ(getMemberInterface().getMeetInfo(ZString("nothing")).size(), 0);
    EXPECT_EQ(getMemberInterface().getMeetInfo().size(), 2);
    EXPECT_EQ(getMemberInterface().getConferenceOptions().size(), 0);
    // The set sorts its values, so 2 comes out first although 9 is written first.
    const std::set<unsigned char> options{9, 2};
    getMemberInterface().setOptionSync(&options);
    ZArray<unsigned char> got = getMemberInterface().getConferenceOptions();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0], 2);
    // 42 is the id of the contact, not the id 1 that the local member has in the meeting.
    EXPECT_EQ(getMemberInterface().getMyDetail().id, 42);
    EXPECT_EQ(Std(getMemberInterface().getMyDetail().text2), "我");

    // The flag tells a missing property from an empty one, since both give an empty text. It is
    // true before the second query, so that query has to reset it.
    bool found = false;
    EXPECT_EQ(Std(getMemberInterface().getMemberExtProperty(3, ZString("_jid"), &found)), "3@v");
    EXPECT_TRUE(found);
    EXPECT_EQ(getMemberInterface().getMemberExtProperty(3, ZString("none"), &found).size(), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(Std(getMemberInterface().getNicknameById(3)), "Ann");
    EXPECT_TRUE(m_logger.Mentions("slot_getNicknameById]:3-Ann"));
}

TEST_F(MemberTest, RoomNicknameKickoutAndServerEvents) {
    getMemberInterface().lockRoom(true);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("locked"));
    EXPECT_TRUE(getMemberInterface().isRoomLocked());
    getMemberInterface().setNickname(3, ZString("Anna"));
    ASSERT_TRUE(m_callback.m_journal.WaitFor("nick 3 Anna"));
    // Member 1 is the local member, and removing oneself is refused.
    getMemberInterface().kickout(1);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("kick failed 1"));
    getMemberInterface().kickout(3);
    // Being removed arrives as an ordinary departure with the reason "kick", and the record
    // already has the new nickname.
    ASSERT_TRUE(m_callback.m_journal.WaitFor("left 3 Anna 3@v kick bytes 3"));
    // Emitted straight from the test's thread, with text outside ASCII that must come through
    // unharmed.
    emit getMemberInstance()->s_serverNotifyUpdate(QString::fromUtf8("更新"));
    ASSERT_TRUE(m_callback.m_journal.WaitFor("notify 更新"));
}

TEST_F(MemberTest, AVideoStatusChangeIsLoggedWithoutACallback) {
    getMemberInterface().setCallback(nullptr);
    // No callback is set, so there is no event to wait for; the change shows in the log and in the
    // query.
    Engine([] { getMemberInstance()->setVideoStatus(1, 3, Plenova::V_OPENED); });
    EXPECT_TRUE(
        m_logger.Mentions("0 Wrapper [") &&
        m_logger.Mentions("slot_videoStatus]:idOperator = 1,idTerminal = 3,oldStatus = 2,newStatus = 3"));
    EXPECT_EQ(getMemberInterface().getVideoStatus(3), 3);
}
