/*
 * Turns engine signals about login, members, audio and roll call into changes of the member list,
 * calls on the page view and system messages. connectEngine wires the signals; slot_loginSuccess
 * rebuilds the list, and later events change it row by row. Arrivals go through memberEventText
 * and departures through memberLeft, and both treat a bound computer and telephone as one person
 * listed in the computer's row. The EventKind travels along these paths, and only KindEntry leads
 * to a join or leave message. Member records are looked up in CMemberMgr by id on each event.
 */
#include "confera_members_logic/MemberPageLogic.h"

#include <QCoreApplication>

#include "confera_members_logic/MemberBinding.h"
#include "confera_members_logic/MemberLog.h"
#include "confera_members_logic/MemberNoticeTexts.h"
#include "confera_members_logic/MemberPageView.h"
#include "confera_members_logic/MemberRows.h"
#include "confera_members_logic/OpenMicWarning.h"
#include "confera_services/MemberPageServices.h"
#include "confera_services/UIInterface.h"
#include "confera_shared/CProductInfo.h"
#include "plenova/Plenova.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/PhoneNumber.h"
#include "tracemere/Tracemere.h"

namespace confera_members {

namespace {

// Help bubbles of the page.
constexpr int kBubbleVoiceTrouble = 12;
constexpr int kBubbleForgotMic = 13;
constexpr int kBubbleNotApproved = 14;
constexpr int kBubbleMicOpened = 17;
constexpr int kBubbleMicClosed = 18;
constexpr int kBubbleRequestRefused = 24;
constexpr int kBubbleRoleChanged = 27;
constexpr int kBubblePhoneConsult = 36;
constexpr int kBubbleBalanceLess = 51;
constexpr int kBubbleManyMembers = 52;
// Product text of the telephone-conference consultation link.
constexpr int kConsultLinkText = 1002;

// Shares the translation context of memberUiText, so one set of translations serves both.
QString pageText(const char* text) { return QCoreApplication::translate("MemberUI", text); }

QString nicknameOf(const MemberLocalData* record) {
    return record ? QString::fromStdString(record->member.name) : QString();
}

// record must not be null here, whereas nicknameOf turns null into an empty string.
QString numberOf(const MemberLocalData* record) {
    return qtutil::normalizePhoneNum(QString::fromStdString(record->member.phoneNumber));
}

// bindSuccess and memberLeft take any other termType for a computer.
bool isTelephone(const Plenova::Member& member) { return member.termType == kTelephoneTerminal; }

short myTermId() { return getMemberInstance()->getMyTermId(); }

QString rolesText(int roles) {
    return MemberPageServices::instance().rolesTextOf(roles, QStringLiteral(","));
}

}  // namespace

MemberPageLogic::MemberPageLogic(MemberRows& rows, MemberPageView& view, OpenMicWarning& warning,
                                 QObject* parent)
    : QObject(parent), m_rows(rows), m_view(view), m_warning(warning) {}

// Call it once: a repeated connect adds second connections, and the slots would then run twice per
// signal. With this as receiver, Qt drops the connections when the object is destroyed.
void MemberPageLogic::connectEngine() {
    CLoginMgr* login = getLoginMgrInstance();
    connect(login, &CLoginMgr::s_loginSuccess, this, &MemberPageLogic::slot_loginSuccess);
    connect(login, &CLoginMgr::s_systemDropped, this, &MemberPageLogic::systemDroppedSlot);
    connect(login, &CLoginMgr::s_voiceState, this, &MemberPageLogic::vocStateSlot);
    connect(login, &CLoginMgr::s_loginStateChanged, this, &MemberPageLogic::loginStateChanged);
    CMemberMgr* members = getMemberInstance();
    connect(members, &CMemberMgr::s_entered, this, &MemberPageLogic::enteredSlot);
    connect(members, &CMemberMgr::s_left, this, &MemberPageLogic::leftSlot);
    connect(members, &CMemberMgr::s_actorTypeChanged, this, &MemberPageLogic::actorTypeChangedSlot);
    connect(members, &CMemberMgr::s_memberActorChanged, this, &MemberPageLogic::memberActorChangedSlot);
    connect(members, &CMemberMgr::s_nicknameChanged, this, &MemberPageLogic::nicknameChangedSlot);
    connect(members, &CMemberMgr::s_audioStatus, this, &MemberPageLogic::audioStatusSlot);
    connect(members, &CMemberMgr::s_allAudioClose, this, &MemberPageLogic::allAudioCloseSlot);
    connect(members, &CMemberMgr::s_roomStateChanged, this, &MemberPageLogic::roomStateChangeSlot);
    // The slot also exists with (short, bool), so qOverload has to pick the map version; a bare
    // member pointer would be ambiguous.
    connect(members, &CMemberMgr::s_memberVisibleChanged, this,
            qOverload<const MembersMap&>(&MemberPageLogic::slot_memberVisibleChanged));
    connect(members, &CMemberMgr::s_notifyNetDetectResults, this,
            &MemberPageLogic::slot_notifyNetDetectResults);
    connect(members, &CMemberMgr::s_updateAppStatus, this, &MemberPageLogic::slot_updateAppStatus);
    connect(getRollCallMgrInstance(), &CRollCallMgr::s_rollCallStart, this,
            &MemberPageLogic::rollCallStartSlot);
    AudioMgr* audio = getAudioMgrInstance();
    connect(audio, &AudioMgr::s_inputEnergyUpdate, this, &MemberPageLogic::inputEnergyUpdateSlot);
    connect(audio, &AudioMgr::s_notifyVoiceHowling, this, &MemberPageLogic::slot_VoiceHowling);
    connect(audio, &AudioMgr::s_setAudioNotify, this, &MemberPageLogic::slot_audioSetNotify);
}

// The message is dropped when there is no UIInterface. Callers pass 0 as termId when the message
// is not tied to one member.
void MemberPageLogic::notice(const QString& text, short termId) {
    if (UIInterface* ui = UIInterface::instance())
        ui->showSystemMessage(text, termId);
}

QString MemberPageLogic::searchPlaceholder(int count) {
    return pageText("Search with nickname") + pageText(",members:%1").arg(count);
}

// Counts status 3, an open microphone, and status 4, a pending request to speak. Members with
// statuses 2, 3, 4 and 5 give 2.
int MemberPageLogic::openMicCount() {
    int open = 0;
    const MembersMap all = getMemberInstance()->getAllMembers(false);
    for (const MemberLocalData& data : all)
        open += data.member.audioStatus == 3 || data.member.audioStatus == 4 ? 1 : 0;
    return open;
}

void MemberPageLogic::slot_loginSuccess() {
    CMemberMgr* members = getMemberInstance();
    // memberEventText skips a member that already has a row, so rows from an earlier login must go
    // first.
    m_rows.clearMembers();
    // Updates and sorting stay off while rows are added one by one, and must be switched on again
    // after the loop.
    m_rows.setUpdatesAndSorting(false);
    const MembersMap all = members->getAllMembers(true);
    // The map is local to this call, so the loop uses its keys and passes on the record held by
    // the manager. KindSilent keeps a login into a full room from posting one message per member.
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        memberEventText(members->getMemberInfo(it.key()), KindSilent);
    m_rows.setUpdatesAndSorting(true);
    m_view.memberTitleChanged();
    if (isConsultationMeeting())
        m_view.hideSearchBar();
}

void MemberPageLogic::enteredSlot(short termId, bool reEntered) {
    CMemberMgr* members = getMemberInstance();
    const MemberLocalData* record = members->getMemberInfo(termId);
    if (!record) {
        memberLogWarn("enteredSlot:Menber %d not find.", termId);
        return;
    }
    // A member rejected here gets neither row nor message; slot_memberVisibleChanged can add it
    // later.
    if (!members->needShowMember(termId, true))
        return;
    memberEventText(record, reEntered ? KindReEntry : KindEntry);
}

// Adds a member to the list or merges it with its bound partner. KindReEntry and KindSilent change
// the list without a message. A null record or termID 0 ends the call.
void MemberPageLogic::memberEventText(const MemberLocalData* record, EventKind kind) {
    if (!record || record->member.termID == 0)
        return;
    const short termId = record->member.termID;
    // Prevents a second row and message when an arrival is reported twice. A telephone merged into
    // its computer's row has no row of its own, so it passes this test and reaches checkBind
    // again.
    if (m_rows.hasRow(termId, false))
        return;
    CMemberMgr* members = getMemberInstance();
    // Offers a host the consultation bubble when a telephone arrives and getAllMember returns at
    // least four entries. This runs before the binding check, so a telephone that will be merged
    // triggers it too. Both values are escaped because phoneConsultText builds HTML.
    if (isTelephone(record->member) && members->getAllMember(2, false).size() > 3 && members->isHost()) {
        const QString link =
            confera::loadResStringByKey(kConsultLinkText, confera::CProductInfo::instance().language());
        m_view.requestHelpBubble(
            kBubblePhoneConsult,
            phoneConsultText(link.toHtmlEscaped(), members->getMeetInfo("hotline").toHtmlEscaped()), -1);
    }
    const MemberLocalData* partner = nullptr;
    if (checkBind(record, &partner)) {
        bindSuccess(record, partner, kind);
        return;
    }
    // Resets a link that checkBind turned down, so that memberLeft does not later treat the two as
    // a bound pair.
    members->setBindMember(termId, 0);
    m_rows.addMember(record);
    if (termId == myTermId())
        m_view.memberTitleChanged();
    if (kind == KindEntry)
        notice(joinedText(isTelephone(record->member), nicknameOf(record), numberOf(record)), termId);
}

// Decides whether record and the member named in its bindTermID form a valid pair. *partner is
// written on success alone, so the caller's initial value survives a false result. record must not
// be null.
bool MemberPageLogic::checkBind(const MemberLocalData* record, const MemberLocalData** partner) {
    const Plenova::Member& m = record->member;
    if (m.bindTermID == 0)
        return false;
    const std::string& name = m.name;
    const MemberLocalData* other = getMemberInstance()->getMemberInfo(m.bindTermID);
    // The partner may not have arrived yet. This member then gets its own row, and the pair can
    // still form when the other one enters and names it.
    if (!other) {
        memberLogInfo("Member %s(%d) not find bind member %d.", name.c_str(), m.termID, m.bindTermID);
        return false;
    }
    const short otherBound = other->member.bindTermID;
    // A partner with no link or one that points back is accepted. If 7 names 9, then 9 holding 0
    // or 7 passes, while 9 holding 12 belongs to another pair and fails.
    if (otherBound != 0 && otherBound != m.termID) {
        memberLogError("Member %s(%d) bind member %d(bindID:%d) fail.", name.c_str(), m.termID, m.bindTermID,
                       otherBound);
        return false;
    }
    // Logged but still accepted: slot_loginSuccess can visit both halves of a pair, and the second
    // may find the link that bindSuccess set for the first.
    if (otherBound == m.termID)
        memberLogWarn("Member %s(%d) already bind to %d(bindID:%d).", name.c_str(), m.termID, m.bindTermID,
                      otherBound);
    // One side must be a computer and the other a telephone; two of the same kind are not merged,
    // whatever their links say.
    const bool pair = (m.termType == kComputerTerminal && other->member.termType == kTelephoneTerminal) ||
                      (m.termType == kTelephoneTerminal && other->member.termType == kComputerTerminal);
    if (!pair) {
        memberLogError("member:%s(%d)(termType:%d) bind %s(%d)(termType:%d) failed!", name.c_str(), m.termID,
                       m.termType, other->member.name.c_str(), other->member.termID, other->member.termType);
        return false;
    }
    *partner = other;
    return true;
}

// Used for a computer that stays listed while its telephone comes or goes: the row is kept and
// just its icon and buttons are refreshed.
void MemberPageLogic::refreshBoundRow(short termId) {
    m_rows.updateRoleIcon(termId);
    m_rows.updateAudioBtn(termId, false);
    m_rows.updateCallBtn(termId);
}

// Joins a pair that checkBind has accepted. Both links are set first, so that the row work below
// already finds the two members bound.
void MemberPageLogic::bindSuccess(const MemberLocalData* record, const MemberLocalData* partner,
                                  EventKind kind) {
    CMemberMgr* members = getMemberInstance();
    const short termId = record->member.termID;
    const short boundId = partner->member.termID;
    members->setBindMember(termId, boundId);
    members->setBindMember(boundId, termId);
    // checkBind let through exactly one computer and one telephone, so pc and phone come out right
    // whichever of them arrived.
    const bool computer = !isTelephone(record->member);
    const MemberLocalData* pc = computer ? record : partner;
    const MemberLocalData* phone = computer ? partner : record;
    // A telephone without a status of its own takes the computer's: telephone 0 and computer 3
    // sets the telephone to 3, while a telephone at 2 is left alone.
    if (phone->member.audioStatus == 0)
        members->setMemberAudioStatus(phone->member.termID, pc->member.audioStatus);
    // An arriving computer replaces the row its telephone had so far. An arriving telephone gets
    // no row and just changes the computer's.
    if (computer) {
        m_rows.removeMember(boundId);
        m_rows.addMember(record);
    } else {
        refreshBoundRow(pc->member.termID);
    }
    memberLogInfo("member %s(%d) bind %s(%d) success.", record->member.name.c_str(), termId,
                  partner->member.name.c_str(), boundId);
    if (myTermId() == termId || myTermId() == boundId)
        m_view.memberTitleChanged();
    members->confirmBind(termId, boundId);
    if (kind != KindEntry)
        return;
    if (computer)
        notice(boundPcJoinedText(nicknameOf(record), numberOf(partner)), termId);
    else
        notice(boundPhoneJoinedText(nicknameOf(partner), numberOf(record)), termId);
}

// "balance_less" adds a notice for a host on top of the normal leave message. "reenter" becomes
// KindReEntry, which updates the rows without a leave message.
void MemberPageLogic::leftSlot(short termId, const Plenova::Member& member, const std::string& reason) {
    if (reason == "balance_less")
        balanceLessNotice(member);
    // The id in the member data wins; termId steps in when that id is 0.
    const short leaving = member.termID != 0 ? member.termID : termId;
    memberLeft(leaving, reason == "reenter" ? KindReEntry : KindEntry, &member);
}

// Removes a member and dissolves its binding. The manager's record is preferred; leaving, the data
// carried by the signal, serves when there is no record. With neither, nothing happens.
void MemberPageLogic::memberLeft(short termId, EventKind kind, const Plenova::Member* leaving) {
    CMemberMgr* members = getMemberInstance();
    const MemberLocalData* record = members->getMemberInfo(termId);
    const Plenova::Member* m = record ? &record->member : leaving;
    if (!m)
        return;
    const QString nickname = QString::fromStdString(m->name);
    const short partnerId = m->bindTermID;
    const MemberLocalData* partner = partnerId != 0 ? members->getMemberInfo(partnerId) : nullptr;
    // Covers an unbound member as well as one whose partner can no longer be found.
    if (!partner) {
        m_rows.removeMember(termId);
        if (kind == KindEntry)
            notice(leftText(isTelephone(*m), nickname,
                            qtutil::normalizePhoneNum(QString::fromStdString(m->phoneNumber))),
                   termId);
        return;
    }
    // Must come before the memberEventText call below: that runs checkBind, which could merge the
    // partner with the leaving member again if the links still stood.
    members->setBindMember(termId, 0);
    members->setBindMember(partnerId, 0);
    const bool computer = !isTelephone(*m);
    // When the computer leaves, its row goes and the remaining telephone may get a row of its own,
    // silently because that member did not just join. When the telephone leaves, the computer's
    // row stays.
    if (computer) {
        m_rows.removeMember(termId);
        if (members->needShowMember(partnerId, false))
            memberEventText(partner, KindSilent);
    } else {
        refreshBoundRow(partnerId);
        if (myTermId() == termId || myTermId() == partnerId)
            m_view.memberTitleChanged();
    }
    members->confirmUnbind(partnerId);
    memberLogInfo("member %s(%d) unBind %s(%d) success.", m->name.c_str(), termId,
                  partner->member.name.c_str(), partnerId);
    if (kind != KindEntry)
        return;
    if (computer)
        notice(boundPcLeftText(nickname, numberOf(partner)), termId);
    else
        notice(boundPhoneLeftText(nicknameOf(partner)), termId);
}

// Acts for a host alone, and just when the member who left has a phone number. The bubble is HTML
// and takes escaped values; the plain message takes the name as it is.
void MemberPageLogic::balanceLessNotice(const Plenova::Member& left) {
    CMemberMgr* members = getMemberInstance();
    const MemberLocalData* mine = members->getMemberInfo(myTermId());
    if (!mine || (mine->member.roleBits & CMemberMgr::kHost) == 0 || left.phoneNumber.empty())
        return;
    const QString name = balanceName(qtutil::normalizePhoneNum(QString::fromStdString(left.phoneNumber)),
                                     QString::fromStdString(left.name));
    const QString link = confera::CProductInfo::instance().webUrl(QStringLiteral("/alipay.action"));
    m_view.requestHelpBubble(kBubbleBalanceLess,
                             balanceBubbleText(name.toHtmlEscaped(), link.toHtmlEscaped()), 20);
    notice(balanceNoticeText(name), 0);
}

void MemberPageLogic::slot_memberVisibleChanged(const MembersMap& changed) {
    // Holds back updates and sorting until the whole batch is applied.
    m_rows.setUpdatesAndSorting(false);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        slot_memberVisibleChanged(it.key(), it->member.visible);
    m_rows.setUpdatesAndSorting(true);
}

// Acts where flag and list disagree: visible without a row adds the member, hidden with a row
// removes it. KindSilent is used because a change of visibility is neither joining nor leaving.
void MemberPageLogic::slot_memberVisibleChanged(short termId, bool visible) {
    const bool listed = m_rows.hasRow(termId, false);
    if (visible && !listed)
        memberEventText(getMemberInstance()->getMemberInfo(termId), KindSilent);
    else if (!visible && listed)
        memberLeft(termId, KindSilent);
}

void MemberPageLogic::actorTypeChangedSlot(short termId, char, char) {
    m_rows.refreshMember(termId);
    // Past this point the user's own role has changed, so the refresh covers the list and the
    // title instead of one row.
    if (termId != myTermId())
        return;
    m_rows.refreshAllAudio();
    m_rows.refreshAllVideo();
    m_rows.refreshVisibleRoleIcons();
    m_view.memberTitleChanged();
}

void MemberPageLogic::memberActorChangedSlot(short operatorId, short fromId, short toId, char actor) {
    CMemberMgr* members = getMemberInstance();
    // Id 0, like an id without a record, gives an empty name.
    auto nameOf = [members](short id) {
        const MemberLocalData* record = id != 0 ? members->getMemberInfo(id) : nullptr;
        return record ? quotedName(nicknameOf(record)) : QString();
    };
    const QString operatorName = nameOf(operatorId);
    const QString fromName = nameOf(fromId);
    const QString toName = nameOf(toId);
    // actor holds role bits in a char. The cast keeps a set top bit from turning the int negative
    // where char is signed: 0x80 stays 128 instead of becoming -128.
    const QString roles = rolesText(static_cast<unsigned char>(actor));
    // The order of the tests matters. With operator 5, a role going to 5 is Became, from 5 to 7
    // Transferred, from 3 to 7 Granted, and from 7 to 0 stays TakenBack. An operator without a
    // record gives Became, whose sentence needs no operator name.
    RoleChange change = RoleChange::TakenBack;
    if (!members->getMemberInfo(operatorId) || operatorId == toId)
        change = RoleChange::Became;
    else if (operatorId == fromId)
        change = RoleChange::Transferred;
    else if (toId != 0)
        change = RoleChange::Granted;
    notice(roleChangeText(change, operatorName, roles, fromName, toName), 0);
    const short me = myTermId();
    // The new holder's bubble lists the roles from getMyActor, not just the one in the signal. For
    // the former holder, toId tells a transfer from a withdrawal, where it is 0.
    if (me == toId)
        m_view.requestHelpBubble(kBubbleRoleChanged,
                                 youBecameText(rolesText(static_cast<unsigned char>(members->getMyActor()))),
                                 3);
    else if (me == fromId && toId != 0)
        m_view.requestHelpBubble(kBubbleRoleChanged, roleTransferredText(roles, toName), 3);
    else if (me == fromId)
        m_view.requestHelpBubble(kBubbleRoleChanged, roleTakenBackText(roles, operatorName), 3);
}

void MemberPageLogic::nicknameChangedSlot(short operatorId, short termId, const std::string& former) {
    CMemberMgr* members = getMemberInstance();
    const MemberLocalData* record = members->getMemberInfo(termId);
    if (!record)
        return;
    m_rows.updateName(termId);
    const QString now = nicknameOf(record);
    if (termId == myTermId()) {
        getTracemere()->setUser(now);
        qtutil::CAppParameterI::instance().setNickname(now);
    }
    // A bound telephone is represented by its computer, so its rename posts no message; the
    // updates above have already been made.
    if (isTelephone(record->member) && record->member.bindTermID != 0)
        return;
    const QString formerName = QString::fromStdString(former);
    // A self-made change passes an empty operator name to get the shorter sentence. Further down,
    // an operator without a record is named as the system.
    if (operatorId == termId) {
        notice(nicknameChangedText(QString(), formerName, now), termId);
        return;
    }
    const MemberLocalData* byWhom = members->getMemberInfo(operatorId);
    notice(nicknameChangedText(byWhom ? quotedName(nicknameOf(byWhom)) : systemName(), formerName, now),
           termId);
}

// Handles one status change; as the texts below show, 2 is a closed microphone, 3 an open one and
// 4 a request to speak. An unknown member or unchanged status is ignored. quiet suppresses
// messages, bubbles and the tip about too many microphones, while the button, the title and
// memberEventNeedDeal are still served.
void MemberPageLogic::audioStatusSlot(short operatorId, short termId, Plenova::ASTATUS oldStatus,
                                      Plenova::ASTATUS newStatus, bool quiet) {
    CMemberMgr* members = getMemberInstance();
    const MemberLocalData* record = members->getMemberInfo(termId);
    const int before = oldStatus;
    const int now = newStatus;
    if (!record || before == now)
        return;
    const short me = myTermId();
    if (now == 4 && (members->isHost() || members->isDemo()))
        m_view.memberEventNeedDeal();
    // The flag is true when this user made the switch: operator and me both 5, not quiet, new
    // status 3 or 2.
    m_rows.updateAudioBtn(termId, operatorId == me && !quiet && (now == 3 || now == 2));
    m_view.memberTitleChanged();
    if (quiet)
        return;
    const MemberLocalData* byWhom = members->getMemberInfo(operatorId);
    // Operator and member are compared through the records displaySideOf returns, not through the
    // ids in the signal. Without an operator side, the system is named as the one who acted.
    const MemberLocalData* operatorSide = displaySideOf(byWhom);
    const MemberLocalData* memberSide = displaySideOf(record);
    const QString o = operatorSide ? quotedName(nicknameOf(operatorSide)) : systemName();
    const QString m = quotedName(nicknameOf(memberSide));
    const bool self = operatorSide && operatorSide->member.termID == memberSide->member.termID;
    const bool mine = memberSide->member.termID == me;
    QString text;
    switch (now) {
    // The old status and the operator tell the meanings of 2 apart. From 4 it is a request
    // cancelled by the member or rejected by someone else; from 3 it is a microphone being closed.
    // A self-made change from 0 or 1 leaves text empty, so no message is posted.
    case 2:
        if (self) {
            if (before == 4 || before == 5)
                text = pageText("%1 cancelled the requesting for speaking.").arg(m);
            else if (before > 1)
                text = pageText("%1 closed the microphone.").arg(m);
        } else if (before == 4) {
            text = pageText("%1 rejected the %2's requesting for speaking.").arg(o, m);
        } else {
            text = pageText("%1 closed %2's microphone.").arg(o, m);
        }
        // Ends the "opened" bubble before asking for the "closed" one, so the two do not
        // contradict each other. The bubble text is empty when someone else closed the microphone.
        if (mine && before == 3) {
            m_view.endHelpBubble(kBubbleMicOpened);
            m_view.requestHelpBubble(kBubbleMicClosed,
                                     self ? pageText("Close microphone success!") : QString(), 3);
        } else if (mine && before == 4 && !self) {
            m_view.requestHelpBubble(kBubbleRequestRefused,
                                     pageText("Your requests to speak has been refused by \"%1\"").arg(o), 3);
        }
        break;
    case 3:
        m_view.endHelpBubble(kBubbleForgotMic);
        m_view.endHelpBubble(kBubbleNotApproved);
        // A start from 0 brings neither message nor bubble, so a microphone that comes up already
        // open is not announced.
        if (before != 0)
            text = self ? pageText("%1's microphone has been opened. ").arg(m)
                        : pageText("%1 opened %2's microphone. ").arg(o, m);
        if (mine && before != 0 && before != 3) {
            m_view.endHelpBubble(kBubbleMicClosed);
            m_view.requestHelpBubble(kBubbleMicOpened, QString(), 3);
        }
        break;
    case 4:
        m_view.endHelpBubble(kBubbleForgotMic);
        text = pageText("%1 is requesting for speaking.").arg(m);
        break;
    // Leaves text empty, so this status posts no message.
    case 5: m_view.endHelpBubble(kBubbleForgotMic); break;
    default: text = pageText("%1's voice devices are not available.").arg(m); break;
    }
    if (!text.isEmpty())
        notice(text, memberSide->member.termID);
    // The && order keeps the walk over all members and shouldWarn from running unless a microphone
    // has just opened and this user is a host.
    if (now == 3 && members->isHost() && m_warning.shouldWarn(openMicCount()))
        m_view.tipTooManyMics();
}

void MemberPageLogic::systemDroppedSlot() {
    m_view.memberTitleChanged();
    m_view.stopVoiceCheck();
}

void MemberPageLogic::vocStateSlot(int state) {
    // Needs two reports below 6 in a row. With 10 stored, a 3 is just stored; a 4 after it brings
    // the bubble.
    if (m_voiceState < 6 && state < 6)
        m_view.makePopInfo(kBubbleVoiceTrouble);
    m_voiceState = state;
}

// Feeds in 10, which is not below 6, so the first low value after login state 2 does not yet count
// as trouble.
void MemberPageLogic::loginStateChanged() {
    if (getLoginMgrInstance()->getState() == 2)
        vocStateSlot(10);
}

void MemberPageLogic::allAudioCloseSlot(short operatorId) {
    notice(mutedAllText(getMemberInstance()->getNicknameById(operatorId)), 0);
}

void MemberPageLogic::roomStateChangeSlot(bool locked) {
    m_view.refreshLockActions();
    notice(roomLockText(locked), 0);
}

void MemberPageLogic::slot_notifyNetDetectResults(short termId, int level, bool wireless) {
    m_rows.setNetState(termId, level, wireless);
}

void MemberPageLogic::inputEnergyUpdateSlot(short termId, int, int level) {
    m_rows.setVoiceLevel(termId, level);
}

void MemberPageLogic::slot_updateAppStatus(const Plenova::ShortSeq& added, const Plenova::ShortSeq& removed) {
    // For a user who is neither presenter nor host the icons are left as they are.
    if ((getMemberInstance()->getMyActor() & (CMemberMgr::kPresenter | CMemberMgr::kHost)) == 0)
        return;
    for (short termId : added)
        m_rows.updateRoleIcon(termId);
    for (short termId : removed)
        m_rows.updateRoleIcon(termId);
}

void MemberPageLogic::slot_VoiceHowling(short termId, bool on) {
    // The tip is requested just when howling starts, and its result decides whether the message is
    // posted as well.
    if (on && m_view.showHowlingTip(termId, howlingText()))
        notice(howlingText(), 0);
}

void MemberPageLogic::slot_audioSetNotify(short operatorId) {
    CMemberMgr* members = getMemberInstance();
    // One of these three roles is enough; an operator with none of them causes no message.
    const char roles = CMemberMgr::kPresenter | CMemberMgr::kHost | CMemberMgr::kAssistant;
    if ((members->getMemberActorByID(operatorId) & roles) != 0)
        notice(remoteAudioSetText(members->getNicknameById(operatorId)), 0);
}

// The starter is not asked to check in. A bridge login confirms at once without the view, and
// other users get the check-in there.
void MemberPageLogic::rollCallStartSlot(short starter, int seconds) {
    if (starter == myTermId())
        return;
    CLoginMgr* login = getLoginMgrInstance();
    if (login->isLoginAsMeetingBridge() || login->isLoginAsMonitorBridge()) {
        getRollCallMgrInstance()->confirmRollCall();
        return;
    }
    m_view.runCheckIn(starter, seconds);
}

void MemberPageLogic::memberCountChanged(int oldCount, int newCount) {
    m_view.searchPlaceholderChanged(searchPlaceholder(newCount));
    CMemberMgr* members = getMemberInstance();
    // The placeholder above follows the count for every user; the bubble is limited to a host with
    // option 8 set.
    if (newCount == 0 || !members->isHost() || !members->getConferenceOption(8))
        return;
    // Fires on crossing 10 or 20 upwards: 9 to 10 and 19 to 20 do, 10 to 11 does not, and a jump
    // from 5 to 25 gives one bubble. Falling below a mark and passing it again fires once more.
    if ((oldCount < 10 && newCount >= 10) || (oldCount < 20 && newCount >= 20))
        m_view.makePopInfo(kBubbleManyMembers);
}

}  // namespace confera_members
