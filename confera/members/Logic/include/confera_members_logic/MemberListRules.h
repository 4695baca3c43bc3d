// The member list's decisions without a widget: the row order, the button jobs of a row with their
// pictures and tips, which row an id resolves to, the network hint and the row's texts. The list
// reads the engine into MemberFacts copies and hands them here. GUI thread (texts are translated).
#pragma once

#include <functional>
#include <string>

#include <QList>
#include <QString>

namespace confera_members {

// The fields of an engine member record the list reads, copied: the engine's table may move its
// records when it grows, so the list never keeps a pointer into it.
struct MemberFacts {
    bool known = false;  // the engine has a record of this id
    short id = 0;
    short boundId = 0;
    int termType = 0;     // 1 computer, 2 telephone
    char roleBits = 0;    // 1 presenter, 2 host, 4 telephone, 8 assistant
    int audioStatus = 0;  // 0 and 1 none, 2 closed, 3 open, 4 asking to speak, 5 allowed
    int videoStatus = 0;  // 0 and 1 none, 2 closed, 3 and 4 open
    std::string sortKey;
    QString nickname;
};

constexpr char kMemberRolePresenter = 0x01;
constexpr char kMemberRoleHost = 0x02;
constexpr char kMemberRoleTelephone = 0x04;
constexpr char kMemberRoleAssistant = 0x08;

// What the order compares of one row: its record (known false: none), and the audio status that
// stands for it (the bound member's when it is bound).
struct MemberOrderFacts {
    bool known = false;
    short id = 0;
    char roleBits = 0;
    int voiceStatus = 0;
    std::string sortKey;
};

// Whether row a sorts before row b: the local member, hosts, presenters, assistants, then (outside
// test mode) asking to speak before speaking, then the sort key byte by byte.
bool memberSortsBefore(const MemberOrderFacts& a, const MemberOrderFacts& b, short myId, bool testMode);

// The picture catalogue of the button jobs, 0..30; entry 0 (empty) outside.
constexpr int kMemberJobCount = 31;
QString memberJobPicture(int job);
// The tip of a button job 1..15 (translated in "MemberList"); empty outside.
QString memberJobTip(int job);

// The local member's own record, or the one bound to it.
bool memberIsMeOrMine(const MemberFacts& member, short myId);
// The audio picture from the telephone side (tel) or else the computer side (pc) and the level.
int memberAudioIconJob(const MemberFacts* tel, const MemberFacts* pc, int level);
// The audio button's job; known false gives 16.
int memberAudioBtnJob(bool known, bool mine, bool privileged, int audioIconJob);
int memberVideoIconJob(const MemberFacts* member);
bool memberCanControlVideo(const MemberFacts* member, bool consultation, bool mine, bool privileged);
// audioRecord: the record whose audio status stands for the member; audioMine whether it is the
// local member's own.
bool memberCanControlAudio(const MemberFacts* member, bool consultation, const MemberFacts* audioRecord,
                           bool privileged, bool audioMine);
int memberVideoBtnJob(bool canControl, int videoStatus);
// pc: the bound computer record (null none); tel: whether a telephone is bound.
int memberPhoneIconJob(const MemberFacts* pc, bool pcIsMine, bool hasTel);
int memberPhoneJob(int phoneIconJob);
int memberRoleIconJob(char roleBits);

// The product code of the consultation customer.
QString consultationBrandCode();
// Consultation mode: the consultation brand and the meeting option "meeting_mode" "consultation".
bool memberListConsultationMode(bool consultationBrand, const std::string& meetingMode);

enum class NetHintAction { Untouched, Show, Clear };
// Only an open microphone (3) is touched: level 3 and below shows the hint, above clears it.
NetHintAction memberNetHint(int audioStatus, int level);

// The row an id resolves to: its own row, else (followBound) its bound member's row, one step.
// 0 when neither has one.
short memberRowIdFor(short id, bool followBound, short boundId, const std::function<bool(short)>& hasRow);
// How many rows the visible members make: a telephone bound to a computer member among them shares
// that member's row.
int memberRowCount(const QList<MemberFacts>& visible);

// The row's name text: nickname, " (", "Me, " for the local member, the role word, ")".
QString memberDisplayName(const QString& nickname, bool isMe, char roleBits);
// The role word (translated in "MemberListItemWidget"): "Host", "Assistant" or "Visitor".
QString memberRoleText(char roleBits);
// "Wireless" (only for a wireless network) followed directly by "Network is too bad!".
QString memberNetBadText(bool wireless);

// [PRESSURE_TEST] TESTING of the user settings, read once per process: test mode.
bool memberListTestMode();
void resetMemberListTestModeForTest();

// The quick menu opens by itself at most once per process: true the first time only.
bool takeQuickMenuTurn();
bool quickMenuTurnTaken();
void resetQuickMenuTurnForTest();

}  // namespace confera_members
