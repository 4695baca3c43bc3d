// The member list's order, button jobs, pictures, row resolution, network hint and row texts.
#include "confera_members_logic/MemberListRules.h"

#include <gtest/gtest.h>

#include <QSet>

#include "confera_members_logic/MemberEngineView.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

using namespace confera_members;

namespace {

// A known member with only the facts the order tests need; a default MemberOrderFacts, by
// contrast, stands for an id without a record.
MemberOrderFacts memberOrderRow(short id, char roles, int voice, const char* key) {
    MemberOrderFacts f;
    f.known = true;
    f.id = id;
    f.roleBits = roles;
    f.voiceStatus = voice;
    f.sortKey = key;
    return f;
}

// One voice side, computer or telephone, with just its audio status; a test that needs a camera
// sets videoStatus itself.
MemberFacts memberVoiceSide(int audioStatus) {
    MemberFacts f;
    f.known = true;
    f.audioStatus = audioStatus;
    return f;
}

MemberLocalData rulesMemberRecord(short id, int termType, int audio, int video, const char* name) {
    MemberLocalData data;
    data.member.termID = id;
    data.member.termType = static_cast<BYTE>(termType);
    data.member.audioStatus = audio;
    data.member.videoStatus = video;
    data.member.name = name;
    return data;
}

// Runs MemberEngineView against the engine's live table. The brand source is shared state like the
// table, so it is taken out before and after each test; one left behind could switch a later test
// into consultation mode.
class MemberEngineViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlenovaControl::instance().reset();
        getMemberInstance()->clearMembers();
        setConsultationBrandSource(nullptr);
    }
    void TearDown() override {
        getMemberInstance()->clearMembers();
        setConsultationBrandSource(nullptr);
        PlenovaControl::instance().reset();
    }
    // Makes id the local member and adds a matching record with microphone and camera both closed
    // (status 2), so that the tests can ask for the jobs of my own row.
    static void me(short id, char actor) {
        Plenova::Contact self;
        self.id = id;
        getMemberInstance()->setMyself(self, id);
        getMemberInstance()->addMember(rulesMemberRecord(id, 1, 2, 2, "Me"), actor);
    }
};

}  // namespace

// The rank cases give the member expected first the key "z" against "a", so comparing keys alone
// would fail them. The local member leads a host (bit 2), then come presenter (1), assistant (8)
// and attendee; among attendees asking (4) leads speaking (3), which leads closed (2). Status 5
// ranks level with 2, so there the key decides, as it does in test mode. Bytewise, "B" (0x42)
// comes before "a" (0x61).
TEST(MemberListOrder, TableOfPairs) {
    const short kMine = 5;
    const MemberOrderFacts none{};
    const struct {
        const char* name;
        MemberOrderFacts a, b;
        bool testMode;
        bool before;
    } cases[] = {
        {"no record sorts first", none, memberOrderRow(1, 0, 2, "a"), false, true},
        {"against no record", memberOrderRow(1, 0, 2, "a"), none, false, false},
        {"local before a host", memberOrderRow(kMine, 0, 2, "z"), memberOrderRow(1, 2, 2, "a"), false, true},
        {"host after local", memberOrderRow(1, 2, 2, "a"), memberOrderRow(kMine, 0, 2, "z"), false, false},
        {"host before presenter", memberOrderRow(1, 2, 2, "z"), memberOrderRow(2, 1, 2, "a"), false, true},
        {"presenter before assistant", memberOrderRow(1, 1, 2, "z"), memberOrderRow(2, 8, 2, "a"), false,
         true},
        {"assistant before attendee", memberOrderRow(1, 8, 2, "z"), memberOrderRow(2, 0, 4, "a"), false,
         true},
        {"two hosts by key", memberOrderRow(1, 2, 2, "b"), memberOrderRow(2, 2, 2, "a"), false, false},
        {"two hosts by key, other way", memberOrderRow(2, 2, 2, "a"), memberOrderRow(1, 2, 2, "b"), false,
         true},
        {"asking before speaking", memberOrderRow(1, 0, 4, "z"), memberOrderRow(2, 0, 3, "a"), false, true},
        {"speaking after asking", memberOrderRow(2, 0, 3, "a"), memberOrderRow(1, 0, 4, "z"), false, false},
        {"speaking before closed", memberOrderRow(1, 0, 3, "z"), memberOrderRow(2, 0, 2, "a"), false, true},
        {"closed after speaking", memberOrderRow(2, 0, 2, "a"), memberOrderRow(1, 0, 3, "z"), false, false},
        {"closed and allowed by key", memberOrderRow(1, 0, 5, "z"), memberOrderRow(2, 0, 2, "a"), false,
         false},
        {"test mode skips the audio rule", memberOrderRow(1, 0, 4, "z"), memberOrderRow(2, 0, 2, "a"), true,
         false},
        {"same status by key", memberOrderRow(1, 0, 3, "a"), memberOrderRow(2, 0, 3, "b"), false, true},
        {"keys compare bytewise", memberOrderRow(1, 0, 2, "B"), memberOrderRow(2, 0, 2, "a"), false, true},
    };
    // Some pairs appear both ways round, because a sort needs the comparison to be false one way
    // when it is true the other.
    for (const auto& c : cases)
        EXPECT_EQ(memberSortsBefore(c.a, c.b, kMine, c.testMode), c.before) << c.name;
}

// The level matters only for status 3, an open microphone: the telephone picture is 20 at level 0,
// 25 at 2, 24 at 4 and 23 at 6; the computer's is 5 at level 1, 10 at 3, 9 at 5 and 8 at 8. Status
// 1 gives no picture even at level 9, nor do the unknown statuses 7 and 9.
TEST(MemberListJobs, AudioIconFromTelephoneOrComputerSide) {
    const struct {
        bool tel;
        int status;
        int level;
        int icon;
    } cases[] = {
        {true, 0, 0, 0},  {true, 1, 9, 0},  {true, 2, 0, 21},  {true, 3, 0, 20},  {true, 3, 2, 25},
        {true, 3, 4, 24}, {true, 3, 6, 23}, {true, 4, 0, 22},  {true, 5, 0, 26},  {true, 7, 0, 0},
        {false, 0, 0, 0}, {false, 2, 0, 6}, {false, 3, 1, 5},  {false, 3, 3, 10}, {false, 3, 5, 9},
        {false, 3, 8, 8}, {false, 4, 0, 7}, {false, 5, 0, 11}, {false, 9, 0, 0},
    };
    for (const auto& c : cases) {
        const MemberFacts side = memberVoiceSide(c.status);
        // An open computer microphone is set beside the telephone under test, so that a wrong
        // choice of side would show in the icon.
        const MemberFacts other = memberVoiceSide(3);
        // The telephone side wins over a computer side.
        const int icon =
            c.tel ? memberAudioIconJob(&side, &other, c.level) : memberAudioIconJob(nullptr, &side, c.level);
        EXPECT_EQ(icon, c.icon) << c.tel << " " << c.status << " " << c.level;
    }
    EXPECT_EQ(memberAudioIconJob(nullptr, nullptr, 6), 0);
}

// The icon already tells side and state, so the job follows from it and the rights. Icon 6, a
// closed computer microphone, gives job 8 to its owner, 10 to a host and 16 to another attendee.
// Job 16 stands for no action, and without a record even full rights yield it.
TEST(MemberListJobs, AudioButtonJobByRightsAndPicture) {
    const struct {
        const char* name;
        bool known, mine, privileged;
        int icon, job;
    } cases[] = {
        {"no record", false, true, true, 6, 16},
        {"attendee, another member", true, false, false, 6, 16},
        {"attendee, another asking", true, false, false, 7, 16},
        {"host, closed computer mic", true, false, true, 6, 10},
        {"host, computer request", true, false, true, 7, 12},
        {"own closed mic", true, true, false, 6, 8},
        {"own request", true, true, false, 7, 9},
        {"open computer mic", true, true, false, 9, 11},
        {"allowed computer mic", true, false, true, 11, 11},
        {"open telephone", true, true, false, 24, 4},
        {"allowed telephone", true, false, true, 26, 4},
        {"closed telephone, host", true, false, true, 21, 3},
        {"closed telephone, own", true, true, false, 21, 1},
        {"telephone request, host", true, false, true, 22, 5},
        {"telephone request, own", true, true, false, 22, 2},
        {"no picture", true, true, true, 0, 16},
        {"camera picture is no audio", true, true, true, 27, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memberAudioBtnJob(c.known, c.mine, c.privileged, c.icon), c.job) << c.name;
}

TEST(MemberListJobs, VideoTelephoneAndRoleJobs) {
    MemberFacts cam = memberVoiceSide(2);
    const struct {
        int video;
        int icon;
    } icons[] = {{0, 0}, {1, 0}, {2, 28}, {3, 27}, {4, 27}, {5, 0}};
    for (const auto& c : icons) {
        cam.videoStatus = c.video;
        EXPECT_EQ(memberVideoIconJob(&cam), c.icon) << c.video;
    }
    EXPECT_EQ(memberVideoIconJob(nullptr), 0);

    const struct {
        const char* name;
        int video;
        bool consultation, mine, privileged;
        bool control;
        int job;
    } video[] = {
        {"own closed camera", 2, false, true, false, true, 14},
        {"own open camera", 3, false, true, false, true, 15},
        {"host, another camera", 4, false, false, true, true, 15},
        {"attendee, another camera", 2, false, false, false, false, 16},
        {"no camera", 1, false, true, true, false, 16},
        {"consultation", 2, true, true, true, false, 16},
    };
    for (const auto& c : video) {
        cam.videoStatus = c.video;
        // The permission feeds the job below, so the two are tested as one chain: my own closed
        // camera is allowed and gives 14, while consultation refuses even a privileged member's
        // own camera and gives 16.
        const bool control = memberCanControlVideo(&cam, c.consultation, c.mine, c.privileged);
        EXPECT_EQ(control, c.control) << c.name;
        EXPECT_EQ(memberVideoBtnJob(control, c.video), c.job) << c.name;
    }
    EXPECT_FALSE(memberCanControlVideo(nullptr, false, true, true));

    MemberFacts pc = memberVoiceSide(2);
    // The second argument decides whether there is an icon at all, the third whether it is 17 or
    // 18. The table below then turns 17 into job 13, switching the voice to the telephone, and 18
    // into job 6, hanging up.
    EXPECT_EQ(memberPhoneIconJob(nullptr, false, true), 0);
    EXPECT_EQ(memberPhoneIconJob(&pc, false, true), 0);
    EXPECT_EQ(memberPhoneIconJob(&pc, true, false), 17);
    EXPECT_EQ(memberPhoneIconJob(&pc, true, true), 18);
    const int phoneJobs[][2] = {{0, 16}, {17, 13}, {18, 6}, {19, 7}, {20, 16}};
    for (const auto& c : phoneJobs)
        EXPECT_EQ(memberPhoneJob(c[0]), c[1]) << c[0];

    // Roles are bits and can be combined: 3 is host with presenter, 10 is host with assistant, and
    // the host bit wins in both and gives icon 1.
    const int roles[][2] = {{0, 3}, {1, 2}, {2, 1}, {3, 1}, {4, 2}, {8, 2}, {10, 1}};
    for (const auto& c : roles)
        EXPECT_EQ(memberRoleIconJob(static_cast<char>(c[0])), c[1]) << c[0];
}

// Control needs a member record, a voice side with a device (status 1 has none) and at least one
// of the two rights in the last arguments. A true flag in second place refuses even when all of
// these hold.
TEST(MemberListJobs, AudioControlNeedsADeviceAndRights) {
    const MemberFacts member = memberVoiceSide(2);
    const MemberFacts open = memberVoiceSide(3);
    const MemberFacts none = memberVoiceSide(1);
    EXPECT_TRUE(memberCanControlAudio(&member, false, &open, true, false));
    EXPECT_TRUE(memberCanControlAudio(&member, false, &open, false, true));
    EXPECT_FALSE(memberCanControlAudio(&member, false, &open, false, false));
    EXPECT_FALSE(memberCanControlAudio(&member, false, &none, true, true));
    EXPECT_FALSE(memberCanControlAudio(&member, false, nullptr, true, true));
    EXPECT_FALSE(memberCanControlAudio(nullptr, false, &open, true, true));
    EXPECT_FALSE(memberCanControlAudio(&member, true, &open, true, true));
}

// Pictures and button jobs share one numbering. 1 and 30 are the ends of the picture range, and 0,
// -1 and 31 lie just outside it, where a plain table index would go wrong.
TEST(MemberListCatalogue, PicturesAndTips) {
    EXPECT_EQ(memberJobPicture(0), "");
    EXPECT_EQ(memberJobPicture(1), ":/Res/Member/member_host.png");
    EXPECT_EQ(memberJobPicture(12), ":/Res/title_mic_open.png");
    EXPECT_EQ(memberJobPicture(30), ":/Res/Member/title_video_close.png");
    EXPECT_EQ(memberJobPicture(31), "");
    EXPECT_EQ(memberJobPicture(-1), "");
    const struct {
        int job;
        const char* tip;
    } tips[] = {
        {0, ""},
        {1, "Request to speak"},
        {2, "Cancel speaking request"},
        {4, "Close the microphone"},
        {6, "Hang up the phone, and use computer headsets"},
        {7, "Hang up the phone"},
        {12, "Allowed to speak"},
        {13, "Switch voice to telephone"},
        {14, "Open the camera"},
        {15, "Close the camera"},
        {16, ""},
        {31, ""},
    };
    for (const auto& c : tips)
        EXPECT_EQ(memberJobTip(c.job), QString(c.tip)) << c.job;
}

// A bound id counts only if it has a row itself. Id 30 has no row but is bound to 2, which has
// one, so the result is 2, or 0 when following is off. Id 0 finds nothing even though its bound id
// 1 has a row. The row check is passed in as a function, so no real list is needed.
TEST(MemberListRows, AnIdResolvesToItsOwnRowOrItsBoundRowInOneStep) {
    const QSet<short> rows{1, 2};
    const auto hasRow = [&](short id) { return rows.contains(id); };
    const struct {
        const char* name;
        short id;
        bool follow;
        short bound;
        short row;
    } cases[] = {
        {"own row", 1, true, 2, 1},
        {"telephone to its computer's row", 30, true, 2, 2},
        {"not followed when asked not to", 30, false, 2, 0},
        {"bound member without row", 31, true, 40, 0},
        {"unbound id without row", 32, true, 0, 0},
        {"id 0", 0, true, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memberRowIdFor(c.id, c.follow, c.bound, hasRow), c.row) << c.name;
}

// Level 3 is the last that shows the hint and 4 the first that clears it, both only with status 3.
// With other statuses the result is Untouched and not Clear, even at level 9.
TEST(MemberListRows, NetworkHintOnlyForAnOpenMicrophone) {
    const struct {
        int audio, level;
        NetHintAction action;
    } cases[] = {
        {3, 0, NetHintAction::Show},      {3, 3, NetHintAction::Show},      {3, 4, NetHintAction::Clear},
        {3, 10, NetHintAction::Clear},    {2, 0, NetHintAction::Untouched}, {2, 9, NetHintAction::Untouched},
        {4, 1, NetHintAction::Untouched}, {5, 1, NetHintAction::Untouched}, {0, 1, NetHintAction::Untouched},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memberNetHint(c.audio, c.level), c.action) << c.audio << " " << c.level;
}

// "Me" comes before the role. Bits 1 and 8 share the word Assistant, just as they share role icon
// 2, and both 0 and 4 read as Visitor. The nickname goes in as it is, markup included.
TEST(MemberListRows, NameAndHintTexts) {
    const struct {
        const char* nick;
        bool me;
        char roles;
        const char* text;
    } cases[] = {
        {"Li", true, 2, "Li (Me, Host)"},
        {"Li", false, 2, "Li (Host)"},
        {"Wang", false, 8, "Wang (Assistant)"},
        {"Wang", false, 1, "Wang (Assistant)"},
        {"Zhao", true, 0, "Zhao (Me, Visitor)"},
        {"Tel", false, 4, "Tel (Visitor)"},
        {"<b>x</b>", false, 0, "<b>x</b> (Visitor)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memberDisplayName(QString::fromUtf8(c.nick), c.me, c.roles), QString(c.text)) << c.text;
    EXPECT_EQ(memberNetBadText(true), "WirelessNetwork is too bad!");
    EXPECT_EQ(memberNetBadText(false), "Network is too bad!");
}

TEST(MemberListRows, QuickMenuOncePerProcess) {
    // The turn is kept for the whole process, so another test in the same binary may have taken
    // it; it is given back at the end for the same reason. quickMenuTurnTaken only looks, while
    // takeQuickMenuTurn claims the turn and is true just for the first call.
    resetQuickMenuTurnForTest();
    EXPECT_FALSE(quickMenuTurnTaken());
    EXPECT_TRUE(takeQuickMenuTurn());
    EXPECT_TRUE(quickMenuTurnTaken());
    EXPECT_FALSE(takeQuickMenuTurn());
    EXPECT_FALSE(takeQuickMenuTurn());
    resetQuickMenuTurnForTest();
}

TEST(MemberListRows, ConsultationModeNeedsBrandAndOption) {
    EXPECT_TRUE(memberListConsultationMode(true, "consultation"));
    EXPECT_FALSE(memberListConsultationMode(false, "consultation"));
    EXPECT_FALSE(memberListConsultationMode(true, "meeting"));
    EXPECT_FALSE(memberListConsultationMode(true, ""));
}

TEST_F(MemberEngineViewTest, AttendeeHostAndBoundTelephoneJobs) {
    CMemberMgr* m = getMemberInstance();
    me(1, 0);
    m->addMember(rulesMemberRecord(2, 1, 2, 2, "Closed"), 0);
    m->addMember(rulesMemberRecord(3, 1, 4, 3, "Asking"), 0);
    {
        MemberEngineView attendee;
        EXPECT_FALSE(attendee.privileged());
        for (short id : {2, 3}) {
            EXPECT_EQ(attendee.audioBtnJob(id, attendee.audioIconJob(id, 0)), 16) << id;
            EXPECT_EQ(attendee.videoBtnJob(id), 16) << id;
            EXPECT_FALSE(attendee.canControlAudio(id)) << id;
        }
        EXPECT_EQ(attendee.audioBtnJob(1, attendee.audioIconJob(1, 0)), 8);
        EXPECT_EQ(attendee.videoBtnJob(1), 14);
        EXPECT_EQ(attendee.phoneIconJob(1), 17);
        EXPECT_EQ(attendee.phoneIconJob(2), 0);
    }
    m->clearMembers();
    me(1, CMemberMgr::kHost);
    m->addMember(rulesMemberRecord(2, 1, 2, 2, "Closed"), 0);
    m->addMember(rulesMemberRecord(3, 1, 4, 3, "Asking"), 0);
    m->addMember(rulesMemberRecord(4, 1, 2, 2, "Bound pc"), 0);
    m->addMember(rulesMemberRecord(40, 2, 3, 0, "13800000000"), 0);
    // Both directions are set, so that each of the pair names the other, as in a real binding.
    m->setBindMember(4, 40);
    m->setBindMember(40, 4);
    MemberEngineView host;
    EXPECT_TRUE(host.privileged());
    EXPECT_EQ(host.audioBtnJob(2, host.audioIconJob(2, 0)), 10);
    EXPECT_EQ(host.audioBtnJob(3, host.audioIconJob(3, 0)), 12);
    EXPECT_TRUE(host.canControlAudio(2));
    // The bound computer shows its telephone's voice; the order sees the telephone's status.
    EXPECT_EQ(host.audioIconJob(4, 6), 23);
    // Member 4's own microphone is closed, yet the job is 4, closing the telephone's: status 3 at
    // level 6 gave icon 23.
    EXPECT_EQ(host.audioBtnJob(4, 23), 4);
    EXPECT_EQ(host.orderFacts(4).voiceStatus, 3);
    EXPECT_EQ(host.orderFacts(2).voiceStatus, 2);
    EXPECT_FALSE(host.orderFacts(99).known);
    EXPECT_EQ(host.audioIconJob(99, 0), 0);
}

// A host would otherwise have rights over both members, so the refusals come from the mode alone.
// The mode needs the meeting option together with a brand source that answers true.
TEST_F(MemberEngineViewTest, ConsultationModeGivesNobodyAButton) {
    CMemberMgr* m = getMemberInstance();
    me(1, CMemberMgr::kHost);
    m->addMember(rulesMemberRecord(2, 1, 2, 2, "Other"), 0);
    m->setMeetOption("meeting_mode", "consultation");
    setConsultationBrandSource([] { return true; });
    MemberEngineView view;
    EXPECT_TRUE(view.consultation());
    for (short id : {1, 2}) {
        EXPECT_FALSE(view.canControlAudio(id)) << id;
        EXPECT_FALSE(view.canControlVideo(id)) << id;
        EXPECT_EQ(view.videoBtnJob(id), 16) << id;
    }
    // The option stays set and only the brand's answer changes. New views are built for these
    // checks, so the result does not depend on when an existing view reads the mode.
    setConsultationBrandSource([] { return false; });
    EXPECT_FALSE(MemberEngineView().consultation());
    EXPECT_TRUE(MemberEngineView().canControlAudio(2));
}

// A telephone is left out of the count only if the computer it is bound to is in the same list.
// Computers 1 and 2 with telephone 3 bound to 2 make two rows; without 2, members 1 and 3 still
// make two. Telephones bound to each other keep a row each.
TEST(MemberListRows, ABoundTelephoneSharesItsComputerMembersRow) {
    auto member = [](short id, int termType, short boundId) {
        MemberFacts f;
        f.known = true;
        f.id = id;
        f.termType = termType;
        f.boundId = boundId;
        return f;
    };
    const struct {
        const char* what;
        QList<MemberFacts> visible;
        int rows;
    } cases[] = {
        {"none", {}, 0},
        {"computers", {member(1, 1, 0), member(2, 1, 0)}, 2},
        {"a telephone on its own", {member(1, 1, 0), member(3, 2, 0)}, 2},
        {"a telephone bound to a computer", {member(1, 1, 0), member(2, 1, 3), member(3, 2, 2)}, 2},
        {"its computer not among them", {member(1, 1, 0), member(3, 2, 2)}, 2},
        {"bound to another telephone", {member(3, 2, 4), member(4, 2, 3)}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memberRowCount(c.visible), c.rows) << c.what;
}
