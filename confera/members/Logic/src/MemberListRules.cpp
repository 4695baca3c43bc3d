/*
 * Decides how the member list sorts, which icon and button a member gets and what its texts say,
 * from plain values without asking the engine. A status first becomes an icon job, which indexes
 * the pictures, and that becomes a button job, which indexes the tips; the two numberings are
 * separate, so icon job 8 is not button job 8. Button job 16 stands for no button. The test mode
 * and the quick menu turn are kept for the whole process, without a lock.
 */
#include "confera_members_logic/MemberListRules.h"

#include <algorithm>

#include <cstring>

#include <QCoreApplication>

#include "qtutil/NBIniDatFile.h"

namespace confera_members {

namespace {

// Indexed by icon job, so a new entry belongs at the end: one put in between would shift the
// numbers that the functions below return.
const char* const kMemberJobPictures[kMemberJobCount] = {
    "",
    ":/Res/Member/member_host.png",
    ":/Res/Member/member_normal.png",
    ":/Res/Member/member_normal.png",
    ":/Res/Member/phone_hung.png",
    ":/Res/Member/mic_open.png",
    ":/Res/Member/mic_mute.png",
    ":/Res/Member/mic_ask.png",
    ":/Res/Member/mic_speak.png",
    ":/Res/Member/mic_speak_2.png",
    ":/Res/Member/mic_speak_3.png",
    ":/Res/Member/mic_accept.png",
    ":/Res/title_mic_open.png",
    ":/Res/title_mic_close.png",
    ":/Res/title_mic_speak.png",
    ":/Res/title_mic_speak_2.png",
    ":/Res/title_mic_speak_3.png",
    ":/Res/Member/usePhone.png",
    ":/Res/Member/phone_hung.png",
    ":/Res/Member/phone_hung.png",
    ":/Res/Member/mic_open.png",
    ":/Res/Member/mic_mute.png",
    ":/Res/Member/mic_ask.png",
    ":/Res/Member/mic_speak.png",
    ":/Res/Member/mic_speak_2.png",
    ":/Res/Member/mic_speak_3.png",
    ":/Res/Member/mic_accept.png",
    ":/Res/Member/video_open.png",
    ":/Res/Member/video_close.png",
    ":/Res/Member/title_video_open.png",
    ":/Res/Member/title_video_close.png",
};

// Indexed by button job, with entry 0 as a filler. The macro only marks the texts; memberJobTip
// translates them and must use the same context.
const char* const kMemberJobTips[16] = {
    "",
    QT_TRANSLATE_NOOP("MemberList", "Request to speak"),
    QT_TRANSLATE_NOOP("MemberList", "Cancel speaking request"),
    QT_TRANSLATE_NOOP("MemberList", "Allowed to speak"),
    QT_TRANSLATE_NOOP("MemberList", "Close the microphone"),
    QT_TRANSLATE_NOOP("MemberList", "Allowed to speak"),
    QT_TRANSLATE_NOOP("MemberList", "Hang up the phone, and use computer headsets"),
    QT_TRANSLATE_NOOP("MemberList", "Hang up the phone"),
    QT_TRANSLATE_NOOP("MemberList", "Request to speak"),
    QT_TRANSLATE_NOOP("MemberList", "Cancel speaking request"),
    QT_TRANSLATE_NOOP("MemberList", "Allowed to speak"),
    QT_TRANSLATE_NOOP("MemberList", "Close the microphone"),
    QT_TRANSLATE_NOOP("MemberList", "Allowed to speak"),
    QT_TRANSLATE_NOOP("MemberList", "Switch voice to telephone"),
    QT_TRANSLATE_NOOP("MemberList", "Open the camera"),
    QT_TRANSLATE_NOOP("MemberList", "Close the camera"),
};

// Each role rule: a holder sorts before a non-holder.
int memberRoleRank(char roleBits, char role) { return (roleBits & role) ? 0 : 1; }

// With the telephone's pictures (23, 24, 25, 20), level 6 gives 23, level 5 gives 24, level 2
// gives 25 and level 1 gives 20.
int memberLevelPicture(int level, int loud, int middle, int low, int quiet) {
    if (level >= 6)
        return loud;
    if (level >= 4)
        return middle;
    if (level >= 2)
        return low;
    return quiet;
}

int g_quickMenuTurns = 0;
// -1 means the setting has not been read yet.
int g_memberListTestMode = -1;

}  // namespace

// Unknown members come first, then the local user, then the roles, the microphone and the sort
// key. Equal members must give false both ways, or sorting with this comparison is undefined.
bool memberSortsBefore(const MemberOrderFacts& a, const MemberOrderFacts& b, short myId, bool testMode) {
    if (!a.known)
        return b.known;
    if (!b.known)
        return false;
    if (a.id == myId)
        return b.id != myId;
    if (b.id == myId)
        return false;
    // The first role that only one of the two holds decides, so a host precedes a member who is
    // both presenter and assistant.
    for (char role : {kMemberRoleHost, kMemberRolePresenter, kMemberRoleAssistant}) {
        const int ra = memberRoleRank(a.roleBits, role);
        const int rb = memberRoleRank(b.roleBits, role);
        if (ra != rb)
            return ra < rb;
    }
    // A requesting microphone (4) precedes an open one (3), and both precede the rest. Statuses 2
    // and 5 differ too, but match neither and go on to the sort key. Test mode skips this step, so
    // rows do not move with the microphones.
    if (!testMode && a.voiceStatus != b.voiceStatus) {
        for (int status : {4, 3}) {
            if (a.voiceStatus == status)
                return true;
            if (b.voiceStatus == status)
                return false;
        }
    }
    return std::strcmp(a.sortKey.c_str(), b.sortKey.c_str()) < 0;
}

QString memberJobPicture(int job) {
    if (job < 0 || job >= kMemberJobCount)
        job = 0;
    return QString::fromLatin1(kMemberJobPictures[job]);
}

QString memberJobTip(int job) {
    if (job < 1 || job > 15)
        return QString();
    return QCoreApplication::translate("MemberList", kMemberJobTips[job]);
}

// Without the test for 0, each unbound member would count as the local user's own while the local
// id is still 0, because its boundId is 0 as well.
bool memberIsMeOrMine(const MemberFacts& member, short myId) {
    return myId != 0 && (member.id == myId || member.boundId == myId);
}

int memberAudioIconJob(const MemberFacts* tel, const MemberFacts* pc, int level) {
    // The telephone side wins outright: with a telephone at status 1 and a computer at status 3
    // the result is 0, not the computer's icon.
    if (tel) {
        switch (tel->audioStatus) {
        case 2: return 21;
        case 3: return memberLevelPicture(level, 23, 24, 25, 20);
        case 4: return 22;
        case 5: return 26;
        default: return 0;
        }
    }
    if (pc) {
        switch (pc->audioStatus) {
        case 2: return 6;
        case 3: return memberLevelPicture(level, 8, 9, 10, 5);
        case 4: return 7;
        case 5: return 11;
        default: return 0;
        }
    }
    return 0;
}

int memberAudioBtnJob(bool known, bool mine, bool privileged, int audioIconJob) {
    // Others' microphones are offered to privileged users only.
    if (!known || (!mine && !privileged))
        return 16;
    switch (audioIconJob) {
    case 5:
    case 8:
    case 9:
    case 10:
    case 11: return 11;
    // The same closed microphone offers "Allowed to speak" (10) to a privileged user and "Request
    // to speak" (8) to its owner.
    case 6: return privileged ? 10 : 8;
    case 7: return privileged ? 12 : 9;
    case 20:
    case 23:
    case 24:
    case 25:
    case 26: return 4;
    case 21: return privileged ? 3 : 1;
    case 22: return privileged ? 5 : 2;
    default: return 16;
    }
}

int memberVideoIconJob(const MemberFacts* member) {
    if (!member)
        return 0;
    if (member->videoStatus == 3 || member->videoStatus == 4)
        return 27;
    return member->videoStatus == 2 ? 28 : 0;
}

bool memberCanControlVideo(const MemberFacts* member, bool consultation, bool mine, bool privileged) {
    if (!member || consultation || member->videoStatus <= 1)
        return false;
    return mine || privileged;
}

bool memberCanControlAudio(const MemberFacts* member, bool consultation, const MemberFacts* audioRecord,
                           bool privileged, bool audioMine) {
    if (!member || consultation || !audioRecord || audioRecord->audioStatus <= 1)
        return false;
    return privileged || audioMine;
}

// Status 2 offers opening the camera and other statuses closing it; memberCanControlVideo has
// already ruled out 1 and below.
int memberVideoBtnJob(bool canControl, int videoStatus) {
    if (!canControl)
        return 16;
    return videoStatus == 2 ? 14 : 15;
}

// Only the local user's own computer row gets this icon: 18 leads to hanging up and 17 to
// switching to the telephone, through memberPhoneJob.
int memberPhoneIconJob(const MemberFacts* pc, bool pcIsMine, bool hasTel) {
    if (!pc || !pcIsMine)
        return 0;
    return hasTel ? 18 : 17;
}

int memberPhoneJob(int phoneIconJob) {
    switch (phoneIconJob) {
    case 17: return 13;
    case 18: return 6;
    case 19: return 7;
    default: return 16;
    }
}

// The host bit is tested first, so a host who is also presenter still gets 1.
int memberRoleIconJob(char roleBits) {
    if (roleBits & kMemberRoleHost)
        return 1;
    if (roleBits & (kMemberRolePresenter | kMemberRoleTelephone | kMemberRoleAssistant))
        return 2;
    return 3;
}

QString consultationBrandCode() { return QStringLiteral("consult"); }

bool memberListConsultationMode(bool consultationBrand, const std::string& meetingMode) {
    return consultationBrand && meetingMode == "consultation";
}

// Only an open microphone changes the hint: status 3 shows it at level 3 and clears it at level 4,
// while status 2 leaves it as it was.
NetHintAction memberNetHint(int audioStatus, int level) {
    if (audioStatus != 3)
        return NetHintAction::Untouched;
    return level <= 3 ? NetHintAction::Show : NetHintAction::Clear;
}

// The id's own row is preferred to the partner's, and 0 means neither has one.
short memberRowIdFor(short id, bool followBound, short boundId, const std::function<bool(short)>& hasRow) {
    if (id == 0)
        return 0;
    if (hasRow(id))
        return id;
    if (followBound && boundId != 0 && hasRow(boundId))
        return boundId;
    return 0;
}

QString memberRoleText(char roleBits) {
    if (roleBits & kMemberRoleHost)
        return QCoreApplication::translate("MemberListItemWidget", "Host");
    if (roleBits & (kMemberRoleAssistant | kMemberRolePresenter))
        return QCoreApplication::translate("MemberListItemWidget", "Assistant");
    return QCoreApplication::translate("MemberListItemWidget", "Visitor");
}

// A host named Anna reads "Anna (Me, Host)" to herself and "Anna (Host)" to others, before
// translation.
QString memberDisplayName(const QString& nickname, bool isMe, char roleBits) {
    QString text = nickname + QStringLiteral(" (");
    if (isMe)
        text += QCoreApplication::translate("MemberListItemWidget", "Me") + QStringLiteral(", ");
    return text + memberRoleText(roleBits) + QLatin1Char(')');
}

QString memberNetBadText(bool wireless) {
    QString text;
    if (wireless)
        text = QCoreApplication::translate("MemberListItemWidget", "Wireless");
    return text + QCoreApplication::translate("MemberListItemWidget", "Network is too bad!");
}

bool memberListTestMode() {
    // The setting is read once and kept as 0 or 1, so a change in the file counts only after a
    // restart.
    if (g_memberListTestMode < 0) {
        g_memberListTestMode = qtutil::NBIniDatFile::instance().readInt(QStringLiteral("TESTING"), 0,
                                                                        QStringLiteral("PRESSURE_TEST")) != 0;
    }
    return g_memberListTestMode == 1;
}

void resetMemberListTestModeForTest() { g_memberListTestMode = -1; }

// The first call in the process gets the turn and later calls get false.
bool takeQuickMenuTurn() {
    if (g_quickMenuTurns > 0)
        return false;
    g_quickMenuTurns = 1;
    return true;
}

bool quickMenuTurnTaken() { return g_quickMenuTurns > 0; }

void resetQuickMenuTurnForTest() { g_quickMenuTurns = 0; }

int memberRowCount(const QList<MemberFacts>& visible) {
    int rows = 0;
    for (const MemberFacts& member : visible) {
        // A telephone member shares a row only if its computer partner is in the same list.
        // Computer 5, telephone 9 bound to 5 and telephone 12 bound to nobody make two rows;
        // without computer 5 in the list, 9 counts as a row of its own.
        const bool sharesARow = member.termType == 2 && member.boundId != 0 &&
                                std::any_of(visible.begin(), visible.end(), [&](const MemberFacts& pc) {
                                    return pc.id == member.boundId && pc.termType == 1;
                                });
        rows += sharesARow ? 0 : 1;
    }
    return rows;
}

}  // namespace confera_members
