/*
 * Carries out what a user picks on a member and tells the user how the engine answered. Menu
 * actions enter through run by action id and audio button clicks through audioBtnClick by job
 * number; both end in calls to the member, audio, bridge or invite managers, with questions and
 * warnings going through m_dialogs. Requests are sent without looking at a result: refusals and
 * outcomes arrive later in the slots, and these run only after connectEngine. Members are named by
 * term id and looked up anew for each action, because the record may be gone by then.
 */
#include "confera_members_logic/MemberActions.h"

#include <QCoreApplication>

#include "confera_members_logic/MemberActionDialogs.h"
#include "confera_members_logic/MemberBinding.h"
#include "confera_members_logic/MemberLog.h"
#include "confera_members_logic/NicknameRules.h"
#include "confera_services/EngineTexts.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "plenova/VMeetingBridge.h"
#include "qtutil/CustomTextTable.h"

namespace confera_members {

namespace {

// The texts are looked up under the context "MemberUI", so rewording one here or changing the
// context loses its translation until the translation files follow.
QString actionText(const char* text) { return QCoreApplication::translate("MemberUI", text); }

QString actionMeetingWord() { return qtutil::getLiveRoleName(); }

QString tipTitle() { return actionText("Tip"); }

// Help bubble of the telephone member's request.
constexpr int kBubbleTelephoneRequest = 23;

// Id 0, an unknown member and a member without the property all give an empty string. Callers can
// therefore compare with "meeting" or "monitor" directly, even when getMemberIDByActor found
// nobody and returned 0.
std::string bridgeTypeOf(short termId) {
    const MemberLocalData* record = termId != 0 ? getMemberInstance()->getMemberInfo(termId) : nullptr;
    if (!record)
        return std::string();
    auto it = record->member.props.find("bridgeType");
    return it == record->member.props.end() ? std::string() : it->second;
}

// Without a main window instance the notice is dropped, so the slots may run before the window
// exists or after it is gone.
void systemNotice(const QString& text) {
    if (UIInterface* ui = UIInterface::instance())
        ui->showSystemMessage(text, 0);
}

}  // namespace

// The order is the order of the list, not numeric, so ids must not be sorted or looked up by
// position. Not each id has a case in run: 5, 20 and 36, for example, fall to its default and do
// nothing there. The list is built once and the reference stays valid.
const QList<int>& MemberActions::groupActionIds() {
    static const QList<int> ids = {0,  3,  4,  1,  2,  5,  6,  7,  31, 8,  9,  10, 12, 13, 14, 32, 33, 20,
                                   21, 22, 19, 24, 25, 26, 18, 11, 34, 35, 36, 79, 80, 27, 28, 29, 30};
    return ids;
}

MemberActions::MemberActions(MemberActionDialogs& dialogs, QObject* parent)
    : QObject(parent), m_dialogs(dialogs) {}

// Call it once per object: these are plain connections, so a second call would run each slot twice
// per signal and show each message twice.
void MemberActions::connectEngine() {
    CMemberMgr* members = getMemberInstance();
    connect(members, &CMemberMgr::s_setDemoFail, this, &MemberActions::setDemoFailSlot);
    connect(members, &CMemberMgr::s_setHostFail, this, &MemberActions::setHostFailSlot);
    connect(members, &CMemberMgr::s_setAssistantFail, this, &MemberActions::setAssistantFailSlot);
    connect(members, &CMemberMgr::s_setOptionFail, this, &MemberActions::setOptionFailSlot);
    connect(members, &CMemberMgr::s_setNicknameFail, this, &MemberActions::setNicknameFailSlot);
    connect(members, &CMemberMgr::s_lockRoomFail, this, &MemberActions::lockRoomFailSlot);
    connect(members, &CMemberMgr::s_applyDemo, this, &MemberActions::slot_applyDemo);
    connect(members, &CMemberMgr::s_applyDemoReject, this, &MemberActions::slot_appPreRejected);
    connect(members, &CMemberMgr::s_applyDemoFailed, this, &MemberActions::slot_applyDemoExc);
    connect(members, &CMemberMgr::s_allowDemoEx, this, &MemberActions::slot_allowDemoExc);
    VMeetingBridge* bridge = getBridgeInstance();
    // The lambda turns the engine's error enum into the int the slot takes. Passing this as
    // context ends the connection when the object is destroyed, so the captured pointer is not
    // used after that.
    connect(bridge, &VMeetingBridge::s_setBridgeOutTypeRslt, this,
            [this](short termId, PLENOVA_ERR_DEF err) { slot_setBridgeOutTypeRslt(termId, err); });
    connect(bridge, &VMeetingBridge::s_hideFloatMainVideo, this,
            [this](short termId, PLENOVA_ERR_DEF err) { slot_hideFloatMainVideo(termId, err); });
}

// Gives 0 only for a "monitor" bridge being unchecked, otherwise 5. So ("monitor", false) gives 0,
// ("monitor", true) gives 5, and ("meeting", false) still gives 5.
int MemberActions::bridgeShareOutType(const std::string& bridgeType, bool checked) {
    return bridgeType == "monitor" && !checked ? 0 : 5;
}

// Several ids share one engine call because they differ only in how the menu words them. The
// checked flag matters for ids 29 and 30 alone, and an id without a case is ignored.
void MemberActions::run(int id, short termId, bool checked) {
    AudioMgr* audio = getAudioMgrInstance();
    CMemberMgr* members = getMemberInstance();
    switch (id) {
    case 0:
    case 3: audio->openMic(termId); break;
    case 1:
    case 2:
    case 4: audio->closeMic(termId); break;
    case 8: becomeHost(termId); break;
    case 9:
    case 10: switchPresenter(termId); break;
    case 11: applyPresenter(); break;
    // Id 12 goes straight to the engine, without the password dialog that id 8 opens in
    // becomeHost.
    case 12: members->setHostActorSync(termId, std::string()); break;
    // The comparison makes 13 the grant and 14 the withdrawal; a refusal comes back to
    // setAssistantFailSlot.
    case 13:
    case 14: members->setAssistantSync(termId, id == 13); break;
    case 18: kickOut(termId); break;
    case 19: changeNickname(termId); break;
    case 22: hangUpPhone(termId); break;
    case 25:
    case 26: m_dialogs.showMemberStatus(termId); break;
    case 27: getBridgeInstance()->setBridgeOutType(termId, 4); break;
    case 28: getBridgeInstance()->setBridgeOutType(termId, 0); break;
    // The bridge type is read at the click, because the output type to set depends on it as well
    // as on the check mark.
    case 29:
        getBridgeInstance()->setBridgeOutType(termId, bridgeShareOutType(bridgeTypeOf(termId), checked));
        break;
    case 30: getBridgeInstance()->hideFloatMainVideo(termId, checked); break;
    case 31: audio->closeAllMic(); break;
    case 34: m_dialogs.openRollCall(); break;
    case 35: m_dialogs.openNotice(); break;
    // 79 locks and 80 unlocks; lockRoom asks before either.
    case 79:
    case 80: lockRoom(id == 79); break;
    default: break;
    }
}

void MemberActions::becomeHost(short termId) {
    QString password;
    if (!m_dialogs.askPassword(actionText("Become to %1").arg(qtutil::getHostRoleName()),
                               actionText("Password:(In %1 information or %2 list)")
                                   .arg(actionMeetingWord(), actionMeetingWord()),
                               password))
        return;
    // Trimming comes before the empty check, so a password of blanks is refused here and never
    // reaches the engine. A wrong password is found by the engine and reported through
    // setHostFailSlot.
    password = password.trimmed();
    if (password.isEmpty()) {
        m_dialogs.warning(tipTitle(), actionText("Password cannot be empty."));
        return;
    }
    getMemberInstance()->setHostActorSync(termId, password.toUtf8().toStdString());
}

// Asks before it stops the local media and screen sharing, and requests the role last, so that no
// sharing of the former presenter runs on into the switch. The second question appears only while
// a screen share is running.
void MemberActions::switchPresenter(short termId) {
    CMemberMgr* members = getMemberInstance();
    const short presenter = members->getMemberIDByActor(CMemberMgr::kPresenter);
    // A presenter whose bridge type is "meeting" blocks the switch. The message quotes the menu
    // text of action 28, which run maps to output type 0, so the user knows which entry to pick
    // first.
    if (bridgeTypeOf(presenter) == "meeting") {
        m_dialogs.information(tipTitle(), actionText("You must first set %1 to '%2'")
                                              .arg(members->getNicknameById(presenter),
                                                   m_dialogs.memberActionText(28, termId)));
        return;
    }
    const QString title = actionText("The %1 switch").arg(qtutil::getDemoRoleName());
    if (m_dialogs.question(title,
                           actionText("Switch the %1 role will stop current media sharing. Continue?")
                               .arg(qtutil::getDemoRoleName()),
                           kButtonOk | kButtonCancel) != kButtonOk)
        return;
    getMediaMgrInstance()->stopPlay();
    VScreenShare* share = getScreenShareInstance();
    if (share->IsStarted()) {
        if (m_dialogs.question(title,
                               actionText("Switch the %1 role will stop current screen sharing. Continue?")
                                   .arg(qtutil::getDemoRoleName()),
                               kButtonOk | kButtonCancel) != kButtonOk)
            return;
        share->Stop();
    }
    members->setDemoActorSync(termId);
}

// The host decides on the request, so one must be present: id 0 for the host role means nobody
// holds it, and the user gets the failure tip at once. Otherwise the tip only says that the
// request went out; a rejection or an error arrives in slot_appPreRejected or slot_applyDemoExc.
void MemberActions::applyPresenter() {
    CMemberMgr* members = getMemberInstance();
    if (members->getMemberIDByActor(CMemberMgr::kHost) != 0) {
        m_dialogs.showTextTip(actionText("Applyment send finished."));
        members->applyBecomeDemo();
        return;
    }
    m_dialogs.showTextTip(actionText("Apply to become %1 failed: the %2 is not online now!")
                              .arg(qtutil::getDemoRoleName(), qtutil::getHostRoleName()));
}

void MemberActions::changeNickname(short termId) {
    CMemberMgr* members = getMemberInstance();
    const MemberLocalData* record = members->getMemberInfo(termId);
    if (!record) {
        memberLogError("onTriggered action MEMACT_NICKNAME from member %d is not exist.", termId);
        return;
    }
    // The name is copied before the dialog opens and the record is not used afterwards, since the
    // member may leave while the user is typing.
    const QString current = QString::fromStdString(record->member.name);
    QString typed;
    if (!m_dialogs.askNickname(current, typed))
        return;
    // The names are collected after the dialog closes, so the duplicate check sees nicknames taken
    // while it was open.
    QStringList names;
    const MembersMap all = members->getAllMembers(false);
    for (const MemberLocalData& data : all)
        names << QString::fromStdString(data.member.name);
    const NicknameCheck check = checkNewNickname(typed, current, names);
    // An unchanged name ends without a word; the other refusals show their warning and end too,
    // without opening the dialog again.
    if (check.verdict == NicknameVerdict::Unchanged)
        return;
    if (check.verdict != NicknameVerdict::Send) {
        m_dialogs.warning(tipTitle(), nicknameRefusalText(check.verdict));
        return;
    }
    // Sends the cleaned text of the check, not what was typed, so the name sent is the one that
    // was compared.
    members->setNickname(termId, check.nickname.toUtf8().toStdString());
}

// Anything but Yes, closing the box included, leaves the member in the meeting.
void MemberActions::kickOut(short termId) {
    if (m_dialogs.question(
            tipTitle(),
            actionText("Are you sure you want to let him leave this %1?").arg(actionMeetingWord()),
            kButtonYes | kButtonNo) == kButtonYes)
        getMemberInstance()->kickout(termId);
}

void MemberActions::hangUpPhone(short termId) {
    const MemberLocalData* record = getMemberInstance()->getMemberInfo(termId);
    if (!record) {
        memberLogError("onTriggered action MEMACT_HANGUP_PHONE from member %d is not exist.", termId);
        return;
    }
    // A member that is not a telephone is ignored silently, before any question is asked.
    if (record->member.termType != kTelephoneTerminal)
        return;
    if (m_dialogs.question(tipTitle(), actionText("Are you sure hang up the phone?"),
                           kButtonYes | kButtonNo) != kButtonYes)
        return;
    // The call is cancelled by the record's contact id, not by the term id that the other actions
    // use.
    getInviteInstance()->cancelCall(record->member.contactId);
}

void MemberActions::lockRoom(bool lock) {
    const QString text = lock ? actionText("Are you sure you want to lock the %1?")
                              : actionText("Are you sure you want to unlock the %1?");
    // Closing the box locks nothing and unlocks nothing.
    if (m_dialogs.question(tipTitle(), text.arg(actionMeetingWord()), kButtonYes | kButtonNo) != kButtonYes)
        return;
    getMemberInstance()->lockRoom(lock);
}

// The job numbers are those of memberAudioBtnJob and memberPhoneJob. Jobs 1 to 7 act on the
// telephone member and 8 to 13 on the computer member, whichever of the two termId names, since
// both share a row. Job 16 means no button and falls to the default. Example: a privileged user
// clicking a requesting telephone (icon job 22) sends job 5, which opens that telephone's
// microphone.
void MemberActions::audioBtnClick(short termId, int job) {
    const MemberLocalData* record = getMemberInstance()->getMemberInfo(termId);
    if (!record)
        return;
    memberLogDebug("MemberList btnClick: termID:%d, job:%d", termId, job);
    // 5 and 12 are the jobs that answer a request to speak, so the bubble announcing a request has
    // served its purpose.
    if (job == 5 || job == 12)
        m_dialogs.endHelpBubble(kBubbleTelephoneRequest);
    // Either side may be null; a job for a missing side then does nothing.
    const MemberLocalData* phone = telephoneSideOf(record);
    const MemberLocalData* pc = computerSideOf(record);
    AudioMgr* audio = getAudioMgrInstance();
    switch (job) {
    // Job 1 asks to speak while 3 and 5 allow it, yet the call is the same openMic for all three.
    case 1:
    case 3:
    case 5:
        if (phone)
            audio->openMic(phone->member.termID);
        break;
    // Job 2 withdraws a request and job 4 closes an open microphone, through the same closeMic.
    case 2:
    case 4:
        if (phone)
            audio->closeMic(phone->member.termID);
        break;
    // Hanging up is passed on as a menu action on the telephone's id: job 6 becomes action 21 and
    // job 7 action 22, the id that run maps to hangUpPhone.
    case 6:
    case 7:
        if (phone)
            m_dialogs.triggerMemberAction(job == 6 ? 21 : 22, phone->member.termID);
        break;
    case 8:
    case 10:
    case 12:
        if (pc)
            audio->openMic(pc->member.termID);
        break;
    case 9:
    case 11:
        if (pc)
            audio->closeMic(pc->member.termID);
        break;
    case 13:
        if (pc)
            m_dialogs.triggerMemberAction(20, pc->member.termID);
        break;
    default: break;
    }
}

// The message box comes last, so the log line and the notice are already out when it opens.
void MemberActions::showFailTip(const QString& text) {
    // The text goes in as an argument of "%s", because it can contain a nickname and a percent
    // sign in it must not be read as a format.
    memberLogWarn("%s", text.toUtf8().constData());
    systemNotice(text);
    m_dialogs.information(actionText("Prompt information"), text);
}

void MemberActions::setDemoFailSlot() {
    showFailTip(actionText("Set the %1 failure.").arg(qtutil::getDemoRoleName()));
}

// A password error is tested first and names the cause. Otherwise the wording depends on whether
// the local user holds any role now: a non-zero actor reads "Change", zero reads "Become".
void MemberActions::setHostFailSlot(short, bool passwordError) {
    const QString host = qtutil::getHostRoleName();
    if (passwordError)
        showFailTip(actionText("Password error, failed to become the %1 %2").arg(actionMeetingWord(), host));
    else if (getMemberInstance()->getMyActor() != 0)
        showFailTip(actionText("Change %1 failure.").arg(host));
    else
        showFailTip(actionText("Become %1 failure.").arg(host));
}

void MemberActions::setAssistantFailSlot(short termId, bool grant) {
    const QString nickname = getMemberInstance()->getNicknameById(termId);
    const QString assistant = qtutil::getAssistantRoleName();
    // Both values go into one arg call, which replaces them in a single pass; with chained calls a
    // nickname containing "%2" would be filled in itself. The two texts number their places
    // differently, hence the swapped arguments.
    if (grant)
        showFailTip(actionText("Set \"%1\" to %2 failed!").arg(nickname, assistant));
    else
        showFailTip(actionText("Take back %1 from \"%2\" failed!").arg(assistant, nickname));
}

// This failure shows the box only, without the log line and notice of showFailTip.
void MemberActions::setOptionFailSlot() {
    m_dialogs.information(actionText("Tips"), actionText("Modify the options failure."));
}

void MemberActions::setNicknameFailSlot(short termId) {
    CMemberMgr* members = getMemberInstance();
    if (termId == members->getMyTermId()) {
        showFailTip(actionText("Modify the nickname failure."));
        return;
    }
    // For another member the message needs the record; if that member has left meanwhile, nothing
    // is shown.
    if (const MemberLocalData* record = members->getMemberInfo(termId))
        showFailTip(actionText("Failed to modify the nickname for user%1 ")
                        .arg(QString::fromStdString(record->member.name)));
}

void MemberActions::lockRoomFailSlot(bool lock) {
    showFailTip((lock ? actionText("Lock this %1 failure!") : actionText("Unlock this %1 failure!"))
                    .arg(actionMeetingWord()));
}

void MemberActions::slot_applyDemo(short applicant) {
    CMemberMgr* members = getMemberInstance();
    // Tests the host bit rather than equality, since the local user can hold further roles beside
    // it.
    if ((members->getMyActor() & CMemberMgr::kHost) == 0)
        return;
    // No dialog opens when the applicant or the present presenter is a "meeting" bridge;
    // switchPresenter refuses such a presenter as well.
    if (bridgeTypeOf(applicant) == "meeting" ||
        bridgeTypeOf(members->getMemberIDByActor(CMemberMgr::kPresenter)) == "meeting")
        return;
    m_dialogs.showApplyDemo(applicant);
}

// Both ids are ignored because the text names the roles, not the members.
void MemberActions::slot_appPreRejected(short, short) {
    const QString text = actionText("The %1 rejected your apply to become the %2.")
                             .arg(qtutil::getHostRoleName(), qtutil::getDemoRoleName());
    systemNotice(text);
    m_dialogs.timedWarning(actionText("Tips"), text, 5);
}

void MemberActions::slot_applyDemoExc() {
    systemNotice(actionText("Apply to become the %1 failure.").arg(qtutil::getDemoRoleName()));
}

// The flag tells which answer failed to go through, not whether the applicant got the role.
void MemberActions::slot_allowDemoExc(bool grant) {
    systemNotice((grant ? actionText("Grant permission of %1 apply exception.")
                        : actionText("Reject the request of %1 apply exception."))
                     .arg(qtutil::getDemoRoleName()));
}

// Error 0 is success; another code adds the engine's text for it in brackets.
void MemberActions::slot_setBridgeOutTypeRslt(short termId, int err) {
    const QString nickname = getMemberInstance()->getNicknameById(termId);
    m_dialogs.showTextTip(err == 0 ? actionText("Bridge output type of \"%1\" setting success!").arg(nickname)
                                   : actionText("Bridge output type of \"%1\" setting failed! (%2)")
                                         .arg(nickname, confera::engineErrorText(err)));
}

void MemberActions::slot_hideFloatMainVideo(short termId, int err) {
    const QString nickname = getMemberInstance()->getNicknameById(termId);
    m_dialogs.showTextTip(
        err == 0 ? actionText("Bridge float video visual status of \"%1\" setting success!").arg(nickname)
                 : actionText("Bridge float video visual status of \"%1\" setting failed! (%2)")
                       .arg(nickname, confera::engineErrorText(err)));
}

}  // namespace confera_members
